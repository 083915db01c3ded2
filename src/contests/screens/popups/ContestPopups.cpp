/*
 * Fills and shows the popups around a contest: the invitation, the end, the winner of a war and
 * the next prize after a battle. The static functions create an object from a UI path and return
 * null if that fails. The two prize popups store the caller's callback before they are filled,
 * because filling can already close them. The element shown after a battle is instead handed its
 * contest first and fills itself in Start.
 */
#include "contests/screens/popups/ContestPopups.h"

#include <fmt/format.h>
#include <algorithm>

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "contests/ContestRewardHelper.h"
#include "contests/enrolment/ActiveContest.h"
#include "contests/screens/ContestRewardViews.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/boards/LeaderboardPanel.h"
#include "foundation/ErrorCode.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "proto/content/Contests.pb.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

using enum ContestRewardDisplaySymbol::RewardState;

// Ids listed in rewardsToShow take precedence, and those that the config does not know are
// dropped. The contest's own rewards serve only when none of the listed ids is found: with two ids
// of which one is unknown, a single prize is returned and the fallback is not used. The fallback
// leaves out contest unlocks and is sorted by the helper, while listed rewards are not sorted
// here.
std::vector<ContestRewardTemplate> RewardsToAdvertise(const ContestHelper& contest) {
    std::vector<ContestRewardTemplate> rewards;
    for (const std::string& id : IdsIn(contest.Template().rewardsToShow)) {
        if (const auto* reward = GameManager::gameConfig()->FindContestRewardById(id)) rewards.push_back(*reward);
    }
    if (!rewards.empty()) return rewards;
    // This is a copy, so erasing and sorting below leave the contest's template as it was.
    rewards = contest.Template().rewards;
    std::erase_if(rewards, ContestRewardHelper::IsContestUnlock);
    contest.sortRewards(rewards);
    return rewards;
}

// The label keeps its present text when the key is empty or when its translation comes back empty.
void SetIfTranslated(const Ref<LabelWidget>& label, const std::string& key) {
    if (const std::string text = key.empty() ? key : Lang::GetString(key); !text.empty()) UIUtils::SetText(label, text);
}

}  // namespace

BRAMBLE_COMPONENT(PrizePopup);

void PrizePopup::Describe(ComponentType<PrizePopup>& type) {
    type.Field("TitleLabel", &PrizePopup::TitleLabel);
    type.Field("SubTitleLabel", &PrizePopup::SubTitleLabel);
    type.Field("Grid", &PrizePopup::Grid);
    type.Handler("ContinueClicked", &PrizePopup::ContinueClicked);
}

BRAMBLE_COMPONENT(ContestIntroPopup);

void ContestIntroPopup::Describe(ComponentType<ContestIntroPopup>& type) {
    type.Handler("StatsClicked", &ContestIntroPopup::StatsClicked);
}

BRAMBLE_COMPONENT(ContestOverPopup);

void ContestOverPopup::Describe(ComponentType<ContestOverPopup>& type) {
    type.Handler("StatsClicked", &ContestOverPopup::StatsClicked);
}

BRAMBLE_COMPONENT(ContestFinishedPanel);

void ContestFinishedPanel::Describe(ComponentType<ContestFinishedPanel>& type) {
    type.Field("ClanFlag", &ContestFinishedPanel::ClanFlag);
    type.Field("victoryLabel", &ContestFinishedPanel::victoryLabel);
    type.Field("contestEndedTitle", &ContestFinishedPanel::contestEndedTitle);
    type.Field("WarPointsSymbol", &ContestFinishedPanel::WarPointsSymbol);
    type.Handler("OnContinueClicked", &ContestFinishedPanel::OnContinueClicked);
    type.Handler("OnLeaderboardClicked", &ContestFinishedPanel::OnLeaderboardClicked);
    type.Handler("LeaderboardClicked", &ContestFinishedPanel::LeaderboardClicked);
    type.Handler("CloseFromBackground", &ContestFinishedPanel::CloseFromBackground);
}

BRAMBLE_COMPONENT(PostBattleContestElement);

void PostBattleContestElement::Describe(ComponentType<PostBattleContestElement>& type) {
    type.Field("PointsToGo", &PostBattleContestElement::PointsToGo);
    type.Field("NextRewardName", &PostBattleContestElement::NextRewardName);
    type.Field("NextRewardDesc", &PostBattleContestElement::NextRewardDesc);
    type.Field("NextRewardSymbol", &PostBattleContestElement::NextRewardSymbol);
}

// The caller hears of it first, and then the popup goes.
void PrizePopup::Close() {
    // The exchange empties OnClose before the call, so a further Close() finds no callback and
    // cannot notify the caller twice.
    if (const auto callback = std::exchange(OnClose, {})) callback();
    node().Destroy();
}

ContestIntroPopup* ContestIntroPopup::Show(ContestHelper* contest, std::function<void()> onClose) {
    auto* popup = RootUI::Open<ContestIntroPopup>("UI/PersonalContestIntroDialog");
    if (!popup) return nullptr;
    // Has to come before Setup, which closes the popup when there is no contest; the callback
    // would otherwise not be told.
    popup->OnClose = std::move(onClose);
    popup->Setup(contest);
    return popup;
}

void ContestIntroPopup::Setup(ContestHelper* contest) {
    if (!contest) return Close();
    // Takes a share in the helper from a raw pointer, so the helper must already be owned by a
    // shared_ptr, or this throws. The share keeps it alive for FrameStep and OnContinue.
    contestHelper = contest->shared_from_this();
    SetIfTranslated(TitleLabel, contest->Template().welcomeTitle);
    SetIfTranslated(SubTitleLabel, contest->Template().welcomeSubtitle);
    for (const ContestRewardTemplate& reward : RewardsToAdvertise(*contest)) AddRewardTile(Grid, reward, CanWin);
}

void ContestIntroPopup::FrameStep() {
    // The invitation withdraws itself once registration has ended. The comparison is strict, so at
    // the exact end time it is still open.
    if (contestHelper && ServerTime::Now() > contestHelper->GetRegistrationEndTime()) Close();
}

// Replaces the plain closing of the base class: the popup stays until Enroll calls back, and both
// callbacks end in the same close. The closure is bound to this popup through Guarded, since
// FrameStep may have closed it before the reply arrives.
void ContestIntroPopup::OnContinue() {
    const std::function<void()> close = Guarded(this, [this] { Close(); });
    const auto onEnroll = [close](ActiveContest&) {
        RefreshWorldTimers();
        close();
    };
    contestHelper->Enroll(onEnroll, close);
    // Refreshes the timers right after the request; onEnroll does it again once there is an
    // enrolment.
    RefreshWorldTimers();
}

void ContestIntroPopup::StatsClicked() { ShowContributions(PlayersClan()); }

ContestOverPopup* ContestOverPopup::Show(const ActiveAllianceContest* contest, std::function<void()> onClose) {
    auto* popup = RootUI::Open<ContestOverPopup>("UI/ContestOverDialog");
    if (!popup) return nullptr;
    popup->OnClose = std::move(onClose);
    popup->Set(contest);
    return popup;
}

void ContestOverPopup::Set(const ActiveAllianceContest* contest) {
    // Closing here still runs the callback that Show has stored, so the caller is not left
    // waiting.
    if (!contest || !contest->helper) return Close();
    const int best = contest->GetMaxPoints();
    UIUtils::SetKey(TitleLabel, "ContestOverHeader", {{"namecaps", contest->helper->GetContestNameInCaps()}});
    UIUtils::SetText(SubTitleLabel, RewardCountText(contest->helper->GetNumRewardsEarnedForPoints(best)));
    auto rewards = contest->helper->Template().rewards;
    // The sort works on a copy and is stable, so prizes with equal thresholds keep their order
    // from the template.
    std::ranges::stable_sort(rewards, {}, &ContestRewardTemplate::pointsThreshold);
    for (const ContestRewardTemplate& reward : rewards) {
        // Reaching a threshold exactly is enough: with a best score of 500, prizes at 100 and 500
        // are won and one at 900 is lost.
        const bool reached = best >= reward.pointsThreshold;
        AddRewardTile(Grid, reward, reached ? Won : Lost, reached);
    }
    if (Grid) {
        const float offset = Grid->cellWidth * static_cast<float>(std::ssize(rewards) - 1) * 0.5f;
        Logger::Debug(fmt::format("Contest over popup: its prizes are centred by {}", offset));
    }
}

void ContestOverPopup::StatsClicked() { ShowContributions(PlayersClan()); }

ContestFinishedPanel* ContestFinishedPanel::AddToRootUI(const ContestHelper& contest, const ContestResultTO& result) {
    auto* panel = RootUI::Queue<ContestFinishedPanel>("UI/ContestFinished");
    if (!panel) return nullptr;
    UIUtils::SetKey(panel->victoryLabel, "WB_ClanVictorious", {{"name", result.clanName}});
    UIUtils::SetText(panel->contestEndedTitle, contest.GetContestOverHeader());
    if (panel->WarPointsSymbol)
        panel->WarPointsSymbol->Set(
            LabelWithIconType::WarPoints,
            fmt::format("{} {}", result.score, Lang::GetString(contest.Template().contestIconTxt)));
    if (panel->ClanFlag) panel->ClanFlag->DrawUsingSettings(result.flag.OrDefault());
    return panel;
}

// Removes the panel after opening the board, whereas LeaderboardClicked alone leaves the panel
// where it is.
void ContestFinishedPanel::OnLeaderboardClicked() {
    LeaderboardClicked();
    node().Destroy();
}

void ContestFinishedPanel::LeaderboardClicked() { LeaderboardPanel::Show({}, LeaderboardSelection::Contest); }

PostBattleContestElement* PostBattleContestElement::AddToParent(Node& parent,
                                                                std::shared_ptr<ActiveAllianceContest> contest) {
    auto* element = UIUtils::AddChild<PostBattleContestElement>(parent, "UI/PostBattleContestElement");
    // Start reads this field, so it must not run before AddChild has returned; without a contest
    // it only logs an error.
    if (element) element->contest = std::move(contest);
    return element;
}

// The prize goes by the best score, the distance by the present one.
void PostBattleContestElement::Start() {
    if (!contest)
        return Logger::Error(ErrorCode::ERROR, "Cannot setup a post battle contest element without a contest.");
    if (!contest->helper) return;
    // One pass finds the lowest threshold above the best score, and the earlier reward wins a tie.
    // With thresholds 100, 300 and 600 and a best score of 250, 100 is passed over, 300 is taken,
    // and 600 does not replace it.
    const ContestRewardTemplate* next = nullptr;
    for (const ContestRewardTemplate& reward : contest->helper->Template().rewards) {
        if (reward.pointsThreshold > contest->GetMaxPoints() &&
            (!next || reward.pointsThreshold < next->pointsThreshold))
            next = &reward;
    }
    // When the best score has reached the last threshold there is no next prize, and the labels
    // are left untouched.
    if (!next) return;
    UIUtils::SetText(NextRewardName, Lang::GetString(next->rewardNameKey));
    UIUtils::SetText(NextRewardDesc, ContestRewardHelper::GetRewardDesc(*next));
    if (NextRewardSymbol) PopulateImageForReward(*NextRewardSymbol, *next);
    // With a best score of 250, 200 points now and a threshold of 300, this shows 100 to go rather
    // than 50.
    UIUtils::SetKey(PointsToGo, "ContestPointsToGo",
                    {{"points", StringUtils::AddCommasToNumber(next->pointsThreshold - contest->GetCurrentPoints())}});
}

}  // namespace bramble
