#pragma once

#include "contests/enrolment/ActiveContest.h"

namespace bramble {

/// A clan's enrolment, which the clan holds.
class ActiveAllianceContest : public ActiveContest {
public:
    /// That of the profile's clan, in whatever status. Null without a profile, a clan or an enrolment.
    static ActiveAllianceContest* Of(const UserProfile* profile);
    /// Records that the profile's clan has just enrolled. Null without a clan.
    static ActiveAllianceContest* EnrolClanOf(const UserProfile* profile, ContestHelper& contest);
    /// Logs an error if not.
    static bool ContestIdExists(const ContestTO* to);

    /// A record of an unknown contest changes nothing.
    void PopulateFromTO(const ContestTO* to);
    std::string GetId() const;

    void SetEnrolled(ContestHelper& contest) override;
    DateTime GetEndTime() const override { return endTime; }
    DateTime GetEndTimeForMe() const override;

private:
    static void LogContestNotFound(const ContestTO* to);

    DateTime endTime;
};

}  // namespace bramble
