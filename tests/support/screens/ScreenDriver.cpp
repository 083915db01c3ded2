#include "tests/support/screens/ScreenDriver.h"

#include <algorithm>

#include "foundation/StringUtils.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/LabelWidget.h"

namespace bramble {
namespace {

// A panel that returns from the queue is found in one frame, activated in the next and started in the third.
constexpr int kFramesToComeUp = 3;
constexpr float kLongestPopIn = 1;

bool IsShown(const Node& node) { return node.IsActiveInHierarchy() && !node.IsMarkedForDestruction(); }

void Collect(Node& node, std::string_view path, std::vector<Node*>& found) {
    if (!IsShown(node)) return;
    const std::size_t slash = path.find('/');
    if (node.name == path.substr(0, slash)) {
        if (slash != std::string_view::npos) {
            path.remove_prefix(slash + 1);
        } else if (std::find(found.begin(), found.end(), &node) == found.end()) {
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
