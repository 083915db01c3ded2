#pragma once

#include "contests/ContestHelper.h"

namespace bramble {

/// A clan contest whose points come from the members' own raids.
class AvEContestHelper : public ContestHelper {
public:
    using ContestHelper::ContestHelper;
    bool UsesContestContribution() const override { return true; }
};

/// A clan contest that is entered by declaring a war, and fought through it.
class WarBlitzContestHelper : public ContestHelper {
public:
    using ContestHelper::ContestHelper;
    bool IsWarDependentContest() const override { return true; }
    bool IsWarContest() const override { return true; }
};

/// A tournament of single players, whom the server places in rooms. It ends at the same time for all of them.
class PersonalTournamentContestHelper : public ContestHelper {
public:
    using ContestHelper::ContestHelper;

    std::vector<DateTime> IterateEventTimes() const override;
    std::int64_t GetPostContestTimeLong() const override { return PostTime(); }
    DateTime GetEntryEndTime() const override;
    std::string GetWarTabViewAsset() const override { return "UI/sidebar/PersonalContestTab"; }
    bool DoesContestRequireClan() const override { return false; }
    bool IsPersonalContest() const override { return true; }
    bool HasRankingsPanelSupport() const override { return false; }
    std::string GetHudButtonText() const override;
    void sortRewards(std::vector<ContestRewardTemplate>& rewards) const override;
    void Enroll(OnEnrolled onEnrolled = {}, OnFailed onFailed = {}) override;
};

}  // namespace bramble
