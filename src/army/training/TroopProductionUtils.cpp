/*
 * Answers two questions about troop types from the game content: what kind of product a name
 * stands for, and whether a smith deals with a troop.
 */
#include "army/training/TroopProductionUtils.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"

namespace bramble {

TroopProductionUtils::ProductKind TroopProductionUtils::DecideProductKind(const std::string& productType) {
    const GameConfig& config = *GameManager::gameConfig();
    // Level 1 stands for the whole type, so a name without a level 1 entry of either kind comes
    // out as Unknown.
    if (config.FindTroopByTypeAndLevel(productType, 1)) return ProductKind::Troop;
    return config.FindTroopVariationByTypeAndLevel(productType, 1) ? ProductKind::Variation : ProductKind::Unknown;
}

bool TroopProductionUtils::MatchesSmithType(const TroopTemplate& troop, const BuildingTemplate& smith) {
    if (troop.smithType() == smith.smithType()) return true;
    // Covers a troop whose next level belongs to another smith. Without a next level the first
    // test decides.
    const TroopTemplate* next = troop.Content().GetNextTroopTemplate(&troop);
    return next && next->smithType() == smith.smithType();
}

}  // namespace bramble
