#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Color.h"
#include "foundation/Event.h"
#include "platform/render/SpriteAnimator.h"
#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class Buff;

using TileViewStateChangedEvent = Event<TileEntityStateType>;

/// The core of an entity's view: follows the entity, shows its health and buffs, and goes when it does.
class TileEntityViewComponent : public BaseWorldComponent {
public:
    using OnStatusFlagChangedDelegate = Event<>;
    using ForEachBaseAndOverlayViewObjectHandler = std::function<void(Node&)>;

    static constexpr char healthbarGood[] = "healthbar";
    static constexpr char healthbarBad[] = "healthbar_def";
    static constexpr float aboveHeadShift = 1.38f;

    static void Describe(ComponentType<TileEntityViewComponent>& type);

    void setEntity(TileEntity& entity);
    TileEntity* GetTileEntity() const override { return _entity.Get(); }

    /// Moves the view to its entity now. Buildings do not follow theirs unless asked.
    void UpdatePosition();
    void SetScale(const TileEntity& entity);
    void ForEachBaseAndOverlayViewObject(const ForEachBaseAndOverlayViewObjectHandler& handler) const;
    float GetAboveHeadShift() const { return aboveHeadShift * SpriteScale() + BodyHeight(); }
    float GetHealthBarHeight() const { return SpriteScale() + BodyHeight(); }
    void DestroyHealthBar();

    // ---- Tints, shakes and shaders (TileEntityViewLooks.cpp) ----
    void SetTint(Color tint);
    void SetGroundTint(Color tint);
    /// Blinks, in place of any blinking that is going on.
    void DoTint(Color color, float fadeIn, float stay, float fadeOut, int repetitions);
    static Color GetBaseTintColor() { return Color::White(); }
    void HighlightForRequirementsSystem();
    void Shake(float seconds) { shakeTime = seconds; }
    void Shake(float seconds, float xPer, float xMag, float yPer, float yMag, float zPer, float zMag);
    void ApplyFrostShader(bool withMessage);
    bool UseSpecialShader();
    void ApplySpecialShader();
    static bool BuffShouldShowFreezeEffect(const Buff* buff);
    static bool BuffShouldFreeze(const Buff* buff);

    Ref<SpriteAnimator> BaseAnimation;
    /// Every body sprite, `BaseAnimation` included.
    std::vector<Ref<SpriteAnimator>> BaseAnimations;
    /// Tinted, scaled and frozen with the body.
    std::vector<Ref<Node>> Overlays;
    Ref<WorldSprite> GroundSprite;
    Ref<WorldSprite> ShadowSprite;
    Ref<Node> Real3DObject;
    bool disco = false;
    bool updatePosition = true;
    /// Where the asset put the ground sprite.
    Vector3 originalGroundPos;
    /// The effect over a stunned hero. It is taken up at the entity's next state change.
    std::string HeroEffectName;

    /// May repeat a state, and may skip those that did not last until a frame.
    TileViewStateChangedEvent StateChangedCallbacks;
    OnStatusFlagChangedDelegate OnFreeze;
    OnStatusFlagChangedDelegate OnThaw;

protected:
    void WhenCreated() override;
    int StartPriority() const override { return ViewStartOrder::EntityView; }
    void Start() override { FrameStep(); }
    void FrameStep() override;
    void LateStep() override;

private:
    struct Blink {
        Color color;
        float fadeIn = 0, stay = 0, fadeOut = 0;
        int repetitions = 0;
        float timer = 0;
    };

    float SpriteScale() const;
    float BodyHeight() const;
    void ProcessStateChange(TileEntity& entity);
    void UpdateBuffViews(const TileEntity& entity);
    void UpdateHeroEffect(TileEntityStateType state);
    Node* AttachEffect(const std::string& path, float height);
    void LetBuffEffectDieOut();
    void UpdateHealthBar(TileEntity& entity);
    void UpdateBob(const TileEntity& entity);
    void OnEntityDestroyed(TileEntity& entity);
    void OnEntityQueuedForDestroy(const TileEntity& entity);
    void UpdateTint(TileEntity& entity);
    Color StepBlink();
    void ApplyDiscoColours(const TileEntity& entity);
    void UpdateShake();
    void UpdateFreezeEffects(const TileEntity& entity);
    void SetFrozen(bool frozen);
    void SetLooksFrozen(bool frozen);
    std::string ChooseFrostShader();

    Ref<TileEntity> _entity;
    int lastStateHash = std::numeric_limits<int>::max();
    bool first = true;
    bool isHero = false;
    float scale = 1;
    float verticalBobTime = 0;
    float verticalBobAmount = 0;
    Ref<WorldSprite> healthbar, healthbarBG;
    Blink blink;
    float shakeTime = 0;
    /// For each axis: radians for a second of the remaining time, and the amplitude.
    Vector3 shakePeriod{1000, 2000, 6000};
    Vector3 shakeMagnitude{0, 0, 0.005f};
    // Held, so that a new buff cannot be mistaken for an old one at the same address.
    std::shared_ptr<Buff> lastIconBuff, lastEffectBuff;
    Ref<Node> buffIcon, buffEffect, heroEffect;
    bool isFrozen = false;
    bool looksFrozen = false;
    bool wasPaused = false;
    std::string frostShaderName;
    const Shader* nonFrostShader = nullptr;
    std::vector<Ref<WorldSprite>> frozenSprites;
    std::optional<bool> usesSpecialShader;
    std::string specialShaderName;
    std::shared_ptr<Material> specialMaterial;
};

}  // namespace bramble
