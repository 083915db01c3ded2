/*
 * Turns what a troop does into the sprite clip it shows, for entities in the world and for
 * puppets. FrameStep watches the state hash and the velocity; OnStateChanged maps the entity's
 * state to a view state, PlayState builds the clip's stem from it, and PlayAnimationForVelocity
 * adds the facing and mirrors the sprite. These steps share the last view state, clip name and
 * velocity, which decide whether a clip is started again or left running. EnsureInit has to bind
 * the entity before a troop in the world can follow anything.
 */
#include "views/entities/TroopViewComponent.h"

#include <cmath>

#include "behaviours/ITargetingEntity.h"
#include "behaviours/buffs/BuffStatusFlags.h"
#include "behaviours/death/ExplosiveDyingEntityComponent.h"
#include "behaviours/spawning/RaisesDeadTroopsEntityComponent.h"
#include "behaviours/teleport/TeleportsAroundWhenAtHomeTroopComponent.h"
#include "behaviours/teleport/TeleportsAroundWhenAttackingEntityComponent.h"
#include "config/TroopTemplate.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "platform/scene/KeyframePlayer.h"
#include "views/ViewSupport.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/WorldView.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// The limit is on the squared length, so anything shorter than 0.00001 counts as standing still.
bool IsZero(Vector3 v) { return v.SqrMagnitude() < 1e-10f; }

bool Contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

bool IsGoingDown(const TileEntity& entity) {
    return entity.State() == TileEntityState_Dying || entity.State() == TileEntityState_FallingOver;
}

}  // namespace

BRAMBLE_COMPONENT(TroopViewComponent);

void TroopViewComponent::Describe(ComponentType<TroopViewComponent>& type) {
    type.Field("puppetMode", &TroopViewComponent::puppetMode);
    type.Field("baseSprite", &TroopViewComponent::baseSprite);
    type.Handler("PrepareForPortrait", &TroopViewComponent::PrepareForPortrait);
    type.Handler("OnEntityDestroy", &TroopViewComponent::OnEntityDestroy);
}

bool TroopViewComponent::HasTag(EntityTemplateTags tag) const { return entity && entity->Template()->HasTag(tag); }

// ---- Binding ----

void TroopViewComponent::WhenCreated() {
    // PlayState calls through this handler, which receives the stem and velocity before a facing
    // suffix is added.
    PlayAnimationHandler = [this](const std::string& play, Vector3 velocity) {
        PlayAnimationForVelocity(play, velocity);
    };
}

void TroopViewComponent::EnsureInit() {
    const TileEntityViewComponent* view = EntityView();
    // Safe to repeat: a bound entity ends it at once, and without an entity view nothing is done,
    // so a later call can try again.
    if (entity || !view) return;
    groundSprite = view->GroundSprite;
    real3DObject = view->Real3DObject;
    // A puppet takes only the ground sprite and the 3D object from the view; its entity has to
    // come through SetEntity.
    if (puppetMode || !GetTileEntity()) return;

    entity = GetTileEntity();
    SetUpForTemplate(*entity->Template());
    AddMarker();
    AddHeroOverlay();
    if (entity->TroopParameters()) AddAuras();
    entity->onDamage.Add(this, [this](TileEntity*, float amount, DamageFlags flags, TileEntity*) {
        Handle_TileEntityTakeDamageEvent(amount, flags);
    });
    if (auto* raiser = entity->FindComponentType<RaisesDeadTroopsEntityComponent>()) {
        raiser->OnResurrectDead.Add(this, [this] { AttachEffect("entities/overlays/Necromancer_Call"); });
    }
    // Has to come before SetEntity, which sets the clip of a rotating troop on this sprite.
    spriteAnimation = view->BaseAnimation;
    SetEntity(entity.Get());
    damageColor = ChooseDamageColor();
}

void TroopViewComponent::SetUpForTemplate(const EntityTemplate& troop) {
    scale = Vector3::One() * troop.GetScaleFactor();
}

void TroopViewComponent::SetEntity(TileEntity* shown) {
    if (!shown) return;
    entity = shown;
    rotateMode = HasTag(EntityTemplateTags::rotatesWhileMoving);
    attackComponent = shown->FindComponentType<ITargetingEntity>();
    shown->OnDoAttackToEntity.Add(
        this, [this](TileEntity*, TileEntity* target, AttackType type) { EntityOnOnDoAttackToEntity(target, type); });
    DrawShadow(shown->Template()->shadowSprite());
    // A name set in the asset wins over the entity's own.
    if (baseSprite.empty()) baseSprite = shown->getBaseSpriteName();
    defaultAnimationName = baseSprite + "_idle";

    // A puppet is drawn by the animator on its own node and is put into idle at once, without
    // waiting for a state change.
    if (puppetMode) {
        spriteAnimation = node().Get<SpriteAnimator>();
        PlayState(TroopViewState::idle);
    }
    if (shown->WasResurrected()) SpawnEffect("entities/overlays/Necromancer_Summon");
    // A rotating troop has this one clip for all states and directions; PlayAnimationForVelocity
    // turns it away, and FrameStep turns the whole node instead.
    if (rotateMode && spriteAnimation)
        TileViewUtils::SetAnimationClipName(*spriteAnimation, shown->getBaseSpriteName());
}

void TroopViewComponent::DrawShadow(const std::string& spriteName) {
    if (!groundSprite) return;
    // A ghost, or a troop without a shadow sprite, has its ground sprite switched off.
    if (spriteName.empty() || entity->IsGhost()) return groundSprite->node().SetActive(false);
    groundSprite->SetSprite(spriteName);
    groundSprite->scale = Vector3::One() * entity->Template()->GetScaleFactor();
}

void TroopViewComponent::PrepareForPortrait() {
    auto* sprite = node().Get<SpriteAnimator>();
    if (!sprite) return;
    sprite->scale = scale;
    if (sprite->HasClip(baseSprite + "_idle_f")) sprite->Play(baseSprite + "_idle_f");
}

// ---- Following the entity ----

void TroopViewComponent::FrameStep() {
    if (!entity) return;
    const TileEntityStateType state = entity->State();
    // While the state stays the same, only a new direction of movement picks the clip again.
    // Coming to a halt does not, so the troop keeps facing the way it went.
    if (entity->stateHash == lastStateHash) {
        const Vector3 velocity = GetVelocityForEntity();
        if (!IsZero(velocity) && !IsZero(velocity - lastVelocity)) PlayState(playingstate);
    } else if (!entity->HasStatus(BuffStatusFlags::freeze)) {
        // A frozen troop does not get here, so its hash stays unrecorded and the change is taken
        // up after the thaw.
        lastStateHash = entity->stateHash;
        OnStateChanged(state);
    }

    if (spriteAnimation && ShouldUpdateRotation()) {
        spriteAnimation->node().SetLocalEuler(entity->GetRenderRotation());
        entity->forceNextRenderRotUpdate = false;
    }
    // An attack may play out during its cooldown: with 12 frames the wait ends at frame 11.
    // Waiting implies a sprite, since CheckCooldownWait asks for one.
    if (cooldownWaiting &&
        (ShouldCancelCooldownWait(state) || spriteAnimation->CurrentFrame() + 1 == spriteAnimation->FrameCount())) {
        // Stopped first, because OnStateChanged would otherwise find the clip still playing and
        // wait again.
        spriteAnimation->Stop();
        OnStateChanged(state);
    }
    if (const Vector3 velocity = rotateMode ? entity->GetRenderVelocity() : Vector3{}; !IsZero(velocity)) {
        // The quarter turn is about the node's own axis, so it has to follow the turn towards the
        // velocity.
        node().LookAlong(velocity);
        node().TurnAboutOwnAxis({-1, 0, 0}, 90);
    }
}

void TroopViewComponent::OnFrost() {
    EnsureInit();
    if (!entity) return;
    // ApplyFrostShader calls this as the frost sets in. The present state is taken up here at
    // once, since FrameStep would hold it back while the troop is frozen.
    lastStateHash = entity->stateHash;
    OnStateChanged(entity->State());
}

bool TroopViewComponent::ShouldUpdateRotation() const {
    return entity->State() == TileEntityState_Dying || entity->IsFallingOver() ||
           entity->HasStatus(BuffStatusFlags::stun) || entity->forceNextRenderRotUpdate;
}

bool TroopViewComponent::CheckCooldownWait() const {
    return spriteAnimation && spriteAnimation->CurrentClip() && spriteAnimation->IsPlaying() &&
           spriteAnimation->CurrentFrame() > 0;
}

bool TroopViewComponent::ShouldCancelCooldownWait(TileEntityStateType state) {
    // Idle lets the blow finish just as cooldown does; other states, such as walking, cut it
    // short.
    return state != TileEntityState_Idle && state != TileEntityState_AttackCooldown;
}

TroopViewState TroopViewComponent::GetMovementStateForEntity() const {
    return HasTag(EntityTemplateTags::movementUsesIdleAnim) ? TroopViewState::idle : TroopViewState::walk;
}

Vector3 TroopViewComponent::GetVelocityForEntity() const {
    const TroopTemplate* troop = entity->AsTroopTemplate();
    // A troop that teleports is faced by its teleport component, the one for home being asked
    // first; without either it falls back to the render velocity.
    if (troop && troop->teleportsToTarget() == 1) {
        if (auto* atHome = entity->FindComponentType<TeleportsAroundWhenAtHomeTroopComponent>()) {
            return atHome->FacingDirection();
        }
        if (auto* attacking = entity->FindComponentType<TeleportsAroundWhenAttackingEntityComponent>()) {
            return attacking->FacingDirection();
        }
    }
    return entity->GetRenderVelocity();
}

TroopViewState TroopViewComponent::ViewStateFor(TileEntityStateType state) const {
    switch (state) {
        case TileEntityState_Walking:
        case TileEntityState_PursuingUnit: return GetMovementStateForEntity();
        case TileEntityState_AttackDefensiveUnit:
            return entity->Template()->type == Constants::VILLAGER_ID ? TroopViewState::attack2
                                                                      : TroopViewState::attack;
        case TileEntityState_Attacking:
        case TileEntityState_AttackDefensiveBlocker: return TroopViewState::attack;
        case TileEntityState_Casting: return TroopViewState::cast;
        case TileEntityState_Celebrate: return TroopViewState::win;
        case TileEntityState_SeasonalAnimation: return TroopViewState::season;
        case TileEntityState_Stunned: return TroopViewState::stun;
        // Dying, falling over, cooldown and the end of battle have no case of their own and come
        // out as idle.
        default: return TroopViewState::idle;
    }
}

void TroopViewComponent::OnStateChanged(TileEntityStateType state) {
    cooldownWaiting = state == TileEntityState_AttackCooldown && CheckCooldownWait();
    // The hash is already recorded by now, so it is the cooldown check in FrameStep, not a new
    // hash, that brings the state back here.
    if (cooldownWaiting) return;
    if (state == TileEntityState_Casting) Pulse(allyBuffRadiusEffect);
    const bool over = state == TileEntityState_BattleLost || state == TileEntityState_BattleWon;
    // A second end-of-battle state does not start another farewell while one is running.
    if (over && !farewell.IsRunning()) {
        farewell = StartLastingRoutine(EndOfBattleDestroyWithDelay(state == TileEntityState_BattleWon));
    }

    const TroopViewState next = ViewStateFor(state);
    // One that falls from standing is "idle" both before and after.
    if (next != playingstate || (IsGoingDown(*entity) && !dying)) {
        PlayState(next);
    } else if (spriteAnimation && !spriteAnimation->IsPlaying() && next != TroopViewState::attack) {
        // Reached when two states share a view state, as walking and pursuing often do: a clip
        // that ran out starts again. A finished attack is left as it stands.
        spriteAnimation->Play();
    }
}

Routine TroopViewComponent::EndOfBattleDestroyWithDelay(bool shouldCelebrate) {
    const bool shouldPop = !WorldView::current() || !WorldView::current()->HasNodeTag("nopop");
    const float delay =
        views::Chance().Range(Constants::TROOP_BATTLEEND_MIN_DELAY, Constants::TROOP_BATTLEEND_MAX_DELAY);
    // The random wait keeps an army from vanishing in a single moment.
    co_await WaitSeconds(delay);
    if (shouldCelebrate) {
        PlayState(TroopViewState::win);
        co_await WaitSeconds(Constants::TROOP_BATTLEEND_DESTROY_DELAY);
    }
    // The entity is checked only now because it may have gone during the waits. Troops with the
    // stun-on-death tag, and those in a view tagged against popping, stay.
    if (!shouldPop || !entity || HasTag(EntityTemplateTags::stunOnDeath)) co_return;
    DoKilledEffect();
    node().Destroy();
}

// ---- Choosing clips ----

void TroopViewComponent::PlayState(TroopViewState state) {
    // The tag swaps the two clips both ways: an attack shows the cast clip and a cast shows the
    // attack clip.
    if (HasTag(EntityTemplateTags::attackCast)) {
        if (state == TroopViewState::cast) {
            state = TroopViewState::attack;
        } else if (state == TroopViewState::attack) {
            state = TroopViewState::cast;
        }
    }
    playingstate = state;
    // Returns to the clip's own rate, so that the factors multiplied in by ScaleRate do not pile
    // up from one state to the next.
    if (spriteAnimation) spriteAnimation->SetRate(0);
    if (baseSprite.empty()) {
        // A spell has no body at all: its asset is the effect.
        if (!spriteAnimation && entity) return;
        Logger::WarnCh(LogChannels::World, "Base Sprite was null, rendering state " + EnumText(state));
    }
    // A base sprite "archer" that attacks gives "archer_attack", then "archer_attack1" with the
    // number below, and finally "archer_attack1_f" once the facing is added.
    std::string name = baseSprite.empty() ? std::string() : baseSprite + "_" + EnumText(state);

    if (state == TroopViewState::attack || state == TroopViewState::cast) {
        if (entity) ScaleRate(entity->GetActionFpsMultiplier());
        if (state == TroopViewState::attack) name += ChooseAttackNumber(name);
        if (state == TroopViewState::cast) PostSound("_cast");
    }
    Vector3 velocity = ChooseFacingVelocity();
    if (state == TroopViewState::win) {
        // Whatever way it last faced, a winner is turned to one of two directions, chosen by the
        // side its sprite was mirrored to.
        velocity = TileViewUtils::GetFacingScaleX(velocity) > 0 ? Vector3{1, 0, 0} : Vector3{0, 0, -1};
        name = ChooseWinClip(name);
    } else if (state == TroopViewState::season) {
        // Without a velocity the facing no longer depends on where the troop was heading.
        velocity = {};
    }
    PlayAnimationHandler(name, velocity);
}

void TroopViewComponent::ScaleRate(float factor) {
    // A rate of 0 would stand for the clip's own.
    if (spriteAnimation) spriteAnimation->SetRate(std::max(spriteAnimation->Rate() * factor, 1e-3f));
}

std::string TroopViewComponent::ChooseAttackNumber(const std::string& name) {
    if (!spriteAnimation) {
        Logger::WarnCh(LogChannels::World, "Animation was null, rendering " + name);
    } else if (hasSecondAttack == Trigit::Unknown) {
        // Looked up once, in the front view only. Without a sprite the question stays open, and
        // the first attack is used for now.
        hasSecondAttack = spriteAnimation->HasClip(name + "2_f") ? Trigit::True : Trigit::False;
    }
    return hasSecondAttack == Trigit::True && views::Chance().RandomBool(0.5f) ? "2" : "1";
}

std::string TroopViewComponent::ChooseWinClip(const std::string& name) const {
    // Tries the win clip, then the cast clip, by their front views; idle is the last resort and is
    // not checked.
    for (const std::string& stem : {name, baseSprite + "_cast"}) {
        if (spriteAnimation && spriteAnimation->HasClip(stem + "_f")) return stem;
    }
    return baseSprite + "_idle";
}

/// The way it moves; standing, the way to its target; else the way it last faced.
Vector3 TroopViewComponent::ChooseFacingVelocity() {
    if (!entity) {
        Logger::LogCh(LogChannels::World, "Entity was null");
        return {};
    }
    // A dead troop keeps its last direction, so the body does not turn towards a target as it
    // falls.
    if (!entity->IsAlive()) return lastVelocity;
    if (const Vector3 velocity = GetVelocityForEntity(); !IsZero(velocity)) {
        lastVelocity = velocity;
    } else if (const ITileEntityTarget* target = attackComponent ? attackComponent->CurrentTarget() : nullptr) {
        // Tile y becomes world z: from (10, 8) to a target at (12, 5) the way is {2, 0, -3}.
        const Vector2 way = target->GetPositionForTargetting() - entity->GetFullTilePositionForCentre();
        lastVelocity = {way.x, 0, way.y};
    }
    return lastVelocity;
}

void TroopViewComponent::PlayAnimationForVelocity(const std::string& play, Vector3 velocity) {
    if (rotateMode || !spriteAnimation) return;
    std::string stem = play;
    const bool goingDown = entity && IsGoingDown(*entity);
    if (goingDown) {
        // No real state equals this, so whatever follows a fall counts as a change and plays.
        playingstate = TroopViewState::none;
        // The pose of a fall is chosen once; later calls leave it alone.
        if (std::exchange(dying, true)) return;
        const std::string frame = DeathFrame();
        if (!frame.empty()) spriteAnimation->SetSprite(frame);
        // With a death frame the stem is emptied, so no clip covers that picture. Without one, a
        // standing or moving clip is set and then paused below.
        stem = frame.empty() ? ChooseRandomAnimToPlay() : std::string();
    } else if (std::exchange(dying, false)) {
        // Forgetting the name makes PlayFacingClip set the clip again even if it is the one from
        // before the fall, and Resume undoes the pause.
        playingAnimation.clear();
        spriteAnimation->Resume();
    }

    // Knocked back, a troop keeps its clip and mirroring, unless it has not shown anything yet.
    const bool keepsItsPose = entity && entity->State() == TileEntityState_BeingKnockedBack && !firstUpdate;
    if (!keepsItsPose) {
        firstUpdate = false;
        if (!goingDown || !stem.empty()) PlayFacingClip(stem, velocity);
        // The absolute value drops the old mirroring first; without it, facing left twice would
        // turn -1.2 back into 1.2.
        scale.x = std::abs(scale.x) * TileViewUtils::GetFacingScale(velocity).x;
        spriteAnimation->scale = scale;
    }
    if (goingDown) spriteAnimation->Pause();
}

std::string TroopViewComponent::DeathFrame() const {
    const TroopTemplate* troop = entity->AsTroopTemplate();
    if (!troop) return {};
    const auto* explosive = entity->FindComponentType<ExplosiveDyingEntityComponent>();
    // The frame of an explosive death comes before the template's, and an empty result sends the
    // caller to a clip instead.
    return explosive && !explosive->DeathFrame().empty() ? explosive->DeathFrame() : troop->deathFrame();
}

std::string TroopViewComponent::ChooseRandomAnimToPlay() const {
    return baseSprite + "_" +
           EnumText(views::Chance().Range(0, 2) == 1 ? TroopViewState::idle : GetMovementStateForEntity());
}

std::string_view TroopViewComponent::ChooseSuffix(const std::string& play, Vector3 velocity) const {
    const TroopTemplate* troop = entity ? entity->AsTroopTemplate() : nullptr;
    std::string_view suffix =
        troop && !troop->supportedFacingDirections().empty()
            ? TileViewUtils::GetFacingSuffixFromSupportedDirections(velocity, troop->supportedFacingDirections())
            : TileViewUtils::GetFacingSuffix(velocity);

    // Tests the suffix as it stands at each call, so the fallbacks below build on one another. A
    // stun clip wanted as "_u" but missing tries "_b", then "_f". The result may still have no
    // clip, which is why PlayFacingClip also passes an idle clip to fall back on.
    const auto missing = [&] { return !spriteAnimation->HasClip(play + std::string(suffix)); };
    if (suffix == "_u" && missing()) suffix = "_b";
    if (suffix == "_d" && missing()) suffix = "_f";
    if (Contains(play, "attack2") && missing()) suffix = "_b";
    if (Contains(play, "stun") && missing()) suffix = "_f";
    return suffix;
}

void TroopViewComponent::PlayFacingClip(const std::string& play, Vector3 velocity) {
    const std::string suffix(ChooseSuffix(play, velocity));
    // A clip that is already running is not set again, so a slight change of course does not
    // rewind a walk.
    if (std::string name = play + suffix; name != playingAnimation) {
        playingAnimation = std::move(name);
        TileViewUtils::SetAnimationClipName(*spriteAnimation, playingAnimation, false, defaultAnimationName + suffix);
    } else if (!spriteAnimation->IsPlaying()) {
        // The next blow of an attack whose clip has run out.
        spriteAnimation->Play();
    }

    // The suffix alone is not enough, since one clip serves two directions by mirroring.
    const FacingDirections facing =
        TileViewUtils::GetFacingDirectionFromSuffixAndScale(suffix, TileViewUtils::GetFacingScaleX(velocity));
    // Listeners receive the new facing first and the previous one after it.
    if (facing != _facing && OnChangeFacing.HasHandlers())
        OnChangeFacing(*this, facing, std::exchange(_facing, facing));
    if (real3DObject) Play3DClip(play, velocity);
    if (entity) ScaleRate(entity->GetWalkFpsMultiplier());
}

void TroopViewComponent::Play3DClip(const std::string& play, Vector3 velocity) {
    real3DObject->LookAlong(velocity);
    auto* animation = real3DObject->GetInChildren<KeyframePlayer>();
    if (!animation) return;
    // "archer_attack1" yields "attack1" and so "Attack01". Without an underscore, rfind gives
    // npos, adding 1 wraps to 0, and the whole name is taken.
    const std::string word = play.substr(play.rfind('_') + 1);
    const bool acts = word.starts_with("attack") || word == "cast" || word == "active";
    animation->Play(word == "walk" ? "Walk01" : acts ? "Attack01" : "Idle01");
    // The pace follows the length of the velocity: 0.1 gives a speed of 1, and a zero vector gives
    // 0.
    animation->speed = 10 * velocity.Magnitude();
}

void TroopViewComponent::PauseAnimation(bool pause) {
    if (!spriteAnimation) return;
    pause ? spriteAnimation->Pause() : spriteAnimation->Resume();
}

}  // namespace bramble
