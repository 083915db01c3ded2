#pragma once

#include <functional>
#include <mutex>

namespace bramble {

/// Owns all process-wide state (see AppWide). The game makes one in main; a test destroys it and makes another to
/// restart the game. State is made on first use and destroyed in reverse order.
class Application {
public:
    Application() { Shutdown(); }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application() { Shutdown(); }

    /// Runs `hook` at shutdown while all state still exists, latest hook first. This is where threads are joined and
    /// scenes are emptied, since their destructors reach for other state.
    static void AtShutdown(std::function<void()> hook);

    /// Runs the hooks and destroys all state. Later uses start afresh.
    static void Shutdown();

private:
    template <class T>
    friend class AppWide;

    static std::recursive_mutex& CreationLock();
    static void Adopt(void (*destroy)());
};

}  // namespace bramble
