/*
 * Turns building, castle destruction and troop donation into experience points, with 0 as the
 * answer wherever a deed earns nothing.
 */
#include "economy/progress/XPGainConversions.h"

#include "app/GameManager.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleOutcome.h"
#include "config/GameConfig.h"
#include "foundation/Constants.h"
#include "foundation/Rounding.h"

#include <cmath>

namespace bramble {

int XPGainConversions::GetXPGainForBuilding(const BuildingTemplate& building, const BuildingTemplate* previous) {
    // Switching back and forth between the forms of one level must not be a source of experience.
    if (previous && previous != &building && previous->level() == building.level()) return 0;
    // Integer division drops leftover seconds and the root is rounded down: 3600 s is 60 minutes,
    // root 7.7, so 7 points; under a minute gives 0.
    const int wholeMinutes = building.buildSec() / 60;
    return FloorToInt(std::sqrt(static_cast<float>(wholeMinutes)));
}

int XPGainConversions::GetXPGainForBattleOutcome(const BattleOutcome& outcome) {
    if (!outcome.castleDestroyed || !outcome.inputReplay) return 0;
    // Reads the castle's level from the state recorded before the battle, skipping records whose
    // template is not found.
    for (const BuildingTO& record : outcome.inputReplay->initialDefenseState.OrDefault().world.OrDefault().buildings) {
        const BuildingTemplate* building = GameManager::gameConfig()->getBuildingTemplate(record.refID);
        if (building && building->type == Constants::CastleBuildingTypeName) return building->level();
    }
    // No castle was recorded.
    return 0;
}

int XPGainConversions::GetXPGainForTroopDonation(const TroopTemplate& troop) { return troop.donationXpValue(); }

}  // namespace bramble
