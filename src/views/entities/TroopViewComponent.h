#pragma once

#include <functional>
#include <limits>
#include <string>

#include "foundation/Color.h"
#include "foundation/Event.h"
#include "views/entities/BaseWorldComponent.h"
#include "views/world/TileViewUtils.h"

namespace bramble {

class EntityTemplate;
class ITargetingEntity;
class TroopViewComponent;
enum class EntityTemplateTags;

/// The words that clip names are made of.
BRAMBLE_NAMED_ENUM(TroopViewState, none, idle, walk, attack, attack1, attack2, cast, win, season, active, stun);

/// (view, new facing, old facing)
using TileEntityChangeFacingEvent = Event<TroopViewComponent&, FacingDirections, FacingDirections>;
using PlayAnimationHandler = std::function<void(const std::string& play, Vector3 velocity)>;

/// Animates a unit with the clips "<base>_<state><facing>", and plays the effects of its fights.
class TroopViewComponent : public BaseWorldComponent {
public:
    using TroopViewState = bramble::TroopViewState;

    static void Describe(ComponentType<TroopViewComponent>& type);

    /// The last one that was not zero.
    Vector3 LastVelocity() const { return lastVelocity; }
    FacingDirections Facing() const { return _facing == FacingDirections::None ? FacingDirections::Front : _facing; }

    void SetUpForTemplate(const EntityTemplate& troop);
    void SetEntity(TileEntity* shown);
    void PrepareForPortrait();
    /// Takes up the pose of the entity's latest state, to be frozen in.
    void OnFrost();
    void PlayState(TroopViewState state);
    void PlayAnimationForVelocity(const std::string& play, Vector3 velocity);
    void PauseAnimation(bool pause);
    void OnEntityDestroy();

    /// The owner binds the view with `SetEntity`, and it plays on the animator of its own node.
    bool puppetMode = false;
    /// The entity's, unless an owner has set it first.
    std::string baseSprite;
    /// `PlayAnimationForVelocity`, unless a vehicle has put its own here.
    bramble::PlayAnimationHandler PlayAnimationHandler;
    TileEntityChangeFacingEvent OnChangeFacing;

protected:
    void WhenCreated() override;
    int StartPriority() const override { return ViewStartOrder::BuildingOrTroop; }
    void Start() override { EnsureInit(); }
    void FrameStep() override;

private:
    bool HasTag(EntityTemplateTags tag) const;
    void EnsureInit();
    void DrawShadow(const std::string& spriteName);
    void OnStateChanged(TileEntityStateType state);
    TroopViewState ViewStateFor(TileEntityStateType state) const;
    TroopViewState GetMovementStateForEntity() const;
    Vector3 GetVelocityForEntity() const;
    Vector3 ChooseFacingVelocity();
    void ScaleRate(float factor);
    std::string ChooseAttackNumber(const std::string& name);
    std::string ChooseWinClip(const std::string& name) const;
    std::string ChooseRandomAnimToPlay() const;
    std::string DeathFrame() const;
    void PlayFacingClip(const std::string& play, Vector3 velocity);
    std::string_view ChooseSuffix(const std::string& play, Vector3 velocity) const;
    void Play3DClip(const std::string& play, Vector3 velocity);
    bool CheckCooldownWait() const;
    static bool ShouldCancelCooldownWait(TileEntityStateType state);
    bool ShouldUpdateRotation() const;
    Routine EndOfBattleDestroyWithDelay(bool shouldCelebrate);

    // TroopViewEffects.cpp
    void AddMarker();
    bool ShouldShowCanvasDonatedIcon() const;
    bool ShouldShowDefenseIcon() const;
    Vector3 GetDefenceIconPosition() const;
    void AddHeroOverlay();
    void AddAuras();
    Node* SpawnBuffViewAsset(float range);
    static void Pulse(const Ref<Node>& aura);
    Color ChooseDamageColor() const;
    void PostSound(const char* ending) const;
    void EntityOnOnDoAttackToEntity(TileEntity* target, AttackType attackType);
    void DoAttackEffect(TileEntity* target);
    void DoSecondaryVariationEffect();
    void SpawnStroke(const std::string& path, float reach);
    std::string GetEffects() const;
    void Handle_TileEntityTakeDamageEvent(float amount, DamageFlags flags);
    Node* SpawnEffect(const std::string& path);
    void AttachEffect(const std::string& path);
    void DoKilledEffect();
    bool HasDiedExplosively() const;
    void LeaveStunnedBody();

    Ref<TileEntity> entity;
    const ITargetingEntity* attackComponent = nullptr;
    Ref<SpriteAnimator> spriteAnimation;
    Ref<WorldSprite> groundSprite;
    Ref<Node> real3DObject;
    Ref<Node> allyBuffRadiusEffect, passiveBuffRadiusEffect, stunEffect;
    /// The whole view turns towards its velocity, and there are no facing clips.
    bool rotateMode = false;
    int lastStateHash = std::numeric_limits<int>::max();
    TroopViewState playingstate = TroopViewState::none;
    std::string defaultAnimationName;
    std::string playingAnimation;
    Vector3 lastVelocity;
    Vector3 scale{1, 1, 1};
    Color damageColor;
    Trigit hasSecondAttack = Trigit::Unknown;
    FacingDirections _facing = FacingDirections::None;
    /// The attack clip is being allowed to reach its last frame.
    bool cooldownWaiting = false;
    bool firstUpdate = true;
    bool dying = false;
    RoutineHandle farewell;
};

}  // namespace bramble
