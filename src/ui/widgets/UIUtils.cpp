/*
 * Helpers for screens that change nodes, labels and sprites, and work out sizes that fit or fill a
 * box. Node helpers take a NodeOf, which turns references, pointers and components into one
 * possibly null node, so the null check sits here and not in the callers. The helpers hold no
 * state of their own. Those that handle a node's children work on a snapshot taken last to first.
 */
#include "ui/widgets/UIUtils.h"

#include <fmt/format.h>
#include "foundation/NumberFormat.h"
#include "platform/render/Camera.h"
#include "platform/scene/KeyframePlayer.h"
#include "platform/tween/Tween.h"
#include "triggers/screens/ButtonPathSymbol.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// Returns a copy because callers detach or destroy children, which would disturb a walk over the
// live list.
std::vector<Ref<Node>> ChildrenLastFirst(const Node* parent) {
    if (!parent) return {};
    return {parent->Children().rbegin(), parent->Children().rend()};
}

// Keeps the proportions: 100 by 50 at width 200 becomes 200 by 100. The old width must not be 0,
// which callers rule out beforehand.
void ScaleWidthTo(Vector2& size, float width) { size = {width, size.y * (width / size.x)}; }

void ScaleHeightTo(Vector2& size, float height) { size = {size.x * (height / size.y), height}; }

}  // namespace

void UIUtils::RemoveAllChildren(NodeOf go, bool removeFromParent) {
    for (const Ref<Node>& child : ChildrenLastFirst(go.node)) {
        if (!child) continue;
        if (removeFromParent) {
            // Destroy takes effect only at the end of the frame, so the child is hidden and
            // detached first. New children can then be added and laid out without the old ones
            // among them.
            child->SetActive(false);
            child->SetParent(nullptr);
        }
        child->Destroy();
    }
}

void UIUtils::RemoveAllChildrenImmediately(NodeOf go) {
    for (const Ref<Node>& child : ChildrenLastFirst(go.node)) {
        if (child) child->DestroyNow();
    }
}

void UIUtils::SetActivateAllChildren(NodeOf go, bool active) {
    for (const Ref<Node>& child : ChildrenLastFirst(go.node)) SetActiveIfExists(child, active);
}

void UIUtils::SetActiveIfExists(NodeOf go, bool active) {
    if (go.node) go.node->SetActive(active);
}

void UIUtils::SetLocalZPosition(NodeOf t, float z) {
    if (t.node) t.node->SetLocalZ(z);
}

void UIUtils::Destroy(NodeOf obj) {
    if (obj.node) obj.node->Destroy();
}

void UIUtils::AddNumberPrefixToViewObjects(const std::vector<NodeOf>& objects) {
    int number = 0;
    for (const NodeOf& object : objects) {
        // Missing entries use up no number: a, null, b become 0001a and 0002b. Four digits keep
        // text order equal to number order up to 9999. The prefix goes before whatever name is
        // there, so a second call adds another.
        if (object.node) object.node->name.insert(0, fmt::format("{:04}", ++number));
    }
}

void UIUtils::SetText(const Ref<LabelWidget>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void UIUtils::SetKey(const Ref<LabelWidget>& label, const std::string& key, const Replacements& replacements) {
    // An empty key clears the label without a lookup.
    if (label) label->text = key.empty() ? "" : Lang::GetString(key, replacements);
}

void UIUtils::SetLabel(const Ref<LabelWidget>& label, const std::string& text) {
    // With empty text the label is hidden but keeps its old text.
    SetActiveIfExists(label, !text.empty());
    if (!text.empty()) SetText(label, text);
}

void UIUtils::SetColor(const Ref<LabelWidget>& label, Color color) {
    if (label) label->color = color;
}

void UIUtils::SetSprite(const Ref<SpriteWidget>& sprite, const std::string& name) {
    if (sprite) sprite->SetPath(name);
}

void UIUtils::SetImage(const Ref<UIImageWithPathSymbol>& image, const std::string& path) {
    if (image) image->SetPath(path);
}

std::string UIUtils::FormatCurrency(int amount) { return NumberFormat::Grouped(amount); }

std::string UIUtils::ConvertColorToHex(Color color) {
    // Out-of-range channels are clamped so that two digits suffice, and fractions are cut: 0.5
    // gives 127.5, then 127, then 7F. Alpha is left out.
    const auto byte = [](float channel) { return TruncateToInt(Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

ButtonPathSymbol* UIUtils::SetHighlightPath(NodeOf viewObject, const std::string& name, Camera* camera) {
    if (!viewObject.node) return nullptr;
    auto& symbol = viewObject.node->GetOrAdd<ButtonPathSymbol>();
    // Without a camera, one set by an earlier call stays.
    if (camera) symbol.WorldCamera = camera;
    symbol.SetHighlightKey(name);
    return &symbol;
}

void UIUtils::WaitForSeconds(float seconds, std::function<void()> callback) {
    Tweens::Sequence().Wait(seconds).OnComplete(std::move(callback));
}

void UIUtils::FindAndPlayAnimation(NodeOf go, const std::string& clip) {
    auto* animation = go.node && !clip.empty() ? go.node->GetInChildren<KeyframePlayer>() : nullptr;
    if (animation) animation->Play(clip);
}

Vector3 UIUtils::GetScaledToFit(float width, float height, float targetWidth, float targetHeight, bool canScaleUp) {
    if (targetWidth <= 0 || targetHeight <= 0) return {width, height, 0};
    // Guards the divisions by width and height below.
    if (width <= 0 || height <= 0) return {width, height, 1};
    Vector2 size{width, height};
    // Growing may overshoot, so shrinking must come after it. 100 by 50 in a 200 by 200 box grows
    // to 200 by 100, then to 400 by 200, and is cut back to 200 by 100.
    if (canScaleUp && size.x < targetWidth) ScaleWidthTo(size, targetWidth);
    if (canScaleUp && size.y < targetHeight) ScaleHeightTo(size, targetHeight);
    if (size.x > targetWidth) ScaleWidthTo(size, targetWidth);
    if (size.y > targetHeight) ScaleHeightTo(size, targetHeight);
    return {size.x, size.y, 1};
}

Vector2 UIUtils::GetScaledToFill(float width, float height, float targetWidth, float targetHeight, bool canScaleUp) {
    Vector2 size{width, height};
    if (targetWidth <= 0 || targetHeight <= 0 || width <= 0 || height <= 0) return size;
    // A shape narrower than the target is matched by width, so its height covers the rest. 400 by
    // 400 for a 200 by 100 target has ratio 1 against 2 and becomes 200 by 200. Without canScaleUp
    // a smaller picture keeps its size.
    if (width / height < targetWidth / targetHeight) {
        if (canScaleUp || width > targetWidth) ScaleWidthTo(size, targetWidth);
    } else if (canScaleUp || height > targetHeight) {
        ScaleHeightTo(size, targetHeight);
    }
    return size;
}

}  // namespace bramble
