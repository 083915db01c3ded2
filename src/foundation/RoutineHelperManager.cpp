/*
 * Keeps one app-wide runner, created on the first request and removed by Destroy.
 */
#include "foundation/RoutineHelperManager.h"

#include "foundation/AppWide.h"
#include "foundation/Console.h"
#include "foundation/Logger.h"

namespace bramble {
namespace {

struct RoutineHelperBehaviour : RoutineRunner {};

}  // namespace

RoutineHelper& RoutineHelperManager::GetRoutineHelper() {
    // Looked up before Get, so that the warning appears only when a runner is created.
    if (auto* runner = AppWide<RoutineHelperBehaviour>::Find()) return *runner;
    auto& runner = AppWide<RoutineHelperBehaviour>::Get();
    Console::Warning("Creating CoroutineHelper 'RoutineHelperBehaviour'.");
    return runner;
}

void RoutineHelperManager::Destroy() {
    Logger::Info("Destroying the shared routine runner");
    // With no runner there is nothing to stop, and Get would create one.
    if (auto* runner = AppWide<RoutineHelperBehaviour>::Find()) {
        Logger::Info("Stopping all routines of the shared runner");
        runner->StopAllRoutines();
        AppWide<RoutineHelperBehaviour>::Reset();
    }
}

}  // namespace bramble
