/*
 * Decodes, scales and saves pictures held as plain RGBA bytes. SDL surfaces appear only at the
 * edges, in Decode and SavePng, and are freed by their owning pointer. Between them the pixels lie
 * tightly packed in a vector, which Put and PixelAt address through the same offset and convert to
 * and from float colours.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace bramble {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface Own(SDL_Surface* surface) { return {surface, SDL_FreeSurface}; }

// Rows follow one another without gaps: in an image 10 wide, pixel (3, 2) is number 23 and starts
// at byte 92.
std::size_t OffsetOf(const Image& image, int x, int y) { return static_cast<std::size_t>(y * image.width + x) * 4; }

void Put(Image& image, int x, int y, Color color) {
    std::size_t offset = OffsetOf(image, x, y);
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        image.pixels[offset++] = static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255));
    }
}

/// Weighted by alpha, so that the colour of clear pixels does not show.
Color Average(const Image& image, int left, int top, int right, int bottom) {
    Color sum = Color::Clear();
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Color pixel = image.PixelAt(x, y);
            sum = sum + (pixel * pixel.a).WithAlpha(pixel.a);
        }
    }
    // One opaque red pixel beside a clear blue one gives pure red at alpha 0.5: the colour is
    // divided by the summed alpha, the alpha by the pixel count. A sum without alpha is returned
    // as it is, which avoids dividing by zero.
    return sum.a > 0 ? (sum * (1 / sum.a)).WithAlpha(sum.a / static_cast<float>((right - left) * (bottom - top))) : sum;
}

}  // namespace

Image Image::Filled(int width, int height, Color color) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
    // The vector starts zeroed, so a clear image is finished already.
    if (image.pixels.empty() || color == Color::Clear()) return image;
    Put(image, 0, 0, color);
    // Repeats the first pixel through the image, since each byte copies the one four places before
    // it.
    for (std::size_t i = 4; i < image.pixels.size(); ++i) image.pixels[i] = image.pixels[i - 4];
    return image;
}

std::optional<Image> Image::Decode(std::string_view bytes) {
    const bool isPng = bytes.starts_with("\x89PNG");
    if (!isPng && !bytes.starts_with("\xff\xd8")) return std::nullopt;
    // The stream reads straight from `bytes`, which must therefore outlive the decoding.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface rgba = Own(isPng ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream));
    SDL_RWclose(stream);
    // A PNG with an alpha channel decodes to our layout already; the big pictures are such, and copying costs.
    if (rgba && rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = Own(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!rgba) return std::nullopt;

    Image image{rgba->w, rgba->h, {}};
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    image.pixels.reserve(rowBytes * static_cast<std::size_t>(image.height));
    // Copied row by row because a surface's pitch may be larger than the bytes of its pixels.
    for (int y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        image.pixels.insert(image.pixels.end(), row, row + rowBytes);
    }
    return image;
}

void Image::PrepareDecoders() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

Color Image::PixelAt(int x, int y) const {
    const std::size_t offset = OffsetOf(*this, x, y);
    // The bounds check covers only the whole vector; an x beyond the width would read from the
    // next row.
    const auto channel = [&](std::size_t i) { return static_cast<float>(pixels.at(offset + i)) / 255; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

Image Image::Resized(int newWidth, int newHeight) const {
    Image resized = Filled(newWidth, newHeight, Color::Clear());
    for (int y = 0; y < newHeight && !pixels.empty(); ++y) {
        for (int x = 0; x < newWidth; ++x) {
            // Each new pixel averages the old ones it covers. Going from 5 to 2 across, the spans
            // are 0 to 2 and 2 to 5. When enlarging, a span can come out empty, so it is widened
            // to one pixel.
            const int left = x * width / newWidth;
            const int top = y * height / newHeight;
            Put(resized, x, y,
                Average(*this, left, top, std::max((x + 1) * width / newWidth, left + 1),
                        std::max((y + 1) * height / newHeight, top + 1)));
        }
    }
    return resized;
}

bool Image::SavePng(const std::filesystem::path& file) const {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // The surface borrows the pixels instead of copying them, so it must not outlive this image. A
    // folder that could not be made shows up as a failed save.
    const Surface surface = Own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                                   height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

}  // namespace bramble
