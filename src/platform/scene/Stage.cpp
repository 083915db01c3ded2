/*
 * Drives the node tree through one frame at a time and keeps the lists that this takes. A
 * component that begins to run waits in awaitingStart until RunStarts gives it a slot in running
 * and calls its Start; StepAll then walks those slots for each kind of step. Marked objects are
 * destroyed at the end of the frame and freed right after. Callbacks may change these lists, so
 * loops walk copies made of Refs, swap a list out first or rely on slots that stay in place.
 */
#include "platform/scene/Stage.h"

#include <algorithm>

#include "foundation/AppWide.h"
#include "foundation/Console.h"
#include "foundation/Time.h"
#include "platform/input/InputStep.h"
#include "platform/scene/ViewAsset.h"
#include "platform/system/Device.h"
#include "platform/system/FrameScheduler.h"
#include "platform/system/Scenes.h"
#include "platform/tween/Tween.h"

namespace bramble {
namespace {

class StageScenes : public Scenes {
public:
    void Load(const std::string& name) override { Stage::Get().LoadScene(name); }
    std::string CurrentName() const override { return Stage::Get().SceneName(); }
};

int TreeDepth(const Node& node) { return node.Parent() ? 1 + TreeDepth(*node.Parent()) : 0; }

}  // namespace

Stage& Stage::Get() { return AppWide<Stage>::Get(); }

Stage::Stage() {
    Application::AtShutdown([this] {
        Clear();
        FreeDead();
    });
}

Stage::~Stage() {
    for (Node* node : topLevel) delete node;
}

void Stage::TakeOverScenes() { InstallPresenter<Scenes, StageScenes>(); }

void Stage::RunFrame(float seconds) {
    Time::BeginFrame(seconds);
    // LoadScene only notes the name, so nodes are not torn down under the component that asked for
    // the scene.
    if (!pendingScene.empty()) Console::Shield([this] { FinishSceneLoad(); });
    while (Time::BeginFixedStep()) {
        FrameScheduler::RunFixedStep();
        StepAll(&Component::FixedStep);
    }

    // Before the frame steps, or a pan that ends on a building would select it.
    Console::Shield(StepInput);
    Console::RaiseShielded(onPointerPhase);

    RunStarts();
    StepAll(&Component::FrameStep);
    FrameScheduler::RunFrameSteps();
    // Started now, what this frame made is never drawn as its asset left it.
    RunStarts();
    Console::Shield([] { Tweens::Step(Time::Delta()); });
    Console::RaiseShielded(onAnimatePhase);
    StepAll(&Component::AnimateStep);
    StepAll(&Component::LateStep);

    FrameScheduler::RunEndOfFrame();
    DestroyMarked();
    FreeDead();
    // Destruction empties slots in running, so they are closed up after it, when no StepAll is
    // under way.
    CompactRunning();
    Console::RaiseShielded(onFrameEnded);
}

void Stage::SetScreenSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Written before the comparison, so Device also learns a first size of 1280 by 720, which
    // equals the initial values and raises no event.
    Device::Get().info.screenWidth = width;
    Device::Get().info.screenHeight = height;
    if (width == screenWidth && height == screenHeight) return;
    screenWidth = width;
    screenHeight = height;
    Console::RaiseShielded(onScreenResized);
}

void Stage::LoadScene(std::string name) { pendingScene = std::move(name); }

void Stage::FinishSceneLoad() {
    // Emptied before the handlers run, so a LoadScene called by one of them is kept for the next
    // frame.
    sceneName = std::exchange(pendingScene, {});
    Console::RaiseShielded(Scenes::OnSceneLeft());
    // Taken before the new scene is made, so only older nodes get the message below.
    const std::vector<Ref<Node>> before(topLevel.begin(), topLevel.end());
    for (const auto& node : before) {
        if (node && !node->survivesSceneLoads) node->DestroyNow();
    }
    if (ViewAsset::Exists("scenes/" + sceneName)) Instantiate("scenes/" + sceneName);

    const std::string loaded = sceneName;
    for (const auto& survivor : before) {
        if (survivor) survivor->Broadcast("OnSceneLoaded", loaded);
    }
    onSceneLoaded.Raise(loaded);
}

void Stage::SetApplicationPaused(bool paused) {
    NotifyAll([paused](Component& component) { component.WhenApplicationPaused(paused); });
    Console::Shield([paused] { FrameScheduler::OnApplicationPause().Raise(paused); });
}

void Stage::SetApplicationFocused(bool focused) {
    NotifyAll([focused](Component& component) { component.WhenApplicationFocused(focused); });
}

void Stage::NotifyQuit() {
    NotifyAll([](Component& component) { component.WhenApplicationQuits(); });
}

void Stage::NotifyAll(const std::function<void(Component&)>& notify) {
    // Gathered first, since a callback may add or destroy nodes; whether a listener still runs is
    // asked just before its turn.
    std::vector<Ref<Component>> listeners;
    for (const Node* node : topLevel) {
        for (Component* component : node->GetAllInChildren<Component>()) listeners.emplace_back(component);
    }
    for (const auto& listener : listeners) {
        if (listener && listener->IsRunning()) Console::Shield([&] { notify(*listener); });
    }
}

void Stage::Clear() {
    // The latest first: what was made early, such as a manager, tends to be what the others say goodbye to.
    const std::vector<Ref<Node>> nodes(topLevel.rbegin(), topLevel.rend());
    for (const auto& node : nodes) {
        if (node) node->DestroyNow();
    }
}

// Before Start this only queues the component, and RunStarts calls it again once started is set. A
// started component that is switched back on goes straight to the end of running.
void Stage::AddRunning(Component& component) {
    if (component.started) {
        component.stepSlot = static_cast<int>(running.size());
        running.push_back(&component);
    } else if (!component.startQueued) {
        component.startQueued = true;
        awaitingStart.emplace_back(&component);
    }
}

void Stage::RemoveRunning(Component& component) {
    // The slot is emptied and not erased, so StepAll can go on counting through running.
    if (component.stepSlot >= 0) running[static_cast<std::size_t>(component.stepSlot)] = nullptr;
    component.stepSlot = -1;
}

void Stage::CompactRunning() {
    if (std::erase(running, nullptr) == 0) return;
    // With A, an empty slot and B, B moves from slot 2 to slot 1 and must know it, or
    // RemoveRunning would empty the wrong slot.
    for (std::size_t slot = 0; slot < running.size(); ++slot) running[slot]->stepSlot = static_cast<int>(slot);
}

void Stage::RunStarts() {
    struct Turn {
        std::pair<int, int> rank;
        Ref<Component> component;
    };
    // A start may make more components, which start in the same frame.
    while (!awaitingStart.empty()) {
        std::vector<Turn> turns;
        for (const auto& component : std::exchange(awaitingStart, {})) {
            // Parents start before their children, and at equal depth the higher priority goes
            // first: priority 5 ranks as -5, ahead of 0. Equal ranks keep the order of queueing.
            if (component) turns.push_back({{TreeDepth(component->node()), -component->StartPriority()}, component});
        }
        std::stable_sort(turns.begin(), turns.end(), [](const Turn& a, const Turn& b) { return a.rank < b.rank; });

        for (const Turn& turn : turns) {
            Component* component = turn.component.Get();
            if (!component) continue;
            // Cleared even if the component has stopped meanwhile, so that it can be queued again
            // when it next runs.
            component->startQueued = false;
            if (!component->running) continue;
            // Makes AddRunning give out a slot and not queue the component again.
            component->started = true;
            AddRunning(*component);
            Console::Shield([component] { component->Start(); });
        }
    }
}

void Stage::StepAll(void (Component::*step)()) {
    // One that is switched off and on again moves behind this count, and so is not stepped twice.
    const std::size_t count = running.size();
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (Component* component = running[slot]) Console::Shield([component, step] { (component->*step)(); });
    }
}

void Stage::DestroyMarked() {
    std::erase_if(timedDestructions, [](const TimedDestruction& timed) {
        if (timed.node && timed.due <= Time::Now()) timed.node->Destroy();
        // The entry stays until its Ref is empty, which also drops nodes that were destroyed some
        // other way.
        return !timed.node;
    });
    // Destroying may mark more, so this goes on until both lists are empty.
    while (!markedNodes.empty() || !markedComponents.empty()) {
        for (const auto& component : std::exchange(markedComponents, {})) {
            if (component) component->RemoveSelfNow();
        }
        for (const auto& node : std::exchange(markedNodes, {})) {
            if (node) node->DestroyNow();
        }
    }
}

void Stage::FreeDead() {
    // Moved out first, because a destructor may destroy more.
    while (!deadComponents.empty() || !deadNodes.empty()) {
        std::exchange(deadComponents, {});
        std::exchange(deadNodes, {});
    }
}

}  // namespace bramble
