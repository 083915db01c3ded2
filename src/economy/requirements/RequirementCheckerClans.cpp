/*
 * Decides whether a player may request troops, join a clan, start a clan war or fight for a
 * territory node. The small checks return null when their condition holds and a reason object when
 * it doesn't, and the Can methods pass that to BuildResult. Where checks are chained, the first
 * failure ends the search, so their order decides which explanation the player sees.
 */
#include "economy/requirements/RequirementChecker.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "economy/requirements/ClanReasons.h"
#include "economy/requirements/ProgressReasons.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "social/donations/RequestedTroopRecentlyReason.h"
#include "wars/ClanWar.h"

namespace bramble {

RequirementResult RequirementChecker::CanRequestTroops(UserProfile& profile) {
    // Without a clan the player hears about the clan, not about the portal or the space, because a
    // later check runs only while no reason has been found.
    ReasonPtr reason = IsMemberOfAlliance(profile);
    if (!reason) reason = OwnsAlliancePortalWithSpace(profile);
    if (!reason) reason = HasDonatedTroopSpace(profile);
    if (!reason) reason = HasRequestedTroopsRecently(profile);
    return BuildResult(reason);
}

RequirementResult RequirementChecker::CanJoinAlliance(UserProfile& profile, const Clan* clan) {
    ReasonPtr reason =
        HasRequiredBuildingForAlliance(profile, profile.config().globalSettings().requiredBuildingForAlliance);
    // A closed clan is named only to a player who already meets the building requirement. A null
    // clan skips this check and leaves the building alone to answer.
    if (!reason && clan) reason = IsClanAcceptingJoinRequests(*clan);
    return BuildResult(reason);
}

RequirementResult RequirementChecker::CanStartClanWar(const Clan& clan) {
    return BuildResult(HasClanEnoughHonour(clan, GameManager::gameConfig()->globalSettings().clanWarStartHonourPoint));
}

// The node isn't looked at: the answer depends on the active war template and the player's energy.
RequirementResult RequirementChecker::CanFindBattleForTerritoryNode(UserProfile& profile, const TerritoryNode*) {
    if (const TerritoryWarTemplate* war = profile.GetTerritoryWarTemplate()) {
        return BuildResult(HasEnoughEnergyForTerritoryWar(profile, *war));
    }
    Logger::ErrorCh(LogChannels::Config, ErrorCode::TERRITORY_WAR_REQ_ERROR,
                    "Trying to check if we can fight a territory node, but no active territory war template found");
    // A default result has success true and a null reason, so without a template the attempt
    // passes.
    return {};
}

ReasonPtr RequirementChecker::IsMemberOfAlliance(UserProfile& profile) {
    return profile.GetClan() ? nullptr : std::make_shared<NoClanReason>();
}

ReasonPtr RequirementChecker::OwnsAlliancePortalWithSpace(UserProfile& profile) {
    // Only the existence of the portal is tested here; the free space is left to
    // HasDonatedTroopSpace.
    return profile.FindAlliancePortal() ? nullptr : std::make_shared<NoAlliancePortalReason>();
}

ReasonPtr RequirementChecker::HasDonatedTroopSpace(UserProfile& profile) {
    return profile.GetFreeDonatedTroopSpace() > 0 ? nullptr : std::make_shared<NoDonatedTroopSpaceReason>();
}

// The setting reads "type,level". A broken one must not keep everybody out of clans, so it passes.
ReasonPtr RequirementChecker::HasRequiredBuildingForAlliance(UserProfile& profile,
                                                             const std::string& requiredBuilding) {
    const std::vector<std::string> parts = StringUtils::SplitByComma(requiredBuilding);
    // "Tower,3" gives two parts and asks for type Tower and level 3. "Tower,3,1" gives three and
    // passes without a log entry.
    if (parts.size() != 2) return nullptr;
    try {
        if (profile.HasBuildingOfTypeAndLevel(parts[0], NumberFormat::ParseInt(parts[1]))) return nullptr;
    } catch (const std::exception&) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR,
                        "Error parsing building requirement for joining alliance: " + requiredBuilding);
        return nullptr;
    }
    return std::make_shared<CantJoinAllianceReason>(profile, parts[0]);
}

ReasonPtr RequirementChecker::HasEnoughEnergyForTerritoryWar(UserProfile& profile,
                                                             const TerritoryWarTemplate& warTemplate) {
    if (EnoughEnergyForTerritoryWar(profile)) return nullptr;
    return std::make_shared<NotEnoughEnergyForTerritoryWarReason>(warTemplate, profile);
}

ReasonPtr RequirementChecker::HasEnoughClanLevel(const BuildingTemplate& building, UserProfile& profile) {
    const int required = building.clanLevelRequired();
    if (required == 0) return nullptr;
    // With 5 required, level 5 passes, but only together with a clan: the level alone is not
    // enough.
    if (profile.GetClanLevel() >= required && profile.GetClan()) return nullptr;
    return std::make_shared<NotEnoughClanLevelReason>(required);
}

ReasonPtr RequirementChecker::IsClanAcceptingJoinRequests(const Clan& clan) {
    if (clan.GetClanType() != ClanTypeTO::NoRequestClan) return nullptr;
    return std::make_shared<AllianceClosedReason>(clan.GetName());
}

ReasonPtr RequirementChecker::HasClanEnoughHonour(const Clan& clan, int honourRequirement) {
    // Reaching the figure is enough: with 100 required, 100 passes and 99 is refused.
    if (clan.GetClanHonourPoints() >= honourRequirement) return nullptr;
    return std::make_shared<NotEnoughClanHonourReason>(clan.GetName(), clan.GetClanHonourPoints(), honourRequirement);
}

bool RequirementChecker::EnoughEnergyForTerritoryWar(UserProfile& profile) {
    const ClanWar* war = profile.GetClanWar();
    // The order guards the pointer: no war, or a war with an empty id, answers false before the
    // energy is asked about.
    return war && !war->id.empty() && profile.CanSpendEnergyForWar(war->id);
}

ReasonPtr RequirementChecker::HasRequestedTroopsRecently(UserProfile& profile) {
    return profile.RequestedTroopsRecently() ? std::make_shared<RequestedTroopRecentlyReason>(profile) : nullptr;
}

}  // namespace bramble
