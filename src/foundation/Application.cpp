#include "foundation/Application.h"

#include <vector>

namespace bramble {
namespace {

struct Registry {
    std::recursive_mutex lock;
    std::vector<std::function<void()>> hooks;
    std::vector<std::function<void()>> destructors;
};

Registry& TheRegistry() {
    // Never destroyed, so that it cannot be used after its own end during process exit.
    static auto& registry = *new Registry;
    return registry;
}

// The lock is not held during the call: a destructor may join a thread that is about to make state of its own.
bool RunLatest(std::vector<std::function<void()>>& steps) {
    std::unique_lock guard(TheRegistry().lock);
    if (steps.empty()) return false;
    const auto step = std::move(steps.back());
    steps.pop_back();
    guard.unlock();
    step();
    return true;
}

}  // namespace

void Application::AtShutdown(std::function<void()> hook) {
    const std::scoped_lock guard(CreationLock());
    TheRegistry().hooks.push_back(std::move(hook));
}

void Application::Shutdown() {
    auto& registry = TheRegistry();
    while (RunLatest(registry.hooks) || RunLatest(registry.destructors)) {
    }
}

std::recursive_mutex& Application::CreationLock() { return TheRegistry().lock; }

void Application::Adopt(void (*destroy)()) { TheRegistry().destructors.emplace_back(destroy); }

}  // namespace bramble
