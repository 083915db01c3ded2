#include "contests/ServerAlarm.h"

#include "foundation/NumberFormat.h"
#include "foundation/ServerTime.h"

namespace bramble {

void ServerAlarm::Set(DateTime time, std::function<void()> ring) {
    const auto seconds = static_cast<float>((time - ServerTime::Now()).TotalSeconds());
    if (time == DateTime::MaxValue() || seconds <= 0) return;
    Logger::InfoCh(LogChannels::Contests, fmt::format("Waiting for {} seconds for next contest event at {}",
                                                      NumberFormat::General(seconds), time.ToString()));
    routines.StopAllRoutines();
    routines.StartRoutine(StartWaitingForNextStatusUpdate(time, std::move(ring)));
}

// Watches the clock itself: game time stands still while the game is in the background.
Routine ServerAlarm::StartWaitingForNextStatusUpdate(DateTime time, std::function<void()> ring) {
    while (ServerTime::Now() < time) co_await NextFrame();
    ring();
}

}  // namespace bramble
