#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "foundation/Vector.h"
#include "proto/RecordsFwd.h"

namespace bramble {

class ActiveContest;
class UserProfile;

struct ContestType {
    static constexpr char AvE[] = "AVE";
    static constexpr char PERSONAL_TOURNAMENT[] = "PT";
    static constexpr char WAR_BLITZ[] = "WB";
};

/// Interprets one contest of the content: its phases on the server clock, enrolling in it, and its texts. The content
/// owns one for each contest; enrolments share it. A null profile argument means the current player.
class ContestHelper : public std::enable_shared_from_this<ContestHelper> {
public:
    using OnEnrolled = std::function<void(ActiveContest&)>;
    using OnFailed = std::function<void()>;

    /// Null, with an error, for an unknown contest type.
    static std::shared_ptr<ContestHelper> Create(const ContestTemplate& contest);
    explicit ContestHelper(const ContestTemplate& from);
    virtual ~ContestHelper();

    const ContestTemplate& Template() const { return *contest; }
    /// The content is about to go: the helper takes its own copy of the template, for enrolments that outlive it.
    void DetachFromContent();

    // Which contest (ContestSelection.cpp). Each gives null when there is none.
    /// The one that the player is enrolled in, else the latest unlocked one that is on show.
    static ContestHelper* GetActive(const UserProfile* profile = nullptr);
    static const ContestTemplate* GetActiveContestTemplate(const UserProfile* profile = nullptr);
    static ContestHelper* GetEnrolled(const UserProfile* profile = nullptr);
    static ContestHelper* GetEnrollable(const UserProfile* profile = nullptr);
    /// Also one whose registration has been announced but not opened.
    static ContestHelper* GetNextEnrollable(const UserProfile* profile = nullptr);
    static ContestHelper* GetEnrolledOrEnrollable(const UserProfile* profile = nullptr);
    static ContestHelper* GetLatest(const std::vector<ContestHelper*>& helpers);
    static ContestHelper* GetLeaderboardEvent();
    static ContestHelper* FindById(const std::string& contestId);
    /// The active contest takes the war tab's place in the clan side bar.
    static bool ShouldUseContestSideBar(const UserProfile* profile = nullptr);
    bool UseSidebar(const UserProfile* profile = nullptr) const;
    bool IsUnlocked(const UserProfile* profile) const;

    // Status (ContestStatus.cpp)
    /// Raised whenever the status of any contest may have changed.
    static Event<>& OnStatusUpdate();
    static void TriggerStatusUpdated();
    /// Waits for the next change of phase, in place of any earlier wait.
    static void EnqueueNextStatusUpdate();
    /// DateTime::MaxValue when nothing is to come.
    static DateTime GetNextEventTime();

    // Phases
    bool IsNotStarted() const;
    bool IsInPreEventPhase() const;
    bool IsInEnrollPhase() const;
    bool IsInPostEventPhase() const;
    bool IsBetweenPreAndPost() const;
    virtual bool IsInRewardPhase() const { return false; }

    // Times; the integers are Unix milliseconds.
    std::int64_t GetPreContestTimeLong() const;
    virtual std::int64_t GetPostContestTimeLong() const { return ActiveWindowEnd(); }
    /// Until when GetActive offers it. The three "post" times differ on purpose.
    std::int64_t ActiveWindowEnd() const;
    std::int64_t PostTime() const;
    /// When the last clan to enrol finishes.
    std::int64_t GetContestEndTimeLong() const;
    DateTime GetPreContestTime() const { return DateTime::FromUnixMs(GetPreContestTimeLong()); }
    DateTime GetPostContestTime() const { return DateTime::FromUnixMs(GetPostContestTimeLong()); }
    DateTime GetRegistrationStartTime() const;
    DateTime GetRegistrationEndTime() const;
    virtual DateTime GetEntryEndTime() const;
    /// With `checkPast`, DateTime::MinValue once it has passed.
    DateTime GetEndTime(bool checkPast) const;
    DateTime GetEndTimeOfContestForMeOrEveryone() const;
    virtual std::vector<DateTime> IterateEventTimes() const;

    // What the kinds differ in
    virtual std::string GetWarTabViewAsset() const { return "UI/sidebar/AveTab"; }
    /// Empty: the clan war tab uses its own.
    virtual std::string GetWarTabActiveStateViewAsset() const { return {}; }
    virtual bool IsWarDependentContest() const { return false; }
    virtual bool IsWarContest() const { return false; }
    virtual bool UsesContestContribution() const { return false; }
    virtual bool DoesContestRequireClan() const { return true; }
    virtual bool IsPersonalContest() const { return false; }
    virtual bool HasRankingsPanelSupport() const { return true; }
    virtual std::string GetHudButtonText() const { return {}; }
    /// Into the order of display. Sort a copy, never the content's own list.
    virtual void sortRewards(std::vector<ContestRewardTemplate>& rewards) const;
    /// Asks the player, then enrols the clan. Cancelling calls neither callback.
    virtual void Enroll(OnEnrolled onEnrolled = {}, OnFailed onFailed = {});

    // Rewards
    int GetNumRewardsEarnedForPoints(int points) const;
    std::vector<const ContestRewardTemplate*> GetRewardsForRank(int rank) const;

    // Texts, pictures and popups (ContestTexts.cpp)
    std::string GetContestName() const;
    std::string GetContestShortName() const;
    std::string GetContestNameInCaps() const;
    std::string GetPreContestName() const;
    std::string GetPreContestDescription() const;
    std::string GetEnrolContestName() const;
    std::string GetEnrolContestDesc() const;
    std::string GetContestOverHeader() const;
    std::string GetContestOverDesc() const;
    std::string GetLoseText() const;
    std::string GetContestVictoryHeader() const;
    std::string GetLeaderboardText() const;
    std::string GetWinnerName(const ContestResultTO& result) const;
    bool ShouldHaveHudButton() const { return IsPersonalContest(); }
    std::string GetFriendlyTimeStringUntilEnrolmentStarts() const;
    std::string GetFriendlyTimeStringUntilEnrolmentEnds() const;
    std::string GetFriendlyTimeStringUntilContestEnds() const;
    std::string GetContestTimeRemainingString() const;
    // The war screens borrow these three from the active contest.
    static std::string GetWarTabIconSprite();
    static std::string GetWarIconSprite();
    static std::string GetWarPointText();
    Vector2 GetContestMapLocation() const;
    bool ShouldShowInMap(UserProfile& profile) const;
    const ContestResultTO* GetContestResult(const UserProfile* profile) const;
    void ShowPreContestPopup() const;
    void ShowPostContestPopup(const ContestResultTO& result);
    static void ShowPostContestPopup(const PersonalTournamentEndNotificationTO& note);
    static ContestHelper* FindContestUnlockedByResult(const PersonalTournamentEndNotificationTO& note);
    static void PreloadNearbyContestImages();

protected:
    /// Shows `message` and reports the failure.
    static void FailEnrolment(const std::string& message, const OnFailed& onFailed);

private:
    void SendClanEnrolment(const OnEnrolled& onEnrolled, const OnFailed& onFailed);

    const ContestTemplate* contest;
    std::unique_ptr<const ContestTemplate> ownCopy;
};

}  // namespace bramble
