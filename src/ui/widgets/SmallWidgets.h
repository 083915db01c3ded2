#pragma once

#include <string>
#include "ui/UiFwd.h"

namespace bramble {

/// Gives the anchor beside it the UI camera that it lies under.
class AnchorFindCamera : public Component {
protected:
    void Start() override;
};

/// Makes a view asset its child.
class WidgetViewAssetPlaceholder : public Component {
public:
    static void Describe(ComponentType<WidgetViewAssetPlaceholder>& type);

    void EnsureInit();

    const ViewAsset* viewAsset = nullptr;
    Ref<Node> Child;

protected:
    void WhenCreated() override { EnsureInit(); }
};

/// Passes presses on its node in the world to another node.
class TouchDispatch : public Component {
public:
    static void Describe(ComponentType<TouchDispatch>& type);

    Ref<Node> target;
    std::string mouseDownMessage = "OnPointerDown";
    std::string mouseUpMessage = "OnPointerUp";

private:
    void OnPointerDown() { Forward(mouseDownMessage); }
    void OnPointerUp() { Forward(mouseUpMessage); }
    void Forward(const std::string& message);
};

class ToggleSprite : public Component {
public:
    static void Describe(ComponentType<ToggleSprite>& type);

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    void UpdateSprites();

    Ref<Node> SpriteOn, SpriteOff;
    bool StartOn = true;

protected:
    void Start() override { SetIsOn(StartOn); }

private:
    bool isOn = false;
};

/// Stripes the rows of a list.
class CellBackgroundAlternater : public Component {
public:
    static void Describe(ComponentType<CellBackgroundAlternater>& type);

    void SetListIndex(int index);

    Ref<Node> Background1, Background2;
};

/// Makes the clipping panel beside it as large as the screen, less a border.
class BorderedPanel : public Component {
public:
    static void Describe(ComponentType<BorderedPanel>& type);

    void ApplyBorder();

    Vector2 borderBottomLeft, borderTopRight;

protected:
    void Start() override { ApplyBorder(); }
};

class NoContentSwitcher : public Component {
public:
    static void Describe(ComponentType<NoContentSwitcher>& type);

    void SetHasContent(bool hasContent);

    Ref<Node> NoContent, Content;
};

}  // namespace bramble
