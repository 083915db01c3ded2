#pragma once

#include <string>
#include <vector>
#include "ui/UiFwd.h"

namespace bramble {

/// Sends its node a message again and again, ever faster, while it is held.
class UIButtonRepeat : public Component {
public:
    static void Describe(ComponentType<UIButtonRepeat>& type);

    void CancelRepeating() { nextPressTime = notScheduled; }

    float StartDelay = 0.5f;
    std::vector<float> Delays{0.2f, 0.1f};
    float DelayStepsDelay = 1.5f;
    std::string Message = "OnClick";

protected:
    void FrameStep() override;
    void WhenDisabled() override { CancelRepeating(); }

private:
    static constexpr double notScheduled = -1;

    void OnPress(bool down);

    double nextDelayStepTime = notScheduled;
    double nextPressTime = notScheduled;
    std::size_t delayIndex = 0;
};

/// Swaps a button's face as it is hovered, pressed and disabled. An empty name stands for the normal sprite.
class UIImageButtonWithDisable : public Component {
public:
    static void Describe(ComponentType<UIImageButtonWithDisable>& type);

    bool disabled() const { return isDisabled; }
    void SetDisabled(bool value);
    /// Follows the button widget beside it.
    void UpdateState();

    Ref<SpriteWidget> target;
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    /// Whether a face takes its picture's own size when the pointer changes it.
    bool pixelPerfect = true;
    /// While disabled it shows the pressed face, as a chosen tab does, also after it starts or comes back.
    bool staysPressed = false;

protected:
    void WhenEnabled() override;
    void Start() override;

private:
    void OnHover(bool over) { React(over ? hoverSprite : normalSprite); }
    void OnPress(bool down) { React(down ? pressedSprite : normalSprite); }
    const std::string& DisabledFace() const {
        return staysPressed && !pressedSprite.empty() ? pressedSprite : disabledSprite;
    }
    void React(const std::string& sprite);
    void Show(const std::string& sprite);
    bool IsHighlighted() const;

    bool isDisabled = false;
};

}  // namespace bramble
