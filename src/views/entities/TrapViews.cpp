/*
 * Shows traps, which stay unseen by strangers until their state changes. The plain view compares
 * the entity's state hash each frame and, on a change, swaps the clip named after the state. The
 * bunker view overrides that reaction: it slides its sprite out of the ground or back, or jumps
 * there without a clip. While it slides it wears a masking material, whose presence also marks the
 * slide as unfinished; LateStep takes it off once the clip ends. The base Start has to run first,
 * because it fetches the sprite that the bunker hides and moves.
 */
#include "views/entities/TrapViews.h"

#include "config/EntityTemplate.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/KeyframePlayer.h"
#include "platform/system/Sound.h"
#include "views/ViewSupport.h"
#include "views/entities/StructureLooks.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/TileViewUtils.h"
#include "views/world/TileWorldBackground.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

std::string StateNameOf(const TileEntity& trap) {
    // The order matters: a trap that is still attacking shows its attack even if it already needs
    // a refill.
    if (trap.IsAttacking()) return "attack1";
    if (trap.State() == TileEntityState_Active) return "active";
    return trap.NeedsTrapRefill() ? "empty" : "idle";
}

}  // namespace

BRAMBLE_COMPONENT(TrapViewComponent);

// Without a world the answer is no, so the trap is treated as hidden.
bool TrapViewComponent::IsOnShow() const { return getWorld() && getWorld()->IsCanvasModeOrFriendVisit(); }

void TrapViewComponent::Start() {
    if (EntityView()) spriteAnimation = EntityView()->BaseAnimation;
    if (!GetTileEntity() || IsOnShow()) return;
    // Taking the present hash as seen keeps the trap hidden until the next change. A trap on show
    // keeps the marker instead, and so gets its first clip from FrameStep.
    lastStateHash = GetTileEntity()->stateHash;
    views::SetActive(spriteAnimation, false);
}

void TrapViewComponent::FrameStep() {
    const TileEntity* trap = GetTileEntity();
    if (!trap) return;
    // Lowering the marker by one leaves a value that differs from the real hash, so the next frame
    // runs UpdateState.
    if (lastStateHash == kNoStateSeen) {
        // A frame late, so that the building view's idle clip does not replace this one.
        --lastStateHash;
    } else if (std::exchange(lastStateHash, trap->stateHash) != trap->stateHash) {
        UpdateState();
    }
}

void TrapViewComponent::UpdateState() {
    views::SetActive(spriteAnimation, true);
    const TileEntity& trap = *GetTileEntity();
    const std::string name = StateNameOf(trap);
    // Several states can share one name; going between them restarts neither clip nor sound.
    if (std::exchange(laststatename, name) == name) return;
    if (name == "attack1" || name == "active") Sound::Get().PostEvent(trap.Template()->GetSoundPrefix() + "_" + name);
    if (spriteAnimation)
        TileViewUtils::SetAnimationClipName(*spriteAnimation, trap.getBaseSpriteName() + "_" + name + "_f");
}

// ---- The bunker ----

BRAMBLE_COMPONENT(BunkerView);

void BunkerView::Describe(ComponentType<BunkerView>& type) {
    type.Field("SlidingSprite", &BunkerView::SlidingSprite);
    type.Field("GrassSprite", &BunkerView::GrassSprite);
    type.Field("CutOffOffset", &BunkerView::CutOffOffset);
    type.Field("CutOffScale", &BunkerView::CutOffScale);
    type.Field("ShownY", &BunkerView::ShownY);
    type.Field("HiddenY", &BunkerView::HiddenY);
    type.Field("ShowAnimationName", &BunkerView::ShowAnimationName);
    type.Field("HideAnimationName", &BunkerView::HideAnimationName);
    type.Handler("OnSelected", &BunkerView::OnSelected);
    type.Handler("OnDeselected", &BunkerView::OnDeselected);
}

void BunkerView::Start() {
    TrapViewComponent::Start();
    animation = node().Get<KeyframePlayer>();
    // The subscription only brings later changes, so the present colour is fetched separately
    // below.
    if (TileWorldBackground* ground = WorldView::Background())
        ground->OnChanged.Add(this, [this] { TakeGroundColour(); });
    TakeGroundColour();
    if (!GetTileEntity()) {
        if (animation) animation->Play(ShowAnimationName);
    } else if (!IsOnShow()) {
        // Set directly, because Slide and Jump would move things at the start; with the flag up,
        // the first Slide(false) is not turned away as already done.
        hidden = true;
        SetVisible(false);
    }
}

void BunkerView::TakeGroundColour() {
    if (GrassSprite && WorldView::Background()) GrassSprite->color = WorldView::Background()->Color();
}

void BunkerView::SetVisible(bool visible) {
    views::SetActive(spriteAnimation, visible);
    views::SetActive(EntityView()->GroundSprite, visible);
    const auto* slots = node().Get<StructureWithOverlay>();
    if (!slots) return;
    for (const auto& slot : {slots->OverlaySprite, slots->OverlaySprite2, slots->OverlaySprite3})
        views::SetActive(slot, visible);
}

// Does not call the base version, so no clip or sound is chosen by state name here.
void BunkerView::UpdateState() {
    const TileEntity& trap = *GetTileEntity();
    if (std::exchange(state, trap.State()) == trap.State()) return;
    if (state == TileEntityState_Attacking || state == TileEntityState_Active) {
        SetVisible(true);
        // A sprung bunker comes out and goes back by itself: LateStep reads this flag when the
        // clip has ended.
        shouldHideAfterShow = true;
        Slide(false);
    } else if (trap.NeedsTrapRefill() && IsOnShow()) {
        wasRefilNeeded = true;
        // One that a trap is never in, so that the refill is noticed although the state stays the same.
        state = TileEntityState_Dying;
        Jump(false);
    } else if (std::exchange(wasRefilNeeded, false)) {
        // After a refill the bunker slides in where it would otherwise jump; reading the flag also
        // clears it, so this happens once for each refill.
        Slide(true);
    } else {
        Jump(true);
    }
}

void BunkerView::OnDeselected() {
    if (GetTileEntity() && !GetTileEntity()->NeedsTrapRefill()) Slide(true);
}

void BunkerView::Slide(bool hide) {
    if (std::exchange(hidden, hide) == hide) return;
    // Only coming out switches the sprite on here. Going in, it must stay visible until the clip
    // is over, and LateStep switches it off.
    if (!hide) views::SetActive(SlidingSprite, true);
    // A slide that turns round midway keeps its mask; fetching the material again would save the
    // mask as the original. The copy leaves other users of the original untouched.
    if (SlidingSprite && !maskingMat) {
        originalMat = SlidingSprite->material;
        maskingMat = originalMat ? originalMat->Copy() : Material::Create("BunkerShader");
        maskingMat->shader = Shader::Find("BunkerShader");
        maskingMat->SetFloat("AlphaCornerRatio", 0.75f);
        SlidingSprite->material = maskingMat;
    }
    if (animation) animation->Play(hide ? HideAnimationName : ShowAnimationName);
}

void BunkerView::Jump(bool hide) {
    if (std::exchange(hidden, hide) == hide) return;
    views::SetActive(SlidingSprite, !hide);
    if (animation) animation->Stop();
    // No clip runs to move the sprite, so its height is set by hand.
    if (spriteAnimation) spriteAnimation->node().SetLocalY(hide ? HiddenY : ShownY);
}

void BunkerView::LateStep() {
    if (maskingMat && !(animation && animation->IsPlaying())) {
        // The return trip keeps the mask and starts the hiding clip. If the bunker was sent in
        // meanwhile, Slide does nothing and the next late step cleans up.
        if (std::exchange(shouldHideAfterShow, false)) {
            Slide(true);
        } else {
            SlidingSprite->material = std::exchange(originalMat, nullptr);
            maskingMat = nullptr;
            views::SetActive(SlidingSprite, !hidden);
        }
    }
    if (maskingMat) UpdateMask();
}

// The cut is authored in units of the world, because where and how large the sprite is on its page is up to the baker.
void BunkerView::UpdateMask() {
    const AtlasSprite* shown = SlidingSprite->CurrentSprite();
    if (!shown || !spriteAnimation) return;
    // Turns units of the world into texture height: a sprite 200 pixels tall that fills 0.5 of its
    // page, at 100 pixels to the unit, gives 0.5 / 200 * 100 = 0.25 for a unit. A cut of 2 then
    // lies 0.5 above the sprite's texture centre.
    const float texturePerUnit = shown->OuterUv().height / shown->size.y * pixelsPerUnit;
    const float cut = CutOffOffset + spriteAnimation->node().LocalPosition().y * CutOffScale;
    const Vector2 middle = SlidingSprite->TextureCentre();
    maskingMat->SetVector("AlphaCoord", {middle.x, middle.y + cut * texturePerUnit, 1, 1});
}

}  // namespace bramble
