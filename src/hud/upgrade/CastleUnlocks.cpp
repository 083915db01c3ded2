// What the next level of the castle makes available.
#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "hud/info/InfoSymbols.h"
#include "hud/upgrade/UpgradeBuildingPanel.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// One item of the list. The counts are the caps before and after the upgrade; for a building that
// the next level makes available they both stay 0.
struct Unlock {
    const BuildingTemplate* building = nullptr;
    int oldCount = 0;
    int newCount = 0;
};

// Picks one template to stand for its type, so that a raised cap is listed once and not for each
// level.
bool IsBaseLevelBuilding(const BuildingTemplate& building) {
    return building.level() == 1 && building.modeIndex() == 0;
}

bool IsCapacityIncresedByUpgrade(const Unlock& unlock) { return unlock.oldCount != unlock.newCount; }

// New buildings first, then more of old ones, then decorations.
const char* GetSortByNamePrefixForBuilding(const Unlock& unlock) {
    // Decorations are tested first, so they go last whether they are new or merely more.
    if (unlock.building->category() == BuildingTemplate::Category_DECOR) return "c";
    // Newly available buildings have counts 0 and 0, so they fall through to "a".
    return unlock.newCount > unlock.oldCount ? "b" : "a";
}

std::vector<Unlock> FindUnlocks(const GameConfig& config, int castleLevel) {
    std::map<std::string, Unlock> brandNew, moreOf;
    for (const auto& [id, building] : config.buildingConfig()) {
        if (building->hideInShop() || building->type == "flag") continue;
        // For a castle at level 4 this takes the buildings that require 5. Those left over are
        // compared by their caps at 4 and 5.
        if (building->buyLevelReq() == castleLevel + 1) {
            Unlock& best = brandNew[building->type];
            // If several levels of a type open together, say 1, 2 and 3, only the highest is kept.
            // A null building marks an entry that the line above has just made.
            if (!best.building || building->level() >= best.building->level()) best.building = building;
        } else if (IsBaseLevelBuilding(*building)) {
            const Unlock more{building, config.GetCapOfTemplateTypeByComamndCenterLevel(building->type, castleLevel),
                              config.GetCapOfTemplateTypeByComamndCenterLevel(building->type, castleLevel + 1)};
            // The cap is compared first, so unchanged types are not stored. A duplicate leaves the
            // first entry in place and only logs.
            if (IsCapacityIncresedByUpgrade(more) && !moreOf.emplace(building->type, more).second) {
                Logger::Warn("Found duplicate building types with level 1 whilst trying to decide castle upgrades.");
            }
        }
    }
    std::vector<Unlock> unlocks;
    for (const auto* group : {&moreOf, &brandNew}) {
        for (const auto& [type, unlock] : *group) unlocks.push_back(unlock);
    }
    return unlocks;
}

}  // namespace

void UpgradeBuildingPanel::UpdateUnlocks(const BuildingTemplate& castle, Node& holder) {
    auto* grid = holder.GetInChildren<GridLayout>(Search::IncludeInactive);
    // Without a grid, or for a building other than the castle, the whole holder is hidden and its
    // old items stay untouched.
    holder.SetActive(grid && castle.type == "castle");
    if (!holder.IsActiveSelf()) return;
    grid->sorted = true;
    UIUtils::RemoveAllChildren(grid);
    for (const Unlock& unlock : FindUnlocks(*GameManager::gameConfig(), castle.level())) {
        auto* item = UIUtils::AddChild<BuildingUnlockItem>(grid, "UI/BuildingUnlock");
        // The name is the sort key. Padding makes text order agree with number order: a000040
        // comes before a000100, whereas a40 would come after a100.
        item->node().name =
            GetSortByNamePrefixForBuilding(unlock) + StringUtils::PrefixZeroes(unlock.building->sortOrder(), 6);
        item->SetBuildingTemplate(*unlock.building, unlock.oldCount, unlock.newCount);
    }
    grid->Reposition();
}

}  // namespace bramble
