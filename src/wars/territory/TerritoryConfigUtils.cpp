/*
 * Reads territory content from the game config and turns it into values for display. The node
 * lookups return pointers into the config's own list, so a caller that must outlast a content
 * change has to copy the template.
 */
#include "wars/territory/TerritoryConfigUtils.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "foundation/Containers.h"
#include "profile/UserProfile.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {

std::vector<const TerritoryNodeTemplate*> TerritoryConfigUtils::FindAllNodesForMapId(const std::string& mapId) {
    std::vector<const TerritoryNodeTemplate*> nodes;
    for (const TerritoryNodeTemplate& node : GameManager::gameConfig()->territoryNodes()) {
        if (node.territoryMapId == mapId) nodes.push_back(&node);
    }
    return nodes;
}

const TerritoryNodeTemplate* TerritoryConfigUtils::FindNodeById(const std::string& nodeId) {
    return FindIf(GameManager::gameConfig()->territoryNodes(),
                  [&nodeId](const auto& node) { return node.id == nodeId; });
}

Vector3 TerritoryConfigUtils::GetPosition(const TerritoryNodeTemplate& node) {
    auto values = node.position;
    // Pads a short position with zeros and cuts a long one, so the three reads below stay in
    // range: 4, 7 becomes (4, 7, 0).
    values.resize(3);
    return {values[0], values[1], values[2]};
}

std::string TerritoryConfigUtils::GetTerritoryGainPointSprite(const TerritoryNodeTemplate* nodeTemplate) {
    const int points = nodeTemplate ? nodeTemplate->territoryPoints : 0;
    // 5 or more points give base 3, 3 and 4 give base 2, and the rest, including a null template,
    // give base 1.
    if (points > 4) return "TerritoryBase3";
    return points > 2 ? "TerritoryBase2" : "TerritoryBase1";
}

std::string TerritoryConfigUtils::GetEnergyNameForCurrentTerritoryWar() {
    const TerritoryState* state = TerritoryWarHelper::PlayersTerritoryState();
    // The war check comes before the template lookup, which logs an error when it finds nothing.
    const auto* war =
        state && GameManager::profile()->IsInActiveTerritoryWar() ? state->FindTerritoryWarTemplate() : nullptr;
    const EnergyTemplate* energy = war ? GameManager::gameConfig()->FindEnergyTemplate(war->energy) : nullptr;
    return energy ? Lang::GetString(energy->nameKey) : "";
}

}  // namespace bramble
