/*
 * Opens an outline font from memory through FreeType and turns single characters into advances and
 * coverage bitmaps. `Open` sets up the library and the face that the other methods share.
 * `Rasterise` sizes the face, takes a separate copy of the outline and passes its ownership on to
 * `Fill`, either directly or by way of `Stroke`, which widens the outline first. As it resizes the
 * shared face although it is const, calls on one typeface must not overlap.
 */
#include "platform/text/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>

namespace bramble {
namespace {

using OwnedGlyph = std::unique_ptr<FT_GlyphRec, decltype(&FT_Done_Glyph)>;

// FreeType's conversions replace the glyph that they are given, and leave it alone when they fail.
template <class Conversion>
bool Convert(OwnedGlyph& glyph, Conversion conversion) {
    // The owner lets go first, as a successful conversion has already destroyed the old glyph and
    // `reset` would free it again.
    FT_Glyph raw = glyph.release();
    const bool converted = conversion(&raw) == 0;
    glyph.reset(raw);
    return converted;
}

GlyphBitmap Fill(OwnedGlyph glyph) {
    if (!Convert(glyph, [](FT_Glyph* raw) { return FT_Glyph_To_Bitmap(raw, FT_RENDER_MODE_NORMAL, nullptr, true); })) {
        return {};
    }
    const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(glyph.get());
    const FT_Bitmap& source = drawn->bitmap;
    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), drawn->left, drawn->top, {}};
    for (int y = 0; y < bitmap.height; ++y) {
        // Source rows may be padded, so each is found by the pitch, and only `width` bytes of it
        // are copied.
        const std::uint8_t* row = source.buffer + static_cast<std::ptrdiff_t>(y) * source.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), row, row + bitmap.width);
    }
    return bitmap;
}

GlyphBitmap Stroke(FT_Library library, OwnedGlyph glyph, float radius) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return {};
    // FreeType takes the radius in 64ths of a pixel: 1.5 pixels become 96.
    FT_Stroker_Set(stroker, std::lround(radius * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    const bool stroked =
        Convert(glyph, [&](FT_Glyph* raw) { return FT_Glyph_StrokeBorder(raw, stroker, false, true); });
    FT_Stroker_Done(stroker);
    return stroked ? Fill(std::move(glyph)) : GlyphBitmap{};
}

}  // namespace

std::unique_ptr<Typeface> Typeface::Open(std::string bytes) {
    std::unique_ptr<Typeface> typeface(new Typeface);
    typeface->bytes = std::move(bytes);
    if (FT_Init_FreeType(&typeface->library) != 0) return nullptr;
    const auto* data = reinterpret_cast<const FT_Byte*>(typeface->bytes.data());
    const auto size = static_cast<FT_Long>(typeface->bytes.size());
    if (FT_New_Memory_Face(typeface->library, data, size, 0, &typeface->face) != 0) return nullptr;
    return FT_IS_SCALABLE(typeface->face) ? std::move(typeface) : nullptr;
}

Typeface::~Typeface() {
    if (library) FT_Done_FreeType(library);  // Closes the face too.
}

bool Typeface::Has(char32_t ch) const { return FT_Get_Char_Index(face, ch) != 0; }

float Typeface::Advance(char32_t ch) const {
    FT_Fixed advance = 0;
    FT_Get_Advance(face, FT_Get_Char_Index(face, ch), FT_LOAD_NO_SCALE, &advance);
    // The unscaled advance is in font units: 1024 of them in an em of 2048 give 0.5.
    return static_cast<float>(advance) / face->units_per_EM;
}

GlyphBitmap Typeface::Rasterise(char32_t ch, int pixelsPerEm, float grow) const {
    FT_Glyph raw = nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0 ||
        FT_Load_Char(face, ch, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 || FT_Get_Glyph(face->glyph, &raw) != 0) {
        return {};
    }
    OwnedGlyph glyph(raw, &FT_Done_Glyph);
    if (grow <= 0) return Fill(std::move(glyph));
    return Stroke(library, std::move(glyph), grow * static_cast<float>(pixelsPerEm));
}

}  // namespace bramble
