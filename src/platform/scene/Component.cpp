/*
 * Carries a component from creation through enabling and disabling to its removal. SyncWithNode
 * compares the flags and the node's activity with the running state, and on a change updates the
 * Stage's list and calls the matching hook. Retire ends this for good, and the object then passes
 * to the Stage's dead list.
 */
#include "platform/scene/Component.h"

#include "foundation/Console.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Stage.h"

namespace bramble {
namespace {

RoutineRunner& Ensure(std::unique_ptr<RoutineRunner>& runner) {
    if (!runner) runner = std::make_unique<RoutineRunner>();
    return *runner;
}

}  // namespace

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (switchedOn == enabled) return;
    switchedOn = enabled;
    // Before it is attached there is no node to ask, so only the wish is recorded.
    if (owner) SyncWithNode();
}

void Component::RemoveSelf() {
    if (markedForRemoval || retired) return;
    // The mark keeps a second call from queueing it twice; until the removal it runs on.
    markedForRemoval = true;
    Stage::Get().markedComponents.emplace_back(this);
}

void Component::RemoveSelfNow() {
    if (retired) return;
    Retire();
    // The node may have been destroyed meanwhile, but it is not freed before the frame ends.
    Expire();
    std::erase(owner->components, this);
    Stage::Get().deadComponents.emplace_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (retired || !owner->IsActiveInHierarchy()) return {};
    return Ensure(routines).StartRoutine(std::move(routine));
}

RoutineHandle Component::StartLastingRoutine(Routine routine) {
    if (retired) return {};
    // Set before the start, so that on an inactive node the routine begins asleep.
    Ensure(lastingRoutines).asleep = !owner->IsActiveInHierarchy();
    return lastingRoutines->StartRoutine(std::move(routine));
}

void Component::StopAllRoutines() {
    if (routines) routines->StopAllRoutines();
    if (lastingRoutines) lastingRoutines->StopAllRoutines();
}

bool Component::Receive(std::string_view message, const MessageArgument& argument) {
    for (const ComponentTypeInfo* type : ComponentTypeInfo::LineageOf(*this)) {
        const auto [first, last] = type->handlers.equal_range(message);
        for (auto handler = first; handler != last; ++handler) {
            // A handler answers false when the argument is not of its type, so others of the same
            // name, and then those of base classes, get their turn.
            if (handler->second(*this, argument)) return true;
        }
    }
    return false;
}

void Component::CreateIfActive() {
    if (created || retired || !owner->IsActiveInHierarchy()) return;
    // Set before the hook, so that a nested call cannot create it twice.
    created = true;
    Console::Shield([this] { WhenCreated(); });
}

void Component::SyncWithNode() {
    const bool nodeIsActive = owner->IsActiveInHierarchy();
    // Only the node's state matters here: switching off the component alone leaves its routines
    // running.
    if (routines && !nodeIsActive) routines->StopAllRoutines();
    if (lastingRoutines) lastingRoutines->asleep = !nodeIsActive;

    const bool shouldRun = created && switchedOn && nodeIsActive && !retired;
    if (shouldRun == running) return;
    // Updated before the hook, which may itself call SetEnabled and come back here.
    running = shouldRun;
    if (running) {
        Stage::Get().AddRunning(*this);
        Console::Shield([this] { WhenEnabled(); });
    } else {
        Stage::Get().RemoveRunning(*this);
        Console::Shield([this] { WhenDisabled(); });
    }
}

void Component::Retire() {
    if (retired) return;
    retired = true;
    markedForRemoval = true;
    // With retired already set this can only switch off, so WhenDisabled comes before
    // WhenDestroyed.
    SyncWithNode();
    if (created) Console::Shield([this] { WhenDestroyed(); });
    // Also ends the lasting routines, which SyncWithNode at most puts to sleep.
    StopAllRoutines();
}

}  // namespace bramble
