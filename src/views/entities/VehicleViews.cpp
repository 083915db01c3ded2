/*
 * Draws a vehicle from five sets of parts, one for each facing, and animates its crew with the
 * clips requested of the troop view. `Start` puts its own handler into the troop view on the same
 * node, chooses the crew's base sprite, lets the subclass dress the vehicle and plays a first
 * clip. Later requests pass through `PlayAnimationHandler` to `Show`, which picks the active set,
 * runs its walk animation and names the crew's clips. `active` is null until the first `Show`. The
 * ram gets its sprites once, while the rocket wagon swaps them between walking and standing and
 * changes shaders when frozen.
 */
#include "views/entities/VehicleViews.h"

#include <algorithm>
#include <stdexcept>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "platform/render/Material.h"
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

// The order must match the suffixes in `variants`: index 1 is "Front" here and "_f" there.
// Changing one list alone would load parts into the wrong facing.
constexpr const char* kVariantNames[] = {"Back", "Front", "Side", "Up", "Down"};

/// The crew stands by while the vehicle attacks.
std::string CrewClipStem(const std::string& play) {
    // "x_attack2" becomes "x_idle", while "x_walk" stays as it is. The search runs from the end,
    // so an earlier "_attack" inside the sprite's own name survives.
    const std::size_t attack = play.rfind("_attack");
    return attack == std::string::npos ? play : play.substr(0, attack) + "_idle";
}

std::string BaseSpriteOfType(const std::string& type) {
    const TroopTemplate* troop = GameManager::gameConfig()->FindTroopByTypeAndLevel(type, 1);
    return troop ? troop->baseSprite() : std::string();
}

}  // namespace

BRAMBLE_COMPONENT(CrewedVehicleView);

void CrewedVehicleView::Describe(ComponentType<CrewedVehicleView>& type) {
    using Self = CrewedVehicleView;
    // Registers five properties per facing; for index 1 they run from "Front", the root, to
    // "FrontWalkAnimation". The index and member are captured by value because the loop's own
    // variables are gone when an accessor runs.
    for (std::size_t i = 0; i < std::size(kVariantNames); ++i) {
        const auto field = [&]<class Value>(const char* ending, Value Variant::*member) {
            type.Property(
                std::string(kVariantNames[i]) + ending,
                [i, member](const Self& self) { return self.variants[i].*member; },
                [i, member](Self& self, Value value) { self.variants[i].*member = std::move(value); });
        };
        field("", &Variant::root);
        field("CrewSprites", &Variant::crew);
        field("Head", &Variant::head);
        field("Body", &Variant::body);
        field("WalkAnimation", &Variant::walk);
    }
    type.Field("BaseSpriteOverride", &Self::BaseSpriteOverride);
    type.Field("ExplosionViewAsset", &Self::ExplosionViewAsset);
    type.Field("DisappearViewAsset", &Self::DisappearViewAsset);
    type.Handler("OnEntityDestroy", &Self::OnEntityDestroy);
}

void CrewedVehicleView::Start() {
    auto* troopcomp = node().Get<TroopViewComponent>();
    // Without a troop view there is no one to ask for clips, so the vehicle keeps the look of its
    // asset.
    if (!troopcomp) return;
    troopcomp->PlayAnimationHandler = [this](const std::string& play, Vector3 velocity) {
        PlayAnimationHandler(play, velocity);
    };
    // The crew must be chosen before the first clip is named, because that name starts with the
    // `baseSprite` set here.
    ChooseCrew(*troopcomp);
    const std::string state = SetUpLook();
    PlayAnimationHandler(troopcomp->baseSprite + "_" + state, {});
}

// A carried troop replaces the base sprite, the default crew fills in only when there is none, and
// `BaseSpriteOverride` comes last and beats both. The scale set for a carried troop remains even
// then.
void CrewedVehicleView::ChooseCrew(TroopViewComponent& troopcomp) {
    const TileEntity* vehicle = GetTileEntity();
    const std::string carried = vehicle ? vehicle->Parameters->TransportedTroopId() : std::string();
    if (const TroopTemplate* crew = carried.empty() ? nullptr : GameManager::gameConfig()->getTroopTemplate(carried)) {
        troopcomp.baseSprite = crew->baseSprite();
        // The crew is sized relative to the vehicle: a troop of scale 1.2 in a vehicle of scale
        // 1.5 gets 0.8. A crew is found only through a vehicle's parameters, so `vehicle` is not
        // null here.
        SetTroopsScale(Vector3::One() * (crew->spriteScale() / vehicle->Template()->spriteScale()));
    }
    if (troopcomp.baseSprite.empty()) troopcomp.baseSprite = BaseSpriteOfType(Constants::RamCrewTypeName);
    if (!BaseSpriteOverride.empty()) troopcomp.baseSprite = BaseSpriteOfType(BaseSpriteOverride);
}

void CrewedVehicleView::SetTroopsScale(Vector3 scale) {
    for (const Variant& variant : variants) {
        for (const auto& figure : variant.crew) {
            if (figure) figure->scale = scale;
        }
    }
}

void CrewedVehicleView::PlayAnimationHandler(const std::string& play, Vector3 velocity) {
    // A broken asset is logged and does not stop the caller. Whatever `Show` changed before the
    // throw stays changed.
    try {
        Show(play, velocity);
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::Asset, ErrorCode::ASSET_ERROR,
                        std::string("Error in ") + kind + " animation handler for entity " +
                            (GetTileEntity() ? GetTileEntity()->ToString() : "") + " : " + error.what());
    }
}

// An empty reference throws, which is how a part that the asset forgot comes to be logged.
void CrewedVehicleView::Show(const std::string& play, Vector3 velocity) {
    // `GetFacingSuffix` has to answer with one of the suffixes in `variants`, so a new facing
    // needs an entry there first.
    active = &*std::ranges::find(variants, TileViewUtils::GetFacingSuffix(velocity), &Variant::suffix);
    for (const Variant& variant : variants) variant.root->SetActive(&variant == active);
    SetWalking(play.find("walk") != std::string::npos);
    const std::string stem = CrewClipStem(play);
    for (const auto& figure : active->crew) {
        // While attacking to the front, "x_attack1" has the stem "x_idle" and the clip "x_idle_f".
        const std::string clip = stem + active->suffix;
        // A moving unit asks at every turn, and the crew would never get past its first frame.
        if (figure->ClipName() != clip || !figure->IsPlaying()) TileViewUtils::SetAnimationClipName(*figure, clip);
    }
    node().SetLocalScale(TileViewUtils::GetFacingScale(velocity));
}

// Every facing has a walk of its own, so whether the one just chosen plays says nothing of the look shown: judged by
// it, a wagon that turned as it stopped, or as it fired, kept its walking sprites standing still. The look is told
// of every request instead, and changes its sprites only when walking and standing take turns.
void CrewedVehicleView::SetWalking(bool walking) {
    const Ref<KeyframePlayer>& walk = active->walk;
    if (!walk) return;
    OnWalkingChanged(walking);
    if (walking) {
        walk->Play();
    } else {
        walk->Stop();
    }
}

// Called through the handler registered in `Describe`; the kind of world decides which asset is
// left.
void CrewedVehicleView::OnEntityDestroy() {
    views::SpawnBeside(IsWorldFriendly() ? DisappearViewAsset : ExplosionViewAsset, node());
}

// ---- The ram ----

BRAMBLE_COMPONENT(RamViewComponent);

std::string RamViewComponent::SetUpLook() {
    if (!GetTileEntity()) return "idle";
    const EntityTemplate& ram = *GetTileEntity()->Template();
    const std::vector<std::string> heads = ram.GetOverlaySprites();
    // Overlay names are matched to facings by position. With three names, the back, front and side
    // get heads, and those of up and down are hidden.
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const Variant& variant = variants[i];
        views::SetActive(variant.head, i < heads.size());
        if (variant.head && i < heads.size()) variant.head->SetSprite(heads[i]);
        // Bodies are named from the ram's own base sprite, not the crew's, as in "x_idle_f_001".
        if (variant.body) variant.body->SetSprite(ram.baseSprite() + "_idle" + variant.suffix + "_001");
    }
    return "idle";
}

// ---- The rocket wagon ----

BRAMBLE_COMPONENT(RocketWagonViewComponent);

std::string RocketWagonViewComponent::SetUpLook() {
    if (TileEntityViewComponent* view = EntityView()) {
        // The usual shader is noted before the freeze handlers are added, so it cannot be the
        // frost one. The front head's shader stands for all parts, the crew included.
        if (const auto& frontHead = variants[1].head) normalShader = &frontHead->GetShader();
        view->OnFreeze.Add(this, [this] { SetFrozen(true); });
        view->OnThaw.Add(this, [this] { SetFrozen(false); });
    }
    // This also sets `currentState`, so the first walking clip that `Start` plays does not set the
    // same sprites again.
    SwitchToState("walk");
    return "walk";
}

void RocketWagonViewComponent::SwitchToState(const std::string& state) {
    // The new state is stored even when the method ends here, so repeated requests for one state
    // cost no sprite changes.
    if (std::exchange(currentState, state) == state || !GetTileEntity()) return;
    const EntityTemplate& wagon = *GetTileEntity()->Template();
    const std::vector<std::string> heads = wagon.GetOverlaySprites();
    for (const Variant& variant : variants) {
        const std::string ending = "_" + state + variant.suffix + "_001";
        if (heads.empty()) views::SetActive(variant.head, false);
        // One overlay name serves all facings, unlike the ram's, and the ending tells them apart:
        // "_walk_f_001" or "_idle_s_001".
        if (variant.head && !heads.empty()) variant.head->SetSprite(heads.front() + ending);
        if (variant.body) variant.body->SetSprite(wagon.baseSprite() + ending);
    }
}

void RocketWagonViewComponent::SetFrozen(bool frozen) {
    // Before the first `Show` there is no facing to freeze. After it, only the parts of the facing
    // on show are changed, so a thaw must find the same facing active as the freeze did.
    if (!active) return;
    const Shader* shader = frozen ? Shader::Find("FrostShader") : normalShader;
    for (const auto& figure : active->crew) {
        if (!figure) continue;
        figure->SetShader(shader);
        // Pausing keeps the crew's clip and its place in it, so that a thaw can carry on from
        // there.
        frozen ? figure->Pause() : figure->Resume();
    }
    if (active->head) active->head->SetShader(shader);
    if (active->body) active->body->SetShader(shader);
}

}  // namespace bramble
