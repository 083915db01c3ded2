#pragma once

#include "foundation/Event.h"

namespace bramble {

struct PlayerTournamentTO;
struct ProfileTO;
struct XPLevel;

class UserXPLevel {
public:
    const bramble::XPLevel* XPLevel() const;
    // Null at the top level.
    const bramble::XPLevel* GetNextXPLevel() const;

    bool CanLevelUp() const;
    // Rises by one level; surplus XP stays for the next.
    void LevelUp();
    // Never raises the level: the HUD does that, with a LevelUpCommand.
    void AddXP(int amount);

    void PopulateFromTransferObject(const ProfileTO& to);
    void PopulateToTransferObject(ProfileTO& to) const;
    void PopulateFromPlayerTournamentTO(const PlayerTournamentTO& to);

    int Level = 1;
    int XP = 0;  // towards the next level
    Event<> OnXPLevelChanged;
};

}  // namespace bramble
