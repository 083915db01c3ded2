/*
 * Shows the player how a personal tournament ended: lost, won, or won with admission to a further
 * one. Each Show queues a panel, returns null if there is none, and fills it at once from the
 * enrolment and, for a win, the ids in the end notification. The qualified panel shares the prize
 * tiles and the closing behaviour of the won panel, then adds the next tournament with its prizes.
 * The panels keep the enrolment so that the room can still be opened from them.
 */
#include "contests/screens/popups/PersonalTournamentResults.h"

#include <algorithm>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "contests/ContestRewardHelper.h"
#include "contests/PositionRange.h"
#include "contests/screens/ContestRewardViews.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/boards/LeaderboardPanel.h"
#include "contests/screens/boards/RoomLeaderboard.h"
#include "economy/screens/rewards/HistoryHUD.h"
#include "proto/content/Contests.pb.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// A range from 3 to 3 uses the text for a single place with "3", while a range from 4 to 10 uses
// the other text with both ends.
std::string PrizeListing(const ContestRewardTemplate& reward) {
    const PositionRange range = ContestRewardHelper::GetPositionRange(reward);
    const std::string prize = ContestRewardHelper::GetRewardName(reward);
    const std::string first = std::to_string(range.min);
    if (range.min == range.max)
        return Lang::GetString("TournamentPrizeListingOnePos", {{"pos", first}, {"prize", prize}});
    return Lang::GetString("TournamentPrizeListingMultiPos",
                           {{"minPos", first}, {"maxPos", std::to_string(range.max)}, {"prize", prize}});
}

}  // namespace

BRAMBLE_COMPONENT(PersonalTournamentLostPanel);

void PersonalTournamentLostPanel::Describe(ComponentType<PersonalTournamentLostPanel>& type) {
    type.Field("headerLabel", &PersonalTournamentLostPanel::headerLabel);
    type.Field("subHeaderLabel", &PersonalTournamentLostPanel::subHeaderLabel);
    type.Field("countdownLabel", &PersonalTournamentLostPanel::countdownLabel);
    type.Field("imageSymbol", &PersonalTournamentLostPanel::imageSymbol);
    type.Handler("ContinueClicked", &PersonalTournamentLostPanel::ContinueClicked);
    type.Handler("StatsClicked", &PersonalTournamentLostPanel::StatsClicked);
    type.Handler("RoomClicked", &PersonalTournamentLostPanel::RoomClicked);
    type.Handler("CloseFromBackground", &PersonalTournamentLostPanel::CloseFromBackground);
}

BRAMBLE_COMPONENT(PersonalTournamentWonPanel);

// Only the handler added here is registered; the labels, the grid and the continue handler are
// registered by PrizePopup.
void PersonalTournamentWonPanel::Describe(ComponentType<PersonalTournamentWonPanel>& type) {
    type.Handler("RoomClicked", &PersonalTournamentWonPanel::RoomClicked);
}

BRAMBLE_COMPONENT(PersonalTournamentQualifiedPanel);

void PersonalTournamentQualifiedPanel::Describe(ComponentType<PersonalTournamentQualifiedPanel>& type) {
    type.Field("NextHeader", &PersonalTournamentQualifiedPanel::NextHeader);
    type.Field("NextDetail", &PersonalTournamentQualifiedPanel::NextDetail);
    type.Field("NextPrizes", &PersonalTournamentQualifiedPanel::NextPrizes);
}

PersonalTournamentLostPanel* PersonalTournamentLostPanel::Show(std::shared_ptr<ActivePersonalContest> enrolment) {
    auto* panel = RootUI::Queue<PersonalTournamentLostPanel>("UI/PersonalTournamentLostPanel");
    if (!panel) return nullptr;
    // Both the enrolment and its helper must be set, as they are dereferenced here. The won panel,
    // by contrast, accepts a null enrolment and returns null.
    const ContestHelper& tournament = *enrolment->helper;
    const std::string time = tournament.GetFriendlyTimeStringUntilContestEnds();
    UIUtils::SetKey(panel->headerLabel, "TournamentLostHeader");
    UIUtils::SetText(panel->subHeaderLabel, tournament.GetLoseText());
    // An empty time empties the label, instead of leaving a sentence with a gap where the time
    // belongs.
    UIUtils::SetText(panel->countdownLabel, time.empty() ? time : Lang::GetString("WarReturnTime", {{"time", time}}));
    UIUtils::SetImage(panel->imageSymbol, tournament.Template().leaderboardGraphic);
    // Moved last, because enrolment is null from here on.
    panel->contest = std::move(enrolment);
    return panel;
}

// Leaves the panel for good, while RoomClicked opens the room and keeps this panel in place.
void PersonalTournamentLostPanel::StatsClicked() {
    LeaderboardPanel::Show({}, LeaderboardSelection::Contest);
    node().Destroy();
}

void PersonalTournamentLostPanel::RoomClicked() { RoomLeaderboardPanel::Show(contest); }

PersonalTournamentWonPanel* PersonalTournamentWonPanel::Show(std::shared_ptr<ActivePersonalContest> enrolment,
                                                             const PersonalTournamentEndNotificationTO& note) {
    // The enrolment is tested before anything is queued, so a missing one does not leave an empty
    // panel waiting.
    auto* panel = enrolment ? RootUI::Queue<PersonalTournamentWonPanel>("UI/PersonalTournamentWonPanel") : nullptr;
    if (!panel) return nullptr;
    // Must stay ahead of PopulateRewards, which takes the enrolment over and leaves this pointer
    // null.
    UIUtils::SetText(panel->SubTitleLabel, enrolment->helper->GetContestOverHeader());
    panel->PopulateRewards(std::move(enrolment), note.rewardIds);
    return panel;
}

// Ids that the config does not know and rewards that are not visible get no tile. Of three ids,
// one unknown and one hidden, a single tile remains. The subtitle is left to the callers, because
// a plain win and a qualification word it differently.
void PersonalTournamentWonPanel::PopulateRewards(std::shared_ptr<ActivePersonalContest> enrolment,
                                                 const std::vector<std::string>& rewardIds) {
    contest = std::move(enrolment);
    UIUtils::SetKey(TitleLabel, "CONGRATULATIONS");
    for (const std::string& id : rewardIds) {
        const ContestRewardTemplate* reward = GameManager::gameConfig()->FindContestRewardById(id);
        if (!reward || !ContestRewardHelper::IsVisibleReward(*reward)) continue;
        AddRewardTile(Grid, *reward, ContestRewardDisplaySymbol::RewardState::Won);
        // Set only once a tile has been added, so a win without visible prizes closes without
        // opening the rewards tab. Further rounds assign the same callback again, and it still
        // runs once.
        OnClose = [] { HistoryHUD::AddToRootUI(HistoryHUD::kRewardsTab); };
    }
}

void PersonalTournamentWonPanel::RoomClicked() { RoomLeaderboardPanel::Show(contest); }

PersonalTournamentQualifiedPanel* PersonalTournamentQualifiedPanel::Show(
    std::shared_ptr<ActivePersonalContest> previous, const PersonalTournamentEndNotificationTO& note,
    const ContestHelper& next) {
    auto* panel =
        previous ? RootUI::Queue<PersonalTournamentQualifiedPanel>("UI/PersonalTournamentQualPanel") : nullptr;
    if (!panel) return nullptr;
    // Sets the title and the tiles and takes over previous, which must not be used afterwards.
    panel->PopulateRewards(std::move(previous), note.rewardIds);
    panel->PopulateNextContest(next);
    return panel;
}

// Lists the visible prizes of the next tournament, best places first, in the labels that the panel
// has. It works on a copy of the rewards, and the next contest itself is not kept.
void PersonalTournamentQualifiedPanel::PopulateNextContest(const ContestHelper& next) {
    UIUtils::SetKey(SubTitleLabel, "QualifiedForTournament", {{"tournament", next.GetContestName()}});
    UIUtils::SetText(NextHeader, next.GetContestNameInCaps());
    UIUtils::SetText(NextDetail, next.GetContestName());
    auto prizes = next.Template().rewards;
    std::erase_if(prizes, std::not_fn(ContestRewardHelper::IsVisibleReward));
    // Ordered by the first place of each range, so a prize for 1 comes before one for 2 to 5.
    // Prizes that start at the same place keep their order.
    std::ranges::stable_sort(prizes, {},
                             [](const auto& prize) { return ContestRewardHelper::GetPositionRange(prize).min; });
    // Runs over the labels, not the prizes. With three labels and two prizes the third label is
    // emptied, so no earlier text remains; with five prizes the last two are not listed.
    for (std::size_t i = 0; i < NextPrizes.size(); ++i)
        UIUtils::SetText(NextPrizes[i], i < prizes.size() ? PrizeListing(prizes[i]) : "");
}

}  // namespace bramble
