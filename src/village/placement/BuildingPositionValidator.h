#pragma once

#include "world/TilePosition.h"

#include <string>

namespace bramble {

struct CanvasSizeTemplate;

// Finds saved buildings that lie outside the village, or on its outermost ring, so that they can be repaired.
class BuildingPositionValidator {
public:
    enum class ValidationResult { Valid, Invalid };
    enum class LoggingType { None, Error, Warning };

    BuildingPositionValidator() = delete;

    static ValidationResult Validate(TilePosition buildingPosition, const std::string& buildingId,
                                     const CanvasSizeTemplate* canvasSizeTemplate, LoggingType loggingType);
};

}  // namespace bramble
