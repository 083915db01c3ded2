/*
 * Gives personal tournaments their own timing, reward order and way of enrolling. Enroll checks
 * the feature and sends the request without asking the player to confirm; an accepted answer goes
 * to TakePlaceInRoom, which updates the profile and opens the room. All other outcomes end in the
 * shared failure handler.
 */
#include "contests/ContestKinds.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "config/Lang.h"
#include "contests/ContestCommands.h"
#include "contests/ContestPresenter.h"
#include "contests/ContestRewardHelper.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"

namespace bramble {
namespace {

void TakePlaceInRoom(ContestHelper& tournament, const std::string& roomId,
                     const ContestHelper::OnEnrolled& onEnrolled) {
    UserProfile& profile = *GameManager::profile();
    // Must come before activePersonalContest is read, as the leaderboard and the callback below
    // use the enrolment for this room.
    profile.enrolledInTournamentRoom(&tournament, roomId);
    const auto enrolment = profile.activePersonalContest;
    Presenter<ContestPresenter>().ShowRoomLeaderboard(enrolment);
    if (onEnrolled) onEnrolled(*enrolment);
    ContestHelper::TriggerStatusUpdated();
    Analytics::TrackEvent("personal_tournament_joined", {{"personal_tournament_id_param", roomId}});
}

}  // namespace

std::vector<DateTime> PersonalTournamentContestHelper::IterateEventTimes() const {
    return {GetPreContestTime(), GetRegistrationStartTime(), GetRegistrationEndTime(), GetEntryEndTime(),
            DateTime::FromUnixMs(ActiveWindowEnd())};
}

DateTime PersonalTournamentContestHelper::GetEntryEndTime() const {
    // Counts from the start of registration, not from now as in the base class: with a start at
    // 12:00 and 90 minutes, players who join at 12:05 and at 13:00 both end at 13:30.
    return GetRegistrationStartTime().AddMinutes(Template().durationMinutes);
}

std::string PersonalTournamentContestHelper::GetHudButtonText() const { return Lang::GetString("CONTEST"); }

void PersonalTournamentContestHelper::sortRewards(std::vector<ContestRewardTemplate>& rewards) const {
    // Descending by the first position, so ranges that begin at 1, 2 and 4 are shown as 4, 2, 1.
    std::ranges::stable_sort(rewards, std::greater(),
                             [](const auto& reward) { return ContestRewardHelper::GetPositionRange(reward).min; });
}

void PersonalTournamentContestHelper::Enroll(OnEnrolled onEnrolled, OnFailed onFailed) {
    // True ends the attempt before anything is sent. The callback is called directly, since
    // FailEnrolment would open a further dialog.
    if (FeatureEnabledRequirment::CheckAndShowDialog(Features::TOURNAMENT_ENROLL)) {
        if (onFailed) onFailed();
        return;
    }
    // Serves both a failed request and a refused answer, and hides the loading panel itself.
    const auto fail = [onFailed](const BaseResp&) {
        Presenter<AppPresenter>().HideLoadingPanel();
        FailEnrolment(Lang::GetString("EnrollFail", "Failed to enroll"), onFailed);
    };
    const auto onAnswer = [self = shared_from_this(), onEnrolled, fail](const BaseResp& answer) {
        const auto& placed = answer.respEnrollTournament;
        if (placed && placed->status != 0)
            Logger::DebugCh(LogChannels::Contests, "Failed to enroll, status:", placed->status);
        // A reply without a payload is a failure as well. The payload must be tested first,
        // because the status is read through it.
        if (!placed || placed->status != 0) return fail(answer);
        Presenter<AppPresenter>().HideLoadingPanel();
        TakePlaceInRoom(*self, placed->tournamentRoomId, onEnrolled);
    };
    Presenter<AppPresenter>().ShowLoadingPanel("");
    std::make_shared<EnrollPersonalTournamentCommand>(*this)->Send(onAnswer, fail);
}

}  // namespace bramble
