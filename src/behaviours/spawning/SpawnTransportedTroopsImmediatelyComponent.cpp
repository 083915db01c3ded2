/*
 * Init releases the building's transported units with a script that waits for battle and then
 * walks the four footprint corners, pausing at each.
 */
#include "behaviours/spawning/SpawnTransportedTroopsImmediatelyComponent.h"

#include "config/EntityTemplate.h"
#include "world/TileEntity.h"

namespace bramble {

void SpawnTransportedTroopsImmediatelyComponent::Init() {
    parent->SpawnTransportedUnits(false, GeneratePatrolScript(), parent->Template()->attackRangeTiles());
}

std::string SpawnTransportedTroopsImmediatelyComponent::GeneratePatrolScript() {
    const TilePosition first = parent->tilePos;
    // Inclusive last tile: a 3x3 building at 10,10 ends at 12,12, not 13,13.
    const TilePosition last = first + parent->tileSize - TilePosition(1, 1);
    std::string script = "waitForBattle:1";
    for (const TilePosition corner : {first, TilePosition(last.x, first.y), last, TilePosition(first.x, last.y)}) {
        script += "|" + WalkToPos(corner) + "|" + WaitForRandonTime();
    }
    return script;
}

std::string SpawnTransportedTroopsImmediatelyComponent::WalkToPos(TilePosition pos) {
    return "walk:" + std::to_string(pos.x) + "," + std::to_string(pos.y);
}

std::string SpawnTransportedTroopsImmediatelyComponent::WaitForRandonTime() {
    // Flipped before use, so the first pause is "wait:2" and the second "win:2".
    win = !win;
    return win ? "wait:2" : "win:2";
}

}  // namespace bramble
