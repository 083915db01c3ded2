#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/Geometry.h"
#include "platform/text/Typeface.h"

namespace bramble {

class Texture;

/// A square texture that glyphs are packed into, row after row: white, with their coverage as alpha.
class GlyphSheet {
public:
    /// Every glyph is framed by this many clear pixels, so that filtering neither cuts nor bleeds its edge.
    static constexpr int margin = 1;

    explicit GlyphSheet(int side);

    /// Where the framed glyph lies, in texture coordinates; none when the sheet is full.
    std::optional<Rect> Add(const GlyphBitmap& glyph);
    int Side() const { return side; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }

private:
    struct Shelf {
        int top = 0;
        int height = 0;
        int used = 0;
    };

    Shelf* ShelfFor(int width, int height);

    int side;
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
};

}  // namespace bramble
