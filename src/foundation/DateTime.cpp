#include "foundation/DateTime.h"

#include <fmt/format.h>

namespace bramble {
namespace {

namespace chrono = std::chrono;

chrono::year_month_day Calendar(DateTime date) {
    return chrono::sys_days(chrono::days((date.Date() - DateTime::UnixEpoch()).Days()));
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const chrono::sys_days date = chrono::year(year) / month / day;
    *this =
        UnixEpoch() + date.time_since_epoch() + chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second);
}

int DateTime::Year() const { return static_cast<int>(Calendar(*this).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Calendar(*this).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Calendar(*this).day())); }

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {}", Year(), Month(), Day(), TimeOfDay().ToString());
}

std::string DateTime::ToIso8601() const {
    return fmt::format("{:04}-{:02}-{:02}T{}.{:03}Z", Year(), Month(), Day(), TimeOfDay().ToString(), Millisecond());
}

}  // namespace bramble
