#pragma once

#include <limits>
#include <memory>
#include <string>

#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class KeyframePlayer;
class Material;
class SpriteAnimator;
class WorldSprite;

/// Plays the clip of a trap's state. Raiders and strangers see nothing until it springs.
class TrapViewComponent : public BaseWorldComponent {
protected:
    void Start() override;
    void FrameStep() override;
    virtual void UpdateState();
    /// At home, or on a visit to a clan mate.
    bool IsOnShow() const;

    Ref<SpriteAnimator> spriteAnimation;

private:
    static constexpr int kNoStateSeen = std::numeric_limits<int>::max();

    int lastStateHash = kNoStateSeen;
    std::string laststatename;
};

/// A trap that slides out of the ground, cut off by a mask while it moves.
class BunkerView : public TrapViewComponent {
public:
    static void Describe(ComponentType<BunkerView>& type);

    Ref<WorldSprite> SlidingSprite;
    /// Takes the colour of the homeland.
    Ref<WorldSprite> GrassSprite;
    /// Where the mask cuts the sliding sprite's texture, and how far that moves for a unit of height.
    float CutOffOffset = 0, CutOffScale = 0;
    float ShownY = 0, HiddenY = 0;
    std::string ShowAnimationName = "BunkerOut";
    std::string HideAnimationName = "BunkerIn";

protected:
    void Start() override;
    void LateStep() override;
    void UpdateState() override;

private:
    void TakeGroundColour();
    void SetVisible(bool visible);
    void Slide(bool hide);
    void Jump(bool hide);
    void UpdateMask();
    void OnSelected() { Slide(false); }
    void OnDeselected();

    Ref<KeyframePlayer> animation;
    std::shared_ptr<Material> originalMat, maskingMat;
    bool hidden = false;
    bool wasRefilNeeded = false;
    bool shouldHideAfterShow = false;
    TileEntityStateType state = TileEntityState_Walking;
};

}  // namespace bramble
