#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ArtSource.h"

namespace bramble::baker {

/// Premultiplied ARGB words as cairo lays them out, the top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}

    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    std::string EncodePng() const;
};

struct Raster {
    Bitmap bitmap;
    /// The drawing's anchor, in bitmap pixels from the top left corner.
    double anchorX = 0;
    double anchorY = 0;
};

Raster Rasterise(const Drawing& drawing);

/// The drawings side by side with their names, as a PNG. `zoom` is output pixels for each logical pixel.
std::string ContactSheet(std::vector<Drawing> drawings, double zoom);

}  // namespace bramble::baker
