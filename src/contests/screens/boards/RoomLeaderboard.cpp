/*
 * Shows a personal contest's room, and for some contests a second list of the tournament's
 * players, in a panel whose timer and button follow the contest's phase.
 * RoomLeaderboardPanel::Show picks the layout, stores the enrolment, sets the headings and then
 * requests the room, which RoomLeaderboard keeps and draws once from FrameStep. The second list
 * fetches its players page by page. Both fill their rows through FillRoomRow. Status updates and
 * the end of the countdown lead to ContestStatusUpdate, which chooses the timer's texts and what a
 * click on the button does.
 */
#include "contests/screens/boards/RoomLeaderboard.h"

#include "app/GameManager.h"
#include "battle/BattleHelper.h"
#include "battle/screens/NextBattleButton.h"
#include "clans/screens/ClanScreenSupport.h"
#include "contests/ContestHelper.h"
#include "contests/ContestRewardHelper.h"
#include "contests/PositionRange.h"
#include "contests/leaderboards/LeaderboardCommands.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/boards/LeaderboardRows.h"
#include "contests/screens/boards/PagedBoard.h"
#include "contests/screens/popups/ContestPopups.h"
#include "economy/Cost.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/LogChannels.h"
#include "foundation/Loggable.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseResp.pb.h"
#include "proto/state/Contests.pb.h"
#include "ui/Ui.h"
#include "ui/widgets/DragPanelPaginator.h"

namespace bramble {
namespace {

// The ranks at which the prizes change.
std::set<int> BandBounds(const ContestTemplate& contest) {
    // Each range adds its first rank and the rank just after its last. Ranges 1 to 1 and 2 to 5
    // give 1, 2 and 6, as the set keeps the shared 2 once.
    std::set<int> bounds;
    for (const ContestRewardTemplate& reward : contest.rewards) {
        const PositionRange range = ContestRewardHelper::GetPositionRange(reward);
        bounds.insert(range.min);
        // An open-ended range has the largest int as its max. Nothing follows it, and adding 1
        // would overflow.
        if (range.max < std::numeric_limits<int>::max()) bounds.insert(range.max + 1);
    }
    return bounds;
}

// Refills reused, or adds a new row when it is null. The player is changed as well: its contest
// entry, if it has one, receives the rank's text before the row is filled. If no row can be had,
// the caller gets reused back, which may be null.
Node* FillRoomRow(GridLayout& table, Node* reused, UserProfile& player, int rank) {
    if (player.activePersonalContest) player.activePersonalContest->rankText = RankText(rank);
    auto* row = RowFor<LeaderboardItem>(table, reused, "UI/RoomLeaderboardItem");
    if (!row) return reused;
    row->SetProfile(player, rank, player.GetClanName(), IsPlayer(player.clide));
    return &row->node();
}

// Turns the tournament record into a temporary profile, so that this list can share FillRoomRow
// with the room. The entry must hold a PlayerTournamentTO or the cast throws. Its index is the
// rank, counted from 1.
Node* CreatePlayerRow(GridLayout& table, const PagedDragPanelContents& entry, Node* reused) {
    UserProfile player;
    player.PopulateFromPlayerTournamentTO(std::any_cast<const PlayerTournamentTO&>(entry.data));
    Node* row = FillRoomRow(table, reused, player, entry.index);
    if (row) StripeRow(*row, entry.index);
    return row;
}

}  // namespace

BRAMBLE_COMPONENT(RoomLeaderboardSeparator);

void RoomLeaderboardSeparator::Describe(ComponentType<RoomLeaderboardSeparator>& type) {
    type.Field("qualificationLevelLabel", &RoomLeaderboardSeparator::qualificationLevelLabel);
    type.Field("rewardsRowTable", &RoomLeaderboardSeparator::rewardsRowTable);
    type.Field("textBuffer", &RoomLeaderboardSeparator::textBuffer);
}

BRAMBLE_COMPONENT(RoomLeaderboard);

void RoomLeaderboard::Describe(ComponentType<RoomLeaderboard>& type) {
    type.Field("leaderboardLoadError", &RoomLeaderboard::leaderboardLoadError);
    type.Field("loadingSpinner", &RoomLeaderboard::loadingSpinner);
    type.Field("leaderboardTable", &RoomLeaderboard::leaderboardTable);
}

BRAMBLE_COMPONENT(PersonalTournamentLeaderboard);

void PersonalTournamentLeaderboard::Describe(ComponentType<PersonalTournamentLeaderboard>& type) {
    type.Field("leaderboardPaginator", &PersonalTournamentLeaderboard::leaderboardPaginator);
    type.Field("playerLoader", &PersonalTournamentLeaderboard::playerLoader);
}

BRAMBLE_COMPONENT(RoomLeaderboardPanel);

void RoomLeaderboardPanel::Describe(ComponentType<RoomLeaderboardPanel>& type) {
    type.Field("HeaderLabel", &RoomLeaderboardPanel::HeaderLabel);
    type.Field("SubLabel", &RoomLeaderboardPanel::SubLabel);
    type.Field("timerHeaderLabel", &RoomLeaderboardPanel::timerHeaderLabel);
    type.Field("Image", &RoomLeaderboardPanel::Image);
    type.Field("timerLabel", &RoomLeaderboardPanel::timerLabel);
    type.Field("roomLeaderboard", &RoomLeaderboardPanel::roomLeaderboard);
    type.Field("personalTournamentLeaderboard", &RoomLeaderboardPanel::personalTournamentLeaderboard);
    type.Field("battleButton", &RoomLeaderboardPanel::battleButton);
    type.Handler("BattleClicked", &RoomLeaderboardPanel::BattleClicked);
    type.Handler("OnContestInfoClicked", &RoomLeaderboardPanel::OnContestInfoClicked);
}

// Expects a fresh line, because each call moves the row again and adds labels without removing
// earlier ones. An empty list of rewards adds no prizes.
void RoomLeaderboardSeparator::SetRewards(const std::vector<const ContestRewardTemplate*>& rewards) {
    if (rewardsRowTable) {
        rewardsRowTable->gap = {textBuffer / 2, 0};
        MoveRowLeft(textBuffer);
    }
    UIUtils::SetActiveIfExists(qualificationLevelLabel, false);
    for (const ContestRewardTemplate* reward : rewards) {
        if (ContestRewardHelper::IsCurrency(*reward)) {
            // A currency reward of zero or less gets no label and moves nothing.
            if (reward->rewardQuantity > 0) CreateCurrencyRewardUI(*reward);
        } else if (ContestRewardHelper::IsContestUnlock(*reward)) {
            // If the band has several unlocks, the name of the last one stays.
            UIUtils::SetLabel(qualificationLevelLabel, Lang::GetString(reward->rewardNameKey));
        } else {
            Logger::DebugCh(LogChannels::Contests, "Skipping adding reward '" +
                                                       EnumText(ContestRewardHelper::GetRewardType(*reward)) +
                                                       "' to leaderboard.");
        }
    }
}

// The table lays the prizes out from its left end, and moves left as each one joins, so that the growing row stays
// flush with the right edge.
void RoomLeaderboardSeparator::CreateCurrencyRewardUI(const ContestRewardTemplate& reward) {
    if (!rewardsRowTable) return;
    auto* label = UIUtils::AddChild<CurrencyLabelSymbol>(&rewardsRowTable->node(), "UI/Symbols/Cost Label");
    if (!label) return;
    label->SetCost(Cost(reward.rewardQuantity, ResourceTypesUtil::ResourceFromString(reward.rewardObject)));
    // The cost is set before this because the width depends on what the label shows. With a
    // textBuffer of 20, labels 100 and 60 wide move the row by 110 and 70, after the 20 from
    // SetRewards, so 200 in all.
    MoveRowLeft(label->GetTotalWidth() + textBuffer / 2);
    rewardsRowTable->RepositionSoon();
}

// Dereferences rewardsRowTable unchecked, so callers test it first.
void RoomLeaderboardSeparator::MoveRowLeft(float distance) {
    Node& row = rewardsRowTable->node();
    row.SetLocalPosition(row.LocalPosition() - Vector3{distance, 0, 0});
}

// Needs an enrolment with a helper, from which DrawPlayers later takes the prizes;
// RoomLeaderboardPanel::Show checks for both.
void RoomLeaderboard::LoadMyContestRoom(std::shared_ptr<ActivePersonalContest> enrolment) {
    contest = std::move(enrolment);
    UIUtils::SetActiveIfExists(loadingSpinner, true);
    UIUtils::SetActiveIfExists(leaderboardLoadError, false);
    contest->GetRoomEntries(Guarded(this, [this](const ActiveContest::Players& room) { players = room; }),
                            Guarded(this, [this] { UIUtils::SetActiveIfExists(leaderboardLoadError, true); }));
}

void RoomLeaderboard::FrameStep() {
    // The exchange runs only once players is set, so waiting frames do not use up the single
    // drawing.
    if (players && !std::exchange(drawn, true)) DrawPlayers();
}

// Walks the room in the order received, without sorting it, and counts the rank as it goes.
void RoomLeaderboard::DrawPlayers() {
    const auto addSeparator = [this](const std::vector<const ContestRewardTemplate*>& rewards) {
        if (auto* line = UIUtils::AddChild<RoomLeaderboardSeparator>(leaderboardTable, "UI/RoomLeaderboardSeparator"))
            line->SetRewards(rewards);
    };
    std::set<int> bounds = BandBounds(contest->helper->Template());
    int rank = 0;
    bool previousScored = false;
    for (const auto& player : *players) {
        ++rank;
        const bool scored = player->activePersonalContest && player->activePersonalContest->GetCurrentPoints() > 0;
        // The first player without points after one with points gets a line without prizes. With
        // bounds 1, 2 and 6 and three scorers, it stands above rank 4, as 6 is still unused. There
        // is no such line when nobody has scored or when all bounds are used up.
        if (!bounds.empty() && !scored && previousScored) addSeparator({});
        // The set yields its bounds in rising order, and each is removed as its line is drawn.
        // With bounds 1, 2 and 6 and six scorers, lines stand above ranks 1, 2 and 6. Players
        // without points use up no bound.
        if (!bounds.empty() && scored && rank >= *bounds.begin()) {
            bounds.erase(bounds.begin());
            addSeparator(contest->helper->GetRewardsForRank(rank));
        }
        if (Node* row = FillRoomRow(*leaderboardTable, nullptr, *player, rank)) StripeRow(*row, rank - 1);
        previousScored = scored;
    }
    leaderboardTable->Reposition();
    UIUtils::SetActiveIfExists(loadingSpinner, false);
}

void PersonalTournamentLeaderboard::Start() {
    StartBoard(leaderboardPaginator, playerLoader,
               std::bind_front(&PersonalTournamentLeaderboard::PopulatePlayers, this), CreatePlayerRow);
}

void PersonalTournamentLeaderboard::FrameStep() {
    // The waiting actions are swapped out before they run, so one that queues another adds to the
    // fresh list for a later frame and does not disturb this loop.
    for (const auto& action : std::exchange(awaitingActivation, {})) action();
}

void PersonalTournamentLeaderboard::PopulatePlayers(int count, int startIndex, PopulatedMoreCallback callback,
                                                    std::function<void()> done) {
    if (BoardIsOff(Features::LEADERBOARD, playerLoader)) return;
    const auto onAnswer = [=, this](const BaseResp& answer) {
        // Sorts the page by score and ranks it from startIndex + 1. An answer that lacks the
        // leaderboard falls back to the default one.
        const auto page = RankedPage(answer.respGetTournamentLeaderboard.OrDefault().players, startIndex,
                                     &PlayerTournamentTO::clide, &PlayerTournamentTO::score);
        // The page is worked out and copied here, since answer is only a reference; the list
        // receives it through RunInUpdate, rows first and done afterwards.
        RunInUpdate([=] {
            callback(page);
            done();
        });
    };
    std::make_shared<GetTournamentLeaderboardCommand>(contestId, startIndex, count)->Send(Guarded(this, onAnswer));
}

RoomLeaderboardPanel* RoomLeaderboardPanel::Show(std::shared_ptr<ActivePersonalContest> enrolment) {
    // Everything below dereferences both the enrolment and its helper.
    if (!enrolment || !enrolment->helper) return nullptr;
    const ContestTemplate& row = enrolment->helper->Template();
    auto* panel = RootUI::Open<RoomLeaderboardPanel>(
        row.showGlobalLeaderboard.empty() ? "UI/RoomLeaderboard" : "UI/RoomLeaderboardWithGlobal");
    if (!panel) return nullptr;
    panel->contest = enrolment;
    // Remembers whether rewards had been given when the panel opened. ContestStatusUpdate closes
    // the panel once this differs from the contest, so it must be set before LoadContent, which
    // makes the first update.
    panel->rewarded = enrolment->rewarded;
    // The layout without the second list has no such component. Where there is one,
    // PopulatePlayers sends this id with its requests.
    if (panel->personalTournamentLeaderboard) panel->personalTournamentLeaderboard->contestId = row.id;
    panel->LoadContent();
    panel->roomLeaderboard->LoadMyContestRoom(std::move(enrolment));
    return panel;
}

void RoomLeaderboardPanel::LoadContent() {
    SetHeadings(contest->helper->GetEnrolContestName(), contest->helper->GetEnrolContestDesc());
    UIUtils::SetImage(Image, contest->helper->Template().roomLeaderboardGraphic);
    // Both subscriptions come before the first update, so a countdown that is already over when
    // that update sets it can still report its end.
    ContestHelper::OnStatusUpdate().Add(this, [this] { ContestStatusUpdate(); });
    timerLabel->onComplete.Add(this, [this] { ContestStatusUpdate(); });
    ContestStatusUpdate();
}

void RoomLeaderboardPanel::FrameStep() {
    // Frames may pass before Show has stored the contest.
    if (contest) contest->NudgeServerToFinishContestIfRequired();
}

// Chooses the state anew on each call, and may run many times. The order of the tests matters: the
// phase before the event, then a running contest, then one awaiting rewards, and last one already
// rewarded.
void RoomLeaderboardPanel::ContestStatusUpdate() {
    // Rewards that arrive while the panel is open close it. The last branch below is therefore
    // reached only by a panel opened after they were given.
    if (contest->rewarded != rewarded) return Close();
    // Sets the button up for battle again, then hides it and clears its handler. Only a branch
    // that calls SetButton with a handler brings it back.
    UpdateNextBattleButton(*battleButton, *GameManager::profile(), std::nullopt, "BATTLE");
    SetButton(nullptr);
    if (contest->helper->IsInPreEventPhase()) {
        SetTimer("ContestRegistrationStarts", contest->helper->GetRegistrationStartTime(),
                 "ContestPeriodOver_PreContest");
    } else if (contest->IsInProgress() && !contest->ShouldHaveEnded()) {
        SetTimer("TimeRemaining", contest->GetEndTimeForMe(), "ContestPeriodOver_Active");
        SetButton(&RoomLeaderboardPanel::DoBattle);
    } else if (!contest->rewarded) {
        // The minimum date has already passed, so the timer goes to its completion text instead of
        // counting down.
        SetTimer("RewardsComingTimerLabel", DateTime::MinValue(), "RewardsComingSoon");
    } else {
        ShowWhatComesNext();
    }
}

// Looks past the rewarded contest to the next one. Only a personal contest counts; any other is
// treated like none, and isPersonal also guarantees that next is not null.
void RoomLeaderboardPanel::ShowWhatComesNext() {
    const ContestHelper* next = ContestHelper::GetNextEnrollable();
    const bool isPersonal = next && next->IsPersonalContest();
    if (isPersonal && next->IsInPreEventPhase()) {
        SetTimer("ContestRegistrationStarts", next->GetRegistrationStartTime(), "RegistrationOpen");
        SetHeadings(next->GetPreContestName(), next->GetPreContestDescription());
        UIUtils::SetImage(Image, next->Template().ComingSoonGraphic);
    } else if (isPersonal && next->IsInEnrollPhase()) {
        SetTimer("ContestRegistrationStarts", next->GetRegistrationEndTime(), "RegistrationClosed");
        SetHeadings(next->GetEnrolContestName(), next->GetEnrolContestDesc());
        UIUtils::SetImage(Image, next->Template().declareGraphic);
        // Enrolling is free, and open to a player without an army.
        battleButton->SetCost(std::nullopt);
        // Overrides whatever UpdateNextBattleButton decided about the button earlier in the same
        // update.
        battleButton->SetEnabled(true);
        battleButton->SetText(Lang::GetString("PT_EnrollNow"));
        SetButton(&RoomLeaderboardPanel::DoEnroll);
    } else {
        SetTimer(isPersonal ? "RegistrationFinished" : "TimeRemaining", DateTime::MinValue(), "TournamentComplete");
        // With nothing to announce, the headings speak of the contest that the panel was opened
        // for.
        SetHeadings(contest->helper->GetContestOverHeader(), contest->helper->GetContestOverDesc());
    }
}

void RoomLeaderboardPanel::SetHeadings(const std::string& header, const std::string& body) {
    UIUtils::SetText(HeaderLabel, header);
    UIUtils::SetText(SubLabel, body);
}

// Setting an end that has passed once more would complete the countdown again, and so on for ever.
void RoomLeaderboardPanel::SetTimer(const std::string& headerKey, DateTime end, const std::string& completionKey) {
    UIUtils::SetKey(timerHeaderLabel, headerKey);
    timerLabel->SetTextOnComplete(Lang::GetString(completionKey));
    // The new end is stored before the countdown starts, so a completion that comes back through
    // ContestStatusUpdate finds it there. With the minimum date, the first call starts the
    // countdown, its completion asks for the same date, the two are equal, and the loop stops.
    if (std::exchange(timerEnd, end) != end) timerLabel->SetEndTime(end);
}

// One button serves both battle and enrolment. Handler and visibility change together, so a null
// handler also hides it.
void RoomLeaderboardPanel::SetButton(void (RoomLeaderboardPanel::*handler)()) {
    buttonHandler = handler;
    UIUtils::SetActiveIfExists(battleButton, handler != nullptr);
}

// Runs whichever action the latest status update chose, and does nothing if there is none.
void RoomLeaderboardPanel::BattleClicked() {
    if (buttonHandler) (this->*buttonHandler)();
}

void RoomLeaderboardPanel::OnContestInfoClicked() { ShowContestNews(contest->helper->Template()); }

void RoomLeaderboardPanel::DoBattle() {
    BattleHelper::StartFindBattle(*GameManager::profile());
    Close();
}

void RoomLeaderboardPanel::DoEnroll() {
    // The contest is looked up again at the click, since it may have changed after the button was
    // drawn. If none is found, the panel just closes.
    if (ContestHelper* next = ContestHelper::GetEnrolledOrEnrollable()) ContestIntroPopup::Show(next);
    Close();
}

}  // namespace bramble
