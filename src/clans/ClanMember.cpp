/*
 * Copies server records into a member and tells its listeners when the role or the kicked mark
 * changes.
 */
#include "clans/ClanMember.h"

#include "config/Lang.h"

namespace bramble {

void ClanMember::Set(const ClanMemberTO& to) {
    username = to.name;
    clide = to.clide;
    honourPoints = to.trophies;
    level = to.level;
    troopsDonated = to.troopsDonated;
    contributionPoints = to.pointsContributed;
    skillPoints = to.skillPointsUnlocked;
    lastActiveTime = to.lastActiveTime;
    // This comes last so that listeners read a fully updated member, and a refresh with the same
    // role raises nothing.
    if (to.role != clanRole) SetClanRole(to.role);
}

void ClanMember::SetClanRole(ClanRoleTO role) {
    clanRole = role;
    OnRoleChanged.Raise();
}

// The role itself stays as it was; GetClanRoleName lets the mark win over it.
void ClanMember::BeingKicked() {
    WasKicked = true;
    OnRoleChanged.Raise();
}

std::string ClanMember::GetClanRoleName() const {
    return WasKicked ? Lang::GetString("RoleKicked") : GetClanRoleName(clanRole);
}

std::string ClanMember::GetClanRoleName(ClanRoleTO role) {
    switch (role) {
        case ClanRoleTO::Leader: return Lang::GetString("RoleLeader");
        case ClanRoleTO::Elder: return Lang::GetString("RoleElder");
        default: return Lang::GetString("RoleMinion");
    }
}

}  // namespace bramble
