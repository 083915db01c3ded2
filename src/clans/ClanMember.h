#pragma once

#include "foundation/Event.h"
#include "proto/state/Clans.pb.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bramble {

/// One member of a clan. The object outlasts refreshes, and a kick, because views listen to it.
class ClanMember {
public:
    explicit ClanMember(const ClanMemberTO& to) { Set(to); }

    void Set(const ClanMemberTO& to);

    ClanRoleTO ClanRole() const { return clanRole; }
    /// Tells the listeners even when the role stays the same.
    void SetClanRole(ClanRoleTO role);
    void BeingKicked();

    std::string GetClanRoleName() const;
    static std::string GetClanRoleName(ClanRoleTO role);

    std::string username;
    std::string clide;
    int honourPoints = 0;
    int level = 0;
    int troopsDonated = 0;
    /// To the current war or contest.
    int contributionPoints = 0;
    int skillPoints = 0;
    /// Unix milliseconds.
    std::int64_t lastActiveTime = 0;
    /// By this client, that is.
    bool WasKicked = false;
    Event<> OnRoleChanged;

private:
    ClanRoleTO clanRole = ClanRoleTO::None;
};

using ClanMemberPtr = std::shared_ptr<ClanMember>;

}  // namespace bramble
