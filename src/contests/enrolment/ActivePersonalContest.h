#pragma once

#include <optional>

#include "contests/enrolment/ActiveContest.h"

namespace bramble {

class PersonalTournamentContestHelper;

/// A player's enrolment in a personal tournament, with the room of players that the server placed them in.
class ActivePersonalContest : public ActiveContest {
public:
    /// Null for no record, and with an error for one that names no personal tournament.
    static std::shared_ptr<ActivePersonalContest> BuildFromTO(const PlayerTournamentTO* to);
    void PopulateFromTO(const PlayerTournamentTO& to);
    void PopulateFromPersonalTournamentEndNotificationTO(const PersonalTournamentEndNotificationTO& note);
    void Enroll(ContestHelper& contest, std::string room);
    PersonalTournamentContestHelper* PersonalContestHelper() const;

    void UpdatePoints(int contestPoints) override { ActiveContest::UpdatePoints(std::max(contestPoints, 0)); }
    DateTime GetEndTime() const override;
    DateTime GetEndTimeForMe() const override;
    bool ShouldHaveEnded() const override;

    bool IsPlayersCacheValid() const;
    void GetRoomEntries(std::function<void(const Players&)> success, std::function<void()> failure) override;

    /// How long after the end this player asks for the reward, so that a whole tournament does not ask at once.
    int getRewardStaggerMillis() const;
    bool ShouldHaveRewarded() const;
    bool canNudge() const;
    void NudgeServerToFinishContestIfRequired();

    std::string roomId;
    std::vector<std::string> rewardIds;
    /// The rank as a leaderboard last drew it.
    std::string rankText;
    bool rewarded = false;

protected:
    bool HasStarted() const override { return !roomId.empty(); }

private:
    void ReadRoom(std::vector<PlayerTournamentTO> entries);
    Players RoomWithCurrentPlayer() const;

    /// Null stands for the current player, who owns this enrolment and so cannot be owned by it.
    std::optional<Players> roomPlayers;
    // On the device's clock.
    DateTime roomPlayersTime;
    DateTime lastNudgedRewardTime;
};

}  // namespace bramble
