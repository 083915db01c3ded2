#pragma once

#include "clans/Clan.h"
#include "contests/ContestHelper.h"
#include "contests/screens/ContestRewardViews.h"
#include "economy/Cost.h"
#include "economy/ResourceTypes.h"
#include "proto/content/Contests.pb.h"
#include "ui/UiFwd.h"
#include "ui/widgets/UIUtils.h"

namespace bramble {

// What several of the contest screens do alike.

/// Hides the image unless the contest has a leaderboard picture.
void SetLeaderboardImage(const Ref<UIImageWithPathSymbol>& image, const ContestHelper* contest);
/// `key` + "_" + the place when the language has that text, else `key` with 1, 2 or 3 appended for the places that end
/// in "first", "second" and "third".
std::string OrdinalKey(const std::string& key, int position);
/// The ids of a list with commas, which may be empty.
std::vector<std::string> IdsIn(const std::string& list);
std::string RankText(int rank);
std::string RewardCountText(int count);
bool IsPlayer(const std::string& clide);

/// A row has two looks. Shows the one that applies, and gives it.
template <class Variant>
Variant* ShowOwnVariant(const Ref<Variant>& highlight, const Ref<Variant>& regular, bool own) {
    UIUtils::SetActiveIfExists(highlight, own);
    UIUtils::SetActiveIfExists(regular, !own);
    return (own ? highlight : regular).Get();
}

/// What a band of a league or a clan tournament pays, in the given order, without the amounts of nothing.
template <class Band>
std::vector<Cost> CurrenciesOf(const Band& band, std::initializer_list<ResourceTypes> order) {
    using enum ResourceTypes;
    const std::map<ResourceTypes, int> amounts{{Solid, band.rewardSolid},
                                               {Liquid, band.rewardLiquid},
                                               {Gas, band.rewardGas},
                                               {Gold, band.rewardGold},
                                               {Premium, band.rewardPremium}};
    std::vector<Cost> paid;
    for (const ResourceTypes resource : order) {
        if (amounts.at(resource) > 0) paid.emplace_back(amounts.at(resource), resource);
    }
    return paid;
}

/// The grids of reward tiles centre themselves.
void AddRewardTile(const Ref<GridLayout>& grid, const ContestRewardTemplate& reward,
                   ContestRewardDisplaySymbol::RewardState state, bool showTopLabel = true,
                   std::string_view asset = "UI/symbols/ContestRewardSymbol");

void RefreshWorldTimers();
void ShowContestNews(const ContestTemplate& contest);
/// Nothing without a clan.
void ShowContributions(const ClanPtr& clan);

}  // namespace bramble
