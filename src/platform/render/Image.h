#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/Color.h"

namespace bramble {

/// Pixels in memory: RGBA bytes, not premultiplied, the top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    static Image Filled(int width, int height, Color color);
    /// From the bytes of a PNG or JPEG file; nothing when they are neither.
    static std::optional<Image> Decode(std::string_view bytes);
    /// Readies the decoders; after that, Decode may run on several threads at once.
    static void PrepareDecoders();

    Color PixelAt(int x, int y) const;
    Image Resized(int newWidth, int newHeight) const;
    bool SavePng(const std::filesystem::path& file) const;
};

}  // namespace bramble
