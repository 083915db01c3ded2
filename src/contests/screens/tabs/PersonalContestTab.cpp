#include "contests/screens/tabs/PersonalContestTab.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/screens/boards/RoomLeaderboard.h"
#include "contests/screens/popups/ContestPopups.h"
#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/content/Contests.pb.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

using enum ContestTabState;

std::shared_ptr<ActivePersonalContest> RunningEnrolment() {
    const auto& enrolment = GameManager::profile()->activePersonalContest;
    return enrolment && enrolment->IsInProgress() ? enrolment : nullptr;
}

ContestHelper* ActiveTournament() {
    ContestHelper* contest = ContestHelper::GetActive();
    return contest && contest->IsPersonalContest() ? contest : nullptr;
}

}  // namespace

BRAMBLE_COMPONENT(PersonalContestTab);

void PersonalContestTab::Describe(ComponentType<PersonalContestTab>& type) {
    type.Field("timeLabel", &PersonalContestTab::timeLabel);
    type.Field("headerLabel", &PersonalContestTab::headerLabel);
    type.Field("bodyLabel", &PersonalContestTab::bodyLabel);
    type.Field("backgroundImage", &PersonalContestTab::backgroundImage);
    type.Field("InfoBox", &PersonalContestTab::InfoBox);
    type.Field("Button", &PersonalContestTab::Button);
    type.Handler("SetHeight", &PersonalContestTab::SetHeight);
    type.Handler("ButtonClicked", &PersonalContestTab::ButtonClicked);
}

void PersonalContestTab::Start() {
    ContestHelper::OnStatusUpdate().Add(this, [this] { contestStatusInvalidated = true; });
    UpdateContent();
}

void PersonalContestTab::FrameStep() {
    if (std::exchange(contestStatusInvalidated, false)) UpdateContent();
    UpdateTime();
}

void PersonalContestTab::UpdateContent() {
    if (const auto enrolment = RunningEnrolment()) {
        if (!enrolment->ShouldHaveEnded()) return SetState(Active);
        return SetState(enrolment->rewarded ? PostContest : PendingReward);
    }
    const ContestHelper* contest = ActiveTournament();
    if (const auto state = contest ? PhaseOf(*contest) : std::nullopt) SetState(*state);
}

std::optional<PersonalContestTab::Phase> PersonalContestTab::MakePhase(ContestTabState state) {
    ContestHelper* contest = ActiveTournament();
    if (!contest) return std::nullopt;
    const ContestTemplate& row = contest->Template();
    const auto enrolment = RunningEnrolment();
    const DateTime myEnd = enrolment ? enrolment->GetEndTimeForMe() : DateTime::MinValue();
    const auto showRoom = [enrolment] { RoomLeaderboardPanel::Show(enrolment); };
    const auto invite = [shared = contest->shared_from_this()] { ContestIntroPopup::Show(shared.get()); };
    switch (state) {
        case PreContest:
            return Phase{contest->GetRegistrationStartTime(),
                         contest->GetPreContestName(),
                         contest->GetPreContestDescription(),
                         "ContestPeriodOver_PreContest",
                         row.ComingSoonGraphic,
                         "",
                         {}};
        case ReadyToEnroll:
            return Phase{contest->GetRegistrationEndTime(),
                         contest->GetEnrolContestName(),
                         contest->GetEnrolContestDesc(),
                         "ContestPeriodOver_ReadyToEnroll",
                         row.enrolledGraphic,
                         "PT_EnrollNow",
                         invite};
        case Active:
            return Phase{myEnd,
                         contest->GetContestName(),
                         "",
                         "ContestPeriodOver_Active",
                         row.enrolledGraphic,
                         "PT_ViewMyRoom",
                         showRoom};
        case PendingReward:
            return Phase{myEnd,
                         contest->GetContestName(),
                         Lang::GetString("RewardsComingSoonDesc"),
                         "RewardsComingSoon",
                         row.enrolledGraphic,
                         "PT_ViewMyRoom",
                         showRoom};
        case PostContest:
            return Phase{contest->GetEndTime(true),
                         contest->GetContestOverHeader(),
                         contest->GetContestOverDesc(),
                         "ContestPeriodOver_PostContest",
                         row.postSideGraphic,
                         "",
                         {}};
    }
    throw std::logic_error(fmt::format("Unknown state {}", static_cast<int>(state)));
}

void PersonalContestTab::SetState(ContestTabState state) {
    phase = MakePhase(state);
    if (!phase) return;
    UpdateTime();
    UIUtils::SetLabel(headerLabel, phase->title);
    UIUtils::SetLabel(bodyLabel, phase->subtitle);
    UIUtils::SetImage(backgroundImage, phase->sideImage);
    UIUtils::SetActiveIfExists(Button, !phase->buttonKey.empty());
    if (Button && !phase->buttonKey.empty()) Button->SetText(phase->buttonKey, true);
}

void PersonalContestTab::UpdateTime() {
    if (!phase) return;
    const DateTime now = ServerTime::Now();
    if (phase->endTime <= now) return UIUtils::SetKey(timeLabel, phase->periodOverKey);
    UIUtils::SetText(timeLabel, DateUtils::CreateFriendlyTimeSpanString(phase->endTime - now));
}

void PersonalContestTab::ButtonClicked() {
    if (phase && phase->onButtonClick) phase->onButtonClick();
}

void PersonalContestTab::SetHeight(int height) {
    if (InfoBox) InfoBox->SetLocalPosition({0, static_cast<float>(-height), 0});
}

}  // namespace bramble
