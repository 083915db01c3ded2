#pragma once

#include <functional>

#include "foundation/DateTime.h"
#include "foundation/Routine.h"

namespace bramble {

/// Calls back when the server clock reaches a time. Only the time that was set last rings.
class ServerAlarm {
public:
    /// A time that has passed, or DateTime::MaxValue, leaves the alarm as it was.
    void Set(DateTime time, std::function<void()> ring);

private:
    static Routine StartWaitingForNextStatusUpdate(DateTime time, std::function<void()> ring);

    RoutineRunner routines;
};

}  // namespace bramble
