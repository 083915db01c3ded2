/*
 * Reads, spends and fills a clan's war chest. During an active territory war the amounts come from
 * the chest that the clan carried into it, otherwise from the clan itself, and spending touches
 * only the carried one. For a donation, CalculateAmountForButton sizes the offer and
 * DonateWarChestCommand sends it; the player's resources and the clan's chest change only with the
 * server's answer. Some methods of TerritoryWarHelper are defined here as well.
 */
#include "wars/chest/WarchestHelper.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Containers.h"
#include "foundation/Rounding.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"
#include "wars/TerritoryWarHelper.h"

namespace bramble {
namespace {

constexpr std::array kPremiumDonations{1000, 100, 5000};

// The war chests that a clan carried into the player's war: one for each rival record with its id.
template <typename Visit>
void ForEachChestInWar(const Clan* clan, Visit&& visit) {
    const ClanWar* war = TerritoryWarHelper::PlayersWar();
    if (!clan || !war) return;
    for (ClanWarRivalTO& rival : war->Rivals())
        if (rival.clanId == clan->GetId() && rival.chestInWar) visit(*rival.chestInWar);
}

bool IsChestFeatureOn(FeatureFlags flag) {
    const GameConfig& config = *GameManager::gameConfig();
    // Under the whitelist flag, a clan that is not listed gets neither viewing nor donating,
    // whatever those two flags say.
    if (config.FeatureEnabled(FeatureFlags::WarchestRequiresWhitelist) && !config.IsMyClanWhitelistedForTw())
        return false;
    return config.FeatureEnabled(flag);
}

// The tightest limit that still covers `total`, or else the last option without a limit.
const WarchestOptionTemplate* OptionFor(int total) {
    const WarchestOptionTemplate* chosen = nullptr;
    for (const WarchestOptionTemplate& option : GameManager::gameConfig()->warchestOptions()) {
        // A limit of 0 means no limit, and a total equal to the limit is still covered. With total
        // 20000 and limits 0, 10000 and 50000, the first is taken for want of a better, 10000 does
        // not cover, and 50000 replaces the 0.
        const auto limit = option.playerHasLessThan;
        const bool covers = limit == 0 || limit >= total;
        const bool improves =
            !chosen || chosen->playerHasLessThan == 0 || (limit != 0 && limit < chosen->playerHasLessThan);
        if (covers && improves) chosen = &option;
    }
    return chosen;
}

}  // namespace

std::int64_t TerritoryWarHelper::GetWarchestAmountForClan(const Clan* clan, ResourceTypes resource) {
    const ResourceTypeTO wanted = ResourceTypesUtil::ToTransferObject(resource);
    std::optional<std::int64_t> amount;
    ForEachChestInWar(clan, [&](WarChestTO& chest) {
        // The first chest with an entry for the resource wins. The amount is an optional so that
        // an entry of 0 also ends the search.
        if (amount) return;
        if (const ResourceChestTO* entry =
                FindIf(chest.resources, [wanted](const ResourceChestTO& row) { return row.resourceType == wanted; }))
            amount = entry->amount;
    });
    return amount.value_or(0);
}

void TerritoryWarHelper::SpendWarchestAmountForClan(const Clan* clan, const Cost& cost) {
    const ResourceTypeTO spent = ResourceTypesUtil::ToTransferObject(cost.resource);
    // Each record of the clan is lowered, so the cost shows in whichever one the lookup reads.
    ForEachChestInWar(clan, [&](WarChestTO& chest) {
        for (ResourceChestTO& entry : chest.resources)
            if (entry.resourceType == spent) entry.amount -= cost.amount;
    });
}

bool TerritoryWarHelper::IsWarChestViewingEnabled() { return IsChestFeatureOn(FeatureFlags::WarchestViewing); }

bool TerritoryWarHelper::IsWarChestDonatingEnabled() { return IsChestFeatureOn(FeatureFlags::WarchestDonating); }

std::int64_t WarchestHelper::GetMyWarchest(ResourceTypes resource) {
    const UserProfile* profile = GameManager::profile();
    const Clan* clan = profile ? profile->GetClan() : nullptr;
    if (!clan) return 0;
    return profile->IsInActiveTerritoryWar() ? TerritoryWarHelper::GetWarchestAmountForClan(clan, resource)
                                             : clan->GetWarChestResourceAmount(resource);
}

std::int64_t WarchestHelper::GetMyWarchestCap(ResourceTypes resource) {
    const GlobalSettings& settings = GameManager::gameConfig()->globalSettings();
    switch (resource) {
        case ResourceTypes::Solid: return settings.warChestCapSolid;
        case ResourceTypes::Liquid: return settings.warChestCapLiquid;
        case ResourceTypes::Premium: return settings.warChestCapPremium;
        default:
            // The cap of 0 that follows leaves no room in the chest, so a clan member is offered
            // nothing of such a resource.
            Logger::Warn("Resource type '" + ResourceTypesUtil::GetName(resource) + "' not supported by warchest.");
    }
    return 0;
}

void WarchestHelper::SpendFromMyWarchest(const Cost& cost) {
    const UserProfile* profile = GameManager::profile();
    if (profile && profile->IsInActiveTerritoryWar())
        TerritoryWarHelper::SpendWarchestAmountForClan(profile->GetClan(), cost);
}

Cost WarchestHelper::CalculateAmountForButton(int index, ResourceTypes resource) {
    const UserProfile& profile = *GameManager::profile();
    const int cap = profile.GetResourceCap(resource);
    // With a cap of 0 the share is taken from what the player owns instead.
    const int total = cap != 0 ? cap : profile.GetResource(resource);
    std::int64_t offer = resource == ResourceTypes::Premium ? kPremiumDonations[std::clamp(index, 0, 2)]
                                                            : std::min(total, GetAmountForIndexAndTotal(index, total));
    // The offer may not exceed the room left: with an offer of 5000, a cap of 100000 and 97000
    // inside, it becomes 3000. A chest above its cap gives a negative room, which the next line
    // turns into 0.
    if (profile.GetClan()) offer = std::min(offer, GetMyWarchestCap(resource) - GetMyWarchest(resource));
    return {static_cast<int>(std::max<std::int64_t>(offer, 0)), resource};
}

int WarchestHelper::GetAmountForIndexAndTotal(int index, int total) {
    const WarchestOptionTemplate* option = OptionFor(total);
    // Without options the three buttons give 100000, 200000 and 300000, which
    // CalculateAmountForButton then cuts to the player's total.
    if (!option) return (index + 1) * 100'000;
    const auto percent = std::array{option->option1, option->option2, option->option3}[std::clamp(index, 0, 2)];
    const int share = FloorToInt(static_cast<float>(percent) / 100.0f * static_cast<float>(total));
    // Above 1000 the share is rounded down to whole thousands: 10 percent of 56789 is 5678, which
    // becomes 5000. Smaller shares stay as they are, since the rounding would make them 0.
    return share <= 1000 ? share : share / 1000 * 1000;
}

BaseReq DonateWarChestCommand::buildReq() {
    // Building the request also sends the event, so a second call for the same donation would
    // count it twice.
    AnalyticsParams parameters = TerritoryWarHelper::GetAnalyticParams({});
    parameters["cost"] = amount;
    parameters["purchase_category"] = "warchest";
    parameters["currency"] = StringUtils::ToLower(ResourceTypesUtil::GetName(resource));
    Analytics::TrackEvent("Clan.WarChestDonated", std::move(parameters));

    BaseReq request;
    request.type = ReqRepType::DonateWarChest;
    ResourceTO& gift = request.reqDonateWarChest.Ensure().resourceToDonate.Ensure();
    gift.amount = amount;
    gift.resourceType = ResourceTypesUtil::ToTransferObject(resource);
    return request;
}

void DonateWarChestCommand::onResponseSuccess(const BaseResp& response) {
    // The call can succeed while the donation is refused; then nothing is paid and the chest is
    // not replaced, but the base class is told either way.
    if (const auto& answer = response.respDonateWarChest;
        answer && answer->result == WarChestDonationResult::donateSuccess) {
        if (answer->resourceTaken && answer->resourceTaken->amount > 0) Pay(*answer->resourceTaken);
        if (Clan* clan = GameManager::profile()->GetClan()) clan->SetWarChest(answer->latestWarChest.Get());
    }
    RpcCommand::onResponseSuccess(response);
}

void DonateWarChestCommand::Pay(const ResourceTO& taken) const {
    // The amount spent is the server's, not the one asked for. If the resource differs from the
    // request, the mismatch is logged and the player pays nothing.
    if (const ResourceTypeTO asked = ResourceTypesUtil::ToTransferObject(resource); taken.resourceType != asked) {
        return Logger::ErrorCh(LogChannels::Comms, ErrorCode::DONATE_WARCHEST_ERROR, "Tried to donate ", asked,
                               " but response said that ", taken.resourceType, " was donated");
    }
    GameManager::profile()->SpendResource(resource, taken.amount);
    GameManager::profile()->SpawnResourceCarrierForDonatingToWarchest(resource);
}

}  // namespace bramble
