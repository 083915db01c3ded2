/*
 * Carries out troop requests, paid skips of the wait, and donations, changing the local profile
 * and filling in the record for the server. Both donation commands hold a TroopGift and share its
 * Give: the audit command calls it while executing, the RPC command only after an accepting
 * answer. Describe fills the same three ids into either kind of message, so the two routes name a
 * gift alike.
 */
#include "social/donations/DonationCommands.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/EconomyEvent.h"
#include "economy/costs/PriceAlgorithms.h"
#include "economy/progress/UserXPLevel.h"
#include "economy/progress/XPGainConversions.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"
#include "services/notifications/Notifications.h"
#include "social/donations/FeedTroopRequestItem.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

template <class Record>
void Describe(const TroopGift& gift, Record& record) {
    record.requesterClide = gift.troopRequest->RequesterClide;
    record.troopRefID = gift.troopId;
    record.variationRefId = gift.variationId;
}

}  // namespace

void RequestTroopsCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    Analytics::TrackEvent("Clan.TroopRequested");
    // Starts the next wait; SkipTroopRequestCommand clears it again.
    GameManager::profile()->LastTroopRequestTime = ServerTime::Now();
    change.type = AuditChangeType::RequestTroops;
    change.requestTroops.Ensure();
}

void SkipTroopRequestCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // The amount is the one passed to the constructor and is not worked out anew, so the profile,
    // the audit record and the economy event agree even if time has passed since the quote.
    userProfile.SpendPremiumResourceAmount(cost.amount);
    userProfile.ClearTroopRequestTime();
    change.type = AuditChangeType::SkipTroopRequestType;
    change.skipTroopRequest.Ensure().premiumSpent = cost.amount;
    EconomyEvent("PayToSkipProductionQueue")
        .Item("AlliancePortal")
        .Price({cost.amount, ResourceTypes::Premium})
        .Quantity(1)
        .Category("PayToSkipProductionQueue")
        .Track();
}

// The price for the remaining seconds is multiplied by the portal's level: a time price of 10 with
// a level 3 portal gives 30. Without a portal it stays 10.
int SkipTroopRequestAlgorithm::GetCostToSkipCurrentTroopRequestTime(const UserProfile& profile) {
    const int price = TimeCostAlgorithm::GetCostForTime(profile.config(), profile.GetSecondsUntilCanRequestTroops());
    const TileEntity* portal = profile.FindAlliancePortal();
    return portal ? price * portal->Template()->level() : price;
}

TroopGift::TroopGift(std::shared_ptr<FeedTroopRequestItem> request, const TroopTemplate& troop,
                     const EntityVariationTemplateWrapper* variation)
    : troopRequest(std::move(request)), troopId(troop.id), variationId(variation ? variation->id() : std::string()) {}

void TroopGift::Give() const {
    UserProfile* profile = GameManager::profile();
    const TroopTemplate* troop = GameManager::gameConfig()->getTroopTemplate(troopId);
    // Both lookups come before the first change, so a missing profile or a troop id that the
    // present config lacks leaves army, request and XP untouched.
    if (!profile || !troop) return;
    profile->RemoveTroop(troop->type, 1, true);
    // The entry is filed under the player's own clide. Later server updates skip that donor, so
    // this call is what puts the player's gift into the local list.
    troopRequest->ReceiveDonation(
        {profile->username(), profile->clide, troopId, variationId, false, ServerTime::Now()});
    profile->Level().AddXP(XPGainConversions::GetXPGainForTroopDonation(*troop));
    profile->AddTroopsDonated(1);
    Analytics::TrackEvent("Clan.TroopDonated");
}

void DonateTroopCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    gift.Give();
    change.type = AuditChangeType::DonateTroopType;
    Describe(gift, change.donateTroop.Ensure());
}

// Only describes the gift; the army and the request stay as they are until the answer arrives.
BaseReq DonateTroopRpcCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::DonateTroop;
    Describe(gift, request.reqDonateTroop.Ensure());
    return request;
}

const char* DonateTroopRpcCommand::RefusalTextKey(const BaseResp& envelope) {
    switch (envelope.respDonateTroop.OrDefault().acceptStatus) {
        case TroopDonationStatus::RequestAccepted: return nullptr;
        case TroopDonationStatus::RequesterNotInClan:
        case TroopDonationStatus::RequesterInDiffClan: return "TroopDonateNotInClan";
        case TroopDonationStatus::NoEnoughDonationSpace: return "TroopDonateNotEnoughSpace";
        // A status without a case of its own counts as a refusal, so a new accepting status must
        // be listed above or its troops are never given.
        default: return "TroopDonateRpcError";
    }
}

void DonateTroopRpcCommand::onResponseSuccess(const BaseResp& envelope) {
    // A successful response only means that the server answered. The gift is made only if the
    // status inside yields no refusal text.
    if (!RefusalTextKey(envelope)) {
        gift.Give();
        Notifications::Invalidate();
    }
    // Runs last so that the success callback finds the donation already applied. It runs for a
    // refusal too.
    RpcCommand::onResponseSuccess(envelope);
}

}  // namespace bramble
