/*
 * Packs glyph bitmaps into a square texture on horizontal shelves. Add frames the glyph with clear
 * pixels, gets a shelf from ShelfFor, writes the pixels and returns their place as fractions of
 * the side. Shelves fill from left to right and new ones open after the last; space is not given
 * back.
 */
#include "platform/text/GlyphSheet.h"

#include "platform/render/Texture.h"

namespace bramble {
namespace {

// Shelves come in a few heights, so that glyphs of about the same size share one.
constexpr int shelfStep = 8;
constexpr Color clearWhite{1, 1, 1, 0};

Image Framed(const GlyphBitmap& glyph, int margin) {
    Image image = Image::Filled(glyph.width + 2 * margin, glyph.height + 2 * margin, clearWhite);
    auto coverage = glyph.coverage.begin();
    for (int y = 0; y < glyph.height; ++y) {
        // Index of the row's first glyph pixel. Times 4 plus 3 reaches its alpha, and the colour
        // stays white up to the edge.
        const int row = (y + margin) * image.width + margin;
        for (int x = 0; x < glyph.width; ++x) image.pixels[static_cast<std::size_t>(row + x) * 4 + 3] = *coverage++;
    }
    return image;
}

}  // namespace

GlyphSheet::GlyphSheet(int side) : side(side), texture(Texture::FromImage(Image::Filled(side, side, clearWhite))) {}

GlyphSheet::Shelf* GlyphSheet::ShelfFor(int width, int height) {
    // Rounds up to a whole step: 17 becomes 24, while 16 stays.
    height = (height + shelfStep - 1) / shelfStep * shelfStep;
    for (Shelf& shelf : shelves) {
        if (shelf.height == height && shelf.used + width <= side) return &shelf;
    }
    const int top = shelves.empty() ? 0 : shelves.back().top + shelves.back().height;
    if (top + height > side || width > side) return nullptr;
    shelves.push_back({top, height, 0});
    return &shelves.back();
}

std::optional<Rect> GlyphSheet::Add(const GlyphBitmap& glyph) {
    const Image patch = Framed(glyph, margin);
    Shelf* shelf = ShelfFor(patch.width, patch.height);
    if (!shelf) return std::nullopt;
    const int left = shelf->used;
    shelf->used += patch.width;
    texture->Write(left, shelf->top, patch);
    const auto fraction = [this](int pixels) { return static_cast<float>(pixels) / static_cast<float>(side); };
    return Rect{fraction(left), fraction(shelf->top), fraction(patch.width), fraction(patch.height)};
}

}  // namespace bramble
