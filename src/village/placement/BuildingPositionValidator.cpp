/*
 * Checks that a building's footprint stays inside the canvas and off its outermost tiles, logging
 * a failure at the level the caller chooses.
 */
#include "village/placement/BuildingPositionValidator.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"

#include <fmt/format.h>

namespace bramble {

BuildingPositionValidator::ValidationResult BuildingPositionValidator::Validate(
    TilePosition buildingPosition, const std::string& buildingId, const CanvasSizeTemplate* canvasSizeTemplate,
    LoggingType loggingType) {
    const BuildingTemplate* building = GameManager::gameConfig()->getBuildingTemplate(buildingId);
    // Without a canvas template there are no bounds to compare with, so the position passes.
    if (!canvasSizeTemplate) return ValidationResult::Valid;

    const CanvasSizeTemplate& canvas = *canvasSizeTemplate;
    // An unknown building id is treated as a single tile.
    const int width = building ? building->tileWidth() : 1;
    const int height = building ? building->tileHeight() : 1;
    const int x = buildingPosition.x;
    const int y = buildingPosition.y;
    // On a canvas 40 wide, a building 3 wide may have x from 1 to 36. At 36 it covers 36 to 38 and
    // leaves column 39 free.
    if (x >= 1 && y >= 1 && x < canvas.width - width && y < canvas.height - height) return ValidationResult::Valid;

    const std::string message = fmt::format(
        "Building '{}' cannot be placed at position ({}, {}) because it is outside "
        "of the bounds of canvasSize '{}' which is (0, 0, {}, {}).",
        buildingId, x, y, canvas.id.Text(), canvas.width, canvas.height);
    if (loggingType == LoggingType::Warning) Logger::WarnCh(LogChannels::World, message);
    if (loggingType == LoggingType::Error)
        Logger::ErrorCh(LogChannels::World, ErrorCode::BUILDING_POSITION_ERROR, message);
    return ValidationResult::Invalid;
}

}  // namespace bramble
