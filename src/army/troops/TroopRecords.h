#pragma once

#include "world/TilePosition.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bramble {

class BuildingTemplate;
class EntityVariationTemplateWrapper;
class GameConfig;
class TileEntity;
struct TroopDonation;
class TroopTemplate;
enum class OwnerType;
enum class RarityType : std::int32_t;
struct TroopWithVariationTO;

// A bonus or donated troop as a battle input names it.
struct TroopWithVariation {
    static TroopWithVariation CreateFromUnitId(std::string unitId) { return {std::move(unitId), std::nullopt}; }
    static TroopWithVariation CreateFromTO(const TroopWithVariationTO& to);
    static TroopWithVariation CreateFromTroopDonation(const TroopDonation& donation);

    std::string unitId;
    std::optional<std::string> variationId;
};

// A line of the top-up planner's table.
struct TroopSelection {
    const TroopTemplate* troopTemplate = nullptr;
    float probability = 0.0f;  // the weights up to and including this line
    int quantity = 0;
};

// An entry of a campaign node's fixed army.
struct TroopCountAndVariation {
    const TroopTemplate* troopTemplate = nullptr;
    int count = 0;
    const EntityVariationTemplateWrapper* variation = nullptr;
};

// A fallen unit that is waiting to be raised.
struct TroopToResurrect {
    TroopToResurrect(std::string troopId, const TileEntity& deadUnit);

    TilePosition SpawnPos;
    OwnerType SpawnedUnitOwner;
    std::string TroopId;
};

// What one bonus camp lends to a raid.
struct CampTroops {
    const TroopTemplate* GetTroopTemplate(const GameConfig& config) const;
    // The template once per unit.
    std::vector<const TroopTemplate*> GetTroops(const GameConfig& config) const;

    std::string troopId;
    int troopCount = 0;
    int campId = 0;
    RarityType rarity{};
    const BuildingTemplate* campBuilding = nullptr;
};

}  // namespace bramble
