/*
 * Follows a player's personal tournament from enrolment to reward. The enrolment is filled from a
 * server record, an end notice or a fresh enrolment, and its room number is what marks it as
 * started. GetRoomEntries fetches the room's players and caches them in rank order, and that order
 * also sets how long the player waits before asking for the reward.
 * NudgeServerToFinishContestIfRequired makes that request, again and again at intervals, until the
 * enrolment is marked as rewarded.
 */
#include "contests/enrolment/ActivePersonalContest.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "contests/ContestCommands.h"
#include "contests/ContestKinds.h"
#include "contests/leaderboards/LeaderboardCommands.h"
#include "contests/leaderboards/RoomOrder.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "foundation/Clock.h"
#include "foundation/DateUtils.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "foundation/Utf16.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

constexpr TimeSpan kNudgeInterval = std::chrono::minutes(5);

const GlobalSettings& Settings() { return GameManager::gameConfig()->globalSettings(); }

// Derives a delay from the player's id, so the same player gets the same one each time and it
// stays below staggeredHighLoadMillis. The early return also keeps the remainder from dividing by
// zero.
int SpreadOfPlayer() {
    const std::string& clide = GameManager::instance().clide;
    if (Settings().staggeredHighLoadMillis <= 0 || clide.empty()) return 0;
    return static_cast<int>(Utf16::Hash(Utf16::FromUtf8(clide)) % Settings().staggeredHighLoadMillis);
}

}  // namespace

std::shared_ptr<ActivePersonalContest> ActivePersonalContest::BuildFromTO(const PlayerTournamentTO* to) {
    if (!to) return nullptr;
    // Checked before the enrolment is built, so one made here starts out with a personal contest
    // as its helper.
    if (const auto contest = HelperOf(to->contestId); !contest || !contest->IsPersonalContest()) {
        Logger::ErrorCh(LogChannels::Contests, ErrorCode::CONTEST_TEMPLATE_ERROR,
                        "Missing personal contest " + to->contestId);
        return nullptr;
    }
    auto enrolment = std::make_shared<ActivePersonalContest>();
    enrolment->PopulateFromTO(*to);
    return enrolment;
}

void ActivePersonalContest::PopulateFromTO(const PlayerTournamentTO& to) {
    roomId = to.tournamentRoomId;
    currentPoints = to.score;
    rewarded = to.rewarded;
    rewardIds = to.rewardId;
    helper = HelperOf(to.contestId);
    // Must come last: HasStarted reads roomId and the end time comes from helper, both set above.
    DeriveStatus();
}

void ActivePersonalContest::PopulateFromPersonalTournamentEndNotificationTO(
    const PersonalTournamentEndNotificationTO& note) {
    roomId = note.tournamentRoomId;
    helper = HelperOf(note.contestId);
    // Set outright and not derived, because the notice itself says that the tournament is over.
    // Marking it rewarded keeps it from nudging the server.
    status = ContestStatusTO::CSFinished;
    rewarded = true;
}

void ActivePersonalContest::Enroll(ContestHelper& contest, std::string room) {
    roomId = std::move(room);
    SetEnrolled(contest);
}

PersonalTournamentContestHelper* ActivePersonalContest::PersonalContestHelper() const {
    return dynamic_cast<PersonalTournamentContestHelper*>(helper.get());
}

DateTime ActivePersonalContest::GetEndTime() const { return helper ? helper->GetEntryEndTime() : DateTime::MinValue(); }

// Unlike the base version, an end that has passed is still returned. MinValue is left for an
// enrolment whose helper is no personal tournament, and ShouldHaveEnded is then true at once.
DateTime ActivePersonalContest::GetEndTimeForMe() const {
    return PersonalContestHelper() ? GetEndTime() : DateTime::MinValue();
}

bool ActivePersonalContest::ShouldHaveEnded() const { return ServerTime::Now() >= GetEndTimeForMe(); }

bool ActivePersonalContest::IsPlayersCacheValid() const {
    // The device's clock is used for both the stamp and the check, so they must be changed
    // together. With roomLeaderboardCacheSeconds at 30, a list read at 12:00:00 is used until just
    // before 12:00:30.
    return roomPlayers && Clock::UtcNow() < roomPlayersTime.AddSeconds(Settings().roomLeaderboardCacheSeconds);
}

void ActivePersonalContest::GetRoomEntries(std::function<void(const Players&)> success, std::function<void()> failure) {
    // With a fresh cache `success` runs before this returns; otherwise it runs when the answer
    // arrives. Callers must cope with both.
    if (IsPlayersCacheValid()) return success(RoomWithCurrentPlayer());
    std::make_shared<GetTournamentRoomCommand>(roomId)->Send(
        [this, keepAlive = shared_from_this(), success](const BaseResp& answer) {
            ReadRoom(answer.respGetTournamentRoom.OrDefault().players);
            success(RoomWithCurrentPlayer());
        },
        [failure](const BaseResp&) {
            Logger::WarnCh(LogChannels::Contests, "Failed to load leaderboard for room.");
            if (failure) failure();
        });
}

void ActivePersonalContest::ReadRoom(std::vector<PlayerTournamentTO> entries) {
    // Stable, so entries that RanksBefore holds equal keep the order in which the server sent
    // them.
    std::ranges::stable_sort(entries, RanksBefore);
    UserProfile& player = *GameManager::profile();
    Players players;
    for (const PlayerTournamentTO& entry : entries) {
        if (entry.tournamentRoomId != roomId) {
            Logger::ErrorCh(LogChannels::Contests, ErrorCode::CONTEST_LEADERBOARD_ERROR,
                            "Got leaderboard entry in wrong room!? " + entry.tournamentRoomId + "!=" + roomId);
        }
        if (entry.clide == player.clide) {
            player.UpdateFromPlayerTournamentTO(entry);
            // Adds a null pointer at the player's rank. RoomWithCurrentPlayer fills it in, and
            // getRewardStaggerMillis finds the rank by it.
            players.emplace_back();
        } else {
            players.emplace_back(std::make_shared<UserProfile>())->PopulateFromPlayerTournamentTO(entry);
        }
    }
    Logger::DebugCh(LogChannels::Contests, fmt::format("Loaded {} players in our room {}", players.size(), roomId));
    // Replaced in one go after the loop, and stamped with the time, so the old list stays in place
    // until the new one is complete.
    roomPlayers = std::move(players);
    roomPlayersTime = Clock::UtcNow();
}

ActiveContest::Players ActivePersonalContest::RoomWithCurrentPlayer() const {
    // Works on a copy, so the cached list keeps its null. A list must have been read before, which
    // both calls in GetRoomEntries ensure.
    Players players = *roomPlayers;
    std::ranges::replace(players, nullptr, GameManager::instance().sharedProfile());
    return players;
}

// Spreads reward requests over rewardDurationMinutes by rank, plus the player's own delay. With 10
// minutes, 40 places and 10 players ahead, the share is 0.25 and the wait 150000 ms; a spread of
// 1200 makes it 151200.
int ActivePersonalContest::getRewardStaggerMillis() const {
    const auto period =
        static_cast<float>(DateUtils::MinutesToMillis(helper ? helper->Template().rewardDurationMinutes : 0));
    // Without a list of the room the player waits the whole period, as if ranked last.
    float share = 1;
    if (roomPlayers && Settings().maxPlayerPerTournamentRoom > 0) {
        // The index of the null entry is the number of players ahead, so the leader gets 0. If the
        // player is not in the list, this is the size of the whole list.
        const auto playersAhead = std::ranges::find(*roomPlayers, nullptr) - roomPlayers->begin();
        share = static_cast<float>(playersAhead) / static_cast<float>(Settings().maxPlayerPerTournamentRoom);
    }
    return WrappingAdd(SpreadOfPlayer(), TruncateToInt(period * share));
}

bool ActivePersonalContest::ShouldHaveRewarded() const {
    if (!helper) return false;
    const ContestTemplate& contest = helper->Template();
    // All in milliseconds: a start at S with 60 minutes and a stagger of 150000 is due after S +
    // 3750000.
    return ServerTime::NowMs() >
           contest.registrationStart + DateUtils::MinutesToMillis(contest.durationMinutes) + getRewardStaggerMillis();
}

bool ActivePersonalContest::canNudge() const {
    // Exactly five minutes is not yet enough; the interval must have been exceeded.
    return Clock::UtcNow() - lastNudgedRewardTime > kNudgeInterval &&
           FeatureEnabledRequirment::IsAvailable(Features::TOURNAMENT_REWARD);
}

void ActivePersonalContest::NudgeServerToFinishContestIfRequired() {
    // May be called often: it does nothing while the last nudge is recent, the reward is in, or
    // the player's turn has not come.
    if (!canNudge() || rewarded || !ShouldHaveRewarded()) return;
    ValidateEndOfTournament().execute();
    // `rewarded` is left alone here; it changes when a server record is read, and until then a new
    // nudge follows once the interval is over.
    lastNudgedRewardTime = Clock::UtcNow();
    GameManager::instance().SendCachedAuditChanges();
}

}  // namespace bramble
