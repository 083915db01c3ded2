/*
 * Looks up village grid sizes in the game config by id or by level, and turns a size's price into
 * a cost. GetCanvasSize has an answer for any id, ending at a built-in size when the config lists
 * none.
 */
#include "village/CanvasSizeUtils.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/Rounding.h"

namespace bramble {
namespace {

const CanvasSizeTemplate* FindByLevel(int level) {
    return FindIf(GameManager::gameConfig()->canvasSizes(), [&](const auto& size) { return size.level == level; });
}

}  // namespace

const CanvasSizeTemplate& CanvasSizeUtils::GetCanvasSize(std::string_view canvasSizeId) {
    const auto& sizes = GameManager::gameConfig()->canvasSizes();
    if (sizes.empty()) return GetFallbackCanvasSizeTemplate();
    if (const auto* named = FindIf(sizes, [&](const auto& size) { return size.id == canvasSizeId; })) return *named;
    // An unknown id gets the level 0 size, or the first listed one if no size has that level.
    const CanvasSizeTemplate* base = FindByLevel(0);
    return base ? *base : sizes.front();
}

const CanvasSizeTemplate& CanvasSizeUtils::GetFallbackCanvasSizeTemplate() {
    static const CanvasSizeTemplate fallback = [] {
        CanvasSizeTemplate size;
        size.id = "default";
        size.level = 1;
        size.width = Constants::LegacyTileWorldSize.x;
        size.height = Constants::LegacyTileWorldSize.y;
        return size;
    }();
    return fallback;
}

const CanvasSizeTemplate* CanvasSizeUtils::FindNextCanvasSize(const CanvasSizeTemplate& current) {
    // Levels must run without gaps: with 0, 1 and 3 in the config, level 1 has no next size.
    return FindByLevel(current.level + 1);
}

// The content allows a price beyond 32 bits, which must not wrap round into a bargain.
Cost CanvasSizeUtils::GetCost(const CanvasSizeTemplate& canvasSize) {
    // Narrowing 4294967301 straight to 32 bits would leave 5; as a double it reaches TruncateToInt
    // whole.
    return {TruncateToInt(static_cast<double>(canvasSize.purchasePrice)),
            ResourceTypesUtil::ResourceFromString(canvasSize.purchaseResource)};
}

}  // namespace bramble
