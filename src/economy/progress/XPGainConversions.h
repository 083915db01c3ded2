#pragma once

namespace bramble {

class BattleOutcome;
class BuildingTemplate;
class TroopTemplate;

// What each kind of deed is worth in experience.
class XPGainConversions {
public:
    XPGainConversions() = delete;

    static int GetXPGainForBuilding(const BuildingTemplate& building, const BuildingTemplate* previous);
    static int GetXPGainForBattleOutcome(const BattleOutcome& outcome);
    static int GetXPGainForTroopDonation(const TroopTemplate& troop);
};

}  // namespace bramble
