/*
 * Holds the storage behind the lookups of `GameConfig`, so that derived lists are built once and
 * then shared by its methods. Many tables hold pointers to wrappers or document records, so these
 * must stay in place as long as the tables are used. The wrappers sit in deques, where adding at
 * the end does not move the elements already there.
 */
#pragma once

#include <array>
#include <deque>
#include <unordered_map>

#include "army/perks/PerkTreeDefinition.h"
#include "config/GameConfig.h"

namespace bramble {

/// What `GameConfig` works out from its document. Each table is absent until its first reader builds it.
struct GameConfig::Tables {
    // Outer key is the type, inner key the level. The inner map is ordered, so walking it goes
    // from the lowest level up.
    template <class T>
    using ByTypeAndLevel = std::unordered_map<std::string, std::map<int, const T*>>;

    // The wrappers themselves, which the tables point at.
    std::deque<BuildingTemplate> buildingWrappers;
    std::deque<TroopTemplate> troopWrappers;
    std::deque<ProjectileTemplate> projectileWrappers;
    std::deque<BuildingTemplateTo> generatedBuildings;

    std::optional<Table<const FeatureFlagTemplate*>> featureFlags;
    /// The same records by flag number, because battles ask at every hit.
    std::array<const FeatureFlagTemplate*, featureFlagLimit> featureFlagByNumber{};
    std::optional<Table<const BuildingTemplate*>> buildings;
    std::optional<Table<std::vector<const BuildingTemplate*>>> buildingsByType;
    std::optional<Table<const BuildingBoostTemplate*>> boosts;
    std::optional<Table<const TroopTemplate*>> troops;
    std::optional<Table<const HeroTemplate*>> heroes;
    std::optional<Table<const ProjectileTemplate*>> projectiles;
    std::optional<Table<const BuffTemplate*>> buffs;
    std::optional<Table<std::shared_ptr<ContestHelper>>> contestHelpers;
    std::optional<Table<const NotificationTemplate*>> notifications;
    std::optional<Table<const TerritoryWarTemplate*>> territoryWars;
    std::optional<VariationList> buildingVariations;
    std::optional<VariationList> troopVariations;
    std::optional<std::vector<const BadgeTemplate*>> badges;
    std::optional<ByTypeAndLevel<TroopTemplate>> troopByTypeAndLevelCache;
    std::optional<ByTypeAndLevel<HeroTemplate>> heroByTypeAndLevelCache;

    // Reported by CachedIAPHash once `availableOffers` is set.
    int documentSerial = 0;
    std::optional<OfferList> availableOffers;
    std::optional<OfferList> triggeredPacks;
    // Has no absent state of its own: `triggeredPacks` tells whether both pack lists are built.
    OfferList scheduledPacks;

    // Not optional either; an empty list is taken as not built yet.
    std::vector<const Collectable*> allCollectablesCache;
    std::optional<PerkTreeDefinition> perkTree;
    std::optional<std::map<int, int>> skillPointCosts;
    // The group that `filterOrderedTriggers` was built for. The two must change together, or
    // triggers of one group would be returned for another.
    std::optional<int> filteredAbGroup;
    std::vector<TriggerTemplate*> filterOrderedTriggers;
    std::optional<std::vector<int>> memberActivityTimeSteps;

    const std::map<int, const TroopTemplate*>* TroopLevels(const GameConfig& config, const std::string& type);
    const std::map<int, const HeroTemplate*>* HeroLevels(const GameConfig& config, const std::string& heroType);
};

}  // namespace bramble
