/*
 * Dresses a building beyond its base sprite, and swaps out looks that several buildings share. A
 * live building and a portrait both end in Prepare, which spreads the overlay names over whichever
 * slots the asset has and may start the endless animation of a carried troop. The two shared looks
 * do no drawing: each waits for its condition, one by event and the other by checking every frame,
 * and then asks the current WorldView to rebuild the entity's view.
 */
#include "views/entities/StructureLooks.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/scene/ComponentType.h"
#include "views/ViewSupport.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/shaders/SpecialShaders.h"
#include "views/world/TileViewUtils.h"
#include "views/world/WorldView.h"
#include "world/TileEntity.h"

namespace bramble {

BRAMBLE_COMPONENT(StructureWithOverlay);

void StructureWithOverlay::Describe(ComponentType<StructureWithOverlay>& type) {
    type.Field("Overlay", &StructureWithOverlay::Overlay);
    type.Field("Overlay2", &StructureWithOverlay::Overlay2);
    type.Field("OverlaySprite", &StructureWithOverlay::OverlaySprite);
    type.Field("OverlaySprite2", &StructureWithOverlay::OverlaySprite2);
    type.Field("OverlaySprite3", &StructureWithOverlay::OverlaySprite3);
    type.Field("TransportedUnit", &StructureWithOverlay::TransportedUnit);
    type.Handler("PrepareForPortrait", &StructureWithOverlay::PrepareForPortrait);
}

void StructureWithOverlay::Start() {
    if (const TileEntity* entity = GetTileEntity())
        Prepare(*entity->Parameters, *entity->Template(), std::string(ShaderNames::NONE));
}

void StructureWithOverlay::PrepareForPortrait(const EntityTemplate* shown) {
    if (!shown) return;
    // A temporary entity, made only to turn the template into parameters. It is gone when this
    // method returns, so nothing started by Prepare may keep a reference to its parameters.
    const TileEntity model(shown, Owner_Defence);
    Prepare(*model.Parameters, *shown, ShaderTagsHandler::GetShaderName(shown));
}

void StructureWithOverlay::Prepare(const EntityParameters& parameters, const EntityTemplate& shown,
                                   const std::string& shaderName) {
    const std::vector<std::string> names = parameters.GetOverlaySprites();
    const Shader* shader = Shader::Find(shaderName);
    // Fills one slot from the name at its index and hides it if there is no such name. An index
    // can feed both a clip slot and a still slot, and an asset may lack either. With a single
    // name, Overlay and OverlaySprite take it and the other three are hidden.
    const auto fill = [&]<class Slot>(const Ref<Slot>& slot, std::size_t index) {
        views::SetActive(slot, index < names.size());
        if (!slot || index >= names.size()) return;
        // Decided at compile time by the slot's type, since a clip is set by its name and a still
        // by its sprite.
        if constexpr (std::is_same_v<Slot, SpriteAnimator>) {
            TileViewUtils::SetAnimationClipName(*slot, names[index]);
        } else {
            slot->SetSprite(names[index]);
        }
        ApplyShader(shader, slot.Get());
    };
    fill(Overlay, 0);
    fill(OverlaySprite, 0);
    fill(Overlay2, 1);
    fill(OverlaySprite2, 1);
    fill(OverlaySprite3, 2);
    if (TransportedUnit) ShowTransportedUnit(parameters, shown);
}

void StructureWithOverlay::ApplyShader(const Shader* shader, WorldSprite* slot) {
    // A null shader leaves the slot's own in place, and one already in use is not set again.
    if (shader && slot && &slot->GetShader() != shader) slot->SetShader(shader);
}

void StructureWithOverlay::ShowTransportedUnit(const EntityParameters& parameters, const EntityTemplate& shown) {
    const std::string& ids = parameters.TransportedTroopId();
    const bool onShow = !ids.empty() && !shown.HasTag(EntityTemplateTags::dontShowTransportedTroopOnCanvas);
    // The id may be a comma-separated list, of which the first is shown: "imp,ogre" is cut at 3 to
    // "imp". Without a comma `find` returns npos and the whole string is taken.
    const TroopTemplate* troop =
        onShow ? GameManager::gameConfig()->getTroopTemplate(ids.substr(0, ids.find(','))) : nullptr;
    if (!troop) return views::SetActive(TransportedUnit, false);
    // Must be set before the routine starts, because the routine reads it once to choose between
    // the cast and attack clips.
    healer = troop->targetPref() == "Ally";
    StartLastingRoutine(AnimateTransportedUnit(troop->baseSprite()));
}

// Takes the name by value, as a coroutine outlives the call that started it. The loop has no end
// of its own.
Routine StructureWithOverlay::AnimateTransportedUnit(std::string baseSprite) {
    // Drawn once per routine, so each building keeps a steady rhythm that differs from its
    // neighbours'.
    const float idleSeconds = views::Chance().Range(5.0f, 7.0f);
    const std::string idle = baseSprite + "_idle_f";
    const std::string act = baseSprite + (healer ? "_cast_f" : "_attack1_f");
    while (true) {
        TileViewUtils::SetAnimationClipName(*TransportedUnit, idle);
        co_await WaitSeconds(idleSeconds);
        TileViewUtils::SetAnimationClipName(*TransportedUnit, act);
        const SpriteClip* clip = TransportedUnit->CurrentClip();
        // The clip's length in seconds: 12 frames at 24 fps wait 0.5. It is read after the clip is
        // set, so that it belongs to the action and not to the idle.
        co_await WaitSeconds(clip ? static_cast<float>(clip->frames.size()) / clip->fps : 0);
        TransportedUnit->scale.x = views::Chance().RandomBool(0.5f) ? 1 : -1;
    }
}

// ---- Leaving a shared look ----

BRAMBLE_COMPONENT(UnderconstructionView);

void UnderconstructionView::Start() {
    if (EntityView()) EntityView()->StateChangedCallbacks.Add(this, [this] { OnStateChanged(); });
    // A short job may have ended before this view's first frame.
    OnStateChanged();
}

void UnderconstructionView::OnStateChanged() {
    const StructureTileEntityComponent* structure = GetTileEntity() ? GetTileEntity()->StructureComponent() : nullptr;
    // Goes by the structure's flag, not by the state reported, so any state change after building
    // has ended triggers the rebuild.
    if (structure && !structure->isBeingConstructed && WorldView::current())
        WorldView::current()->RebuildEntityView(*EntityView());
}

BRAMBLE_COMPONENT(CanvasDestroyedView);

void CanvasDestroyedView::Start() {
    if (const TileEntity* entity = GetTileEntity()) targetHealthR = entity->Settings().buildingLooksDestroyedHealth;
}

void CanvasDestroyedView::FrameStep() {
    const TileEntity* entity = GetTileEntity();
    // A negative threshold means that Start found no entity to read it from, and switches the
    // check off. Reaching the threshold is enough: at 0.5, a ratio of exactly 0.5 rebuilds.
    if (entity && targetHealthR >= 0 && entity->HealthRatio() >= targetHealthR && WorldView::current()) {
        WorldView::current()->RebuildEntityView(*EntityView());
    }
}

BRAMBLE_COMPONENT(BuildingViewAssetComponent);

void BuildingViewAssetComponent::Describe(ComponentType<BuildingViewAssetComponent>& type) {
    type.Field("Base", &BuildingViewAssetComponent::Base);
    type.Field("Ground", &BuildingViewAssetComponent::Ground);
    type.Field("UsesCustomGround", &BuildingViewAssetComponent::UsesCustomGround);
}

}  // namespace bramble
