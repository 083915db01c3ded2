#pragma once

#include <cstdint>
#include <vector>

namespace bramble {
struct GameConfigTo;
}

namespace bramble::sandbox {

/// The dates of the content's contests, tournaments, wars and armistices. Nobody publishes new events to a sandbox, so
/// it plays the authored ones again and again; only their distances from one another count.
class EventCalendar {
public:
    explicit EventCalendar(GameConfigTo& content);

    /// Milliseconds from the first opening until everything is over.
    std::int64_t Length() const { return last - first; }
    /// Moves every date of the content so that the first event opens at `epoch`.
    void BeginAt(std::int64_t epoch);

private:
    void Add(std::int64_t& start, std::int64_t& end, std::int64_t aftermath = 0);

    std::vector<std::int64_t*> dates;
    std::int64_t first = 0;
    std::int64_t last = 0;
};

}  // namespace bramble::sandbox
