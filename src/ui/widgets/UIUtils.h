#pragma once

#include <functional>
#include <string>
#include <vector>
#include "foundation/Color.h"
#include "foundation/Replacements.h"
#include "platform/scene/ViewAsset.h"
#include "ui/UiFwd.h"

namespace bramble {

class ButtonPathSymbol;

/// A node, or the node of a component, from a reference, pointer or Ref. It may be missing.
class NodeOf {
public:
    // NOLINTBEGIN(google-explicit-constructor)
    NodeOf(Node* given) : node(given) {}
    NodeOf(Node& given) : node(&given) {}
    NodeOf(const Component* component) : node(component ? &component->node() : nullptr) {}
    NodeOf(const Component& component) : node(&component.node()) {}
    template <class T>
    NodeOf(const Ref<T>& reference) : NodeOf(reference.Get()) {}
    // NOLINTEND(google-explicit-constructor)

    Node* node;
};

/// Small things that every screen does. Whatever is missing is skipped.
struct UIUtils {
    /// With `removeFromParent` the node has no children at once, although they go only when the frame ends.
    static void RemoveAllChildren(NodeOf go, bool removeFromParent = true);
    static void RemoveAllChildrenImmediately(NodeOf go);
    static void SetActivateAllChildren(NodeOf go, bool active);
    static void SetActiveIfExists(NodeOf go, bool active);
    static bool GetActiveIfExists(NodeOf go) { return go.node && go.node->IsActiveSelf(); }
    static void SetLocalZPosition(NodeOf t, float z);
    static void Destroy(NodeOf obj);
    /// "0001", "0002"... before their names, for a layout that sorts.
    static void AddNumberPrefixToViewObjects(const std::vector<NodeOf>& objects);
    template <class T>
    static void AddNumberPrefixToViewObjects(const std::vector<T>& objects) {
        AddNumberPrefixToViewObjects(std::vector<NodeOf>(objects.begin(), objects.end()));
    }
    /// Instantiates a view asset under `parent` and gives its component: `AddChild<WellRow>(grid, "UI/WellRow")`.
    template <class T>
    static T* AddChild(NodeOf parent, std::string_view path) {
        Node* child = parent.node ? InstantiateUnder(*parent.node, path) : nullptr;
        return child ? child->GetInChildren<T>(Search::IncludeInactive) : nullptr;
    }

    static void SetText(const Ref<LabelWidget>& label, std::string text);
    /// The localised text of `key`.
    static void SetKey(const Ref<LabelWidget>& label, const std::string& key, const Replacements& replacements = {});
    /// Also hides the label while the text is empty.
    static void SetLabel(const Ref<LabelWidget>& label, const std::string& text);
    static void SetColor(const Ref<LabelWidget>& label, Color color);
    /// A name in the sprite's present atlas, or "Atlas.Sprite". Its size stays.
    static void SetSprite(const Ref<SpriteWidget>& sprite, const std::string& name);
    static void SetImage(const Ref<UIImageWithPathSymbol>& image, const std::string& path);

    static std::string FormatCurrency(int amount);
    /// "RRGGBB".
    static std::string ConvertColorToHex(Color color);

    /// Lets the tutorial find the node by `name`. `camera` is for a node in the world.
    static ButtonPathSymbol* SetHighlightPath(NodeOf viewObject, const std::string& name, Camera* camera = nullptr);
    /// Wrap a callback that captures a screen in `Guarded`.
    static void WaitForSeconds(float seconds, std::function<void()> callback);
    /// Plays a clip of the first keyframe player on or below the node.
    static void FindAndPlayAnimation(NodeOf go, const std::string& clip);

    /// As a local scale. Its z is 0 for a box with no size.
    static Vector3 GetScaledToFit(float width, float height, float targetWidth, float targetHeight, bool canScaleUp);
    static Vector2 GetScaledToFill(float width, float height, float targetWidth, float targetHeight, bool canScaleUp);
};

}  // namespace bramble
