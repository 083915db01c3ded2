/*
 * Picks one contest out of the content for each question the game asks: active, enrolled,
 * enrollable or for the leaderboard. Most of the choices go the same way: collect the helpers,
 * keep those in the right phase, drop the locked ones and take the latest start. An existing
 * enrolment comes before that search where the question allows it. The results are raw pointers
 * owned by the content or by an enrolment, so look them up again instead of storing them.
 */
#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActiveContest.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

using Helpers = std::vector<ContestHelper*>;

const UserProfile* OrCurrent(const UserProfile* profile) { return profile ? profile : GameManager::profile(); }

// Looking each one up reports a contest that has no helper.
Helpers AllHelpers(bool reportMissing) {
    const GameConfig& config = *GameManager::gameConfig();
    Helpers helpers;
    for (const ContestTemplate& contest : config.contests()) {
        // Null covers both a missing entry and an entry without a helper, so the lists made here
        // hold no null and the filters below can dereference freely.
        if (ContestHelper* helper = ContestHelper::FindById(contest.id)) {
            helpers.push_back(helper);
        } else if (reportMissing) {
            Logger::Warn("Couldn't find contest helper for '" + contest.id + "'.");
        }
    }
    return helpers;
}

template <class Predicate>
Helpers Where(Helpers helpers, Predicate holds) {
    // The list is a copy, so the caller's own stays whole. std::invoke lets the predicate be a
    // lambda, a function or a pointer to a member function.
    std::erase_if(helpers, [&holds](const ContestHelper* helper) { return !std::invoke(holds, *helper); });
    return helpers;
}

// Of two candidates that started at 10:00 and 12:00, the second is given, or the first if the
// second is locked for this profile.
ContestHelper* LatestUnlocked(const Helpers& candidates, const UserProfile* profile) {
    return ContestHelper::GetLatest(
        Where(candidates, [profile](const ContestHelper& helper) { return helper.IsUnlocked(OrCurrent(profile)); }));
}

bool IsOnShow(const ContestHelper& helper) {
    // The end is ActiveWindowEnd for personal tournaments too, although their own post time is
    // PostTime.
    return helper.GetPreContestTimeLong() <= ServerTime::NowMs() && ServerTime::NowMs() < helper.ActiveWindowEnd();
}

}  // namespace

ContestHelper* ContestHelper::GetActive(const UserProfile* profile) {
    ContestHelper* enrolled = GetEnrolled(profile);
    // An enrolment wins even if its contest is no longer on show or is locked; those tests apply
    // to the search alone.
    return enrolled ? enrolled : LatestUnlocked(Where(AllHelpers(true), IsOnShow), profile);
}

const ContestTemplate* ContestHelper::GetActiveContestTemplate(const UserProfile* profile) {
    const ContestHelper* active = GetActive(profile);
    return active ? &active->Template() : nullptr;
}

// Only the current player's enrolment counts, whoever is asked about.
ContestHelper* ContestHelper::GetEnrolled(const UserProfile*) {
    const ActiveContest* enrolment = ActiveContest::GetActiveEnrollment();
    // Shares no ownership: the pointer is good only as long as something else keeps the helper.
    return enrolment ? enrolment->helper.get() : nullptr;
}

ContestHelper* ContestHelper::GetEnrollable(const UserProfile* profile) {
    return LatestUnlocked(Where(AllHelpers(true), &ContestHelper::IsInEnrollPhase), profile);
}

ContestHelper* ContestHelper::GetNextEnrollable(const UserProfile* profile) {
    // The latest start wins, so an announced contest comes before one that is already open: with
    // one open since 10:00 and one announced for 14:00, the second is given.
    const auto isOpenOrAnnounced = [](const ContestHelper& helper) {
        return helper.IsInEnrollPhase() || helper.IsInPreEventPhase();
    };
    return LatestUnlocked(Where(AllHelpers(false), isOpenOrAnnounced), profile);
}

ContestHelper* ContestHelper::GetEnrolledOrEnrollable(const UserProfile* profile) {
    ContestHelper* enrolled = GetEnrolled(profile);
    return enrolled ? enrolled : GetEnrollable(profile);
}

ContestHelper* ContestHelper::GetLatest(const Helpers& helpers) {
    // Of equal starts the first in the list wins. An empty list gives end(), which must not be
    // dereferenced.
    const auto latest = std::ranges::max_element(
        helpers, {}, [](const ContestHelper* helper) { return helper->Template().registrationStart; });
    return latest == helpers.end() ? nullptr : *latest;
}

// The latest of those that have started, preferring those that are not yet over.
ContestHelper* ContestHelper::GetLeaderboardEvent() {
    if (ContestHelper* active = GetActive()) return active;
    // Reached only without an active contest. Having started is enough here; being locked does not
    // rule a contest out, unlike in GetActive.
    const Helpers started = Where(AllHelpers(false), std::not_fn(&ContestHelper::IsNotStarted));
    const Helpers notOver =
        Where(started, [](const ContestHelper& helper) { return helper.GetEndTime(true) > ServerTime::Now(); });
    // Those not over that hold a leaderboard suffix would come first, but every contest holds one (the empty text by
    // default), so all of them count.
    return GetLatest(notOver.empty() ? started : notOver);
}

ContestHelper* ContestHelper::FindById(const std::string& contestId) {
    const auto& helpers = GameManager::gameConfig()->contestHelpers();
    const auto found = helpers.find(contestId);
    return found == helpers.end() ? nullptr : found->second.get();
}

bool ContestHelper::ShouldUseContestSideBar(const UserProfile* profile) {
    const ContestHelper* active = GetActive(profile);
    return active && active->UseSidebar(profile);
}

bool ContestHelper::IsUnlocked(const UserProfile* profile) const {
    // No required token means open to everyone, even without a profile. Otherwise a null profile
    // counts as locked.
    return contest->contestRewardRequired.empty() ||
           (profile && profile->HasRewardToken(contest->contestRewardRequired));
}

}  // namespace bramble
