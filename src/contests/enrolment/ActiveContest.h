#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "proto/State.h"

namespace bramble {

class ContestHelper;
class UserProfile;

/// One participation in a contest. The server owns it; we follow the clock, and nudge when it should be over.
/// Always held by shared_ptr.
class ActiveContest : public std::enable_shared_from_this<ActiveContest> {
public:
    using Players = std::vector<std::shared_ptr<UserProfile>>;

    /// The enrolment in progress: the player's own, else the clan's.
    static ActiveContest* GetActiveEnrollment(const UserProfile* profile);
    static ActiveContest* GetActiveEnrollment();
    /// The current player's active enrolment, else the personal one of `profile`, even if it is over.
    static ActiveContest* GetLeaderboardEnrollment(const UserProfile* profile);
    static ActiveContest* GetLeaderboardEnrollment();

    ActiveContest();
    virtual ~ActiveContest() = default;

    int GetCurrentPoints() const { return currentPoints; }
    int GetMaxPoints() const { return maxPoints; }
    void AddPoints(int newPoints) { UpdatePoints(currentPoints + newPoints); }
    virtual void UpdatePoints(int contestPoints);

    ContestStatusTO GetContestStatus() const { return status; }
    bool IsInProgress() const { return status == ContestStatusTO::CSInProgress; }
    virtual void SetEnrolled(ContestHelper& contest);
    void DeriveStatus();

    DateTime GetStartTime() const { return enrollTime; }
    virtual DateTime GetEndTime() const = 0;
    /// DateTime::MinValue when there is no end to wait for.
    virtual DateTime GetEndTimeForMe() const;
    virtual bool ShouldHaveEnded() const;
    TimeSpan GetMyTimeRemaining() const;
    std::string GetMyTimeRemainingString() const;

    /// The players of the room, best first.
    virtual void GetRoomEntries(std::function<void(const Players&)> success, std::function<void()> failure);
    void ShowContestStartedPopup(std::function<void()> onClose = {}) const;

    std::shared_ptr<ContestHelper> helper;

protected:
    virtual bool HasStarted() const;
    static std::shared_ptr<ContestHelper> HelperOf(const std::string& contestId);

    DateTime enrollTime;
    int currentPoints = 0;
    int maxPoints = 0;
    ContestStatusTO status = ContestStatusTO::CSNotStarted;
};

}  // namespace bramble
