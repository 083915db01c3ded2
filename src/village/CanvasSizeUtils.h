#pragma once

#include "economy/Cost.h"

#include <string_view>

namespace bramble {

struct CanvasSizeTemplate;

// The sizes that a village's grid comes in.
class CanvasSizeUtils {
public:
    CanvasSizeUtils() = delete;

    // That size; else the content's base size; else the fallback.
    static const CanvasSizeTemplate& GetCanvasSize(std::string_view canvasSizeId);
    // The 42 by 42 grid that every village had before expansions.
    static const CanvasSizeTemplate& GetFallbackCanvasSizeTemplate();
    // The size one level up, or null at the largest.
    static const CanvasSizeTemplate* FindNextCanvasSize(const CanvasSizeTemplate& current);
    static Cost GetCost(const CanvasSizeTemplate& canvasSize);
};

}  // namespace bramble
