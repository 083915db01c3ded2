/*
 * Chooses the starter pack offer to show, records when packs were unlocked or popped up, and keeps
 * the gacha claims. CreateBundlePacks rebuilds bundlePacks when the config's offer list changes,
 * and GetActivePackTemplate picks from them, unlocking a new pack only if no unlocked one can be
 * shown. A pack counts as unlocked here once it has details, and the unlock and pop-up methods
 * write their times into that record. The queries about sale times read them through the pack.
 */
#include "config/GameConfig.h"
#include "economy/notifications/BaseRewardNotificationItem.h"
#include "economy/rewards/BundlePack.h"
#include "economy/rewards/GachaClaimDetails.h"
#include "economy/rewards/GachaComponent.h"
#include "economy/rewards/StarterPackCommands.h"
#include "foundation/Console.h"
#include "foundation/Containers.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "proto/state/Offers.pb.h"

namespace bramble {
namespace {

bool OffersAreOn(const GameConfig& config) { return config.globalSettings().canBuyStarterPack != 0; }

// Empty when the pack may be shown.
std::string ReasonsToHide(const BundlePack& pack) {
    // The reasons are gathered rather than stopping at the first, so the log names all that apply.
    // The text is also the verdict, so each new reason must add something to it.
    std::string reasons;
    if (pack.IAP().hideInShop) reasons += "It is not visible. ";
    if (!pack.HasBeenUnlocked()) reasons += "The starter pack is not unlocked. ";
    if (!pack.IsValid()) reasons += "The starter pack is not scheduled, or has expired. ";
    if (!pack.CanPurchaseMore()) reasons += "Cannot purchase more of the starter pack";
    return reasons;
}

}  // namespace

void UserProfile::CreateBundlePacks() {
    const auto& offers = config().FindAvailableInAppPurchases();
    const std::optional<int> offerListId = config().CachedIAPHash();
    // With no hash, or the same one as last time, the packs are kept along with their schedules
    // and details.
    if (!offerListId || offerListId == currentPackHash) return;
    currentPackHash = offerListId;
    // The remembered offer was chosen from the old packs, so it is forgotten before they are
    // replaced.
    _activePackTemplate = nullptr;

    // The old packs are moved aside, not destroyed, because their details are still needed at the
    // end of this method.
    const auto previousPacks = std::exchange(bundlePacks, {});
    for (const InAppPurchaseTemplate* offer : offers) {
        if (offer->starterPackAvailableQuantity >= 1) bundlePacks.push_back(std::make_shared<BundlePack>(*offer));
    }
    // Runs after all packs exist, since GetBundlePack searches the new list. A schedule for an
    // offer that did not become a pack is ignored.
    for (const auto& schedule : config().iapSchedules()) {
        if (BundlePack* pack = GetBundlePack(schedule.IAP)) pack->AddSchedule(schedule);
    }
    // Carries unlock records over by purchase id, so a new offer list does not lock a pack again.
    // The record of an offer that is gone is dropped with its old pack.
    for (const auto& previous : previousPacks) {
        const StarterPackDetailsTO* details = previous->Details();
        if (BundlePack* pack = details ? GetBundlePack(details->inAppPurchaseId) : nullptr) pack->SetDetails(*details);
    }
}

BundlePack* UserProfile::GetBundlePack(const std::string& iapId) const {
    const auto* found = FindIf(bundlePacks, [&](const auto& pack) { return pack->Id() == iapId; });
    // An empty id matches nothing, even if a pack should have an empty id itself.
    return found && !iapId.empty() ? found->get() : nullptr;
}

BundlePack* UserProfile::GetBundlePack(const InAppPurchaseTemplate* purchase) const {
    return purchase ? GetBundlePack(purchase->id) : nullptr;
}

const InAppPurchaseTemplate* UserProfile::GetActivePackTemplate() {
    // The remembered offer is tested again on each call, as it may have expired or sold out since.
    // This comes before the cooldown test, so the cooldown holds back new choices but not an offer
    // already on show.
    if (_activePackTemplate && ShouldShowStarterPack(*_activePackTemplate)) return _activePackTemplate;
    _activePackTemplate = nullptr;
    if (InStarterPackCooldown()) return nullptr;

    CreateBundlePacks();
    // Visible packs without a schedule win over scheduled ones. Only if neither kind has one is a
    // new pack unlocked, so a call unlocks at most one.
    const InAppPurchaseTemplate* offer = CheckBundlePack(false);
    if (!offer) offer = CheckBundlePack(true);
    if (!offer) offer = ConsiderUnlockingNewBundlePack();
    return _activePackTemplate = offer;
}

bool UserProfile::InStarterPackCooldown() const {
    // With a cooldown of 24 hours, 5 hours since the last pack means still cooling down; at
    // exactly 24 hours it is over.
    return TimeSinceLotteryPackTime() < config().GlobalPackCooldownTimeSpan();
}

bool UserProfile::ShouldShowStarterPack(const InAppPurchaseTemplate& offer) const {
    const BundlePack* pack = GetBundlePack(&offer);
    std::string reasons;
    if (!OffersAreOn(config())) {
        reasons = "Buying starter packs is disabled.";
    } else if (pack) {
        reasons = ReasonsToHide(*pack);
    }
    // The pack is tested as well because an offer without one leaves the reasons empty and must
    // still be hidden.
    const bool show = pack && reasons.empty();
    Logger::Log(fmt::format("ShouldShowStarterPack( '{}' ) = {}", offer.id, show ? "True" : "False"));
    Logger::Log("Reasons for this are: " + reasons);
    return show;
}

// Returns the first match, so the order in which the config lists the offers decides between
// several visible packs.
const InAppPurchaseTemplate* UserProfile::CheckBundlePack(bool scheduled) const {
    for (const auto& pack : bundlePacks) {
        if (pack->IsScheduled() == scheduled && ShouldShowStarterPack(pack->IAP())) return &pack->IAP();
    }
    return nullptr;
}

const InAppPurchaseTemplate* UserProfile::ConsiderUnlockingNewBundlePack() {
    if (!OffersAreOn(config())) return nullptr;
    for (const auto& pack : bundlePacks) {
        const InAppPurchaseTemplate& offer = pack->IAP();
        // A pack hidden from the HUD is not unlocked from here, but UnlockStarterPackByName does
        // not look at that setting.
        if (offer.hideFromHUD || !pack->MeetsFlagAndMacroConditions(*this) || !pack->CanBeUnlocked()) continue;
        UnlockStarterPack(offer);
        return &offer;
    }
    return nullptr;
}

void UserProfile::UnlockStarterPack(const InAppPurchaseTemplate& purchase) {
    UnlockStarterPackCommand(*this, purchase).execute();
}

const InAppPurchaseTemplate* UserProfile::UnlockStarterPackByName(const std::string& packName) {
    const auto isWanted = [&](const auto& pack) {
        return pack->IAP().nameKey == packName && pack->MeetsFlagAndMacroConditions(*this);
    };
    // Only the first pack that fits the name and conditions is considered. If it cannot be
    // unlocked, no other with the same name is tried.
    const auto* found = OffersAreOn(config()) ? FindIf(bundlePacks, isWanted) : nullptr;
    if (!found) {
        Logger::Log(fmt::format("Couldn't find pack: {}", packName));
        return nullptr;
    }
    Logger::Log(fmt::format("Found pack: {} attempting unlock", packName));
    if (!(*found)->CanBeUnlocked()) {
        Logger::Log(fmt::format("Found pack: {} but it can't be unlocked", packName));
        return nullptr;
    }
    const InAppPurchaseTemplate& offer = (*found)->IAP();
    // Remembered before the unlock runs, so code set off by it that asks for the active pack has
    // this offer tested first, even during a cooldown.
    _activePackTemplate = &offer;
    UnlockStarterPack(offer);
    return &offer;
}

void UserProfile::DoUnlockStarterPack(const InAppPurchaseTemplate& purchase) {
    if (BundlePack* pack = GetBundlePack(&purchase)) {
        Console::Log((pack->Details() ? "Re-Unlocking starter pack '" : "Unlocking starter pack '") + purchase.id +
                     "'");
        // The lines below write through the details pointer, so a first unlock needs an empty
        // record. On a second unlock the existing record is kept and only the fields set here
        // change.
        if (!pack->Details()) pack->SetDetails({});
        StarterPackDetailsTO& details = *pack->Details();
        details.inAppPurchaseId = purchase.id;
        details.lastSessionStartTime = ServerTime::NowMs();
        // Despite its name this holds the end of the offer: a start at 1,000,000 ms with 60
        // minutes available gives 4,600,000.
        details.unlockedTime =
            details.lastSessionStartTime + DateUtils::MinutesToMillis(purchase.starterPackAvailableMinutes);
        // Clears the pop-up time left by an earlier unlock.
        details.lastPopUpTime = 0;
        pack->UnlockedThisSession = true;
    }
    // Raised even if no pack was found for the purchase.
    OnUnlockStarterPack.Raise();
}

void UserProfile::UpdatePackPopUpTime(const InAppPurchaseTemplate& purchase) {
    ExpiryPopPackCommand(*this, purchase).execute();
}

void UserProfile::DoUpdatePackLastPopUpTime(const InAppPurchaseTemplate& purchase) {
    const BundlePack* pack = GetBundlePack(&purchase);
    // A pack that was never unlocked has no record to hold the time.
    if (!pack || !pack->Details()) return;
    pack->Details()->lastPopUpTime = ServerTime::NowMs();
    Logger::Debug(fmt::format("Setting pack pop up time '{}'", purchase.id));
}

bool UserProfile::PackWasUnlockedThisSession(const InAppPurchaseTemplate& bundleTemplate) const {
    const BundlePack* pack = GetBundlePack(&bundleTemplate);
    return pack && pack->UnlockedThisSession;
}

void UserProfile::ResetUnlockedThisSession(const InAppPurchaseTemplate& bundleTemplate) {
    if (BundlePack* pack = GetBundlePack(&bundleTemplate)) pack->UnlockedThisSession = false;
}

std::int64_t UserProfile::GetValidUntilLong(const StarterPackDetailsTO& pack) const {
    const BundlePack* owner = GetBundlePack(pack.inAppPurchaseId);
    return owner ? owner->GetValidUntilLong() : 0;
}

DateTime UserProfile::GetTimePackValidUntil(const InAppPurchaseTemplate& purchase) const {
    const BundlePack* pack = GetBundlePack(&purchase);
    const std::int64_t saleEnd = pack ? pack->GetValidUntilLong() : 0;
    // Zero or less means that no end is known, which MaxValue stands for in the methods below.
    return saleEnd > 0 ? DateTime::FromUnixMs(saleEnd) : DateTime::MaxValue();
}

// For a sale ending at 12:00 this gives 45 minutes at 11:15 and minus 10 minutes at 12:10.
// MinValue means no known end, so callers must test for it before reading a negative time as
// expired.
TimeSpan UserProfile::GetTimeToPurchaseStarterPack(const InAppPurchaseTemplate& purchase) const {
    const DateTime saleEnd = GetTimePackValidUntil(purchase);
    return saleEnd == DateTime::MaxValue() ? TimeSpan::MinValue() : saleEnd - ServerTime::Now();
}

// Gives a moment, not a duration: a sale ending at 12:00 with a pop-up 30 minutes ahead gives
// 11:30. MaxValue means no pop-up is due.
DateTime UserProfile::GetTimeUntilPackPop(const InAppPurchaseTemplate& specialOfferTemplate) const {
    const DateTime saleEnd = GetTimePackValidUntil(specialOfferTemplate);
    if (saleEnd == DateTime::MaxValue()) return saleEnd;
    // The lookup needs no null test: an end other than MaxValue can only have come from an
    // existing pack.
    return saleEnd - TimeSpan::FromMinutes(GetBundlePack(&specialOfferTemplate)->GetExpiryPopUpInMins());
}

// The pointers lead to the packs' own records, so writing through them changes the packs. Expired
// packs are included, since only the presence of details is tested.
std::vector<StarterPackDetailsTO*> UserProfile::GetAllUnlockedStarterPackDetailsByType(
    const std::string& starterPackType) const {
    std::vector<StarterPackDetailsTO*> unlocked;
    for (const auto& pack : bundlePacks) {
        if (pack->Details() && pack->PackType() == starterPackType) unlocked.push_back(pack->Details());
    }
    return unlocked;
}

StarterPackDetailsTO* UserProfile::GetUnlockedStarterPackDetailsByType(const std::string& starterPackType) const {
    const auto unlocked = GetAllUnlockedStarterPackDetailsByType(starterPackType);
    if (unlocked.size() > 1) {
        std::vector<std::string> ids;
        for (const auto* details : unlocked) ids.push_back(details->inAppPurchaseId);
        Logger::Warn(
            fmt::format("There were unlocked starter packs with the type '{}' than expected. These included: {}",
                        starterPackType, StringUtils::Join(ids, ", ")));
    }
    // With several candidates the first in pack order is used, after the warning above.
    return unlocked.empty() ? nullptr : unlocked.front();
}

GachaClaimDetails* UserProfile::GetGachaClaimDetailsForId(const std::string& gachaId) const {
    const auto* found = FindIf(gachaClaims, [&](const auto& claim) { return claim->GetGachaId() == gachaId; });
    return found ? found->get() : nullptr;
}

void UserProfile::UpdateGachaClaimTime(const std::string& gachaId) {
    if (GachaClaimDetails* claim = GetGachaClaimDetailsForId(gachaId)) {
        // The time comes from the server clock, as it does for a first claim below.
        claim->UpdateClaimedTime(ServerTime::NowMs());
    } else if (GachaComponent::GetGachaById(gachaId)) {
        GachaClaimTimeTO firstClaim;
        firstClaim.gachaTemplateId = gachaId;
        firstClaim.lastClaimedTime = ServerTime::NowMs();
        gachaClaims.push_back(std::make_shared<GachaClaimDetails>(firstClaim));
    }
}

void UserProfile::UpdateGachaClaimPrize(const std::string& gachaId, const std::string& prizeId) {
    GachaClaimDetails* claim = GetGachaClaimDetailsForId(gachaId);
    // The claim has to exist already, from loading or from UpdateGachaClaimTime. Otherwise the
    // prize is not recorded and listeners are not told.
    if (!claim) return;
    claim->ClaimPrize(prizeId);
    OnGachaClaimedChanged.Raise(gachaId);
}

// Expiry is judged at the time of the call, so the count can fall without any change to the map;
// entries that fail the test stay in it.
int UserProfile::GetValidUnclaimedRewards() const {
    return static_cast<int>(std::count_if(unclaimedRewards.begin(), unclaimedRewards.end(), [](const auto& entry) {
        return entry.second->IsNotExpired() && entry.second->IsNotBroken();
    }));
}

}  // namespace bramble
