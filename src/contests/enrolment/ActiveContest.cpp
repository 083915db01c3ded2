/*
 * Holds what clan and personal enrolments share: finding the one that counts, keeping score, and
 * working out the status from the server clock. Status is a stored value that changes when
 * DeriveStatus, SetEnrolled or a subclass writes it, so time passing alone does not end an
 * enrolment. Subclasses supply the end time and may replace the start test, and DeriveStatus
 * combines the two.
 */
#include "contests/enrolment/ActiveContest.h"

#include "app/GameManager.h"
#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "contests/ContestPresenter.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "foundation/DateUtils.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

std::shared_ptr<ContestHelper> Shared(ContestHelper* helper) { return helper ? helper->shared_from_this() : nullptr; }

}  // namespace

ActiveContest* ActiveContest::GetActiveEnrollment(const UserProfile* profile) {
    if (!profile) return nullptr;
    // A personal enrolment that is not in progress does not block the clan's; it is passed over.
    if (const auto& personal = profile->activePersonalContest; personal && personal->IsInProgress())
        return personal.get();
    ActiveAllianceContest* ofClan = ActiveAllianceContest::Of(profile);
    // Of returns the clan's enrolment in any status, so progress is checked here.
    return ofClan && ofClan->IsInProgress() ? ofClan : nullptr;
}

ActiveContest* ActiveContest::GetActiveEnrollment() { return GetActiveEnrollment(GameManager::profile()); }

ActiveContest* ActiveContest::GetLeaderboardEnrollment(const UserProfile* profile) {
    // Asks about the current player, not `profile`, which serves only as the fallback.
    ActiveContest* active = GetActiveEnrollment();
    return active || !profile ? active : profile->activePersonalContest.get();
}

ActiveContest* ActiveContest::GetLeaderboardEnrollment() { return GetLeaderboardEnrollment(GameManager::profile()); }

// Starts on the contest active right now, or on none; populating or enrolling then sets the right
// one.
ActiveContest::ActiveContest() : helper(Shared(ContestHelper::GetActive())) {}

std::shared_ptr<ContestHelper> ActiveContest::HelperOf(const std::string& contestId) {
    return Shared(ContestHelper::FindById(contestId));
}

void ActiveContest::UpdatePoints(int contestPoints) {
    currentPoints = contestPoints;
    // The maximum is a high-water mark: going from 30 points to 20 leaves currentPoints at 20 and
    // maxPoints at 30.
    maxPoints = std::max(maxPoints, contestPoints);
    // Raises the app-wide event, so listeners run before this returns and see the new points.
    ContestHelper::TriggerStatusUpdated();
}

// Resets the score and begins at the server's present time. No status event is raised here.
void ActiveContest::SetEnrolled(ContestHelper& contest) {
    currentPoints = maxPoints = 0;
    helper = contest.shared_from_this();
    status = ContestStatusTO::CSInProgress;
    enrollTime = ServerTime::Now();
}

bool ActiveContest::HasStarted() const { return enrollTime != DateTime::MinValue() && ServerTime::Now() >= enrollTime; }

void ActiveContest::DeriveStatus() {
    using enum ContestStatusTO;
    if (HasStarted()) {
        // The end itself counts as finished. An end of MinValue lies before any present time, so
        // it also gives CSFinished.
        status = ServerTime::Now() < GetEndTimeForMe() ? CSInProgress : CSFinished;
    } else {
        status = CSNotStarted;
    }
}

// An end that has passed turns into MinValue, so callers see a coming end or none.
DateTime ActiveContest::GetEndTimeForMe() const {
    return GetEndTime() >= ServerTime::Now() ? GetEndTime() : DateTime::MinValue();
}

bool ActiveContest::ShouldHaveEnded() const { return ServerTime::Now() >= GetEndTime(); }

TimeSpan ActiveContest::GetMyTimeRemaining() const {
    // Without an end to wait for, the difference is hugely negative, and the clamp makes it zero.
    return std::max(GetEndTimeForMe() - ServerTime::Now(), TimeSpan::Zero());
}

std::string ActiveContest::GetMyTimeRemainingString() const {
    return DateUtils::CreateFriendlyTimeSpanString(GetMyTimeRemaining());
}

// Fallback for contests without rooms: `success` is not called, and `failure` runs before this
// returns.
void ActiveContest::GetRoomEntries(std::function<void(const Players&)>, std::function<void()> failure) {
    Logger::ErrorCh(LogChannels::Contests, ErrorCode::CONTEST_TEMPLATE_ERROR, "Contest does not support rooms");
    if (failure) failure();
}

void ActiveContest::ShowContestStartedPopup(std::function<void()> onClose) const {
    if (!helper) {
        // With nothing to show, the callback still runs, so whatever waits for the popup to close
        // carries on.
        if (onClose) onClose();
        return;
    }
    Presenter<ContestPresenter>().ShowBigImagePopup(
        {.title = Lang::GetString("ContestBegunHeader",
                                  {{"namecaps", helper->GetContestNameInCaps()}, {"name", helper->GetContestName()}}),
         .subtitle = Lang::GetString("ContestRemaining", {{"time", GetMyTimeRemainingString()}}),
         .description = helper->GetEnrolContestDesc(),
         .picture = helper->Template().infoGraphic,
         .onClose = std::move(onClose)});
}

}  // namespace bramble
