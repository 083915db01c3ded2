/*
 * Turns one art source into baked files held in memory. For a sheet, each distinct look is
 * rasterised once, the cells are packed onto pages until none is left, and the sprite lines are
 * then written from the positions that packing stored in the cells. Pictures skip the packing and
 * become a PNG each.
 */
#include "Sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "Raster.h"

namespace bramble::baker {
namespace {

// Sprites sit in cells of whole blocks, so that no texel of the three smaller mipmap levels mixes two of them.
constexpr int kBlock = 8;
constexpr int kPadding = 4;
constexpr int kPageSide = 2048;

struct Cell {
    Raster raster;
    // Negative until FillPage has placed the cell.
    int page = -1;
    int x = 0;
    int y = 0;
};

// Adds the padding on both sides and rounds up: 10 pixels need 18, so 3 blocks, while 8 pixels
// need 16, exactly 2.
int BlocksFor(int pixels) { return (pixels + 2 * kPadding + kBlock - 1) / kBlock; }

/// The padding repeats the edge, so that a stretched sprite keeps it crisp.
void Paste(const Cell& cell, Bitmap& page) {
    const Bitmap& from = cell.raster.bitmap;
    // Runs to the end of the last block, not just the padding: a side of 10 pixels in 3 blocks
    // covers -4 to 19, so pixels 10 to 19 repeat the edge.
    for (int y = -kPadding; y < BlocksFor(from.height) * kBlock - kPadding; ++y) {
        for (int x = -kPadding; x < BlocksFor(from.width) * kBlock - kPadding; ++x) {
            page.At(cell.x + x, cell.y + y) =
                from.At(std::clamp(x, 0, from.width - 1), std::clamp(y, 0, from.height - 1));
        }
    }
}

/// Places as many of the unplaced cells as fit; an empty bitmap when none is left.
Bitmap FillPage(std::vector<Cell>& cells, int pageIndex) {
    std::vector<stbrp_rect> rects;
    int area = 0;
    int longest = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].page >= 0) continue;
        stbrp_rect& rect = rects.emplace_back();
        rect.id = static_cast<int>(i);
        rect.w = BlocksFor(cells[i].raster.bitmap.width);
        rect.h = BlocksFor(cells[i].raster.bitmap.height);
        area += rect.w * rect.h;
        longest = std::max({longest, rect.w, rect.h});
    }
    if (rects.empty()) return {};

    // In blocks, as are the rectangles. Neither side is shorter than the longest sprite, so each
    // call with cells left places at least one; the loop in BakeSheet relies on that to end.
    const int height = std::max(longest, kPageSide / kBlock);
    // Aims at a square with some room to spare: an area of 1000 blocks gives a width of 37.
    const int width = std::clamp(static_cast<int>(std::sqrt(area) * 1.2), longest, height);
    // With a node for each block of width, stb_rect_pack need not round widths up.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context packer;
    stbrp_init_target(&packer, width, height, nodes.data(), width);
    stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size()));
    std::erase_if(rects, [](const stbrp_rect& rect) { return !rect.was_packed; });

    // Cuts off the rows below the lowest sprite.
    int bottom = 0;
    for (const stbrp_rect& rect : rects) bottom = std::max(bottom, rect.y + rect.h);
    Bitmap page(width * kBlock, bottom * kBlock);
    for (const stbrp_rect& rect : rects) {
        Cell& cell = cells[static_cast<std::size_t>(rect.id)];
        cell.page = pageIndex;
        cell.x = rect.x * kBlock + kPadding;
        cell.y = rect.y * kBlock + kPadding;
        Paste(cell, page);
    }
    return page;
}

std::string SpriteLine(const Drawing& sprite, const Cell& cell) {
    std::string line = fmt::format("sprite\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}", sprite.name, cell.page, cell.x, cell.y,
                                   cell.raster.bitmap.width, cell.raster.bitmap.height, sprite.density,
                                   cell.raster.anchorX, cell.raster.anchorY);
    for (const double border : sprite.borders) line += fmt::format("\t{}", border * sprite.density);
    return line + "\n";
}

std::string ClipLine(const ClipSource& clip) {
    std::string line = fmt::format("clip\t{}\t{}\t{}", clip.name, clip.fps, clip.wrap);
    for (std::size_t frame = 0; frame < clip.sprites.size(); ++frame) {
        // A frame without an event still gets its tab, so that sprites and events stay in pairs.
        line += "\t" + clip.sprites[frame] + "\t" + (clip.events.contains(frame) ? clip.events.at(frame) : "");
    }
    return line + "\n";
}

}  // namespace

BakedFiles BakeSheet(const ArtFile& art, const std::string& stem) {
    // Sprites that look the same share their pixels.
    std::vector<Cell> cells;
    std::map<std::string, std::size_t> cellByLook;
    std::vector<std::size_t> cellOfSprite;
    for (const Drawing& sprite : art.sprites) {
        // The index is taken before the cell is added, so it is the new cell's position. A known
        // look keeps its old index and is not drawn again.
        const auto look = cellByLook.try_emplace(sprite.Fingerprint(), cells.size());
        if (look.second) cells.push_back({Rasterise(sprite)});
        cellOfSprite.push_back(look.first->second);
    }

    BakedFiles files;
    std::string& sheet = files[stem + ".sheet"];
    for (int index = 0;; ++index) {
        const Bitmap page = FillPage(cells, index);
        // An art source without sprites stops here at once and gets no page lines.
        if (page.pixels.empty()) break;
        files[fmt::format("{}.{}.png", stem, index)] = page.EncodePng();
        sheet += fmt::format("page\t{}\t{}\n", page.width, page.height);
    }
    for (std::size_t i = 0; i < art.sprites.size(); ++i) sheet += SpriteLine(art.sprites[i], cells[cellOfSprite[i]]);
    for (const ClipSource& clip : art.clips) sheet += ClipLine(clip);
    return files;
}

BakedFiles BakePictures(const ArtFile& art) {
    BakedFiles files;
    for (const Drawing& picture : art.pictures) {
        files["pictures/" + picture.name + ".png"] = Rasterise(picture).bitmap.EncodePng();
        if (picture.density != 1) files["pictures/" + picture.name + ".density"] = fmt::format("{}", picture.density);
    }
    return files;
}

}  // namespace bramble::baker
