/*
 * Draws the player's league room as one table, with a separator line wherever the reward for a
 * rank changes. Show opens the panel and fills its heading from the league it was given, while
 * Start asks the server for the room. OnRoom stores the streaks, the league and the sorted
 * players; the next FrameStep finds them, builds the rows once and fills the heading again. A
 * failed request or an empty room ends in OnError.
 */
#include "contests/screens/boards/LeagueLeaderboard.h"

#include <algorithm>

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "contests/leaderboards/LeaderboardCommands.h"
#include "contests/leaderboards/RoomOrder.h"
#include "contests/leagues/ActiveLeague.h"
#include "contests/leagues/LeagueHelper.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/boards/LeaderboardRows.h"
#include "economy/Cost.h"
#include "economy/ResourceTypes.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(LeagueLeaderboardSeparator);

void LeagueLeaderboardSeparator::Describe(ComponentType<LeagueLeaderboardSeparator>& type) {
    type.Field("NameLabel", &LeagueLeaderboardSeparator::NameLabel);
    type.Field("Currency1", &LeagueLeaderboardSeparator::Currency1);
    type.Field("Currency2", &LeagueLeaderboardSeparator::Currency2);
}

BRAMBLE_COMPONENT(LeagueLeaderboard);

void LeagueLeaderboard::Describe(ComponentType<LeagueLeaderboard>& type) {
    type.Field("LeagueTitle", &LeagueLeaderboard::LeagueTitle);
    type.Field("LeagueDesc", &LeagueLeaderboard::LeagueDesc);
    type.Field("StreakText", &LeagueLeaderboard::StreakText);
    type.Field("BestStreakText", &LeagueLeaderboard::BestStreakText);
    type.Field("LeagueImage", &LeagueLeaderboard::LeagueImage);
    type.Field("TimeRemainingCountdown", &LeagueLeaderboard::TimeRemainingCountdown);
    type.Field("leaderboardLoadError", &LeagueLeaderboard::leaderboardLoadError);
    type.Field("loadingSpinner", &LeagueLeaderboard::loadingSpinner);
    type.Field("StreakHolder", &LeagueLeaderboard::StreakHolder);
    type.Field("leaderboardTable", &LeagueLeaderboard::leaderboardTable);
    type.Handler("BattleClicked", &LeagueLeaderboard::BattleClicked);
}

// Fills the line from a band, or clears it when reward is null: the name becomes empty and both
// currency labels are hidden.
void LeagueLeaderboardSeparator::SetReward(const LeagueRewardTemplate* reward) {
    using enum ResourceTypes;
    SetNameOverride(reward && !reward->rewardNameKey.empty() ? Lang::GetString(reward->rewardNameKey) : "");
    const auto paid = reward ? CurrenciesOf(*reward, {Gas, Gold, Premium, Solid, Liquid}) : std::vector<Cost>();
    // An amount is used up only by a label that exists, so i counts the amounts shown so far. With
    // one amount paid, Currency1 shows it, i becomes 1, and the test 1 < 1 hides Currency2.
    for (std::size_t i = 0; const auto& label : {Currency1, Currency2}) {
        UIUtils::SetActiveIfExists(label, i < paid.size());
        if (label && i < paid.size()) label->SetCost(paid[i++]);
    }
}

void LeagueLeaderboardSeparator::SetNameOverride(const std::string& name) { UIUtils::SetLabel(NameLabel, name); }

LeagueLeaderboard* LeagueLeaderboard::Show(const LeagueTemplate& league) {
    auto* panel = RootUI::Open<LeagueLeaderboard>("UI/LeagueLeaderboard");
    if (!panel) return nullptr;
    // Only the address is kept, so the template has to live as long as the panel uses it. It must
    // be set before PopulateDetails, which reads it unchecked.
    panel->league = &league;
    panel->PopulateDetails();
    return panel;
}

void LeagueLeaderboard::Start() {
    UIUtils::SetActiveIfExists(loadingSpinner, true);
    std::make_shared<GetLeagueRoomCommand>()->Send(Guarded(this, [this](const BaseResp& answer) { OnRoom(answer); }),
                                                   Guarded(this, [this](const BaseResp&) { OnError(); }));
}

// Stores the answer without drawing anything. The streaks go into the profile because
// PopulateDetails reads them from there.
void LeagueLeaderboard::OnRoom(const BaseResp& answer) {
    if (const auto& room = answer.respGetLeagueRoom) {
        GameManager::profile()->LeagueStreak = static_cast<int>(room->streakScore);
        GameManager::profile()->BestLeagueStreak = static_cast<int>(room->maxStreakScore);
        for (const LeagueTemplate& candidate : GameManager::gameConfig()->leagues()) {
            // An id that the config does not hold leaves the league given to Show in place.
            if (candidate.id == room->leagueTemplateId) league = &candidate;
        }
        players = room->players;
        // The position after this sort is the rank that DrawPlayers shows. Players that
        // RanksBefore treats as equal keep the server's order.
        std::ranges::stable_sort(players, RanksBefore);
    }
    // An answer without a room ends here too, as players is then still empty.
    if (players.empty() || !league) OnError();
}

void LeagueLeaderboard::OnError() {
    // Without an error node there is nothing to show the failure on, so the panel closes.
    if (!leaderboardLoadError) return Close();
    leaderboardLoadError->SetActive(true);
    UIUtils::SetActiveIfExists(loadingSpinner, false);
}

void LeagueLeaderboard::FrameStep() {
    // The exchange comes last so that drawn turns true only on a frame that has both a league and
    // players. Placed first, it would be spent on an early frame and the room would never be
    // drawn.
    if (league && !players.empty() && !std::exchange(drawn, true)) {
        DrawPlayers();
        // The answer may have changed the league and the streaks since Show filled the heading.
        PopulateDetails();
    }
    if (const auto active = GameManager::profile()->activeLeague) active->NudgeServerToFinishLeagueIfRequired();
}

void LeagueLeaderboard::PopulateDetails() {
    const UserProfile& player = *GameManager::profile();
    UIUtils::SetKey(LeagueTitle, league->nameKey);
    UIUtils::SetKey(LeagueDesc, league->descKey);
    UIUtils::SetImage(LeagueImage, league->sideImage);
    // A player who is in no league gets the minimum date, an end long past, instead of a running
    // countdown.
    if (TimeRemainingCountdown)
        TimeRemainingCountdown->SetEndTime(player.GetLeagueTemplate() ? player.GetLeagueEndTime()
                                                                      : DateTime::MinValue());
    UIUtils::SetActiveIfExists(StreakHolder, player.LeagueStreak != 0 || player.BestLeagueStreak != 0);
    UIUtils::SetKey(StreakText, "LeagueStreak", {{"streak", StringUtils::AddCommasToNumber(player.LeagueStreak)}});
    UIUtils::SetKey(BestStreakText, "BestLeagueStreak",
                    {{"streak", StringUtils::AddCommasToNumber(player.BestLeagueStreak)}});
}

void LeagueLeaderboard::DrawPlayers() {
    LeagueHelper::Rewards bands;
    for (const LeagueRewardTemplate& reward : GameManager::gameConfig()->leagueRewards()) {
        if (reward.leagueId == league->id) bands.push_back(&reward);
    }
    const LeagueRewardTemplate* previous = nullptr;
    int rank = 0;
    for (const PlayerTournamentTO& player : players) {
        ++rank;
        const bool unranked = player.score < 1;
        const LeagueRewardTemplate* band = unranked ? nullptr : LeagueHelper::GetRewardForRank(rank, bands);
        // The exchange returns the previous row's band and stores this one. With rewards for ranks
        // 1 to 3 and 4 to 10, lines stand above ranks 1 and 4. If the first player has no score,
        // the band is null just as previous is at the start, so rank 1 needs the second test to
        // get its line.
        if (std::exchange(previous, band) != band || (unranked && rank == 1)) {
            auto* line =
                UIUtils::AddChild<LeagueLeaderboardSeparator>(leaderboardTable, "UI/LeagueLeaderboardSeperator");
            if (line) line->SetReward(band);
            // This must follow SetReward, which has just emptied the name for the null band.
            if (line && unranked) line->SetNameOverride(Lang::GetString("leagueFinishedUnrankedSeparator"));
        }
        if (auto* row = UIUtils::AddChild<LeaderboardItem>(leaderboardTable, "UI/LeagueLeaderboardItem")) {
            row->SetProfile(player, rank, IsPlayer(player.clide));
            StripeRow(row->node(), rank - 1);
        }
    }
    leaderboardTable->Reposition();
    UIUtils::SetActiveIfExists(loadingSpinner, false);
}

void LeagueLeaderboard::BattleClicked() { GameManager::Triggers()->ShowPrompt("leaguesSlide"); }

}  // namespace bramble
