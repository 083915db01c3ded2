/*
 * Works out what a clan earns from clan wars and territory wars, and which kind of war it can
 * declare at the moment, from tables in the config. A reward lookup takes the rows for one winning
 * position, sorts them by level and walks them upwards to settle on one. The five territory
 * resources share a single walk and differ only in the member pointer they hand to it. Answers
 * that depend on time compare the server clock with windows in the config, and may also ask
 * whether the player's clan is whitelisted.
 */
#include <algorithm>

#include "app/GameManager.h"
#include "config/ContentLookup.h"
#include "config/GameConfigTables.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/state/ClanWars.pb.h"
#include "wars/TerritoryWarHelper.h"

namespace bramble {
namespace {

// Each comparison counts as 0 or 1, so 5 against 3 gives 1 - 0 = 1 and 3 against 5 gives 0 - 1 =
// -1. Unlike a - b, this cannot overflow for values far apart.
int Compare(int a, int b) { return (a > b) - (a < b); }

/// The rows of a table whose `field` has that value, in the order of `compare`.
template <class Row, class Field, class Value>
std::vector<const Row*> SortedRows(const std::vector<Row>& table, Field Row::*field, const Value& value,
                                   int (*compare)(const Row&, const Row&)) {
    // The pointers refer to rows of the caller's table, so the result must not outlive that table
    // or a change to its size.
    std::vector<const Row*> rows;
    for (const Row& row : table) {
        if (row.*field == value) rows.push_back(&row);
    }
    // Stable, so rows of equal level keep their table order. The reward walks then keep the first
    // of two equal amounts, while the multiplier walk keeps the last of two equal levels.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row* a, const Row* b) { return compare(*a, *b) < 0; });
    return rows;
}

std::vector<const TerritoryWarRewards*> TerritoryRewardRows(const GameConfig& config, int position) {
    return SortedRows(config.TerritoryWarRewards(), &TerritoryWarRewards::winningPosition, position,
                      GameConfig::SortTerritoryWarRewardByHonour);
}

// The lowest row that pays anything counts even above the clan's level, so that no winner leaves empty-handed.
int TerritoryReward(const GameConfig& config, int TerritoryWarRewards::*resource, int clanCastleLevel, int position) {
    int amount = 0;
    for (const auto* row : TerritoryRewardRows(config, position)) {
        // The level is not tested while the amount is still 0. With rows of level 1, 3, 5 and 8
        // that pay 0, 100, 200 and 400, a clan of level 6 goes 0, 100, 200 and is refused 400. A
        // clan of level 2 still gets 100. A row that pays less than an earlier one is passed over,
        // so a higher level never lowers the reward.
        if (amount == 0 || (row->*resource > amount && row->castleLevel <= clanCastleLevel)) amount = row->*resource;
    }
    return amount;
}

// Never below 1: no war, or a multiplier of 0.5, gives 1, while 1.5 is used as it is.
float ClanWarRewardMultiplier() {
    const ClanWar* war = TerritoryWarHelper::PlayersWar();
    return war ? std::max(1.0f, war->rewardMultiplier) : 1.0f;
}

}  // namespace

// The order is by castle level, although the name speaks of honour.
int GameConfig::SortTerritoryWarRewardByHonour(const bramble::TerritoryWarRewards& x,
                                               const bramble::TerritoryWarRewards& y) {
    return Compare(x.castleLevel, y.castleLevel);
}

int GameConfig::SortByHonourV2(const ClanWarRewardV2Template& a, const ClanWarRewardV2Template& b) {
    return Compare(a.honourLevel, b.honourLevel);
}

int GameConfig::SortByHonour(const ClanWarRewards& a, const ClanWarRewards& b) {
    return Compare(a.honourLevel, b.honourLevel);
}

int GameConfig::SortScales(const TerritoryWarPointScale& x, const TerritoryWarPointScale& y) {
    return Compare(x.castleLevel, y.castleLevel);
}

std::optional<InGameResource> GameConfig::GetRewardForClanWar(int clanhonour, int position) const {
    const ClanWarRewardV2Template* choice = nullptr;
    for (const auto* row :
         SortedRows(clanWarRewardsV2(), &ClanWarRewardV2Template::winningPosition, position, SortByHonourV2)) {
        // The first row is taken whatever its honour level, even when it pays 0; a later one must
        // both pay more and be within the clan's honour. The whole row is kept because the
        // resource type has to come from the same row as the amount.
        if (!choice || (row->resourceAmount > choice->resourceAmount && row->honourLevel <= clanhonour)) choice = row;
    }
    if (!choice) return std::nullopt;
    // The multiplier comes in after the choice, so it has no influence on which row wins: a row of
    // 250 at 1.5 gives 375.
    const float amount = ClanWarRewardMultiplier() * static_cast<float>(choice->resourceAmount);
    return InGameResource(TruncateToInt(amount), choice->resourceType);
}

int GameConfig::GetSolidRewardForTerritoryWar(int clanCastleLevel, int position) const {
    return TerritoryReward(*this, &bramble::TerritoryWarRewards::solid, clanCastleLevel, position);
}

int GameConfig::GetLiquidRewardForTerritoryWar(int clanCastleLevel, int position) const {
    return TerritoryReward(*this, &bramble::TerritoryWarRewards::liquid, clanCastleLevel, position);
}

int GameConfig::GetGoldRewardForTerritoryWar(int clanCastleLevel, int position) const {
    return TerritoryReward(*this, &bramble::TerritoryWarRewards::gold, clanCastleLevel, position);
}

int GameConfig::GetPremiumRewardForTerritoryWar(int clanCastleLevel, int position) const {
    return TerritoryReward(*this, &bramble::TerritoryWarRewards::premium, clanCastleLevel, position);
}

int GameConfig::GetGasRewardForTerritoryWar(int clanCastleLevel, int position) const {
    return TerritoryReward(*this, &bramble::TerritoryWarRewards::gas, clanCastleLevel, position);
}

const BuildingTemplate* GameConfig::GetBuildingRewardForTerritoryWar(int clanCastleLevel, int position) const {
    const BuildingTemplate* building = nullptr;
    for (const auto* row : TerritoryRewardRows(*this, position)) {
        const auto ids = StringUtils::SplitByComma(row->buildingIds);
        // Rows without a building are skipped, and the first one with a building counts at any
        // level. With "a,b" at level 4 and "c" at level 7, a clan of level 3 gets a and a clan of
        // level 7 gets c. The test looks at the template found, so as long as none has been found
        // the next row is also taken at any level.
        if (ids.empty() || (building && row->castleLevel > clanCastleLevel)) continue;
        building = getBuildingTemplate(ids.front());
    }
    return building;
}

DeclareTypeTO GameConfig::CheckActiveWarTypeWhenNotInWar() const {
    const GlobalSettings& settings = globalSettings();
    const int64_t now = ServerTime::GetInstance().GetCurrentTimeLong();
    // The start belongs to the window and the end does not: with 100 and 200, a territory war is
    // on at 100 and 199 but not at 200.
    if (now < settings.territoryWarStartUnixTime || now >= settings.territoryWarEndUnixTime)
        return DeclareTypeTO::DeclareTypeWar;

    const TerritoryWarTemplate* war = GetTerritoryWarTemplate(settings.activeTerritoryWarTemplateId);
    if (!war || (war->whitelisted && !IsMyClanWhitelistedForTw())) return DeclareTypeTO::DeclareTypeWar;
    // The unknown type tells the caller that the choice between the two kinds is left to the user.
    return FeatureEnabled(FeatureFlags::UserChoosesConquestOrWar) ? DeclareTypeTO::UnknownDeclareType
                                                                  : DeclareTypeTO::DeclareTypeTerritoryWar;
}

const TerritoryWarTemplate* GameConfig::GetTerritoryWarTemplate(const std::string& key) const {
    if (key.empty()) return nullptr;
    // The index is built on the first lookup and points at the table's rows. It has to be
    // discarded whenever that table changes, or it would miss new rows and keep pointers to old
    // ones.
    if (!tables->territoryWars) {
        auto& byId = tables->territoryWars.emplace();
        for (const auto& war : territoryWars()) byId.emplace(war.id, &war);
    }
    return ValueOrNull(*tables->territoryWars, key);
}

bool GameConfig::IsMyClanWhitelistedForTw() const {
    const UserProfile* player = GameManager::profile();
    return player && FindFirst(whitelistedClans(), &TerritoryWarWhitelistedClanTemplate::clanId, player->GetClanId());
}

const ArmisticeTemplate* GameConfig::GetActiveArmistice() const {
    const int64_t now = ServerTime::GetInstance().GetCurrentTimeLong();
    for (const auto& armistice : armistices()) {
        // Both ends are excluded here, unlike the territory war window: an armistice that starts
        // at 100 is active from 101. The first match in table order wins.
        if (now <= armistice.startTime || now >= armistice.endTime) continue;
        if (!FeatureEnabled(FeatureFlags::ArmisticeOnlyAppliesToWhitelist) || IsMyClanWhitelistedForTw())
            return &armistice;
    }
    return nullptr;
}

float GameConfig::CalcTerritoryWarPointMultiplier(int castleLevel, const std::string& warTemplateId) const {
    float multiplier = 1.0f;
    for (const auto* step : SortedRows(gameConfigTo->territoryWarPointScale,
                                       &TerritoryWarPointScale::territoryWarTemplateId, warTemplateId, SortScales)) {
        // Relies on the ascending order, since each step reached overwrites the one before. With
        // 1.2 from level 3 and 1.5 from level 6, level 2 gives 1, level 5 gives 1.2 and level 8
        // gives 1.5.
        if (step->castleLevel <= castleLevel) multiplier = step->multiplier;
    }
    return multiplier;
}

const EnergyTemplate* GameConfig::FindEnergyTemplate(const std::string& id) const { return FindById(energy(), id); }

}  // namespace bramble
