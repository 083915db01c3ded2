/*
 * Declares the overlays that float away, with the tween settings their base class uses for the
 * rise and the fade alike.
 */
#pragma once

#include <string>

#include "economy/Cost.h"
#include "foundation/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Easing.h"

namespace bramble {

class LabelWidget;
class SpriteWidget;
class Widget;

/// Something that rises, fades and then destroys its node.
class FloatAway : public Component {
public:
    static void Describe(ComponentType<FloatAway>& type);

    Ref<LabelWidget> Label;
    float TweenDuration = 1.5f;
    float TweenDelay = 0.2f;
    // Added to the local y the moved node starts with, so it is a distance and not a target
    // height.
    float TweenPositionY = 80;
    // Starts slowly and speeds up, so the label stays near its place and readable at first.
    EaseType TweenEase = EaseType::EaseInExpo;

protected:
    void Rise(Node& moved);
    void Fade(Widget* widget) const;
};

class FloatAwayCost : public FloatAway {
public:
    static void Describe(ComponentType<FloatAwayCost>& type);
    static FloatAwayCost* CreateForCost(const Cost& cost, Node& view);
    void SetCost(const Cost& cost);

    Ref<Node> Holder;
    Ref<SpriteWidget> Sprite;

protected:
    void Start() override;
};

class FloatAwayText : public FloatAway {
public:
    void SetText(const std::string& text);
    void SetColor(Color color);

protected:
    void Start() override;
};

}  // namespace bramble
