#pragma once

#include <memory>
#include "hud/info/EntityInfoItem.h"

namespace bramble {

class BuildingTemplate;
class EntityTemplate;
class EntityVariationTemplateWrapper;
class TroopEntityParameters;
struct BuildingBoostTemplate;

/// Which statistics an entity has to show, and how two sets of them differ.
struct InfoDisplayUtil {
    using Variation = EntityVariationTemplateWrapper;
    using Pairs = std::vector<EntityInfoPair>;

    static constexpr char EARTHQUAKE_TYPE[] = "earthquake";
    static constexpr char FIREDEMON_TYPE[] = "firedemon";

    // ---- Rows (InfoDisplayRows.cpp) ----

    static EntityInfoList GenerateInfo(const EntityTemplate* entityTemplate);
    static EntityInfoList GenerateInfo(const EntityParameters* parameters, bool boost = false);
    static void AddExtraElementalDamageInfo(EntityInfoList& rows, const EntityParameters& parameters);

    // ---- Comparisons (InfoDisplayUtil.cpp) ----

    static const EntityInfoItem* Find(const EntityInfoList& rows, std::string_view name);
    /// In the order of `higher`. A row that only `lower` has is left out.
    static Pairs GetDiffs(const EntityInfoList& lower, const EntityInfoList& higher, bool strictlyEqual);
    /// The most important first.
    static Pairs FindPrioritizedVariationDiffs(const EntityTemplate& entityTemplate, const Variation* lower,
                                               const Variation* higher);
    /// The one statistic that stands for an upgrade to `target`.
    static EntityInfoDiffRange GetVarentUpgradeDiff(const std::vector<Variation>& all,
                                                    const EntityTemplate& entityTemplate, const Variation& target);
    /// The boost is always the template's own.
    static EntityInfoDiffRange GetBoostDiff(const EntityTemplate& entityTemplate,
                                            const BuildingBoostTemplate* boost = nullptr);

    // ---- What the rows are worked out from ----

    static bool ShouldShowDPS(const EntityTemplate* entityTemplate);
    static bool ShouldShowSecondsPerAttack(const EntityTemplate* shown) { return ShouldShowDPS(shown); }
    static bool ShouldShowWallDamageInfo(const EntityTemplate* entityTemplate);
    static bool ShouldShowDamagePerAttack(const EntityTemplate* entityTemplate);
    static bool ShouldShowSpellEffectRepetitions(const EntityTemplate* shown) {
        return !ShouldShowWallDamageInfo(shown);
    }
    static bool ContainsTransportedTroops(const EntityParameters* parameters);
    static bool ShouldShowTransportedTroopInfo(const EntityTemplate* entityTemplate,
                                               const EntityParameters* parameters);
    static bool ShouldShowTransportedSpellInfo(const EntityTemplate* entityTemplate,
                                               const EntityParameters* parameters);
    static std::unique_ptr<EntityParameters> GetTransportedTroopProperties(const EntityParameters* parent);
    static std::unique_ptr<EntityParameters> GetResurrectedTroopProperties(const TroopEntityParameters* parent);
    /// The time between one buff ending and the next beginning.
    static float CalculateImaginaryBuffCooldown(const Variation& variation);
    static int CalculateConversionPerCharge(const BuildingTemplate& building);
    static int GetTotalTroopUpgradeCounts(const BuildingTemplate& building);
    static std::vector<std::string> GetBuffApplyiedTroopSpawns(const EntityTemplate& entityTemplate);
    static float GetTotalDpHOfTroops(const std::vector<std::string>& troopIds);
};

}  // namespace bramble
