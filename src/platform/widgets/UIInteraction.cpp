#include "platform/widgets/UIInteraction.h"

#include <algorithm>
#include <map>
#include <utility>

#include "foundation/AppWide.h"
#include "platform/input/HitArea.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/UIDraggablePanel.h"
#include "platform/widgets/UISpace.h"

namespace bramble {
namespace {

// In UI units. A finger that strays less than this is still tapping.
constexpr float dragThreshold = 12;

struct Press {
    Ref<Node> node;
    Ref<UIDraggablePanel> scroller;
    Vector2 origin;
    bool dragging = false;
};

struct InteractionState {
    std::vector<Ref<UIInteraction>> all;
    std::map<int, Press> presses;  // By finger.
    Ref<Node> hovered;
    Ref<Node> selected;
    Vector2 position;
    Vector2 travel;
};

InteractionState& State() { return AppWide<InteractionState>::Get(); }

bool IsUnclipped(const HitArea& area, const Camera& camera, Vector2 screenPoint) {
    const Vector3 point = camera.ScreenToWorld({screenPoint.x, screenPoint.y, 0});
    for (const Node* above = &area.node(); above; above = above->Parent()) {
        const auto* panel = above->Get<ClipPanel>();
        if (panel && panel->Clips() && !panel->Window().Contains(above->WorldToLocal(point).XY())) return false;
    }
    return true;
}

struct Hit {
    Node* node = nullptr;
    bool takesInput = false;
};

Hit HitAt(Vector2 screenPoint) {
    Hit hit;
    const Camera* topmost = nullptr;
    for (const auto& interaction : State().all) {
        const Camera* camera = interaction ? interaction->GetCamera() : nullptr;
        if (!camera || !camera->IsRunning() || (topmost && camera->order < topmost->order)) continue;
        if (const HitArea* area = HitArea::Pick(*camera, screenPoint, IsUnclipped)) {
            hit = {&area->node(), interaction->IsRunning()};
            topmost = camera;
        }
    }
    return hit;
}

Node* TargetAt(Vector2 screenPoint) {
    const Hit hit = HitAt(screenPoint);
    return hit.takesInput ? hit.node : nullptr;
}

bool InputIsOn() {
    return std::any_of(State().all.begin(), State().all.end(), [](const auto& one) { return one && one->IsRunning(); });
}

/// Moves a role such as "hovered" to another node, and tells both.
void Hand(Ref<Node>& role, Node* to, std::string_view message) {
    if (role == to) return;
    const Ref<Node> next = to;
    if (const Ref<Node> previous = std::exchange(role, next)) previous->Send(message, false);
    if (next && role == next) next->Send(message, true);
}

void BeginPress(const Touch& touch) {
    const Ref<Node> node = TargetAt(touch.position);
    UIInteraction::Select(node.Get());
    if (!node) return;
    const Ref<UIDraggablePanel> scroller = UIDraggablePanel::Serving(*node);
    State().presses[touch.finger] = {node, scroller, touch.position};
    if (scroller) scroller->Grab();
    node->Send("OnPress", true);
}

void ContinuePress(Press& press, const Touch& touch) {
    if (!press.dragging && State().travel.Magnitude() * UISpace::UnitsPerPixel() < dragThreshold) return;
    const Vector2 delta = std::exchange(press.dragging, true) ? touch.delta : State().travel;
    if (delta == Vector2::Zero()) return;
    const bool handled = press.node && press.node->Send("OnDrag", delta);
    if (!handled && press.scroller) press.scroller->Drag(delta);
}

void EndPress(int finger, bool mayClick) {
    const Press press = std::move(State().presses.extract(finger).mapped());
    if (press.scroller) press.scroller->Release();
    if (press.node) press.node->Send("OnPress", false);
    if (mayClick && !press.dragging && press.node && press.node->IsActiveInHierarchy() &&
        !press.node->IsMarkedForDestruction() && ButtonWidget::AllowsClicks(*press.node)) {
        press.node->Send("OnClick");
    }
}

void FollowTouch(const Touch& touch) {
    const auto press = State().presses.find(touch.finger);
    const bool isPressing = press != State().presses.end();
    if (!isPressing && touch.phase != TouchPhase::Began) return;
    State().position = touch.position;
    State().travel = isPressing ? touch.position - press->second.origin : Vector2{};
    if (!isPressing) return BeginPress(touch);
    ContinuePress(press->second, touch);
    if (touch.phase == TouchPhase::Ended) EndPress(touch.finger, true);
}

// A press whose finger is no longer to be seen is let go without a click, so that nothing stays pushed in.
void DropLostPresses(const std::vector<Touch>& touches) {
    std::vector<int> lost;
    for (const auto& press : State().presses) {
        const auto isIt = [&](const Touch& touch) {
            return touch.finger == press.first && touch.phase != TouchPhase::Began;
        };
        if (std::none_of(touches.begin(), touches.end(), isIt)) lost.push_back(press.first);
    }
    for (const int finger : lost) EndPress(finger, false);
}

void TurnWheel() {
    const Ref<Node> node = State().hovered;
    if (Input::Wheel() == 0 || !node || node->Send("OnScroll", Input::Wheel()) || !node) return;
    if (UIDraggablePanel* scroller = UIDraggablePanel::Serving(*node)) scroller->Scroll(Input::Wheel());
}

}  // namespace

BRAMBLE_COMPONENT(UIInteraction);

void UIInteraction::WhenCreated() {
    std::erase(State().all, nullptr);
    State().all.emplace_back(this);
}

Camera* UIInteraction::GetCamera() const { return node().Get<Camera>(); }

Node* UIInteraction::NodeAt(Vector2 screenPoint) { return HitAt(screenPoint).node; }
Node* UIInteraction::NodeUnderPointer() { return NodeAt(Input::PointerPosition()); }
Node* UIInteraction::Hovered() { return State().hovered.Get(); }
Node* UIInteraction::Selected() { return State().selected.Get(); }
void UIInteraction::Select(Node* node) { Hand(State().selected, node, "OnSelect"); }
Vector2 UIInteraction::PointerPosition() { return State().position; }
Vector2 UIInteraction::PointerTravel() { return State().travel; }

void UIInteraction::Step() {
    const std::vector<Touch> touches = InputIsOn() ? Input::Touches() : std::vector<Touch>{};
    DropLostPresses(touches);
    Hand(State().hovered, TargetAt(Input::PointerPosition()), "OnHover");
    for (const Touch& touch : touches) FollowTouch(touch);
    TurnWheel();
}

}  // namespace bramble
