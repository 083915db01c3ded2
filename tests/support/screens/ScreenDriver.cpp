/*
 * Turns paths and texts into nodes on the stage, and taps into checks of what really receives
 * them. Lookups start at the current panel and then walk every top-level node, so a panel's own
 * match wins over one elsewhere. `Click` and `Screenshot` first wait for the panel to settle,
 * while `Shows` and `TextOf` run a single frame so that recent changes can reach the labels. The
 * remaining helpers work on geometry, comparing pictures and probing points with the UI's own hit
 * test.
 */
#include "tests/support/screens/ScreenDriver.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/StringUtils.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/UIInteraction.h"
#include "platform/widgets/Widget.h"

namespace bramble {
namespace {

// A panel that returns from the queue is found in one frame, activated in the next and started in the third.
constexpr int kFramesToComeUp = 3;
// In seconds of game time. It is a limit on the wait and not a fixed delay.
constexpr float kLongestPopIn = 1;

bool IsShown(const Node& node) { return node.IsActiveInHierarchy() && !node.IsMarkedForDestruction(); }

// Walks depth first and skips everything below a hidden node. For "row/name", a node called "row"
// passes only "name" on to its children, so "name" may lie at any depth below it. After a full
// match the search goes on with the same name, so nested matches are found too, parents first.
void Collect(Node& node, std::string_view path, std::vector<Node*>& found) {
    if (!IsShown(node)) return;
    const std::size_t slash = path.find('/');
    if (node.name == path.substr(0, slash)) {
        if (slash != std::string_view::npos) {
            path.remove_prefix(slash + 1);
        } else if (std::find(found.begin(), found.end(), &node) == found.end()) {
            // The current panel is searched before the whole stage, so the second walk can meet
            // the same node again.
            found.push_back(&node);
        }
    }
    for (Node* child : node.Children()) Collect(*child, path, found);
}

}  // namespace

std::vector<Node*> ScreenDriver::FindAll(const std::string& path) {
    std::vector<Node*> found;
    if (const auto* panel = Current<GameUiPanel>()) Collect(panel->node(), path, found);
    for (Node* top : Stage::Get().TopLevelNodes()) Collect(*top, path, found);
    return found;
}

Node* ScreenDriver::Find(const std::string& path) {
    const std::vector<Node*> found = FindAll(path);
    return found.empty() ? nullptr : found.front();
}

// Two rectangles are apart when the edges of one of them part them, so each is measured in the other's frame too.
bool ScreenDriver::Overlap(const Node& a, const Node& b) {
    // Bounds are upright boxes in the frame's axes, so a turned picture looks larger than it is. A
    // square of side 10 turned by 45 degrees spans about 14.1, and its empty corners may seem to
    // cover a neighbour. The strict comparisons mean that edges which merely touch do not overlap.
    const auto overlapIn = [](const Node& frame, const Node& other) {
        const Bounds own = Widget::BoundsOf(frame, frame);
        const Bounds seen = Widget::BoundsOf(other, frame);
        return own.min.x < seen.max.x && seen.min.x < own.max.x && own.min.y < seen.max.y && seen.min.y < own.max.y;
    };
    // An empty label is no picture, though it has a height.
    const auto pictures = [](const Node& root) {
        std::vector<const Node*> found;
        for (const Widget* widget : root.GetAllInChildren<Widget>()) {
            const Bounds own = Widget::BoundsOf(widget->node());
            if (widget->IsEnabled() && own.Size().x > 0 && own.Size().y > 0) found.push_back(&widget->node());
        }
        return found;
    };
    const std::vector<const Node*> others = pictures(b);
    return std::ranges::any_of(pictures(a), [&](const Node* one) {
        return std::ranges::any_of(
            others, [&](const Node* other) { return overlapIn(*one, *other) && overlapIn(*other, *one); });
    });
}

// The layer of the node must have a camera. A box from pixel 100 to 200 gives a low of 101 and a
// size of 98, so the points lie at 101, 150 and 199.
std::vector<Vector2> ScreenDriver::PointsAcross(const Node& node) {
    const Bounds box = Widget::WorldBoundsOf(node);
    const Camera& camera = *Camera::ForLayer(node.layer);
    const Vector2 low = camera.WorldToScreen(box.min).XY() + Vector2{1, 1};
    const Vector2 size = camera.WorldToScreen(box.max).XY() - Vector2{1, 1} - low;
    std::vector<Vector2> points;
    for (const auto& [x, y] :
         {std::pair{0.5f, 1.0f}, {0, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}})
        points.push_back(low + Vector2::Scale({x, y}, size));
    return points;
}

std::vector<std::string> ScreenDriver::TapsTakenFrom(const Node& button) {
    const Node* face = button.FindChild("face");
    std::vector<std::string> taken;
    for (const Vector2 point : PointsAcross(face ? *face : button)) {
        const Node* hit = UIInteraction::NodeAt(point);
        // A hit on a part of the button still counts as the button's, so an empty result means
        // that all nine points reach it.
        if (!hit || !hit->IsInside(button))
            taken.push_back(fmt::format("{} at {:.0f},{:.0f} goes to {}", button.name, point.x, point.y,
                                        hit ? hit->name : "nothing"));
    }
    return taken;
}

// Only a tween on the panel's own node delays this. One that outlasts the limit is no failure, so
// a panel that keeps moving cannot hang a test.
void ScreenDriver::WaitForPanel() {
    Frames(kFramesToComeUp);
    const auto hasSettled = [] {
        const auto* panel = Current<GameUiPanel>();
        return !panel || !Tweens::IsTweening(&panel->node());
    };
    std::ignore = RunUntil(hasSettled, kLongestPopIn);
}

void ScreenDriver::Click(const std::string& path) {
    WaitForPanel();
    const Node* node = Find(path);
    // A failed assertion leaves only this method, and the calling test goes on unless it checks
    // for that.
    ASSERT_TRUE(node) << path << " is not on screen, which shows: " << StringUtils::Join(Texts(), " | ");
    Click(*node);
    Frames(kFramesToComeUp);
}

std::vector<std::string> ScreenDriver::Texts() {
    std::vector<std::string> texts;
    for (const Node* top : Stage::Get().TopLevelNodes()) {
        for (const LabelWidget* label : top->GetAllInChildren<LabelWidget>()) {
            if (IsShown(label->node()) && label->IsEnabled() && !label->text.empty()) texts.push_back(label->text);
        }
    }
    return texts;
}

testing::AssertionResult ScreenDriver::Shows(const std::string& text) {
    Frames(1);
    const std::vector<std::string> texts = Texts();
    const bool shown = std::any_of(texts.begin(), texts.end(),
                                   [&](const std::string& label) { return label.find(text) != std::string::npos; });
    return testing::AssertionResult(shown) << "the screen shows: " << StringUtils::Join(texts, " | ");
}

// Both a missing node and a node without text give an empty string, but only the missing one fails
// the test.
std::string ScreenDriver::TextOf(const std::string& path) {
    Frames(1);
    const Node* node = Find(path);
    if (!node) {
        ADD_FAILURE() << path << " is not on screen";
        return "";
    }
    for (const LabelWidget* label : node->GetAllInChildren<LabelWidget>()) {
        if (!label->text.empty()) return label->text;
    }
    return "";
}

Image ScreenDriver::Screenshot(const std::string& name) {
    WaitForPanel();
    return StageDriver::Screenshot(name);
}

}  // namespace bramble
