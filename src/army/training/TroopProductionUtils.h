#pragma once

#include <string>

namespace bramble {

class BuildingTemplate;
class TroopTemplate;

class TroopProductionUtils {
public:
    enum class ProductKind { Troop, Variation, Unknown };

    TroopProductionUtils() = delete;

    // A name that is both counts as a troop type.
    static ProductKind DecideProductKind(const std::string& productType);
    // Whether that smith researches the troop, at this level or the next.
    static bool MatchesSmithType(const TroopTemplate& troop, const BuildingTemplate& smith);
};

}  // namespace bramble
