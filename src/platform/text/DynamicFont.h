#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Event.h"
#include "platform/scene/Geometry.h"

namespace bramble {

class Texture;
class Typeface;

/// A glyph on the shared glyph texture. `area` is in font sizes from the pen on the baseline, y up.
struct Glyph {
    Rect area;
    Rect uv;
};

/// Typefaces whose glyphs are drawn on demand, at the size at which they are shown.
/// A character comes from the first face that has it.
class DynamicFont : public Tracked {
public:
    /// Widths are measured in whole pixels at this size, whatever size is drawn.
    static constexpr int nominalSize = 128;

    /// Shared by all who ask for the same thing; it lives as long as the application.
    /// `weight` fattens every stroke by that many font sizes on each side.
    static DynamicFont& Of(const std::vector<std::string>& faceKeys, float weight);
    /// The one texture of all fonts. When it is full, a new one takes its place and all glyphs are drawn afresh.
    static const std::shared_ptr<Texture>& GlyphTexture();

    DynamicFont(std::vector<std::string> faceKeys, float weight);

    const std::string& Name() const { return faceKeys.front(); }
    bool Has(char32_t ch) { return Measure(ch).face != nullptr; }
    /// 0 for a character that no face has.
    int Width(char32_t ch) { return Measure(ch).width; }
    Glyph GetGlyph(char32_t ch, int pixelSize, bool asOutline);

    /// Raised when the glyph texture has been replaced.
    Event<> onTextureRebuilt;

private:
    struct Character {
        const Typeface* face = nullptr;
        int width = 0;
    };

    const Character& Measure(char32_t ch);
    Glyph Rasterise(char32_t ch, int pixelSize, bool asOutline);
    static void ReplaceSheet();

    std::vector<std::string> faceKeys;
    float weight;
    std::unordered_map<char32_t, Character> characters;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
};

}  // namespace bramble
