/*
 * Runs the side bar tab for a personal tournament. The tab derives a state from the player's
 * enrolment or, without one, from the contest's clock, and hands it to the content block bound to
 * that state. The block builds a Phase object that supplies the texts, the image, the end time and
 * the button's action, and rereads the end time about once a second. A status event just sets a
 * flag, and the next FrameStep does the update.
 */
#include "contests/screens/tabs/PersonalContestTab.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "contests/ContestKinds.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/screens/boards/RoomLeaderboard.h"
#include "contests/screens/popups/ContestPopups.h"
#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "foundation/Time.h"
#include "platform/widgets/ClipPanel.h"
#include "proto/content/Contests.pb.h"
#include "social/screens/sidebar/SideBarLayout.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

using enum ContestTabState;
using Phase = PersonalContestTabContent::Phase;

/// The player's enrolment in progress, when it is in a personal tournament.
std::shared_ptr<ActivePersonalContest> PersonalEnrolment() {
    // The cast gives null both when there is no enrolment and when the enrolment is of another
    // kind, so callers have one case to check.
    auto* enrolment = dynamic_cast<ActivePersonalContest*>(ActiveContest::GetActiveEnrollment());
    // The static cast is enough here because the dynamic cast above has already proved the type.
    return enrolment ? std::static_pointer_cast<ActivePersonalContest>(enrolment->shared_from_this()) : nullptr;
}

// Turns a plain contest pointer into a shared one of the tournament type. Null in gives null out,
// and so does a contest of another kind.
std::shared_ptr<PersonalTournamentContestHelper> AsTournament(ContestHelper* contest) {
    auto* tournament = dynamic_cast<PersonalTournamentContestHelper*>(contest);
    return tournament ? std::static_pointer_cast<PersonalTournamentContestHelper>(tournament->shared_from_this())
                      : nullptr;
}

// The phases use helper without checking it, because MakePhase discards a phase that has none.
// This one ends when registration opens.
class PhasePre final : public Phase {
public:
    DateTime GetEndTime() const override { return helper->GetRegistrationStartTime(); }
    std::string GetTitle() const override { return helper->GetPreContestName(); }
    std::string GetSubtitle() const override { return helper->GetPreContestDescription(); }
    std::string GetPeriodOverText() const override { return Lang::GetString("ContestPeriodOver_PreContest"); }
    std::string GetSideImage() const override { return helper->Template().ComingSoonGraphic; }
};

class PhaseReadyToEnroll final : public Phase {
public:
    DateTime GetEndTime() const override { return helper->GetRegistrationEndTime(); }
    std::string GetTitle() const override { return helper->GetEnrolContestName(); }
    std::string GetSubtitle() const override { return helper->GetEnrolContestDesc(); }
    std::string GetPeriodOverText() const override { return Lang::GetString("ContestPeriodOver_ReadyToEnroll"); }
    std::string GetSideImage() const override { return helper->Template().enrolledGraphic; }
    std::string GetButtonText() const override { return Lang::GetString("PT_EnrollNow"); }
    void OnButtonClick() override { ContestIntroPopup::Show(helper.get()); }
};

/// While the player's own tournament runs, and until its prizes come.
class PhaseInRoom : public Phase {
public:
    DateTime GetEndTime() const override {
        // Without an enrolment the earliest possible date is given, which UpdateTime takes as a
        // phase that is over.
        return activeEnrollment ? activeEnrollment->GetEndTimeForMe() : DateTime::MinValue();
    }
    std::string GetTitle() const override { return helper->GetContestName(); }
    std::string GetSideImage() const override { return helper->Template().enrolledGraphic; }
    std::string GetButtonText() const override { return Lang::GetString("PT_ViewMyRoom"); }
    void OnButtonClick() override { RoomLeaderboardPanel::Show(activeEnrollment); }
};

// Adds the two texts in which a running tournament differs from one waiting for its prizes. Title,
// image, end time and button come from PhaseInRoom.
class PhaseActive final : public PhaseInRoom {
public:
    std::string GetSubtitle() const override { return {}; }
    std::string GetPeriodOverText() const override { return Lang::GetString("ContestPeriodOver_Active"); }
};

// Chosen once the enrolment should have ended but is not yet rewarded. The button still opens the
// player's room.
class PhasePendingReward final : public PhaseInRoom {
public:
    std::string GetSubtitle() const override { return Lang::GetString("RewardsComingSoonDesc"); }
    std::string GetPeriodOverText() const override { return Lang::GetString("RewardsComingSoon"); }
};

class PhasePost final : public Phase {
public:
    DateTime GetEndTime() const override { return helper->GetEndTime(true); }
    std::string GetTitle() const override { return helper->GetContestOverHeader(); }
    std::string GetSubtitle() const override { return helper->GetContestOverDesc(); }
    std::string GetPeriodOverText() const override { return Lang::GetString("ContestPeriodOver_PostContest"); }
    std::string GetSideImage() const override { return helper->Template().postSideGraphic; }
};

// Covers every state in the enum, so the throw below is reached only by a value outside it. A new
// state needs a case here and in PersonalContestTab::SetState.
std::unique_ptr<Phase> NewPhase(ContestTabState state) {
    switch (state) {
        case PreContest: return std::make_unique<PhasePre>();
        case PostContest: return std::make_unique<PhasePost>();
        case ReadyToEnroll: return std::make_unique<PhaseReadyToEnroll>();
        case PendingReward: return std::make_unique<PhasePendingReward>();
        case Active: return std::make_unique<PhaseActive>();
    }
    throw std::logic_error(fmt::format("Unknown state {}", static_cast<int>(state)));
}

}  // namespace

BRAMBLE_COMPONENT(PersonalContestTabContent);

void PersonalContestTabContent::Describe(ComponentType<PersonalContestTabContent>& type) {
    type.Field("timeLabel", &PersonalContestTabContent::timeLabel);
    type.Field("headerLabel", &PersonalContestTabContent::headerLabel);
    type.Field("bodyLabel", &PersonalContestTabContent::bodyLabel);
    type.Field("PicturePanel", &PersonalContestTabContent::PicturePanel);
    type.Field("backgroundImage", &PersonalContestTabContent::backgroundImage);
    type.Field("InfoBox", &PersonalContestTabContent::InfoBox);
    type.Field("Button", &PersonalContestTabContent::Button);
    type.Handler("ButtonClicked", &PersonalContestTabContent::ButtonClicked);
}

std::unique_ptr<Phase> PersonalContestTabContent::MakePhase(ContestTabState state) {
    auto made = NewPhase(state);
    made->activeEnrollment = PersonalEnrolment();
    // The helper of the player's own enrolment goes first. The active contest is used only when
    // there is no personal enrolment.
    made->helper = made->activeEnrollment ? AsTournament(made->activeEnrollment->helper.get())
                                          : AsTournament(ContestHelper::GetActive());
    // Without a tournament helper there is no phase at all, so the other methods have a single
    // null check to make.
    return made->helper ? std::move(made) : nullptr;
}

void PersonalContestTabContent::SetState(ContestTabState state) {
    // Replaced first, since the three updates below read it. If it comes out null they leave the
    // labels and the image as they were.
    phase = MakePhase(state);
    UpdateTime();
    UpdateText();
    UpdateBackground();
}

void PersonalContestTabContent::FrameStep() {
    // Subtracts the frame's time and tests the result in one step, so the label is rewritten about
    // once a second and not on every frame.
    if ((timeUntilUpdateTime -= Time::Delta()) <= 0) UpdateTime();
}

void PersonalContestTabContent::UpdateTime() {
    // Reset before the early return, so a block without a label or a phase also waits a second
    // before it tries again.
    timeUntilUpdateTime = 1.0f;
    if (!timeLabel || !phase) return;
    const DateTime end = phase->GetEndTime();
    const DateTime now = ServerTime::Now();
    // A phase that ends exactly now counts as over, so the label does not show a span of zero.
    phaseOver = end <= now;
    UIUtils::SetText(timeLabel,
                     phaseOver ? phase->GetPeriodOverText() : DateUtils::CreateFriendlyTimeSpanString(end - now));
}

void PersonalContestTabContent::UpdateText() {
    if (!phase) return;
    const std::string buttonText = phase->GetButtonText();
    if (Button) Button->SetText(buttonText);
    // An empty button text means that the phase has no button.
    UIUtils::SetActiveIfExists(Button, !buttonText.empty());
    UIUtils::SetLabel(headerLabel, phase->GetTitle());
    UIUtils::SetLabel(bodyLabel, phase->GetSubtitle());
}

void PersonalContestTabContent::UpdateBackground() {
    if (phase && backgroundImage) backgroundImage->SetPath(phase->GetSideImage());
}

void PersonalContestTabContent::ButtonClicked() {
    if (phase) phase->OnButtonClick();
}

void PersonalContestTabContent::SetHeightDiff(int height, const Ref<Node>& bottomMarker) {
    const auto room = static_cast<float>(height);
    // The picture is fitted to the height and the marker's y, with 0 standing in for a missing
    // marker.
    if (PicturePanel) FitTabPicture(*PicturePanel, room, bottomMarker ? bottomMarker->LocalPosition().y : 0);
    if (InfoBox) InfoBox->SetLocalY(-room);
}

BRAMBLE_COMPONENT(PersonalContestTab);

void PersonalContestTab::Describe(ComponentType<PersonalContestTab>& type) {
    type.Field("preContent", &PersonalContestTab::preContent);
    type.Field("enrollingContent", &PersonalContestTab::enrollingContent);
    type.Field("activeContent", &PersonalContestTab::activeContent);
    type.Field("pendingRewardContent", &PersonalContestTab::pendingRewardContent);
    type.Field("postContent", &PersonalContestTab::postContent);
    type.Field("BottomMarker", &PersonalContestTab::BottomMarker);
    type.Handler("SetHeight", &PersonalContestTab::SetHeight);
}

void PersonalContestTab::WhenCreated() {
    for (const auto& block : {preContent, enrollingContent, activeContent, pendingRewardContent, postContent}) {
        // One block may be bound to several states. It is listed once here, so SetState switches
        // it once.
        if (block && std::ranges::find(contents, block) == contents.end()) contents.push_back(block);
    }
    // The handler only sets a flag, so several updates within a frame lead to one rebuild.
    ContestHelper::OnStatusUpdate().Add(this, [this] { contestStatusInvalidated = true; });
}

// Makes the first fill without waiting for a status event.
void PersonalContestTab::Start() { UpdateContent(); }

void PersonalContestTab::FrameStep() {
    // The flag is cleared before the update runs, so an event raised during it is kept for the
    // next frame.
    if (std::exchange(contestStatusInvalidated, false)) UpdateContent();
}

// The handler captures this tab, so it has to be removed before the tab is gone.
void PersonalContestTab::WhenDestroyed() { ContestHelper::OnStatusUpdate().Remove(this); }

// An enrolment decides the state by itself: Active while it runs, PendingReward once it should
// have ended, and PostContest when it has been rewarded. The contest's clock is asked only when
// there is no personal enrolment.
void PersonalContestTab::UpdateContent() {
    if (const auto enrolment = PersonalEnrolment()) {
        if (!enrolment->ShouldHaveEnded()) return SetState(Active);
        return SetState(enrolment->rewarded ? PostContest : PendingReward);
    }
    const auto tournament = AsTournament(ContestHelper::GetActive());
    // With no tournament, or between its phases, nothing is set and the last content stays.
    if (const auto state = tournament ? PhaseOf(*tournament) : std::nullopt) SetState(*state);
}

void PersonalContestTab::SetState(ContestTabState state) {
    const Ref<PersonalContestTabContent> chosen = [&] {
        switch (state) {
            case PreContest: return preContent;
            case PostContest: return postContent;
            case ReadyToEnroll: return enrollingContent;
            case PendingReward: return pendingRewardContent;
            case Active: return activeContent;
        }
        // For a value outside the enum the result is an empty reference, which matches no listed
        // block, so all of them are hidden.
        return Ref<PersonalContestTabContent>();
    }();
    // Filled before it is activated, so the block does not appear with the texts of an earlier
    // state.
    if (chosen) chosen->SetState(state);
    for (const auto& block : contents) UIUtils::SetActiveIfExists(block, block == chosen);
}

void PersonalContestTab::SetHeight(int height) {
    // Goes over all the states' blocks, shown or not, so a later change of state needs no new
    // height.
    for (const auto& block : {preContent, enrollingContent, activeContent, postContent, pendingRewardContent}) {
        if (block) block->SetHeightDiff(height, BottomMarker);
    }
}

}  // namespace bramble
