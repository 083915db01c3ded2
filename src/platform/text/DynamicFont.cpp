/*
 * Draws glyphs when they are first asked for and caches them per font, while typefaces and one
 * glyph sheet are shared by all fonts. GetGlyph looks in its cache; on a miss Rasterise finds the
 * face through Measure, draws the character and packs it into the sheet. A full sheet is replaced,
 * which empties the glyph caches of the library's fonts.
 */
#include "platform/text/DynamicFont.h"

#include <algorithm>
#include <map>

#include "foundation/AppWide.h"
#include "foundation/Rounding.h"
#include "platform/scene/MissingAssets.h"
#include "platform/system/Resources.h"
#include "platform/text/GlyphSheet.h"

namespace bramble {
namespace {

constexpr float outlineThickness = 0.075f;
constexpr int firstSheetSide = 1024;
constexpr int largestSheetSide = 2048;

struct FontLibrary {
    // A face is opened only when a character needs it, as the Asian one is large.
    const Typeface* Face(const std::string& key) {
        // The entry is made before the load, so a face that fails to open stays null and is tried
        // and reported only once.
        const auto [entry, isNew] = faces.try_emplace(key);
        if (isNew) {
            if (auto bytes = Resources::Load(key, ".ttf")) entry->second = Typeface::Open(std::move(*bytes));
            if (!entry->second) MissingAssets::Report("typeface", key);
        }
        return entry->second.get();
    }

    GlyphSheet& Sheet() { return sheet ? *sheet : sheet.emplace(firstSheetSide); }

    std::map<std::string, std::unique_ptr<Typeface>> faces;
    std::map<std::pair<std::vector<std::string>, float>, DynamicFont> fonts;
    std::optional<GlyphSheet> sheet;
};

FontLibrary& Library() { return AppWide<FontLibrary>::Get(); }

}  // namespace

DynamicFont& DynamicFont::Of(const std::vector<std::string>& faceKeys, float weight) {
    return Library().fonts.try_emplace({faceKeys, weight}, faceKeys, weight).first->second;
}

const std::shared_ptr<Texture>& DynamicFont::GlyphTexture() { return Library().Sheet().GetTexture(); }

DynamicFont::DynamicFont(std::vector<std::string> faceKeys, float weight)
    : faceKeys(std::move(faceKeys)), weight(weight) {
    if (this->faceKeys.empty()) this->faceKeys.emplace_back();
}

const DynamicFont::Character& DynamicFont::Measure(char32_t ch) {
    const auto [entry, isNew] = characters.try_emplace(ch);
    // Control characters, like those that no face has, keep the default entry: no face and zero
    // width.
    if (!isNew || ch < U' ') return entry->second;
    for (const std::string& key : faceKeys) {
        const Typeface* face = Library().Face(key);
        if (!face || !face->Has(ch)) continue;
        // An advance of 0.5 with a weight of 0.05 gives 0.55 * 128 = 70.4, so 70.
        entry->second = {face, RoundHalfEvenToInt((face->Advance(ch) + weight) * nominalSize)};
        break;
    }
    return entry->second;
}

Glyph DynamicFont::GetGlyph(char32_t ch, int pixelSize, bool asOutline) {
    // The character fills the upper 32 bits and the lowest bit marks an outline: size 20 as an
    // outline makes the lower half 41. The size must not be negative, or its sign would spill into
    // the character.
    const std::uint64_t key =
        std::uint64_t{ch} << 32 | static_cast<std::uint64_t>(pixelSize) << 1 | (asOutline ? 1 : 0);
    if (const auto known = glyphs.find(key); known != glyphs.end()) return known->second;
    const Glyph glyph = Rasterise(ch, pixelSize, asOutline);
    // Stored only now, because Rasterise may have replaced the sheet and cleared `glyphs`.
    glyphs[key] = glyph;
    return glyph;
}

Glyph DynamicFont::Rasterise(char32_t ch, int pixelSize, bool asOutline) {
    const Typeface* face = Measure(ch).face;
    if (!face) return {};
    // The fallback faces are bold or intricate already; fattening would clog them.
    const float fattening = face == Library().Face(Name()) ? weight : 0;
    const GlyphBitmap bitmap = face->Rasterise(ch, pixelSize, fattening + (asOutline ? outlineThickness : 0));
    if (bitmap.coverage.empty()) return {};

    std::optional<Rect> uv = Library().Sheet().Add(bitmap);
    if (!uv) {
        ReplaceSheet();
        uv = Library().Sheet().Add(bitmap);
    }
    if (!uv) return {};
    constexpr int margin = GlyphSheet::margin;
    const auto inSizes = [pixelSize](int pixels) { return static_cast<float>(pixels) / static_cast<float>(pixelSize); };
    // The box includes the margin, as the uv does: left 2 and width 10 at size 20 give 0.05 and
    // 0.6 before the shift. Half the weight centres the glyph in the advance that Measure widened.
    return {{inSizes(bitmap.left - margin) + weight / 2, inSizes(bitmap.top - bitmap.height - margin),
             inSizes(bitmap.width + 2 * margin), inSizes(bitmap.height + 2 * margin)},
            *uv};
}

void DynamicFont::ReplaceSheet() {
    FontLibrary& library = Library();
    library.sheet.emplace(std::min(library.Sheet().Side() * 2, largestSheetSide));
    // All caches are emptied before the first event, since a listener may ask any font for glyphs
    // and must not get places on the old sheet.
    for (auto& entry : library.fonts) entry.second.glyphs.clear();
    for (auto& entry : library.fonts) entry.second.onTextureRebuilt();
}

}  // namespace bramble
