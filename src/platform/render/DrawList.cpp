/*
 * Gathers a camera's geometry as vertices in target pixels, indices and batches. Each adding call
 * transforms its points, takes them back if none would show, and otherwise records a piece with
 * its bounds and index range, which joins the last batch or opens a new one. Begin sets the
 * mapping and the size that adding and clipping rely on, so it comes first. MergeBatches comes
 * last: it uses the pieces to move indices between batches and then drops them.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/render/Material.h"
#include "platform/render/PageCache.h"
#include "platform/render/Texture.h"

namespace bramble {
namespace {

// Takes opposite corners in either order, so a mirrored mapping still gives a size that is not
// negative: (10, 4) and (2, 8) give the rectangle at (2, 4), 8 wide and 4 high.
Rect Between(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

// Areas that do not meet give a size of zero: for x from 0 to 10 and from 20 to 30 the result
// starts at 20, and its width of 10 - 20 is raised to 0.
Rect Overlap(const Rect& a, const Rect& b) {
    const Vector2 low{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {low.x, low.y, std::max(std::min(a.MaxX(), b.MaxX()) - low.x, 0.0f),
            std::max(std::min(a.MaxY(), b.MaxY()) - low.y, 0.0f)};
}

/// For each small square of the target, the last batch that draws in it.
class Coverage {
public:
    explicit Coverage(Vector2 targetSize)
        : columns(CellsAcross(targetSize.x)), rows(CellsAcross(targetSize.y)), cells(columns * rows) {}

    // Zero stands both for batch 0 and for nothing drawn yet; either way the search for a batch
    // may start at 0.
    std::size_t LastBatchIn(const Rect& area) {
        std::uint32_t last = 0;
        ForEachRow(area, [&last](std::span<std::uint32_t> row) { last = std::max(last, std::ranges::max(row)); });
        return last;
    }

    // Overwrites without comparing, so the batch must be no earlier than LastBatchIn of the same
    // area, or a later one would be forgotten.
    void Cover(const Rect& area, std::size_t batch) {
        ForEachRow(
            area, [batch](std::span<std::uint32_t> row) { std::ranges::fill(row, static_cast<std::uint32_t>(batch)); });
    }

private:
    static constexpr float kCellPixels = 8;

    static std::size_t CellsAcross(float pixels) {
        return static_cast<std::size_t>(std::max(pixels, 0.0f) / kCellPixels) + 1;
    }
    // Pixels outside the target count towards the cells at its edge. The limit is applied before
    // the conversion, since a float too large for the integer type has no defined result.
    static std::size_t CellOf(float pixel, std::size_t count) {
        return pixel > 0 ? static_cast<std::size_t>(std::min(pixel / kCellPixels, static_cast<float>(count - 1))) : 0;
    }

    template <class Visitor>
    void ForEachRow(const Rect& area, Visitor visit) {
        // Both end cells are included, so an area from 0 to 8 takes cells 0 and 1. Areas that
        // merely come close may count as overlapping, which can cost a merge but not the drawing
        // order.
        const std::size_t left = CellOf(area.x, columns);
        const std::size_t width = std::max(CellOf(area.MaxX(), columns), left) - left + 1;
        for (std::size_t row = CellOf(area.y, rows), top = CellOf(area.MaxY(), rows); row <= top; ++row) {
            visit(std::span(cells).subspan(row * columns + left, width));
        }
    }

    std::size_t columns, rows;
    std::vector<std::uint32_t> cells;
};

}  // namespace

void DrawList::Begin(const Affine& worldToPixels, int width, int height) {
    toPixels = worldToPixels;
    // The rows of a camera's mapping are its own axes, scaled.
    right = Vector3{toPixels.xAxis.x, toPixels.yAxis.x, toPixels.zAxis.x}.Normalized();
    up = Vector3{toPixels.xAxis.y, toPixels.yAxis.y, toPixels.zAxis.y}.Normalized();
    targetSize = {static_cast<float>(width), static_cast<float>(height)};
    clip.reset();
    vertices.clear();
    indices.clear();
    batches.clear();
    pieces.clear();
}

void DrawList::AddQuad(const Affine& toWorld, const Rect& area, const Rect& uv, Color color, Paint paint) {
    // Positions run upwards and uv.y downwards, so the lower corners take uv.MaxY().
    const std::array<Vertex, 4> corners{{{{area.x, area.y}, {uv.x, uv.MaxY()}, color},
                                         {{area.x, area.MaxY()}, {uv.x, uv.y}, color},
                                         {{area.MaxX(), area.MaxY()}, {uv.MaxX(), uv.y}, color},
                                         {{area.MaxX(), area.y}, {uv.MaxX(), uv.MaxY()}, color}}};
    AddQuads(toWorld, corners, paint);
}

void DrawList::AddQuads(const Affine& toWorld, std::span<const Vertex> corners, Paint paint) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // Append may put another texture into paint, so ExtendBatch has to come after it. A quad that
    // starts at vertex 8 becomes the triangles 8, 9, 10 and 8, 10, 11.
    if (!Append(toWorld, corners, paint)) return;
    for (std::uint32_t quad = first; quad + 3 < vertices.size(); quad += 4) {
        indices.insert(indices.end(), {quad, quad + 1, quad + 2, quad, quad + 2, quad + 3});
    }
    ExtendBatch(paint, first, corners.size() / 4 * 6);
}

void DrawList::AddTriangles(const Affine& toWorld, std::span<const Vertex> points, std::span<const int> triangles,
                            Paint paint) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    if (!Append(toWorld, points, paint)) return;
    // The caller's indices count from its own first point, so they are moved past the vertices
    // already in the list.
    for (const int index : triangles) indices.push_back(first + static_cast<std::uint32_t>(index));
    ExtendBatch(paint, first, triangles.size());
}

void DrawList::Clip(const Affine& toWorld, const Rect& area, Vector2 softness) {
    const Affine map = toPixels * toWorld;
    ClipArea next{Between(map.MapPoint({area.x, area.y, 0}).XY(), map.MapPoint({area.MaxX(), area.MaxY(), 0}).XY()),
                  {softness.x * map.xAxis.XY().Magnitude(), softness.y * map.yAxis.XY().Magnitude()}};
    if (clip) {
        // Narrowing keeps the common area and the wider fade: x from 0 to 100 with softness 4,
        // then 50 to 150 with softness 10, leaves 50 to 100 with softness 10.
        next.pixels = Overlap(next.pixels, clip->pixels);
        next.softness = {std::max(next.softness.x, clip->softness.x), std::max(next.softness.y, clip->softness.y)};
    }
    clip = next;
}

/// Adds nothing, and answers false, when none of it would show. Moves atlas sprites to the shared pages.
bool DrawList::Append(const Affine& toWorld, std::span<const Vertex> points, Paint& paint) {
    const Affine map = toPixels * toWorld;
    const Color tint = paint.material ? paint.material->color : Color::White();
    const std::size_t first = vertices.size();
    constexpr float kFar = std::numeric_limits<float>::max();
    Vector2 low{kFar, kFar};
    Vector2 high{-kFar, -kFar};
    bool anyShows = false;
    for (const Vertex& point : points) {
        const Vector2 at = map.origin.XY() + map.xAxis.XY() * point.position.x + map.yAxis.XY() * point.position.y;
        vertices.push_back({at, point.uv, point.color * tint});
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        anyShows = anyShows || vertices.back().color.a > 0;
    }
    const Rect window = clip ? clip->pixels : Rect{0, 0, targetSize.x, targetSize.y};
    if (anyShows && high.x > window.x && low.x < window.MaxX() && high.y > window.y && low.y < window.MaxY()) {
        // ExtendBatch fills in the batch and the index range, and takes the last piece to be this
        // call's.
        pieces.push_back({.bounds = Between(low, high)});
        if (sharePages && paint.texture && paint.texture->layout && PageCache::Accepts(paint.material)) {
            if (Texture* shared = PageCache::Get().Place(*paint.texture, std::span(vertices).subspan(first)))
                paint.texture = shared;
        }
        return true;
    }
    // No index refers to these vertices yet, so cutting them off restores the list.
    vertices.resize(first);
    return false;
}

// The call's indices must already be at the end of the list: with 30 there and 6 of them new, the
// piece starts at 24.
void DrawList::ExtendBatch(const Paint& paint, std::size_t firstVertex, std::size_t indexCount) {
    if (batches.empty() || batches.back().paint != paint || batches.back().clip != clip) {
        batches.push_back({paint, clip, static_cast<std::uint32_t>(indices.size() - indexCount)});
    }
    Piece& piece = pieces.back();
    piece.batch = batches.size() - 1;
    piece.indexCount = static_cast<std::uint32_t>(indexCount);
    piece.firstIndex = static_cast<std::uint32_t>(indices.size() - indexCount);

    Batch& batch = batches.back();
    batch.indexCount += static_cast<std::uint32_t>(indexCount);
    for (std::size_t i = firstVertex; i < vertices.size() && batch.solid; ++i) batch.solid = vertices[i].color.a >= 1;
}

// A world is sorted by depth, so its atlas pages take turns all the way down the screen.
void DrawList::MergeBatches() {
    // Neighbouring batches already differ in paint or clip, so fewer than three leave nothing to
    // merge.
    if (batches.size() < 3) return;
    Coverage coverage(targetSize);
    std::vector<Batch> merged;
    for (Piece& piece : pieces) {
        const Batch& own = batches[piece.batch];
        // A piece must not go before the last batch that overlaps it, but any later one will do.
        // With paints A, B, A and no overlap, the third piece starts its search at 0 and joins the
        // first; if it overlaps B, it starts at 1, finds no match and opens batch 2.
        piece.batch = coverage.LastBatchIn(piece.bounds);
        while (piece.batch < merged.size() &&
               (merged[piece.batch].paint != own.paint || merged[piece.batch].clip != own.clip))
            ++piece.batch;
        if (piece.batch == merged.size()) merged.push_back({own.paint, own.clip});
        merged[piece.batch].indexCount += piece.indexCount;
        merged[piece.batch].solid &= own.solid;
        coverage.Cover(piece.bounds, piece.batch);
    }

    std::uint32_t next = 0;
    // Counts of 6, 12 and 6 give starts of 0, 6 and 18. The counts go back to zero because the
    // next loop uses them as write positions.
    for (Batch& batch : merged) batch.firstIndex = std::exchange(next, next + std::exchange(batch.indexCount, 0));
    std::vector<std::uint32_t> gathered(indices.size());
    for (const Piece& piece : pieces) {
        Batch& batch = merged[piece.batch];
        // Pieces are visited in the order they were added, so those within one batch keep that
        // order.
        std::copy_n(indices.begin() + piece.firstIndex, piece.indexCount,
                    gathered.begin() + batch.firstIndex + batch.indexCount);
        batch.indexCount += piece.indexCount;
    }
    indices = std::move(gathered);
    batches = std::move(merged);
    // Their index ranges refer to the old order. Without them a second merge would have nothing to
    // build batches from.
    pieces.clear();
}

}  // namespace bramble
