/*
 * Turns server notifications about contests, tournaments and leagues into feed items.
 * RegisterContestFeedItems ties each notification type to a factory; an item's Process then
 * applies the payload to the player's clan or profile or reports it to analytics, and
 * ShowCanvasDialog later opens the popup. The dialogs for a started and a finished clan contest
 * read the current enrolment instead of the payload, so they depend on the state at the moment
 * they open. Notifications flagged as historic mostly skip the state changes, with exceptions
 * where the server waits for an acknowledgement.
 */
#include "contests/feed/ContestFeedItems.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "contests/ContestPresenter.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/leagues/LeagueHelper.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "social/feed/FeedCollection.h"
#include "social/feed/FeedMessageItem.h"
#include "telemetry/Analytics.h"
#include "wars/ClanWar.h"

namespace bramble {
namespace {

// Used at two points: when start and finish items are created, and when contest points arrive. A
// miss leaves a warning in the log, so callers can drop the notification without logging again.
bool IsKnownContest(const std::string& contestId) {
    if (ContestHelper::FindById(contestId)) return true;
    Logger::WarnCh(LogChannels::Contests, "Couldn't fine contest with id " + contestId + ". Ignoring notification");
    return false;
}

template <class Item>
FeedItemPtr MakeIfContestIsKnown(const NotificationTO& notification) {
    // The item is built before the check because its base class is what picks the payload out of
    // the notification. For an unknown contest the new item is discarded and null is returned.
    const auto item = std::make_shared<Item>(notification);
    return IsKnownContest(item->payload.OrDefault().contestId) ? item : nullptr;
}

// Shared by both forms of the tournament end. The room ids must match: a player now enrolled in
// room r7 is untouched by a late end for room r5. Running it twice for one room writes the same
// values again, so repeated notifications do no harm to the enrolment.
void EndTournament(const Box<PersonalTournamentEndNotificationTO>& end) {
    const auto enrolment = GameManager::profile()->activePersonalContest;
    if (!end || !enrolment || enrolment->roomId != end->tournamentRoomId) return;
    enrolment->rewarded = true;
    enrolment->rewardIds = end->rewardIds;
    // Comes after both assignments, so that whoever reacts to the update finds the reward ids
    // together with the rewarded flag.
    ContestHelper::TriggerStatusUpdated();
}

}  // namespace

void RegisterContestFeedItems(FeedCollection& feeds) {
    using enum NotificationType;
    feeds.RegisterNotificationType(ContestStarted, MakeIfContestIsKnown<FeedAllianceContestStartedItem>);
    feeds.RegisterNotificationType(ContestFinished, MakeIfContestIsKnown<FeedClanContestFinished>);
    // Not checked for a known contest at creation, because the id may be that of a clan war.
    // Process makes the check once it knows that the clan is in a contest.
    feeds.RegisterNotificationType(ClanContestChange, MakeFeedItem<FeedClanContestChange>);
    feeds.RegisterNotificationType(ContestResult, MakeFeedItem<FeedClanContestResult>);
    feeds.RegisterNotificationType(PersonalTournamentEnd, MakeFeedItem<FeedPersonalTournamentEnded>);
    feeds.RegisterNotificationType(QueuedPersonalTournamentEnd, MakeFeedItem<FeedPersonalTournamentEndedV2>);
    feeds.RegisterNotificationType(LeagueStart, MakeFeedItem<FeedLeagueStarted>);
    feeds.RegisterNotificationType(LeagueEnd, MakeFeedItem<FeedLeagueEnded>);
    feeds.RegisterNotificationType(ClanTournamentEnd, MakeFeedItem<FeedClanTournamentEnded>);
}

// A clan without an enrolment gets a new one. An enrolment with a helper for a different contest
// is reset and refilled, and one for the same contest is left as it is. The analytics event goes
// out in each of these cases.
bool FeedAllianceContestStartedItem::Process(bool isHistoric) {
    Clan* clan = PlayersClan();
    if (isHistoric || !clan || !ActiveAllianceContest::ContestIdExists(payload.Get())) return true;
    // A reference, so that the assignment below stores the new enrolment in the clan itself.
    auto& enrolment = clan->ActiveContest;
    if (!enrolment) {
        enrolment = std::make_shared<ActiveAllianceContest>();
        enrolment->PopulateFromTO(payload.Get());
        ContestHelper::TriggerStatusUpdated();
    } else if (enrolment->helper && enrolment->GetId() != payload->contestId) {
        // Clears what was counted for the previous contest before the enrolment takes on the new
        // one.
        clan->ResetContributions();
        enrolment->PopulateFromTO(payload.Get());
    }
    // Sent after the enrolment is filled, so the start and end times belong to the contest that
    // was just taken over.
    Analytics::TrackEvent("alliance_contest_started", {{"clan_id", clan->GetId()},
                                                       {"start_time", enrolment->GetStartTime()},
                                                       {"end_time", enrolment->GetEndTime()},
                                                       {"alliance_honor", clan->GetClanHonourPoints()}});
    return true;
}

SideBarEntry FeedAllianceContestStartedItem::GetSideBarEntry() {
    const ContestHelper* contest = payload ? GameManager::gameConfig()->GetContestHelper(payload->contestId) : nullptr;
    // An empty entry covers both a missing payload and a contest that the config doesn't have.
    if (!contest) return {};
    const std::string text = Lang::GetString("FdAllianceEnrolledInEventText", {{"contest", contest->GetContestName()}});
    return FeedMessageItem::Card("FdAllianceEnrolledInEventHeader", text, TimestampMs);
}

void FeedAllianceContestStartedItem::ShowCanvasDialog() {
    // Shows whichever enrolment is active when the dialog's turn comes, which needn't be the one
    // in this item's payload.
    if (const ActiveContest* enrolment = ActiveContest::GetActiveEnrollment())
        return enrolment->ShowContestStartedPopup();
    Logger::WarnCh(LogChannels::Contests, ErrorCode::CONTEST_FEED_ERROR,
                   "Failed to find active enrollment for FeedAllianceStartedItem");
}

// Returns false on every path, unlike the other Process methods here. A war takes precedence over
// a contest: while the clan fights war w1, a change with id c9 is dropped without a log entry,
// even if c9 is a contest.
bool FeedClanContestChange::Process(bool isHistoric) {
    Clan* clan = PlayersClan();
    if (isHistoric || !clan || !payload) return false;
    const auto& change = *payload;
    if (clan->IsInClanWar()) {
        if (clan->ClanWar->id == change.contestId)
            clan->UpdateClanWarPoints(change.clanId, change.contestPoints, change.memberContestChange);
    } else if (!clan->IsInActiveContest()) {
        Logger::WarnCh(
            LogChannels::Contests,
            "Received notification about contest change, but no active war or contest, change id: " + change.contestId);
    } else if (IsKnownContest(change.contestId)) {
        clan->UpdateContestPoints(change.clanId, change.contestPoints, change.memberContestChange);
    }
    return false;
}

bool FeedClanContestFinished::Process(bool isHistoric) {
    if (!isHistoric && PlayersClan()) PlayersClan()->ProcessContestFinish(payload.Get());
    return true;
}

void FeedClanContestFinished::ShowCanvasDialog() {
    // The copied shared pointer keeps the enrolment alive while the popup is set up. If the clan
    // has no enrolment by then, nothing is shown.
    const auto enrolment = PlayersClan() ? PlayersClan()->ActiveContest : nullptr;
    if (!enrolment || !enrolment->helper) return;
    const ContestHelper& contest = *enrolment->helper;
    // Contests with rewards get the full end screen; those without get a plain picture popup built
    // from the contest's texts.
    if (!contest.Template().rewards.empty()) return Presenter<ContestPresenter>().ShowContestOver(enrolment);
    Presenter<ContestPresenter>().ShowBigImagePopup({.title = contest.GetContestOverHeader(),
                                                     .description = contest.GetContestOverDesc(),
                                                     .picture = contest.Template().postPopupGraphic});
}

bool FeedClanContestResult::Process(bool isHistoric) {
    if (isHistoric || !payload || !Profile) return true;
    // Removing the old entry first keeps one result per contest, the latest at the back: with
    // results for a and b, a new result for a leaves b, a.
    std::erase_if(Profile->ContestResults,
                  [this](const ContestResultTO& old) { return old.contestId == payload->contestId; });
    Profile->ContestResults.push_back(*payload);
    return true;
}

void FeedClanContestResult::ShowCanvasDialog() {
    if (ContestHelper* contest = payload ? GameManager::gameConfig()->GetContestHelper(payload->contestId) : nullptr)
        contest->ShowPostContestPopup(*payload);
}

bool FeedPersonalTournamentEnded::Process(bool isHistoric) {
    if (!isHistoric) EndTournament(payload);
    return true;
}

void FeedPersonalTournamentEnded::ShowCanvasDialog() { ContestHelper::ShowPostContestPopup(payload.OrDefault()); }

// Ignores the historic flag, since a repeated notification may be the first that this client
// handles. The enrolment is updated before the claim starts.
bool FeedPersonalTournamentEndedV2::Process(bool) {
    EndTournament(payload);
    StartClaim();
    return true;
}

void FeedPersonalTournamentEndedV2::ShowCanvasDialog() { ContestHelper::ShowPostContestPopup(payload.OrDefault()); }

bool FeedLeagueStarted::Process(bool isHistoric) {
    // OrDefault lets the log line below run without a payload.
    const auto& start = payload.OrDefault();
    Logger::DebugCh(LogChannels::Leagues,
                    fmt::format("{}{}, roomId:{}, startTime:{}, isHistoric:{}",
                                isHistoric ? "Skipping historic start League 'id: " : "Starting League 'id: ",
                                start.leagueId, start.leagueRoomId,
                                DateTime::FromUnixMs(start.leagueStartTime).ToString(), isHistoric ? "True" : "False"));
    // A historic start changes neither the profile nor the streak and sends no event, but it is
    // still claimed below.
    if (!isHistoric) {
        UserProfile& profile = *GameManager::profile();
        // Enrolment goes first because the analytics parameters are fetched without arguments and
        // so depend on current state.
        profile.OnEnrollLeagueNotification(payload.Get());
        Analytics::TrackEvent("indiv_league.start", LeagueHelper::GetStandardLeagueAnalyticParams());
        const LeagueTemplate* league = payload ? LeagueHelper::FindLeague(start.leagueId) : nullptr;
        // An unknown league leaves the streak alone. The reset follows the enrolment, so it has
        // the last word on the streak.
        if (league && !league->contributesToStreak) profile.LeagueStreak = 0;
    }
    StartClaim();
    return true;
}

void ResultNotice::MarkSeen() {
    // The flag is set before Acknowledge runs, so even a call made from within Acknowledge would
    // send nothing more.
    if (!std::exchange(seen, true)) Acknowledge();
}

// Reports the result without claiming it; the acknowledgement waits for MarkSeen.
bool FeedLeagueEnded::Process(bool) {
    if (!payload) return true;
    Logger::DebugCh(LogChannels::Leagues, fmt::format("Ending League 'id: {}, roomId:{}, rewardId:{}", GetLeagueId(),
                                                      GetRoomId(), GetRewardId()));
    AnalyticsParams parameters = LeagueHelper::GetStandardLeagueAnalyticParams();
    parameters["pv_contest_score"] = GetScore();
    parameters["pv_contest_rank"] = GetPosition();
    Analytics::TrackEvent("indiv_league.end", std::move(parameters));
    LeagueHelper::PostAnalyticEventForRewardId(GetRewardId(), GetScore(), GetPosition());
    return true;
}

void FeedLeagueEnded::ShowCanvasDialog() {
    // Hands over shared ownership, so the panel can keep the item until it closes and then call
    // MarkSeen on it.
    Presenter<ContestPresenter>().ShowLeagueResult(SharedAs<FeedLeagueEnded>());
}

bool FeedClanTournamentEnded::Process(bool) {
    if (!payload) return true;
    Logger::DebugCh(LogChannels::Leagues, fmt::format("Ended Clan Tournament 'id: {}, position:{}, rewardId:{}",
                                                      payload->clanTournamentId, payload->position, payload->rewardId));
    // Rank and score go out as strings here, whereas the league event passes them as numbers.
    AnalyticsParams parameters{{"pv_contest_rank", std::to_string(payload->position)},
                               {"pv_contest_score", std::to_string(payload->score)},
                               {"pv_league_level", payload->clanTournamentId}};
    // The times come from the config, so they are left out when the tournament isn't found there.
    if (const ClanTournamentTemplate* tournament = GetClanTournamentTemplate()) {
        parameters["pv_contest_start_ts"] = DateTime::FromUnixMs(tournament->startTime);
        parameters["pv_contest_end_ts"] = DateTime::FromUnixMs(tournament->endTime);
    }
    Analytics::TrackEvent("Contest.End", std::move(parameters));
    return true;
}

void FeedClanTournamentEnded::ShowCanvasDialog() {
    Presenter<ContestPresenter>().ShowClanTournamentResult(SharedAs<FeedClanTournamentEnded>());
}

const ClanTournamentTemplate* FeedClanTournamentEnded::GetClanTournamentTemplate() const {
    return payload ? ClanTournamentHelper::GetClanTournamentById(payload->clanTournamentId) : nullptr;
}

const ClanTournamentRewardTemplate* FeedClanTournamentEnded::GetClanTournamentRewardTemplate() const {
    return payload ? ClanTournamentHelper::GetClanTournamentRewardById(payload->rewardId) : nullptr;
}

// The name of the clan the player is in now, not one taken from the payload; empty without a clan.
std::string FeedClanTournamentEnded::GetClanName() const { return PlayersClan() ? PlayersClan()->GetName() : ""; }

}  // namespace bramble
