#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace bramble {

/// The coverage of one glyph, top row first. `left` and `top` are measured from the pen on the baseline, y up.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// One outline font file.
class Typeface {
public:
    /// Gives none when the bytes are not a scalable font.
    static std::unique_ptr<Typeface> Open(std::string bytes);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    bool Has(char32_t ch) const;
    /// How far the pen moves, in ems. Unhinted, so that text measures the same at every size.
    float Advance(char32_t ch) const;
    /// Draws the glyph `pixelsPerEm` high, fattened by `grow` ems on every side with round corners.
    GlyphBitmap Rasterise(char32_t ch, int pixelsPerEm, float grow) const;

private:
    Typeface() = default;

    std::string bytes;  // FreeType reads from these for as long as the face is open.
    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
};

}  // namespace bramble
