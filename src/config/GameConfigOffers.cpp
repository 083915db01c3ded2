/*
 * Narrows the in-app purchases to those offered to the AB group in the global settings, then
 * splits the ones with a starter quantity into scheduled and triggered packs. Each list is built
 * on first use from the one before it, so asking for packs also builds the list of offers. The
 * results stay in the shared tables and hold addresses of the document's records, not copies. The
 * other lookups search the content on every call.
 */
#include <algorithm>
#include <stdexcept>

#include "app/GameManager.h"
#include "config/ContentLookup.h"
#include "config/GameConfigTables.h"
#include "foundation/Logger.h"

namespace bramble {
namespace {

[[noreturn]] void RefuseToReplaceOffers() {
    throw std::logic_error("Can only change the currently loaded In App Purchases whislt using the editor.");
}

}  // namespace

const GameConfig::OfferList& GameConfig::FindAvailableInAppPurchases() const {
    if (!tables->availableOffers) {
        OfferList offers;
        for (const auto& offer : inAppPurchases()) {
            if (IsInAppPurchaseValidForLapsedSpenderAbGroup(offer)) offers.push_back(&offer);
        }
        tables->availableOffers = std::move(offers);
    }
    return *tables->availableOffers;
}

// An empty list admits the offer to every group. Otherwise the configured group must be listed:
// with groups 1 and 3, group 3 passes and group 2 does not.
bool GameConfig::IsInAppPurchaseValidForLapsedSpenderAbGroup(const InAppPurchaseTemplate& iap) const {
    if (iap.lotteryPackAbGroups.empty()) return true;
    return std::ranges::count(ParseContentIntegers(iap.lotteryPackAbGroups), globalSettings().lotteryPackAbGroup) > 0;
}

// Gives the document serial once the offer list exists and no value before that; asking does not
// build the list.
std::optional<int> GameConfig::CachedIAPHash() const {
    return tables->availableOffers ? std::optional(tables->documentSerial) : std::nullopt;
}

void GameConfig::CheckPackCache() const {
    // This one optional guards both pack lists, which is why it is assigned last, after the
    // scheduled list is filled.
    if (tables->triggeredPacks) return;
    OfferList triggered;
    for (const InAppPurchaseTemplate* offer : FindAvailableInAppPurchases()) {
        if (offer->starterPackAvailableQuantity < 1) continue;
        // One schedule that names the offer is enough; its dates are not looked at here.
        const bool scheduled = FindFirst(iapSchedules(), &InAppPurchaseScheduleTemplate::IAP, offer->id) != nullptr;
        (scheduled ? tables->scheduledPacks : triggered).push_back(offer);
    }
    Logger::Log("Found " + std::to_string(triggered.size()) + " triggered packs and " +
                std::to_string(tables->scheduledPacks.size()) + " scheduled packs");
    tables->triggeredPacks = std::move(triggered);
}

const GameConfig::OfferList& GameConfig::FindAvailablePacks() const {
    CheckPackCache();
    return *tables->triggeredPacks;
}

const GameConfig::OfferList& GameConfig::FindAvailableScheduledPacks() const {
    CheckPackCache();
    return tables->scheduledPacks;
}

void GameConfig::ReplaceInAppPurchases(const std::vector<InAppPurchaseTemplate>&) { RefuseToReplaceOffers(); }

void GameConfig::ReplaceInAppPurchaseSchedules(const std::vector<InAppPurchaseScheduleTemplate>&) {
    RefuseToReplaceOffers();
}

TimeSpan GameConfig::GlobalPackCooldownTimeSpan() const {
    return TimeSpan::FromMinutes(globalSettings().globalPackCooldownInMins);
}

bool GameConfig::HasIAPAvailable() const { return FeatureEnabled(FeatureFlags::EnableIAP); }

const BonusBundleTemplate* GameConfig::FindBonusBundleTemplate(const std::string& id) const {
    return FindById(bonusBundles(), id);
}

const ConversionTemplate* GameConfig::FindConversionTemplate(const std::string& conversionId) const {
    return FindById(gameConfigTo->conversions, conversionId);
}

// Searches the content held by GameManager and returns addresses of its records. An id without
// rewards gives an empty vector.
std::vector<const GachaRewardTemplate*> GameConfig::GetVideoGachaRewards(const std::string& id) {
    std::vector<const GachaRewardTemplate*> rewards;
    for (const auto& reward : GameManager::gameConfig()->gachaRewards()) {
        if (reward.gachaId == id) rewards.push_back(&reward);
    }
    return rewards;
}

}  // namespace bramble
