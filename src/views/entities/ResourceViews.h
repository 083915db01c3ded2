#pragma once

#include <string>
#include <vector>

#include "economy/Cost.h"
#include "economy/costs/ConversionBuildingComponent.h"
#include "platform/tween/Tween.h"
#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class EntityTemplate;
class KeyframePlayer;
class SpriteAnimator;
class WorldSprite;

/// Shows how full a storage or mine is, in four frames of its clip and four clips of its overlay.
class ResourceAnimationView : public BaseWorldComponent {
public:
    static void Describe(ComponentType<ResourceAnimationView>& type);

    virtual void SetResourceFrame(int frame, float percent);
    void PrepareForPortrait(const EntityTemplate* shown);

    /// The template's second overlay entry is a height in pixels by which the overlay is lifted.
    bool OverlayTiltControlled = false;
    /// Rises with the fill, by `SparkleTiltAmount` in all.
    Ref<Node> LevelledSparkle;
    float SparkleTiltAmount = 0;

protected:
    void WhenCreated() override;
    void Start() override;

private:
    void SetUpOverlay(const EntityTemplate& storage);
    void UpdateFill();
    void OnResourceAmountChanged(const Cost& cost);
    void OnVisualsSetup();

    float SparkleTileStart = 0;
    Ref<SpriteAnimator> overlayAnimation;
    std::string overlaySpriteName;
    ResourceTypes resourceType = ResourceTypes::Solid;
    int stateFrame = -1;
};

/// A mine that drips and splashes while it is filling.
class EssenceShrineView : public ResourceAnimationView {
public:
    static void Describe(ComponentType<EssenceShrineView>& type);

    void SetResourceFrame(int frame, float percent) override;

    Ref<WorldSprite> BambooSprite;
    Ref<KeyframePlayer> BambooAnimation, SplashAnimation;
    std::vector<Ref<Node>> Particles;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void SetFlowing(bool flowing);

    /// Its own, so that a row of them does not drip in step.
    float randPlayDelay = 0;
    float playDelay = -1;
};

/// A bucket that is lowered while a conversion runs, and comes up with the result.
class OnyxConverterBuildingView : public BaseWorldComponent {
public:
    static void Describe(ComponentType<OnyxConverterBuildingView>& type);

    Ref<Node> Bucket, Onyx;
    /// Markers whose local position and scale the bucket takes.
    Ref<Node> BucketUpPos, BucketDownPos;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void CheckState(bool force);
    void MoveBucketTo(const Ref<Node>& marker);

    /// Set only in the home village.
    Ref<ConversionBuildingComponent> conversionComponent;
    ConversionState prevState = ConversionState::readyToCollect;
    float updateFreq = 0;
    Tween tween;
};

}  // namespace bramble
