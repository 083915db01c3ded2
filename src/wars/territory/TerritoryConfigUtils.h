/*
 * Stateless helpers over the configured territory content: the node lookups hand out pointers into
 * the config instead of copies, and an id that is not configured gives null.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/Vector.h"
#include "proto/RecordsFwd.h"

namespace bramble {

struct TerritoryConfigUtils {
    static std::vector<const TerritoryNodeTemplate*> FindAllNodesForMapId(const std::string& mapId);
    static const TerritoryNodeTemplate* FindNodeById(const std::string& nodeId);
    static Vector3 GetPosition(const TerritoryNodeTemplate& node);
    static std::string GetTerritoryGainPointSprite(const TerritoryNodeTemplate* nodeTemplate);
    /// Empty outside a territory war.
    static std::string GetEnergyNameForCurrentTerritoryWar();
};

}  // namespace bramble
