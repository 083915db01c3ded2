/*
 * Draws SVG fragments into premultiplied bitmaps with librsvg and cairo, and encodes bitmaps as
 * PNG. A drawing with a size gets a bitmap of just that box; one without is measured, rendered
 * with a margin and cropped to the pixels that took ink. Either way the outline is added after
 * rendering, from the alpha of the finished pixels. A contact sheet sends its drawings down the
 * same path and then paints the results onto one larger bitmap.
 */
#include "Raster.h"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace bramble::baker {
namespace {

constexpr int kLargestSide = 4096;

/// In bitmap pixels; the drawing's origin is (0, 0).
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    Box Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
};

class Canvas {
public:
    // The surface borrows the bitmap's pixels, so the bitmap must outlive the canvas and its
    // vector must not reallocate meanwhile. Rows are packed without gaps, hence a stride of four
    // bytes a pixel.
    explicit Canvas(Bitmap& bitmap)
        : surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()),
                                                      CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height,
                                                      bitmap.width * 4)),
          pen(cairo_create(surface)) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() {
        cairo_destroy(pen);
        cairo_surface_destroy(surface);
    }

    cairo_surface_t* const surface;
    cairo_t* const pen;
};

class SvgDocument {
public:
    // The svg element's size is in bitmap pixels and its viewBox is the same box in logical units.
    // At density 2, a box from -10 to 30 is 40 pixels wide and shows x from -5 to 15.
    SvgDocument(const Drawing& drawing, const Box& box)
        : place(drawing.place), viewport{0, 0, double(box.Width()), double(box.Height())} {
        const double d = drawing.density;
        const std::string text = fmt::format(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="{} {} {} {}">{}</svg>)",
            box.Width(), box.Height(), box.left / d, box.top / d, box.Width() / d, box.Height() / d, drawing.svg);
        GError* error = nullptr;
        handle.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
        Check(error);
    }

    RsvgRectangle Ink() const {
        RsvgRectangle ink{};
        GError* error = nullptr;
        // The null id measures the whole document.
        rsvg_handle_get_geometry_for_layer(handle.get(), nullptr, &viewport, &ink, nullptr, &error);
        Check(error);
        return ink;
    }

    Bitmap Render() const {
        if (std::max(viewport.width, viewport.height) > kLargestSide) {
            throw std::runtime_error(fmt::format("{}: larger than {} pixels; lower its density", place, kLargestSide));
        }
        Bitmap bitmap(static_cast<int>(viewport.width), static_cast<int>(viewport.height));
        GError* error = nullptr;
        // The temporary canvas lives until the end of this statement, so its pen is valid
        // throughout the call and the surface is gone before the bitmap is returned.
        rsvg_handle_render_document(handle.get(), Canvas(bitmap).pen, &viewport, &error);
        Check(error);
        return bitmap;
    }

private:
    void Check(GError* error) const {
        if (!error) return;
        // Copies the message first, as freeing the error frees it too.
        const std::string text = place + ": " + error->message;
        g_error_free(error);
        throw std::runtime_error(text);
    }

    std::string place;
    RsvgRectangle viewport;
    std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle{nullptr, g_object_unref};
};

int Ceil(double value) { return static_cast<int>(std::ceil(value)); }

// Shift 24 is alpha, 16 red, 8 green and 0 blue.
std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 255; }

std::optional<Box> InkedBox(const Bitmap& bitmap) {
    // Starts inside out, so the first inked pixel sets all four sides and a bitmap without ink
    // ends with no positive width. Right and bottom are exclusive: a lone pixel at (3, 5) gives 3,
    // 5, 4, 6.
    Box box{bitmap.width, bitmap.height, 0, 0};
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (Channel(bitmap.At(x, y), 24) < 2) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), y + 1};
        }
    }
    return box.Width() > 0 ? std::optional(box) : std::nullopt;
}

// The box may reach past the bitmap; what lies outside stays zero, which is transparent.
Bitmap Crop(const Bitmap& bitmap, const Box& box) {
    Bitmap cropped(box.Width(), box.Height());
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, bitmap.height); ++y) {
        for (int x = std::max(box.left, 0); x < std::min(box.right, bitmap.width); ++x) {
            cropped.At(x - box.left, y - box.top) = bitmap.At(x, y);
        }
    }
    return cropped;
}

/// How much of each pixel lies within `radius` of solid ink. Translucent ink, such as a shadow, does not count.
std::vector<float> Surroundings(const Bitmap& bitmap, double radius) {
    constexpr std::uint32_t kSolidAlpha = 170;
    const auto isSolid = [&bitmap](int x, int y) {
        return x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height && Channel(bitmap.At(x, y), 24) >= kSolidAlpha;
    };
    std::vector<float> cover(bitmap.pixels.size());
    const int reach = Ceil(radius) + 1;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // A solid pixel with four solid neighbours is skipped, so just the rim spreads cover.
            // Positions beyond the bitmap are not solid, which makes ink at the border part of the
            // rim.
            const bool inside = isSolid(x - 1, y) && isSolid(x + 1, y) && isSolid(x, y - 1) && isSolid(x, y + 1);
            if (!isSolid(x, y) || inside) continue;
            // The rim pixel's alpha adds up to one pixel to the radius, which is why the reach has
            // one to spare. Cover fades over the last pixel: with radius 2 and alpha 255 the edge
            // is 3, so an offset of (2, 0) gives 1, (2, 1) gives about 0.76 and (3, 0) gives 0.
            const double edge = radius + Channel(bitmap.At(x, y), 24) / 255.0;
            for (int v = std::max(y - reach, 0); v <= std::min(y + reach, bitmap.height - 1); ++v) {
                for (int u = std::max(x - reach, 0); u <= std::min(x + reach, bitmap.width - 1); ++u) {
                    const double distance = std::sqrt((u - x) * (u - x) + (v - y) * (v - y));
                    float& amount = cover[static_cast<std::size_t>(v * bitmap.width + u)];
                    amount = std::max(amount, static_cast<float>(std::min(edge - distance, 1.0)));
                }
            }
        }
    }
    return cover;
}

void AddOutline(Bitmap& bitmap, const Drawing& drawing) {
    if (drawing.outlineWidth <= 0) return;
    // Skips the first character and reads the rest as hexadecimal, so "#102030" becomes 0x102030.
    const auto color = static_cast<std::uint32_t>(std::strtoul(drawing.outlineColor.c_str() + 1, nullptr, 16));
    const std::vector<float> cover = Surroundings(bitmap, drawing.outlineWidth * drawing.density);
    for (std::size_t i = 0; i < cover.size(); ++i) {
        std::uint32_t& pixel = bitmap.pixels[i];
        // The outline lies behind the ink and fills just what the pixel's alpha leaves free: alpha
        // 55 under full cover takes 200/255 of the colour. As the ink is premultiplied, no channel
        // passes 255 and carries into the next.
        const float showing = cover[i] * static_cast<float>(255 - Channel(pixel, 24)) / 255;
        for (const int shift : {0, 8, 16, 24}) {
            pixel += static_cast<std::uint32_t>(static_cast<float>(Channel(color | 0xff000000, shift)) * showing)
                     << shift;
        }
    }
}

Raster RasteriseBox(const Drawing& drawing) {
    const double d = drawing.density;
    // Sides round up and are at least one pixel: 10.2 units at density 2 make 21 pixels.
    const Box box{0, 0, std::max(Ceil((*drawing.size)[0] * d), 1), std::max(Ceil((*drawing.size)[1] * d), 1)};
    Raster raster{SvgDocument(drawing, box).Render(), drawing.anchor[0] * d, drawing.anchor[1] * d};
    AddOutline(raster.bitmap, drawing);
    return raster;
}

Raster RasteriseInk(const Drawing& drawing) {
    constexpr int kProbe = 64;
    // The probe's box starts at the origin and has the drawing's density, so the ink is measured
    // in bitmap pixels from the origin.
    const RsvgRectangle ink = SvgDocument(drawing, {0, 0, kProbe, kProbe}).Ink();
    // Negating around Ceil rounds down, so the box rounds outwards: ink from -2.5 to 3.2 gives -3
    // to 4.
    const Box estimate{-Ceil(-ink.x), -Ceil(-ink.y), Ceil(ink.x + ink.width), Ceil(ink.y + ink.height)};

    // The estimate leaves out blurs, so widen the margin until the ink keeps clear of the edges.
    for (int margin = 8 + Ceil(drawing.outlineWidth * drawing.density);; margin *= 4) {
        const Box box = estimate.Grown(margin);
        Bitmap bitmap = SvgDocument(drawing, box).Render();
        AddOutline(bitmap, drawing);
        // One pixel is kept free around the ink. A drawing without ink falls back to a box that
        // grows to 3 by 3, so the bitmap has a size even then.
        const Box inked = InkedBox(bitmap).value_or(Box{1, 1, 2, 2}).Grown(1);
        const bool fits =
            inked.left >= 0 && inked.top >= 0 && inked.right <= box.Width() && inked.bottom <= box.Height();
        if (fits || margin > 100)
            return {Crop(bitmap, inked), -double(box.left + inked.left), -double(box.top + inked.top)};
    }
}

}  // namespace

std::string Bitmap::EncodePng() const {
    std::vector<std::uint8_t> straight;
    straight.reserve(pixels.size() * 4);
    for (const std::uint32_t pixel : pixels) {
        const std::uint32_t alpha = Channel(pixel, 24);
        for (const int shift : {16, 8, 0}) {
            // Undoes the premultiplication, rounding to the nearest: 64 at alpha 128 gives (16320
            // + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero.
            const std::uint32_t value = alpha ? (Channel(pixel, shift) * 255 + alpha / 2) / alpha : 0;
            straight.push_back(static_cast<std::uint8_t>(std::min(value, 255u)));
        }
        straight.push_back(static_cast<std::uint8_t>(alpha));
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound at first; the write replaces it with the real length, to which the string is
    // then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, straight.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    bytes.resize(size);
    return bytes;
}

Raster Rasterise(const Drawing& drawing) { return drawing.size ? RasteriseBox(drawing) : RasteriseInk(drawing); }

std::string ContactSheet(std::vector<Drawing> drawings, double zoom) {
    constexpr int kGap = 10;
    constexpr int kCaptionHeight = 16;
    constexpr int kLetterWidth = 6;
    constexpr int kUsualWidth = 1500;
    struct Cell {
        Raster raster;
        int x, y;
    };

    std::vector<Cell> cells;
    Box used{kGap, kGap, kGap, kGap};
    for (Drawing& drawing : drawings) {
        drawing.density = zoom;
        Raster raster = Rasterise(drawing);
        // A cell must hold its caption as well, reckoned at 6 pixels a byte: a name of 10 bytes
        // over a 40-pixel bitmap takes 60 plus the gap.
        const int width = std::max(raster.bitmap.width, static_cast<int>(drawing.name.size()) * kLetterWidth) + kGap;
        // Left and top are where the next cell goes, right and bottom the extent so far. A new row
        // starts below the tallest cell yet placed.
        if (used.left + width > kUsualWidth) used = {kGap, used.bottom, used.right, used.bottom};
        used.bottom = std::max(used.bottom, used.top + raster.bitmap.height + kCaptionHeight + kGap);
        cells.push_back({std::move(raster), used.left, used.top});
        used.left += width;
        used.right = std::max(used.right, used.left);
    }

    Bitmap sheet(used.right, used.bottom);
    {
        // The block ends the canvas before EncodePng reads the pixels.
        const Canvas canvas(sheet);
        cairo_set_source_rgb(canvas.pen, 0.47, 0.66, 0.36);
        cairo_paint(canvas.pen);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            Cell& cell = cells[i];
            const Canvas sprite(cell.raster.bitmap);
            cairo_set_source_surface(canvas.pen, sprite.surface, cell.x, cell.y + kCaptionHeight);
            cairo_paint(canvas.pen);
            cairo_set_source_rgb(canvas.pen, 0, 0, 0);
            cairo_move_to(canvas.pen, cell.x, cell.y + kCaptionHeight - 5);
            cairo_show_text(canvas.pen, drawings[i].name.c_str());
            // A drawing cropped to its ink also gets a magenta dot on its anchor.
            if (drawings[i].size) continue;
            cairo_set_source_rgb(canvas.pen, 1, 0, 1);
            cairo_rectangle(canvas.pen, cell.x + cell.raster.anchorX - 1,
                            cell.y + kCaptionHeight + cell.raster.anchorY - 1, 2, 2);
            cairo_fill(canvas.pen);
        }
    }
    return sheet.EncodePng();
}

}  // namespace bramble::baker
