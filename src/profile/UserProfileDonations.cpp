/*
 * Keeps the books on troops that clan mates have donated and decides when the player may ask for
 * more. The donatedTroops list holds one record per single troop; the template list, the stacks by
 * donor and the space used are worked out from it on each call. Requests are limited by clan,
 * portal, free space and a waiting time counted from LastTroopRequestTime. TryRequestTroops runs
 * the requirement flow and then sends the command.
 */
#include <algorithm>
#include <limits>

#include "app/GameManager.h"
#include "army/troops/OwnedTroop.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFlow.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/DateUtils.h"
#include "foundation/Guarded.h"
#include "foundation/Logger.h"

#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "social/donations/DonationCommands.h"
#include "world/GameWorld.h"

namespace bramble {

// Returns one entry per donation, so five equal troops give five equal pointers. Unknown ids are
// logged and left out, so the result can be shorter than donatedTroops.
std::vector<const TroopTemplate*> UserProfile::GetDonatedTroopTemplates() const {
    std::vector<const TroopTemplate*> troops;
    for (const TroopDonation& donation : donatedTroops) {
        if (const TroopTemplate* troop = config().getTroopTemplate(donation.troopID)) {
            troops.push_back(troop);
        } else {
            Logger::ErrorCh(LogChannels::Config, ErrorCode::TROOP_TEMPLATE_NOT_FOUND,
                            "Couldn't find template for donated troop ", donation.troopID);
        }
    }
    return troops;
}

tsl::ordered_map<std::string, std::vector<OwnedTroop>> UserProfile::GetDonatedTroopsDictionary() const {
    tsl::ordered_map<std::string, std::vector<OwnedTroop>> byDonor;
    for (const TroopDonation& donation : donatedTroops) {
        // The donor's entry is created before the template check, so a donor whose troops are all
        // unknown still appears, with an empty list. Donors keep the order of their first
        // donation.
        std::vector<OwnedTroop>& stacks = byDonor[donation.DonatorName];
        const TroopTemplate* troop = config().getTroopTemplate(donation.troopID);
        if (!troop) continue;

        const auto* variation =
            donation.variationID.empty() ? nullptr : config().GetTroopVariationById(donation.variationID);
        // Troops share a stack only when both template and variation match. Two plain archers and
        // one with a variation from the same donor give two stacks, of 2 and 1.
        OwnedTroop* stack = FindIf(stacks, [&](const OwnedTroop& each) {
            return each.GetTemplate() == troop && each.GetActiveVariation() == variation;
        });
        if (stack) {
            stack->Add(1);
        } else {
            stacks.emplace_back(troop->type, 1, troop->level()).SetActiveVariation(variation);
        }
    }
    return byDonor;
}

void UserProfile::EnsureVisualDonatedTroopParity() {
    // Donated troops are synchronized only on a canvas world; with no world or another mode the
    // call does nothing.
    if (world && world->mode() == TileWorldMode::Canvas)
        Map().EnsureVisualDonatedTroopParity(GetDonatedTroopTemplates());
}

int UserProfile::GetDonatedTroopTotalSpace() const { return Map().GetTotalDonationSpace(); }

int UserProfile::GetSpaceTakenUpByDonatedTroops() const {
    int space = 0;
    for (const TroopDonation& donation : donatedTroops) {
        // A donation with an unknown template takes up no space.
        if (const TroopTemplate* troop = config().getTroopTemplate(donation.troopID, false))
            space += troop->spaceUsed();
    }
    return space;
}

// Negative when the donations exceed the capacity: 20 spaces with 22 used gives -2. Callers
// therefore test for less than 1, not for zero.
int UserProfile::GetFreeDonatedTroopSpace() const {
    return GetDonatedTroopTotalSpace() - GetSpaceTakenUpByDonatedTroops();
}

void UserProfile::AddTroopsDonated(int delta) {
    troopsDonated += delta;
    // The clan keeps its own count for each member, so the same delta goes there too. Without a
    // clan or a matching member only the profile's count changes.
    if (const ClanMemberPtr member = clan ? clan->FindMember(clide) : nullptr) member->troopsDonated += delta;
}

DateTime UserProfile::TroopRequestBlockEnd() const {
    return LastTroopRequestTime.AddMinutes(config().globalSettings().troopRequestBlockMinutes);
}

// The block includes its last instant, so a request is possible only after the end time has
// passed.
bool UserProfile::RequestedTroopsRecently() const { return TroopRequestBlockEnd() >= ServerTime::Now(); }

void UserProfile::ClearTroopRequestTime() { LastTroopRequestTime = DateTime::MinValue(); }

int UserProfile::GetSecondsUntilCanRequestTroops() const {
    // A cleared request time lies two thousand years back, which is more seconds than an int holds.
    const double seconds = (TroopRequestBlockEnd() - ServerTime::Now()).TotalSeconds();
    // Converting a double outside the int range is undefined in C++, so the clamp must come before
    // the cast. The result is negative once the block is over.
    return static_cast<int>(
        std::clamp<double>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string UserProfile::GetTimeStringUntilCanRequestTroops() const {
    return DateUtils::CreateFriendlyTimeSpanString(TroopRequestBlockEnd() - ServerTime::Now());
}

// Returns the first obstacle in the order clan, portal, space, waiting time; nullopt means that
// none of them applies.
std::optional<std::string> UserProfile::GetRequestTroopsError() const {
    if (!clan) return Lang::GetString("RequestTroopsNoAlliance");

    const TileEntity* portal = FindEntityOfType(Constants::GuildHallBuildingTypeName);
    const BuildingTemplate* building = portal ? portal->AsBuildingTemplate() : nullptr;
    // A portal with no room for donated troops is treated like a missing one. If the entity has no
    // building template, the capacity test is skipped.
    if (!portal || (building && building->donatedTroopCapacity() < 1)) {
        // The level 1 template is looked up only for its display name, with a fixed text as
        // fallback.
        const auto* toBuild =
            config().FindBuildingTemplateByTypeAndLevelAndMode(Constants::GuildHallBuildingTypeName, 1, 0);
        return Lang::GetString("RequestTroopsNoPortal",
                               {{"portalName", toBuild ? toBuild->GetLocalName() : "Alliance Portal"}});
    }
    if (GetFreeDonatedTroopSpace() < 1) return Lang::GetString("RequestTroopsFull");
    if (RequestedTroopsRecently()) return Lang::GetString("RequestTroopsRecently");
    return std::nullopt;
}

std::string UserProfile::GetAlliancePortalHudText() const {
    if (!clan) return Lang::GetString("PortalNoAlliance");
    if (GetFreeDonatedTroopSpace() < 1) return Lang::GetString("PortalTroopsFull");
    // The remaining time is formatted only while the block lasts, so the text here is not made
    // from a negative span.
    if (RequestedTroopsRecently()) return GetTimeStringUntilCanRequestTroops();
    return Lang::GetString("PortalRequestNow");
}

void UserProfile::TryRequestTroops() {
    const auto check = [self = Ref(this)]() -> std::optional<RequirementResult> {
        // The flow may run this check after the profile is gone, and it then returns no result
        // instead of reading the profile.
        if (!self) return std::nullopt;
        return RequirementChecker::CanRequestTroops(*self);
    };
    RequirementFlow::TryOperation(check, Guarded(this, [this] {
                                      // Checked again when the operation runs, because space, clan
                                      // or waiting time may have changed since the flow began.
                                      if (!RequirementChecker::CanRequestTroops(*this).success) return;
                                      // The command has to run before the cached changes are sent,
                                      // so that the request is among them.
                                      RequestTroopsCommand().execute();
                                      // Clan mates should see the request now, not with the next timed batch.
                                      GameManager::instance().SendCachedAuditChanges();
                                  }));
}

}  // namespace bramble
