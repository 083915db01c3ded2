/*
 * Supplies the texts and prizes shown for a kind of war. CreateWarInfoProvider picks the subclass
 * from the war's state or the content on offer, and the shared text methods then look up the keys
 * which that subclass passed to its constructor. Prizes are worked out from the game config and
 * the clan on each call, and a null clan gives a zero or missing prize.
 */
#include "wars/WarInfoProvider.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "economy/Cost.h"
#include "economy/ResourceTypes.h"
#include "economy/ResourceTypesUtil.h"
#include "proto/state/ClanWars.pb.h"
#include "wars/ClanWar.h"

namespace bramble {
namespace {

// In the order in which they are worth showing.
std::vector<Cost> ConquestPrizes(const Clan* clan) {
    if (!clan) return {};
    const GameConfig& config = *GameManager::gameConfig();
    const int level = clan->TotalCastleLevel;
    std::vector<Cost> prizes{{config.GetGasRewardForTerritoryWar(level, 1), ResourceTypes::Gas},
                             {config.GetPremiumRewardForTerritoryWar(level, 1), ResourceTypes::Premium},
                             {config.GetGoldRewardForTerritoryWar(level, 1), ResourceTypes::Gold},
                             {config.GetSolidRewardForTerritoryWar(level, 1), ResourceTypes::Solid},
                             {config.GetLiquidRewardForTerritoryWar(level, 1), ResourceTypes::Liquid}};
    // Empty prizes are dropped before anyone picks by position. With gas 0, premium 5, gold 200
    // and the rest 0, the list becomes premium 5, gold 200, so premium is the first prize and gold
    // the second.
    std::erase_if(prizes, [](const Cost& prize) { return prize.amount <= 0; });
    return prizes;
}

}  // namespace

std::string IWarInfoProvider::NoWarHeaderText() const { return Lang::GetString(keys.header); }

std::string IWarInfoProvider::NoWarDescriptionText() const { return Lang::GetString(keys.description); }

std::string IWarInfoProvider::NoWarWinText() const { return keys.win ? Lang::GetString(keys.win) : ""; }

std::string IWarInfoProvider::NoWarDeclareButtonText() const { return Lang::GetString(keys.button); }

std::string IWarInfoProvider::GetNoWarWinRewardTextForClan(const Clan* clan) const {
    return keys.win ? std::to_string(GetNoWarWinRewardForClan(clan)) : "";
}

Cost ClanWarInfoProvider::GetFirstPrize(const Clan* clan) const {
    const auto reward =
        clan ? GameManager::gameConfig()->GetRewardForClanWar(clan->GetClanHonourPoints(), 1) : std::nullopt;
    // A missing clan and a config without a reward both end as 0 premium, so callers can read a
    // resource type without a test.
    return reward ? Cost(reward->amount, reward->type) : Cost(0, ResourceTypes::Premium);
}

Cost TerritoryWarInfoProvider::GetFirstPrize(const Clan* clan) const {
    const std::vector<Cost> prizes = ConquestPrizes(clan);
    return prizes.empty() ? Cost(0, ResourceTypes::Gas) : prizes.front();
}

std::optional<IWarInfoProvider::Extra> TerritoryWarInfoProvider::SecondPrize(const Clan* clan) const {
    if (const std::vector<Cost> prizes = ConquestPrizes(clan); prizes.size() >= 2)
        return Extra{ResourceTypesUtil::GetIconName(prizes[1].resource),
                     ResourceTypesUtil::GetLocalizedResourceName(prizes[1].resource)};
    // A building counts only when fewer than two resource prizes are left; it stands in for the
    // second prize and is never added to a list of two.
    const BuildingTemplate* building =
        clan ? GameManager::gameConfig()->GetBuildingRewardForTerritoryWar(clan->TotalCastleLevel, 1) : nullptr;
    if (!building) return std::nullopt;
    return Extra{building->uiImage(), Lang::GetString(building->nameKey())};
}

bool LegendsOfWarInfoProvider::ShouldShowRankingButton() const {
    return ClanTournamentHelper::HasActiveLegendsOfWarTournament();
}

std::unique_ptr<IWarInfoProvider> WarInfoProvider::CreateWarInfoProvider(const ClanWar* war) {
    using enum DeclareTypeTO;
    // Only InProgress counts as running. A null war, or one in another status, goes by the config,
    // so IsTerritoryWar is never called on a null pointer.
    const bool running = war && war->Status == ClanWarStatusTO::InProgress;
    const DeclareTypeTO kind = !running                ? GameManager::gameConfig()->CheckActiveWarTypeWhenNotInWar()
                               : war->IsTerritoryWar() ? DeclareTypeTerritoryWar
                                                       : DeclareTypeWar;
    if (kind == DeclareTypeTerritoryWar) return std::make_unique<TerritoryWarInfoProvider>();
    if (kind == DeclareTypeWar) return std::make_unique<ClanWarInfoProvider>();
    // Reached only when the config names neither of the two kinds; an active tournament then wins
    // over the general choice.
    if (ClanTournamentHelper::HasActiveLegendsOfWarTournament()) return std::make_unique<LegendsOfWarInfoProvider>();
    return std::make_unique<ChooseWarInfoProvider>();
}

}  // namespace bramble
