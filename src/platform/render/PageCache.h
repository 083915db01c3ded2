#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Geometry.h"

namespace bramble {

class Material;
class Texture;
struct Image;
struct Vertex;

/// Where the sprites of an atlas page lie: each in a cell of whole 8-pixel blocks, 4 pixels in from its edges, so that
/// no texel of the three smaller mipmap levels mixes two cells (tools/baker/Sheet.cpp bakes them so).
struct PageLayout {
    struct Cell {
        /// On the page, in pixels from its top left corner.
        int x = 0, y = 0, width = 0, height = 0;
        /// Cells of one group are copied together: a unit's frames are drawn one after another.
        int group = 0;
        /// Where the shared pages hold it, once placed; a layer of -1 for not yet.
        int layer = -1;
        int sharedX = 0, sharedY = 0;
        bool uploaded = false;
    };

    static constexpr int kBlock = 8;
    static constexpr int kPadding = 4;

    /// Adds the cell of a sprite that the sheet puts at `outer`, unless another sprite shares it.
    void AddSprite(const Rect& outer, std::string_view name);

    std::vector<Cell> cells;

private:
    friend class PageCache;

    /// The cell at that point of the page, if any.
    Cell* CellAt(Vector2 pixel);

    /// For each block of the page, one more than the index of its cell; 0 where there is none. Made when first used.
    std::vector<std::uint16_t> blocks;
    int blocksAcross = 0;
    std::vector<std::string> groups;
    /// The cache that placed the cells.
    std::uint64_t epoch = 0;
};

/// A texture array of 2048-pixel layers onto which the sprites of atlas pages are copied as they are first drawn, a
/// group at a time. Sprites from different pages then share a draw call, and only the sprites that are drawn take
/// memory, which in a software renderer is the process's own.
class PageCache {
public:
    static constexpr int kLayerSide = 2048;
    static constexpr int kMostLayers = 24;

    static PageCache& Get();
    PageCache();
    ~PageCache();

    /// Whether a drawable's material lets its sprites come from the shared layers: its shader must read the main
    /// texture only at the given point.
    static bool Accepts(const Material* material);

    /// Moves the texture points of `points`, which are on `page`, to the shared layers, and answers the texture to draw
    /// with; none, leaving the points as they are, when they do not lie in one cell or there is no room.
    Texture* Place(Texture& page, std::span<Vertex> points);

    /// Copies what was placed since the last call; before drawing.
    void Upload();
    bool HasWaiting() const;

    /// Layers that are in use.
    int LayerCount() const;

private:
    struct Skyline;

    void PlaceGroup(PageLayout& layout, int group);
    bool PlaceCell(PageLayout::Cell& cell);
    void Copy(PageLayout& layout, const Image& pixels);

    std::shared_ptr<Texture> layers;
    std::vector<Skyline> skylines;
    std::vector<std::weak_ptr<Texture>> waiting;
    std::uint64_t epoch;
};

}  // namespace bramble
