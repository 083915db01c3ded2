/*
 * Decides whether a war may be declared and sends the declaration. Declare tests the cool-downs
 * alone, and those only for a territory war, so a screen must have asked MayBegin and HasRank
 * before it. Text coming back means that nothing was sent.
 */
#include "wars/WarDeclaration.h"

#include "app/GameManager.h"
#include "config/Lang.h"
#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "foundation/TimeSpan.h"
#include "profile/UserProfile.h"
#include "proto/state/ClanWars.pb.h"
#include "proto/state/Clans.pb.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/WarCommands.h"

namespace bramble {
namespace {

// Two waits can forbid a conquest and the first one found gives the text, so a player under both
// reads of the next declare time, not of their own wait.
std::optional<std::string> ConquestCooldownText() {
    const auto times = TerritoryWarHelper::GetTerritoryWarStartAndNextDeclareTime(0);
    if (times && times->nextDeclareTime > ServerTime::Now()) {
        return Lang::GetString(
            "ConquestDeclareAttemptCooldown",
            {{"time", DateUtils::CreateFriendlyTimeSpanString(times->nextDeclareTime - ServerTime::Now())}});
    }
    const TimeSpan wait = GameManager::profile()->TimeUntilCanDeclareTerritoryWar();
    if (wait > TimeSpan::Zero())
        return Lang::GetString("ConquestDeclareAttemptJoinCooldown",
                               {{"time", DateUtils::CreateFriendlyTimeSpanString(wait)}});
    return std::nullopt;
}

}  // namespace

bool WarDeclaration::IsAtPeace(const ClanWar* war) {
    return !war || war->Status == ClanWarStatusTO::NotInWar || war->Status == ClanWarStatusTO::Finished;
}

bool WarDeclaration::MayBegin(const UserProfile& profile) {
    // IsAtPeace accepts a null war, so the pointer is tested first: without a war object no
    // declaration can begin.
    return profile.GetClanWar() && IsAtPeace(profile.GetClanWar());
}

bool WarDeclaration::HasRank(const UserProfile& profile) {
    return profile.GetClanRole() == ClanRoleTO::Leader || profile.GetClanRole() == ClanRoleTO::Elder;
}

std::optional<std::string> WarDeclaration::Declare(DeclareTypeTO type) {
    if (type == DeclareTypeTO::DeclareTypeTerritoryWar) {
        if (auto refusal = ConquestCooldownText()) return refusal;
    }
    DeclareWarCommand(type).execute();
    return std::nullopt;
}

}  // namespace bramble
