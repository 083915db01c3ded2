#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/Color.h"
#include "platform/scene/Geometry.h"

namespace bramble {

class Material;
class Texture;

struct Vertex {
    Vector2 position;
    /// From the top left corner of the texture.
    Vector2 uv;
    /// Not premultiplied, and not clamped.
    Color color;
    /// Of a texture array.
    float layer = 0;
};

/// What geometry is drawn with. No texture means the material's, or else plain white; no material, the default shader.
struct Paint {
    Texture* texture = nullptr;
    const Material* material = nullptr;
    bool operator==(const Paint&) const = default;
};

/// The geometry of one camera's picture, in drawing order. Neighbours with the same paint and clip share a batch.
class DrawList {
public:
    /// In target pixels from the bottom left corner.
    struct ClipArea {
        Rect pixels;
        Vector2 softness;
        bool operator==(const ClipArea&) const = default;
    };
    struct Batch {
        Paint paint;
        std::optional<ClipArea> clip;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        /// No vertex is translucent.
        bool solid = true;
    };

    /// Empties the list for a target of that size.
    void Begin(const Affine& worldToPixels, int width, int height);

    /// `area` lies in the x-y plane of the space `toWorld` (y up); `uv` runs from the texture's top left corner.
    void AddQuad(const Affine& toWorld, const Rect& area, const Rect& uv, Color color, Paint paint);
    /// Four vertices for each quad, in order round its edge.
    void AddQuads(const Affine& toWorld, std::span<const Vertex> corners, Paint paint);
    void AddTriangles(const Affine& toWorld, std::span<const Vertex> points, std::span<const int> triangles,
                      Paint paint);

    /// Limits what the present drawable adds to `area`, fading over `softness` inside its edges; both are in the space
    /// `toWorld`. A second call narrows the first. The clip is lifted before the next drawable.
    void Clip(const Affine& toWorld, const Rect& area, Vector2 softness = {0, 0});
    void Unclip() { clip.reset(); }

    /// Whether atlas sprites are drawn from PageCache's shared layers, which lets sprites of different pages share a
    /// batch. Set it before adding.
    bool sharePages = true;

    /// Moves geometry back into earlier batches with its paint wherever nothing drawn in between overlaps it, which
    /// leaves the picture as it is. Call it once, when everything has been added.
    void MergeBatches();

    const Affine& WorldToPixels() const { return toPixels; }
    /// A space whose x and y are target pixels, for geometry that is laid out on the screen.
    Affine PixelsToWorld() const { return toPixels.Inverse(); }
    /// A space at `origin` whose x and y run along the screen, `scale` world units to one of its own.
    Affine Billboard(Vector3 origin, float scale) const { return {right * scale, up * scale, {}, origin}; }
    Vector2 TargetSize() const { return targetSize; }

    /// Positions are target pixels here.
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::vector<Batch>& Batches() const { return batches; }

private:
    /// What one call added.
    struct Piece {
        std::size_t batch = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Rect bounds;
    };

    bool Append(const Affine& toWorld, std::span<const Vertex> points, Paint& paint);
    void ExtendBatch(const Paint& paint, std::size_t firstVertex, std::size_t indexCount);

    Affine toPixels;
    Vector3 right, up;
    Vector2 targetSize;
    std::optional<ClipArea> clip;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
    std::vector<Piece> pieces;
};

}  // namespace bramble
