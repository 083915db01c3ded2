/*
 * Drives the pictures of three defences from the entities behind them: a cannon's barrel, the
 * archer on a tower and a statue. The cannon and the statue count timers down in FrameStep, while
 * events from the entity set off shots and clips. The tower is dressed in one go, when it starts
 * or is made ready for a portrait. Without an entity, the cannon and the tower take their looks
 * from the template they are handed.
 */
#include "views/entities/DefenceViews.h"

#include <cmath>

#include "app/GameManager.h"
#include "behaviours/buffs/BuffStatusFlags.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "behaviours/defence/ProjectileTurretTileEntityComponent.h"
#include "behaviours/village/JadeLionBuildingEntityComponent.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "foundation/Constants.h"
#include "foundation/Guarded.h"
#include "foundation/MathUtils.h"
#include "foundation/Rounding.h"
#include "foundation/Time.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/KeyframePlayer.h"
#include "views/ViewSupport.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/entities/TroopViewComponent.h"
#include "views/world/TileViewUtils.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

float CannonIdleSeconds() { return views::Chance().Range(2.0f, 6.0f); }

}  // namespace

// ---- The cannon ----

BRAMBLE_COMPONENT(CannonAnimationView);

void CannonAnimationView::Describe(ComponentType<CannonAnimationView>& type) {
    type.Field("Roter", &CannonAnimationView::Roter);
    type.Field("CannonAnimation", &CannonAnimationView::CannonAnimation);
    type.Field("ShootingAnimation", &CannonAnimationView::ShootingAnimation);
    type.Handler("PrepareForPortrait", &CannonAnimationView::PrepareForPortrait);
}

// The scale is read before SetAngle, which is what applies it. The barrel is paused after its clip
// is set, because its frames stand for directions and not for moments in time. The random first
// angle is not negative, so it differs from the initial degree of -1 and is drawn.
void CannonAnimationView::Start() {
    if (EntityView() && EntityView()->BaseAnimation) EntityView()->BaseAnimation->Pause();
    if (ShootingAnimation) ShootingAnimation->Stop();
    if (TileEntity* cannon = GetTileEntity()) {
        scale = cannon->Template()->GetScaleFactor();
        SetUpBarrel(*cannon->Template());
        targetting = cannon->FindComponentType<ProjectileTurretTileEntityComponent>();
        cannon->OnDoAttackToEntity.Add(this, [this] { Shoot(); });
        idleTimer = CannonIdleSeconds();
    }
    if (CannonAnimation) CannonAnimation->Pause();
    SetAngle(static_cast<float>(views::Chance().Range(0, 360)));
}

void CannonAnimationView::SetUpBarrel(const EntityTemplate& cannon) {
    const std::vector<std::string> clips = cannon.GetOverlaySprites();
    if (CannonAnimation && !clips.empty()) TileViewUtils::SetAnimationClipName(*CannonAnimation, clips.front());
}

void CannonAnimationView::PrepareForPortrait(const EntityTemplate* shown) {
    if (shown) SetUpBarrel(*shown);
    if (CannonAnimation) CannonAnimation->Pause();
    SetAngle(45);
}

// The angle picks a frame and a side. 45 is step 3, shown as frame 3 mirrored; 225 is also step 3
// within its half turn, shown as frame 9 unmirrored. fmod keeps the sign, so callers must not pass
// a negative angle: -30 would ask for frame -2.
void CannonAnimationView::SetAngle(float newangle) {
    const float angle = std::fmod(newangle, 360.0f);
    if (std::exchange(degree, angle) == angle || !CannonAnimation) return;
    const int step = RoundHalfEvenToInt(std::fmod(angle, 180.0f) / 15);
    const bool mirrored = angle < 180;
    CannonAnimation->scale = {mirrored ? -scale : scale, scale, scale};
    CannonAnimation->SetFrame(mirrored ? step : 12 - step);
    if (!Roter) return;
    const Vector3 euler = Roter->LocalEuler();
    Roter->SetLocalEuler({euler.x, euler.y, angle});
    // The barrel's frame already shows the direction. If it hangs below the turned node it has to
    // take the view's own rotation back, or it would be turned twice.
    CannonAnimation->node().SetRotation(node().Rotation());
}

void CannonAnimationView::Shoot() { views::PlayFromStart(ShootingAnimation); }

bool CannonAnimationView::IsFrozen() const {
    return GetTileEntity() && GetTileEntity()->HasStatus(BuffStatusFlags::freeze);
}

void CannonAnimationView::FrameStep() {
    const ITileEntityTarget* target = targetting ? targetting->CurrentTarget() : nullptr;
    if (!target) return Idle();
    // A frozen cannon with a target holds its last angle.
    if (!IsFrozen()) AimAt(target->GetRenderPosition());
}

void CannonAnimationView::AimAt(Vector3 target) {
    const Vector2 way = (target - GetTileEntity()->GetRenderPosition()).XZ();
    // atan2 answers from -180 to 180, and negative headings are raised by 360 to suit SetAngle. A
    // target straight along world x has heading 0 and is drawn at 45; a heading of -90 becomes 270
    // and then 315.
    const float heading = std::atan2(way.y, way.x) * kRadToDeg;
    SetAngle((heading < 0 ? heading + 360 : heading) + 45);
}

// With no entity it is an exhibit, which turns and fires without end.
void CannonAnimationView::Idle() {
    idleTimer -= Time::Delta();
    if (idleTimer > 0) return;
    const bool exhibit = !GetTileEntity();
    // Set again before the freeze check, so a cannon that thaws waits out the rest of its interval
    // instead of turning at once.
    idleTimer = exhibit ? 0.5f : CannonIdleSeconds();
    if (IsFrozen()) return;
    // The added 360 keeps the sum above zero: from 10, a turn of -31 gives 339 and not -21. An
    // exhibit moves on by 15 degrees, which is one frame of the barrel.
    SetAngle(degree + 360 + static_cast<float>(exhibit ? 15 : views::Chance().Range(-31, 31)));
    if (exhibit) Shoot();
}

// ---- The archer tower ----

BRAMBLE_COMPONENT(ArcherTowerView);

void ArcherTowerView::Describe(ComponentType<ArcherTowerView>& type) {
    type.Handler("PrepareForPortrait", &ArcherTowerView::PrepareForPortrait);
}

void ArcherTowerView::Start() {
    if (GetTileEntity()) PrepareForPortrait(GetTileEntity()->Template());
}

void ArcherTowerView::PrepareForPortrait(const EntityTemplate* shown) {
    if (!shown || !EntityView() || EntityView()->Overlays.empty()) return;
    const TileEntity* tower = GetTileEntity();
    // The first name is a troop template for the figure, and the rest are sprites matched to the
    // overlays by index. A tower in the world reads them from its parameters, not from the
    // template passed in.
    const std::vector<std::string> names = tower ? tower->Parameters->GetOverlaySprites() : shown->GetOverlaySprites();
    ShowOverlaySprites(names);

    const Ref<Node>& figure = EntityView()->Overlays.front();
    TroopView = figure ? figure->Get<TroopViewComponent>() : nullptr;
    if (!TroopView) return;
    const GameConfig& content = *GameManager::gameConfig();
    const TroopTemplate* archer = names.empty() ? nullptr : content.getTroopTemplate(names.front());
    // With no name, or one that finds no template, the figure is the archer type at level 1.
    SetUpArcher(archer ? archer : content.FindTroopByTypeAndLevel(Constants::ArcherTypeName, 1));
}

void ArcherTowerView::ShowOverlaySprites(const std::vector<std::string>& names) const {
    const std::vector<Ref<Node>>& overlays = EntityView()->Overlays;
    // Index 0 is the figure, which SetUpArcher handles. With three overlays and two names, overlay
    // 1 gets the second name and overlay 2 is hidden.
    for (std::size_t i = 1; i < overlays.size(); ++i) {
        auto* sprite = overlays[i] && i < names.size() ? overlays[i]->Get<WorldSprite>() : nullptr;
        // A name that the sprites lack hides its piece.
        views::SetActive(overlays[i], sprite && sprite->SetSprite(names[i]));
    }
}

void ArcherTowerView::SetUpArcher(const TroopTemplate* archer) {
    TileEntity* tower = GetTileEntity();
    // A tower under upgrade shows no archer, so the rest of the set-up is skipped.
    if (tower && tower->StructureComponent() && tower->StructureComponent()->IsUpgrading())
        return views::SetActive(TroopView, false);
    if (archer) {
        TroopView->puppetMode = true;
        TroopView->baseSprite = archer->baseSprite();
        TroopView->SetUpForTemplate(*archer);
    }
    if (!tower) {
        TroopView->PrepareForPortrait();
    } else if (archer) {
        TroopView->SetEntity(tower);
    }
}

// ---- The statue ----

BRAMBLE_COMPONENT(JadeLionView);

void JadeLionView::Describe(ComponentType<JadeLionView>& type) {
    type.Field("MinWait", &JadeLionView::MinWait);
    type.Field("MaxWait", &JadeLionView::MaxWait);
    // The method is private and the class does not call it, so it is reached through this
    // registered name.
    type.Handler("OnVisualsSetup", &JadeLionView::OnVisualsSetup);
}

void JadeLionView::OnVisualsSetup() {
    const TileEntity* entity = GetTileEntity();
    // GetTileEntity goes through the entity view, so having an entity means that there is a view
    // as well.
    statue = entity ? EntityView()->BaseAnimation : nullptr;
    if (!statue) return;
    // Starts a cycle: FrameStep counts the wait down and plays the clip, and the clip's end stops
    // it and draws a new wait. Without a troop inside, or in a world that is not friendly, the
    // timer stays negative and the statue does not stir by itself.
    if (IsWorldFriendly() && !entity->Parameters->TransportedTroopId().empty()) {
        WaitForNextMove();
        statue->onCompleted = Guarded(this, [this] {
            statue->Stop();
            WaitForNextMove();
        });
    }
    EntityView()->StateChangedCallbacks.Add(this, [this](TileEntityStateType state) { OnStateChanged(state); });
    _lionBuildingComp = entity->FindComponentType<JadeLionBuildingEntityComponent>();
}

void JadeLionView::WaitForNextMove() { timeTillNextMove = views::Chance().Range(MinWait, MaxWait); }

void JadeLionView::PlayActiveClip(ClipWrap wrap) {
    const std::string clip = GetTileEntity()->Template()->baseSprite() + "_active_f";
    if (!statue->HasClip(clip)) return;
    statue->wrapOverride = wrap;
    statue->Play(clip);
}

void JadeLionView::OnStateChanged(TileEntityStateType state) {
    if (state != TileEntityState_Active) return;
    // Drops a pending stir, which would otherwise restart the clip in the middle of this single
    // run.
    timeTillNextMove = -1;
    PlayActiveClip(ClipWrap::Once);
}

void JadeLionView::FrameStep() {
    if (timeTillNextMove >= 0) {
        timeTillNextMove -= Time::Delta();
        if (timeTillNextMove <= 0) PlayActiveClip(ClipWrap::PingPong);
    }
    if (hasHidden || !_lionBuildingComp || !_lionBuildingComp->hasSpawned) return;
    // Remembered so that the statue is hidden once and not again on every later frame.
    hasHidden = true;
    views::SetActive(statue, false);
}

}  // namespace bramble
