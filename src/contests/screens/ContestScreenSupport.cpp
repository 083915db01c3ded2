/*
 * Small helpers shared by the contest screens: they pick text keys and formats for ranks and
 * counts, split id lists, fill reward tiles and forward to the news, contribution and world views.
 * They hold no state, and those that depend on a profile, clan, contest or world view check for
 * its absence first.
 */
#include "contests/screens/ContestScreenSupport.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "foundation/StringUtils.h"
#include "foundation/TextLookup.h"
#include "profile/UserProfile.h"
#include "social/news/NewsFeedHandler.h"
#include "ui/Ui.h"
#include "views/world/WorldView.h"
#include "wars/screens/contributions/WarContributionLeaderboardPanel.h"

namespace bramble {

void SetLeaderboardImage(const Ref<UIImageWithPathSymbol>& image, const ContestHelper* contest) {
    const bool hasPicture = contest && !contest->Template().leaderboardGraphic.empty();
    UIUtils::SetActiveIfExists(image, hasPicture);
    if (hasPicture) UIUtils::SetImage(image, contest->Template().leaderboardGraphic);
}

std::string OrdinalKey(const std::string& key, int position) {
    // A language whose first differs from its twenty-first gives the place a text of its own.
    if (std::string exact = key + "_" + std::to_string(position); !TextLookup::OptionalText(exact).empty())
        return exact;
    // The last digit picks the ending unless the tens digit is 1: 21 gives 1 and 102 gives 2, but
    // 11, 12 and 113 give the plain key, as do 0 and 14.
    const int digit = position % 10;
    const bool isTeen = position % 100 / 10 == 1;
    return digit >= 1 && digit <= 3 && !isTeen ? key + std::to_string(digit) : key;
}

std::vector<std::string> IdsIn(const std::string& list) {
    auto ids = StringUtils::SplitByComma(StringUtils::Trim(list));
    // Drops the empty pieces, so "a,,b," gives a and b, and an empty list gives no ids.
    std::erase(ids, "");
    return ids;
}

// Pads to two digits: 7 becomes "07", while 123 stays as it is.
std::string RankText(int rank) { return fmt::format("{:02}", rank); }
bool IsPlayer(const std::string& clide) { return GameManager::profile() && GameManager::profile()->clide == clide; }

std::string RewardCountText(int count) {
    if (count == 0) return Lang::GetString("ContestOverSubtitleNone");
    if (count == 1) return Lang::GetString("ContestOverSubtitleSingle");
    return Lang::GetString("ContestOverSubtitle", {{"num", std::to_string(count)}});
}

void AddRewardTile(const Ref<GridLayout>& grid, const ContestRewardTemplate& reward,
                   ContestRewardDisplaySymbol::RewardState state, bool showTopLabel, std::string_view asset) {
    auto* tile = UIUtils::AddChild<ContestRewardDisplaySymbol>(grid, asset);
    if (!tile) return;
    // Must be set before SetReward, which reads it to show or hide the top label.
    tile->showTopLabel = showTopLabel;
    tile->SetReward(&reward, state);
    grid->Reposition();
}

void RefreshWorldTimers() {
    if (WorldView* view = WorldView::current()) view->RefreshContestTimers();
}

void ShowContestNews(const ContestTemplate& contest) {
    NewsFeedHandler::GetInstance().ShowNewsFeedPanelWithRefId(contest.newsFeedRef);
}

void ShowContributions(const ClanPtr& clan) {
    if (clan) WarContributionLeaderboardPanel::Show(clan, false, 0);
}

}  // namespace bramble
