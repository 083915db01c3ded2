/*
 * Collects pointers to the start and end dates inside the content and shifts them all by one
 * amount, so the content must outlive the calendar and its lists must not be resized meanwhile.
 */
#include "sandbox/EventCalendar.h"

#include "foundation/DateUtils.h"
#include "proto/content/GameConfig.pb.h"

namespace bramble::sandbox {

EventCalendar::EventCalendar(GameConfigTo& content) {
    for (ContestTemplate& contest : content.contests) {
        const std::int64_t minutes = std::int64_t{contest.durationMinutes} + contest.postContestMinutes;
        Add(contest.registrationStart, contest.registrationEnd, DateUtils::MinutesToMillis(minutes));
    }
    for (ClanTournamentTemplate& tournament : content.clanTournaments) Add(tournament.startTime, tournament.endTime);
    for (ArmisticeTemplate& armistice : content.armistices) Add(armistice.startTime, armistice.endTime);
    GlobalSettings& settings = *content.globalSettings;
    if (settings.territoryWarEndUnixTime != 0)
        Add(settings.territoryWarStartUnixTime, settings.territoryWarEndUnixTime);
}

void EventCalendar::Add(std::int64_t& start, std::int64_t& end, std::int64_t aftermath) {
    // With no dates held yet, the zeros in first and last mean nothing, so the first event sets
    // both outright.
    first = dates.empty() ? start : std::min(first, start);
    last = dates.empty() ? end + aftermath : std::max(last, end + aftermath);
    dates.insert(dates.end(), {&start, &end});
}

void EventCalendar::BeginAt(std::int64_t epoch) {
    // If the first event opened at 1000 and epoch is 5000, every date moves by 4000 and Length
    // stays the same.
    const std::int64_t shift = epoch - first;
    for (std::int64_t* date : dates) *date += shift;
    first += shift;
    last += shift;
}

}  // namespace bramble::sandbox
