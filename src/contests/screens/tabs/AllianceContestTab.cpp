/*
 * Runs the side bar tab for a clan contest: it works out which phase applies, shows the panel for
 * that phase and hides the others. A refresh nudges the server, settles currentState and then
 * fills the chosen panel, in that order, since the panel is picked by the state. The panel's own
 * Refresh stores the clan and the contest, hides the picture that the phases share, and leaves the
 * rest to DoRefresh, which may show the picture again through Announce. Between refreshes the
 * panels' FrameStep methods keep the time label current.
 */
#include "contests/screens/tabs/AllianceContestTab.h"

#include <algorithm>
#include <numeric>

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/boards/LeaderboardPanel.h"
#include "contests/screens/tabs/ClanContestContextMenu.h"
#include "contests/screens/tabs/ContestRewardSidebarItem.h"
#include "foundation/ErrorCode.h"
#include "foundation/LogChannels.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "platform/widgets/ClipPanel.h"
#include "profile/UserProfile.h"
#include "proto/content/Contests.pb.h"
#include "proto/messages/Wars.pb.h"
#include "social/screens/sidebar/SideBarBase.h"
#include "social/screens/sidebar/SideBarLayout.h"
#include "ui/Ui.h"
#include "wars/screens/contributions/ClanWarContextMenu.h"
#include "wars/screens/tabs/ClanWarTab.h"

namespace bramble {

BRAMBLE_COMPONENT(AllianceContestSubTab);

void AllianceContestSubTab::Describe(ComponentType<AllianceContestSubTab>& type) {
    type.Field("TimeLabel", &AllianceContestSubTab::TimeLabel);
    type.Field("DescLabel", &AllianceContestSubTab::DescLabel);
    type.Field("NameLabel", &AllianceContestSubTab::NameLabel);
    type.Field("BottomBox", &AllianceContestSubTab::BottomBox);
    type.Handler("LeaderboardClicked", &AllianceContestSubTab::LeaderboardClicked);
}

BRAMBLE_COMPONENT(AllianceContestPreTab);

BRAMBLE_COMPONENT(AllianceContestEnrollingTab);

void AllianceContestEnrollingTab::Describe(ComponentType<AllianceContestEnrollingTab>& type) {
    type.Handler("EnrollClicked", &AllianceContestEnrollingTab::EnrollClicked);
}

BRAMBLE_COMPONENT(AllianceContestPostTab);

BRAMBLE_COMPONENT(AllianceContestActiveTab);

void AllianceContestActiveTab::Describe(ComponentType<AllianceContestActiveTab>& type) {
    type.Field("ContextPosition", &AllianceContestActiveTab::ContextPosition);
    type.Field("table", &AllianceContestActiveTab::table);
    type.Field("draggablePanel", &AllianceContestActiveTab::draggablePanel);
    type.Field("ScoreLabel", &AllianceContestActiveTab::ScoreLabel);
    type.Field("ExplainLabel", &AllianceContestActiveTab::ExplainLabel);
    type.Field("HeaderImage", &AllianceContestActiveTab::HeaderImage);
    type.Field("pointsSprite", &AllianceContestActiveTab::pointsSprite);
    type.Handler("OnContributorsClicked", &AllianceContestActiveTab::OnContributorsClicked);
    type.Handler("InfoClicked", &AllianceContestActiveTab::InfoClicked);
}

BRAMBLE_COMPONENT(AllianceContestTab);

void AllianceContestTab::Describe(ComponentType<AllianceContestTab>& type) {
    type.Field("preContestPanel", &AllianceContestTab::preContestPanel);
    type.Field("postContestPanel", &AllianceContestTab::postContestPanel);
    type.Field("enrollingPanel", &AllianceContestTab::enrollingPanel);
    type.Field("activePanel", &AllianceContestTab::activePanel);
    type.Field("picture", &AllianceContestTab::picture);
    type.Field("picturePanel", &AllianceContestTab::picturePanel);
    type.Field("bottomMarker", &AllianceContestTab::bottomMarker);
    type.Handler("SetHeight", &AllianceContestTab::SetHeight);
}

// The first matching phase wins, in the order written. An empty result leaves the choice to the
// caller: the alliance tab keeps its current state, and the personal tab leaves its content as it
// is.
std::optional<ContestTabState> PhaseOf(const ContestHelper& contest) {
    if (contest.IsInPreEventPhase()) return ContestTabState::PreContest;
    if (contest.IsInPostEventPhase()) return ContestTabState::PostContest;
    if (contest.IsInEnrollPhase()) return ContestTabState::ReadyToEnroll;
    return std::nullopt;
}

void AllianceContestSubTab::Refresh(ClanPtr shown, ContestHelper* contest, const Ref<UIImageWithPathSymbol>& picture) {
    clan = std::move(shown);
    // Sharing ownership keeps the helper alive for later frames and clicks. The contest must
    // already be held by a shared_ptr, or shared_from_this throws.
    if (contest) helper = contest->shared_from_this();
    // Hidden before DoRefresh because the phases share one picture. A phase that does not call
    // Announce, such as the active one, leaves it hidden.
    UIUtils::SetActiveIfExists(picture, false);
    DoRefresh(picture);
}

void AllianceContestSubTab::SetHeightDiff(int height, const Ref<Node>& bottomMarker) {
    // The y is the negated height, so a height of 600 puts the box at -600.
    PlaceBottomBox(bottomMarker, static_cast<float>(-height));
}

// Takes x and z from the marker and y from the caller. Without a marker or a box nothing moves.
void AllianceContestSubTab::PlaceBottomBox(const Ref<Node>& bottomMarker, float y) {
    if (!bottomMarker || !BottomBox) return;
    const Vector3 marker = bottomMarker->LocalPosition();
    BottomBox->SetLocalPosition({marker.x, y, marker.z});
}

void AllianceContestSubTab::Announce(const std::string& name, const std::string& description,
                                     const Ref<UIImageWithPathSymbol>& picture, const std::string& path) {
    UIUtils::SetText(NameLabel, name);
    UIUtils::SetText(DescLabel, description);
    // The new path is set before the picture is activated, so it does not come up with the
    // previous phase's image.
    UIUtils::SetImage(picture, path);
    UIUtils::SetActiveIfExists(picture, true);
}

void AllianceContestSubTab::LeaderboardClicked() {
    LeaderboardPanel::Show({}, LeaderboardPanel::GetLastContestTabType());
}

void AllianceContestPreTab::DoRefresh(const Ref<UIImageWithPathSymbol>& picture) {
    if (helper) {
        Announce(helper->GetPreContestName(), helper->GetPreContestDescription(), picture,
                 helper->Template().ComingSoonGraphic);
    }
    // Fills the time label at once instead of waiting for the next frame.
    FrameStep();
}

// Its box stands higher than the others'.
void AllianceContestPreTab::SetHeightDiff(int height, const Ref<Node>& bottomMarker) {
    // A height of 600 gives -520, where the base class would give -600.
    PlaceBottomBox(bottomMarker, static_cast<float>(80 - height));
}

void AllianceContestPreTab::FrameStep() {
    // Once the phase has passed the label keeps its last text, until a refresh of the tab brings
    // up another panel.
    if (helper && helper->IsInPreEventPhase())
        UIUtils::SetText(TimeLabel, helper->GetFriendlyTimeStringUntilEnrolmentStarts());
}

void AllianceContestEnrollingTab::DoRefresh(const Ref<UIImageWithPathSymbol>& picture) {
    if (!helper) return;
    Announce(helper->GetEnrolContestName(), helper->GetEnrolContestDesc(), picture, helper->Template().declareGraphic);
    // Written without the phase check that FrameStep makes, so the label gets a text even if
    // enrolment has just closed.
    UIUtils::SetText(TimeLabel, helper->GetFriendlyTimeStringUntilEnrolmentEnds());
}

void AllianceContestEnrollingTab::FrameStep() {
    if (helper && helper->IsInEnrollPhase())
        UIUtils::SetText(TimeLabel, helper->GetFriendlyTimeStringUntilEnrolmentEnds());
}

// Asks for the active contest afresh instead of using the stored helper, which may date from an
// earlier refresh. Without an active contest the click does nothing.
void AllianceContestEnrollingTab::EnrollClicked() {
    ContestHelper* contest = ContestHelper::GetActive();
    if (!contest) return;
    // A contest that does not depend on wars is entered directly. The callback captures nothing,
    // so it does not matter whether this tab still exists when it runs.
    if (!contest->IsWarDependentContest()) return contest->Enroll([](ActiveContest&) { RefreshWorldTimers(); });
    // A war-dependent contest is entered by declaring war. This callback does use the tab's node,
    // so it is handed over through Guarded together with the tab.
    ClanWarTab::DeclareWar(Guarded(this, [this] { SideBarBase::FindAndRefreshWarTab(node(), 0.5f); }));
}

void AllianceContestPostTab::DoRefresh(const Ref<UIImageWithPathSymbol>& picture) {
    FrameStep();
    if (helper) {
        Announce(helper->GetContestOverHeader(), helper->GetContestOverDesc(), picture,
                 helper->Template().postSideGraphic);
    }
}

void AllianceContestPostTab::FrameStep() {
    // Has no phase check, unlike the two panels above. Without a helper the label is cleared.
    UIUtils::SetText(TimeLabel, helper ? helper->GetFriendlyTimeStringUntilContestEnds() : "");
}

// This panel stretches its scrolling list to the height and leaves BottomBox alone, so the marker
// is not needed.
void AllianceContestActiveTab::SetHeightDiff(int height, const Ref<Node>&) {
    if (draggablePanel) ExtendListTo(*draggablePanel, height);
}

void AllianceContestActiveTab::DoRefresh(const Ref<UIImageWithPathSymbol>&) {
    ActiveContest* enrolment = ActiveContest::GetActiveEnrollment();
    // Dropped as soon as there is no enrolment, so FrameStep does not go on counting down an old
    // one.
    activeContest = enrolment ? enrolment->shared_from_this() : nullptr;
    if (pointsSprite) pointsSprite->SetSprite(ContestHelper::GetWarIconSprite());
    FrameStep();
    const ActiveAllianceContest* ours = clan ? clan->ActiveContest.get() : nullptr;
    // When the clan has no contest the label keeps the text it had.
    if (ours) UIUtils::SetText(ScoreLabel, StringUtils::AddCommasToNumber(ours->GetCurrentPoints()));
    // PopulateRewards reads helper without a check, hence the condition. A clan without a contest
    // counts as having 0 points, which reaches just the bottom rung and any prize with a threshold
    // of 0.
    if (helper) PopulateRewards(ours ? ours->GetMaxPoints() : 0);
    if (!activeContest || !activeContest->helper) return;
    // The explanation and header come from the contest the player has entered, while the rewards
    // above come from helper, the contest the tab passed in.
    const ContestTemplate& entered = activeContest->helper->Template();
    UIUtils::SetKey(ExplainLabel, entered.explainKey);
    UIUtils::SetImage(HeaderImage, entered.inContestGraphic);
}

void AllianceContestActiveTab::FrameStep() {
    if (activeContest) UIUtils::SetText(TimeLabel, activeContest->GetMyTimeRemainingString());
}

// Neighbouring rungs meet halfway between their thresholds. The rungs of the first fill are kept for the later ones.
void AllianceContestActiveTab::PopulateRewards(int best) {
    // A copy, so that sorting does not reorder the template's own list.
    auto rewards = helper->Template().rewards;
    // Highest threshold first, since the ladder is built from the top down. Rewards with equal
    // thresholds keep the template's order.
    std::ranges::stable_sort(rewards, std::greater(), &ContestRewardTemplate::pointsThreshold);
    // An index past the last reward counts as 0 points, which gives the bottom rung its place and
    // the lowest prize something to meet halfway.
    const auto thresholdAt = [&rewards](std::size_t i) { return i < rewards.size() ? rewards[i].pointsThreshold : 0; };
    if (!rewardItems) {
        // Clears whatever the table held before the first fill. Later fills skip this and write
        // into the rungs already there.
        UIUtils::RemoveAllChildren(table);
        rewardItems.emplace();
    }
    // Marks the first rung as having nothing above it, so it hides its upper bar.
    int upper = ContestRewardSidebarItem::kTop;
    // Runs one step past the rewards to add the bottom rung, which has no prize. With no rewards
    // at all that rung is the whole ladder.
    for (std::size_t i = 0; i <= rewards.size(); ++i) {
        // Thresholds of 500, 200 and 100 give lower borders of 350, 150, 50 and, for the bottom
        // rung, 0. The smaller value comes first because midpoint rounds towards its first
        // argument: 25 and 100 meet at 62.
        const int lower = std::midpoint(thresholdAt(i + 1), thresholdAt(i));
        if (i == rewardItems->size())
            rewardItems->emplace_back(
                UIUtils::AddChild<ContestRewardSidebarItem>(table, "UI/sidebar/contestRewardSidebarItem"));
        if (ContestRewardSidebarItem* rung = (*rewardItems)[i].Get()) {
            rung->Populate(i < rewards.size() ? &rewards[i] : nullptr, lower, thresholdAt(i), upper, best, i % 2 == 1);
        }
        // This rung's lower border is the upper border of the next one down, so the two bars join
        // without a gap.
        upper = lower;
    }
    // The grid is laid out with its new rungs before the scroll position is reset. Each refresh
    // therefore takes the list back to its starting position.
    table->Reposition();
    if (draggablePanel) draggablePanel->ResetPosition();
}

void AllianceContestActiveTab::OnContributorsClicked() {
    if (ContextPosition) ClanWarContextMenu::AddToRootUI(ContextPosition->Position(), clan, false);
}

void AllianceContestActiveTab::InfoClicked() {
    if (ContextPosition) ClanContestContextMenu::AddToRootUI(ContextPosition->Position(), clan, helper);
}

void AllianceContestTab::Populate(ClanPtr shown) {
    clan = std::move(shown);
    Refresh();
}

void AllianceContestTab::Refresh() {
    // Comes before the state is worked out, so that the request goes out even if the rest finds no
    // contest.
    if (clan) clan->NudgeServerToFinishWarOrContestIfRequired();
    FigureOutContestState();
    PopulatePanel();
}

void AllianceContestTab::FigureOutContestState() {
    ActiveContest* enrolment = ActiveContest::GetActiveEnrollment();
    // Brings the enrolment's status up to date before IsInProgress and GetContestStatus are asked
    // below.
    if (enrolment) enrolment->DeriveStatus();
    // The contest the player has entered goes before the active one, so the tab follows the
    // player's own run when the two differ.
    const ContestHelper* contest =
        enrolment && enrolment->helper ? enrolment->helper.get() : ContestHelper::GetActive();
    // Without any contest currentState stays as it was, and PopulatePanel still shows the panel
    // for it.
    if (!contest) {
        return Logger::ErrorCh(LogChannels::Contests, ErrorCode::CONTEST_TEMPLATE_ERROR,
                               "Couldn't find active contest template when in alliance contest tab");
    }
    const auto finished = [](const ActiveContest* run) {
        return run && run->GetContestStatus() == ContestStatusTO::CSFinished;
    };
    const ActiveAllianceContest* ours = ActiveAllianceContest::Of(GameManager::profile());
    // A war-dependent contest does not become Active here. Unless it counts as finished below, it
    // falls through to the clock.
    if (enrolment && enrolment->IsInProgress() && !contest->IsWarDependentContest()) {
        currentState = ContestTabState::Active;
    } else if (finished(enrolment) || (finished(ours) && ours->GetId() == contest->Template().id)) {
        // Reached when the enrolment is finished, or when the alliance's run is finished and has
        // this contest's id. Without the id check, a finished run of another contest would show
        // this one as over.
        currentState = ContestTabState::PostContest;
    } else {
        // Between phases PhaseOf gives nothing and the last state stands.
        currentState = PhaseOf(*contest).value_or(currentState);
    }
}

void AllianceContestTab::PopulatePanel() {
    using enum ContestTabState;
    UIUtils::SetActiveIfExists(picture, false);
    // PendingReward has no entry here, so in that state all four panels would be hidden.
    for (const auto& [state, panel] : {std::pair(PreContest, preContestPanel), std::pair(PostContest, postContestPanel),
                                       std::pair(Active, activePanel), std::pair(ReadyToEnroll, enrollingPanel)}) {
        UIUtils::SetActiveIfExists(panel, state == currentState);
        // The panel gets the active contest, which may be null; it then works with the helper it
        // stored earlier.
        if (panel && state == currentState) panel->Refresh(clan, ContestHelper::GetActive(), picture);
    }
}

void AllianceContestTab::SetHeight(int height) {
    if (picturePanel) {
        FitTabPicture(*picturePanel, static_cast<float>(height), bottomMarker ? bottomMarker->LocalPosition().y : 0);
    }
    // Hidden panels are sized too, so one that is shown later already fits.
    for (const auto& panel : {preContestPanel, enrollingPanel, activePanel, postContestPanel}) {
        if (panel) panel->SetHeightDiff(height, bottomMarker);
    }
}

}  // namespace bramble
