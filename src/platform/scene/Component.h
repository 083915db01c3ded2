#pragma once

#include <memory>
#include <string_view>

#include "foundation/Routine.h"
#include "platform/scene/Node.h"

namespace bramble {

class Drawable;
class WidgetGroup;
template <class T>
class ComponentType;

/// Behaviour or looks attached to a node. Register each class once in its source file with BRAMBLE_COMPONENT
/// (ComponentType.h). Constructors take no arguments and must not touch the scene: use WhenCreated.
class Component : public Tracked, public RoutineHelper {
public:
    Component();
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *owner; }

    bool IsEnabled() const { return switchedOn; }
    void SetEnabled(bool enabled);
    /// Enabled, and on a node that is active in the hierarchy.
    bool IsRunning() const { return running; }
    bool HasStarted() const { return started; }

    /// Removes this component, not its node, at the end of the frame.
    void RemoveSelf();
    void RemoveSelfNow();
    bool IsMarkedForDestruction() const { return markedForRemoval || owner->IsMarkedForDestruction(); }

    /// Runs the routine to its first wait. It ends when this component goes or its node is deactivated; on an inactive
    /// node nothing runs.
    RoutineHandle StartRoutine(Routine routine) final;
    /// As StartRoutine, but the routine sleeps while the node is inactive.
    RoutineHandle StartLastingRoutine(Routine routine);
    void StopAllRoutines() final;

    /// Calls this component's handler of that name; false when it has none for such an argument.
    bool Receive(std::string_view message, const MessageArgument& argument = {});

    virtual Drawable* AsDrawable() { return nullptr; }
    virtual const WidgetGroup* AsWidgetGroup() const { return nullptr; }

protected:
    /// Once, after the asset's fields are set; on an inactive node it waits for the first activation.
    virtual void WhenCreated() {}
    virtual void WhenEnabled() {}
    virtual void WhenDisabled() {}
    /// Once, before the first step, and never inside Instantiate or Add.
    virtual void Start() {}
    /// On one node, a higher priority starts first.
    virtual int StartPriority() const { return 0; }
    virtual void FixedStep() {}
    virtual void FrameStep() {}
    /// Between the frame steps and the late steps, with the tweens.
    virtual void AnimateStep() {}
    virtual void LateStep() {}
    /// Runs for every component that was created, started or not.
    virtual void WhenDestroyed() {}
    virtual void WhenApplicationPaused(bool /*paused*/) {}
    virtual void WhenApplicationFocused(bool /*focused*/) {}
    virtual void WhenApplicationQuits() {}

private:
    friend class Node;
    friend class Stage;
    friend class TreeBuilder;

    void CreateIfActive();
    void SyncWithNode();
    void Retire();

    Node* owner = nullptr;
    std::unique_ptr<RoutineRunner> routines;
    std::unique_ptr<RoutineRunner> lastingRoutines;
    int stepSlot = -1;
    bool switchedOn = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool startQueued = false;
    bool markedForRemoval = false;
    bool retired = false;
};

}  // namespace bramble
