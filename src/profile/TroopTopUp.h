#pragma once

#include <map>
#include <string>
#include <vector>

#include "army/troops/TroopRecords.h"

namespace bramble {

/// Chooses the troops that the one-tap top-up trains: the army of the last battle again or, when there was hardly one,
/// a random mix in which cheap troops are likelier.
class TroopTopUp {
public:
    /// Counts by troop template id.
    using Army = std::map<std::string, int>;

    /// What the player spent in the last saved battle; empty when that is unknown.
    static Army LastArmy();

    TroopTopUp(const std::vector<const TroopTemplate*>& candidates, int troopSpace, int spellSpace);
    /// One line for each candidate, those that were not chosen too.
    std::vector<TroopSelection> Choose(Army lastArmy);

private:
    bool HasRoom() const { return troopSpace > 0 || spellSpace > 0; }
    bool TryTake(TroopSelection& line);
    int Repeat(Army& lastArmy);
    void FillAtRandom();

    std::vector<TroopSelection> lines;
    float totalWeight = 0;
    bool drawsUseSpace = false;
    int troopSpace;
    int spellSpace;
};

}  // namespace bramble
