/*
 * Works out the phases of a contest from its template and the server clock, and runs the enrolment
 * of a clan. Phases are computed afresh on each call, so two calls in a row can differ. Enrolment
 * runs from Enroll, which checks membership and asks the player, to SendClanEnrolment, whose
 * answer records the enrolment, calls back and raises the status update; failures end in
 * FailEnrolment. Everything reads the template through one pointer, which DetachFromContent
 * redirects.
 */
#include "contests/ContestHelper.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "config/Lang.h"
#include "contests/ContestCommands.h"
#include "contests/ContestKinds.h"
#include "contests/ContestRewardHelper.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "foundation/DateUtils.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

// The start counts and the end does not, so phases that share a boundary don't overlap: at exactly
// registrationEnd the enrol phase is over and the post phase may begin. Reading the clock once
// judges both bounds at the same moment.
bool NowIsIn(std::int64_t from, std::int64_t until) {
    const std::int64_t now = ServerTime::NowMs();
    return from <= now && now < until;
}

}  // namespace

// The helper has to be owned by a shared_ptr, because enrolling calls shared_from_this, which
// throws std::bad_weak_ptr otherwise. A new contest type needs its own branch here.
std::shared_ptr<ContestHelper> ContestHelper::Create(const ContestTemplate& contest) {
    if (contest.contestType == ContestType::AvE) return std::make_shared<AvEContestHelper>(contest);
    if (contest.contestType == ContestType::PERSONAL_TOURNAMENT)
        return std::make_shared<PersonalTournamentContestHelper>(contest);
    if (contest.contestType == ContestType::WAR_BLITZ) return std::make_shared<WarBlitzContestHelper>(contest);
    Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR, "Unknown contest type " + contest.contestType);
    return nullptr;
}

// Keeps the address, not a copy: the template must outlive the helper or DetachFromContent must be
// called before it goes.
ContestHelper::ContestHelper(const ContestTemplate& from) : contest(&from) {}

ContestHelper::~ContestHelper() = default;

void ContestHelper::DetachFromContent() {
    // Must run while the old template still exists. A repeated call works too, since the new copy
    // is complete before the assignment releases the previous one.
    ownCopy = std::make_unique<const ContestTemplate>(*contest);
    contest = ownCopy.get();
}

bool ContestHelper::IsNotStarted() const { return ServerTime::NowMs() < contest->registrationStart; }
bool ContestHelper::IsInPreEventPhase() const { return NowIsIn(GetPreContestTimeLong(), contest->registrationStart); }
bool ContestHelper::IsInEnrollPhase() const { return NowIsIn(contest->registrationStart, contest->registrationEnd); }
bool ContestHelper::IsInPostEventPhase() const { return NowIsIn(contest->registrationEnd, PostTime()); }
// The added millisecond leaves out the very first moment of the pre-event phase, when
// IsInPreEventPhase already holds and this does not.
bool ContestHelper::IsBetweenPreAndPost() const { return NowIsIn(GetPreContestTimeLong() + 1, PostTime()); }

std::int64_t ContestHelper::GetPreContestTimeLong() const {
    return contest->registrationStart - DateUtils::MinutesToMillis(contest->preContestMinutes);
}

// With registration from minute 0 to 60, a duration of 90 and 30 post minutes, this gives minute
// 90, PostTime gives 120 and GetContestEndTimeLong gives 150.
std::int64_t ContestHelper::ActiveWindowEnd() const {
    return contest->registrationEnd + DateUtils::MinutesToMillis(contest->postContestMinutes);
}

std::int64_t ContestHelper::PostTime() const {
    return contest->registrationStart + DateUtils::MinutesToMillis(contest->durationMinutes) +
           DateUtils::MinutesToMillis(contest->postContestMinutes);
}

std::int64_t ContestHelper::GetContestEndTimeLong() const {
    return contest->registrationEnd + DateUtils::MinutesToMillis(contest->durationMinutes);
}

DateTime ContestHelper::GetRegistrationStartTime() const { return DateTime::FromUnixMs(contest->registrationStart); }
DateTime ContestHelper::GetRegistrationEndTime() const { return DateTime::FromUnixMs(contest->registrationEnd); }
// Counts from now, so each call gives a later time: entering at minute 50 with a duration of 90
// ends at minute 140.
DateTime ContestHelper::GetEntryEndTime() const { return ServerTime::Now().AddMinutes(contest->durationMinutes); }

DateTime ContestHelper::GetEndTime(bool checkPast) const {
    const DateTime end = GetPostContestTime();
    // An end equal to now counts as passed. MinValue lies before any real time, so a caller that
    // tests for "later than now" needs no special case. The end itself comes from a virtual method
    // and depends on the kind of contest.
    return checkPast && end <= ServerTime::Now() ? DateTime::MinValue() : end;
}

DateTime ContestHelper::GetEndTimeOfContestForMeOrEveryone() const {
    const ActiveAllianceContest* ours = ActiveAllianceContest::Of(GameManager::profile());
    // Our own clan's end wins only while its contest is in progress and that end is still ahead;
    // otherwise the general end is given, or MinValue if that has passed.
    return ours && ours->IsInProgress() && ours->GetEndTime() > ServerTime::Now() ? ours->GetEndTime()
                                                                                  : GetEndTime(true);
}

std::vector<DateTime> ContestHelper::IterateEventTimes() const {
    std::vector<DateTime> times{GetPreContestTime(), GetRegistrationStartTime()};
    // The enrolment's own end is put in before the registration end without any sorting, so
    // callers must not take the list to be in order of time.
    if (const ActiveContest* enrolment = IsInEnrollPhase() ? ActiveContest::GetActiveEnrollment() : nullptr) {
        times.push_back(enrolment->GetEndTimeForMe());
    }
    times.insert(times.end(), {GetRegistrationEndTime(), GetPostContestTime()});
    return times;
}

void ContestHelper::sortRewards(std::vector<ContestRewardTemplate>& rewards) const {
    // Stable, so rewards with the same threshold keep the order of the content.
    std::ranges::stable_sort(rewards, {}, &ContestRewardTemplate::pointsThreshold);
}

int ContestHelper::GetNumRewardsEarnedForPoints(int points) const {
    // Thresholds of 100, 200 and 500 with 250 points give 2. Reaching a threshold exactly counts,
    // and the list need not be sorted.
    return static_cast<int>(std::ranges::count_if(
        contest->rewards, [points](const auto& reward) { return reward.pointsThreshold <= points; }));
}

std::vector<const ContestRewardTemplate*> ContestHelper::GetRewardsForRank(int rank) const {
    std::vector<const ContestRewardTemplate*> rewards;
    for (const ContestRewardTemplate& reward : contest->rewards) {
        // The pointers lead into the current template. After DetachFromContent they still lead to
        // the old one, so they must not be kept beyond the content. Several rewards may hold the
        // same rank.
        if (ContestRewardHelper::GetPositionRange(reward).Holds(rank)) rewards.push_back(&reward);
    }
    return rewards;
}

void ContestHelper::Enroll(OnEnrolled onEnrolled, OnFailed onFailed) {
    // A player who has left a clan still has their old role.
    const UserProfile& profile = *GameManager::profile();
    if (!profile.GetClan() || profile.GetClanRole() == ClanRoleTO::None) {
        return FailEnrolment(Lang::GetString("TooLowRankToEnrollContest"), onFailed);
    }
    // The dialog may close after this method has returned, so the closure shares ownership of the
    // helper and holds copies of both callbacks.
    Presenter<AppPresenter>().ShowDialog(
        {.message = Lang::GetString("ContestEnrollAreYouSure"),
         .okText = Lang::GetString("ContestEnrollAreYouSureYes"),
         .cancelText = Lang::GetString("ContestEnrollAreYouSureNo"),
         .onClosed = [self = shared_from_this(), onEnrolled, onFailed](bool confirmed) {
             if (confirmed) self->SendClanEnrolment(onEnrolled, onFailed);
         }});
}

void ContestHelper::SendClanEnrolment(const OnEnrolled& onEnrolled, const OnFailed& onFailed) {
    const auto onAnswer = [self = shared_from_this(), onEnrolled, onFailed](const BaseResp& answer) {
        Presenter<AppPresenter>().HideLoadingPanel();
        // A reply that arrives can still be a refusal. A status of 3 is shown as the failure text
        // followed by "(3)".
        if (const int status = answer.respEnrollContest.OrDefault().status; status != 0) {
            return FailEnrolment(fmt::format("{}({})", Lang::GetString("ContestEnrollFail"), status), onFailed);
        }
        ActiveAllianceContest* enrolment = ActiveAllianceContest::EnrolClanOf(GameManager::profile(), *self);
        if (!enrolment) return FailEnrolment(Lang::GetString("ContestEnrollFail"), onFailed);
        if (onEnrolled) onEnrolled(*enrolment);
        // Raised last, so that listeners find the enrolment already recorded and the caller
        // already told.
        TriggerStatusUpdated();
    };
    // Shown before sending: if a reply came at once, the opposite order would hide the panel first
    // and then leave it up.
    Presenter<AppPresenter>().ShowLoadingPanel(Lang::GetString("ContestEnrolling"));
    std::make_shared<EnrollAllianceContestCommand>(*this)->Send(onAnswer, [onFailed](const BaseResp&) {
        Presenter<AppPresenter>().HideLoadingPanel();
        FailEnrolment(Lang::GetString("ContestEnrollFail"), onFailed);
    });
}

void ContestHelper::FailEnrolment(const std::string& message, const OnFailed& onFailed) {
    Presenter<AppPresenter>().ShowDialog({message});
    // Does not wait for the player to close the dialog. An empty callback is allowed.
    if (onFailed) onFailed();
}

}  // namespace bramble
