#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "platform/scene/Component.h"

namespace bramble {

/// The scene tree and the frame loop that drives it.
///
/// A frame: a pending scene load; fixed steps; input; starts; frame steps; routines; tweens and animations; late
/// steps; end-of-frame routines; destruction. Drawing is the caller's business (see Renderer).
class Stage : public Tracked {
public:
    static Stage& Get();
    Stage();
    ~Stage();

    /// Makes Scenes::Get() load scenes on the stage.
    static void TakeOverScenes();

    void RunFrame(float seconds);

    /// After input was turned into messages, before any frame step.
    Event<> onPointerPhase;
    /// After tweens have advanced.
    Event<> onAnimatePhase;
    /// After destruction.
    Event<> onFrameEnded;

    /// The size of the screen in pixels.
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    void SetScreenSize(int width, int height);
    Event<> onScreenResized;

    const std::vector<Node*>& TopLevelNodes() const { return topLevel; }

    /// The first component of that kind on an active node.
    template <class T>
    T* FindComponent() const {
        for (const Node* node : topLevel) {
            if (T* found = node->IsActiveSelf() ? node->GetInChildren<T>() : nullptr) return found;
        }
        return nullptr;
    }

    /// At the start of the next frame, destroys every node that does not survive scene loads, instantiates the view
    /// asset "scenes/" + name if there is one, sends the survivors "OnSceneLoaded" and raises onSceneLoaded.
    void LoadScene(std::string name);
    const std::string& SceneName() const { return sceneName; }
    Event<const std::string&> onSceneLoaded;

    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    void NotifyQuit();

    /// Destroys every node at once.
    void Clear();

private:
    friend class Node;
    friend class Component;
    friend class TreeBuilder;

    struct TimedDestruction {
        Ref<Node> node;
        double due = 0;
    };

    void AddRunning(Component& component);
    void RemoveRunning(Component& component);
    void CompactRunning();
    void RunStarts();
    void StepAll(void (Component::*step)());
    void NotifyAll(const std::function<void(Component&)>& notify);
    void DestroyMarked();
    void FreeDead();
    void FinishSceneLoad();

    std::vector<Node*> topLevel;
    /// In the order in which they started; a slot is empty from its component's stop until the frame ends.
    std::vector<Component*> running;
    std::vector<Ref<Component>> awaitingStart;
    std::vector<Ref<Node>> markedNodes;
    std::vector<Ref<Component>> markedComponents;
    std::vector<TimedDestruction> timedDestructions;
    /// Destroyed objects are freed only when the frame ends, since a callback of theirs may still be on the stack.
    std::vector<std::unique_ptr<Node>> deadNodes;
    std::vector<std::unique_ptr<Component>> deadComponents;
    std::string sceneName;
    std::string pendingScene;
    int screenWidth = 1280;
    int screenHeight = 720;
};

}  // namespace bramble
