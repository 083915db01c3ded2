/*
 * Draws a building through its whole life: body, ground and shadow, scaffolding, damage, theft,
 * boosts and the rubble at the end. Start picks one of three looks, subscribes to the entity
 * through Follow and then replays the current state, after which events drive most changes.
 * FrameStep handles what is paced over time, namely the steal effect, the shield countdown and the
 * boost check. A portrait comes in through PrepareForPortrait with a template but no entity, so
 * the drawing methods it shares read `buildingTemplate`, which must be set before they run.
 */
#include "views/entities/StructureViewComponent.h"

#include "app/GameManager.h"
#include "behaviours/buffs/PassiveBuffEntityComponent.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/FeatureFlags.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Time.h"
#include "platform/input/HitArea.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "platform/system/Sound.h"
#include "profile/UserProfile.h"
#include "services/screens/RenderTexturePool.h"
#include "triggers/TriggersManager.h"
#include "views/ViewSupport.h"
#include "views/camera/IsoCamera.h"
#include "views/effects/MotionEffects.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/overlays/IconWithTextUI.h"
#include "views/shaders/SpecialShaders.h"
#include "views/world/TileViewUtils.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr char kBoostEffect[] = "entities/BuildingBoost";
constexpr char kUpgradedEffect[] = "entities/overlays/building_upgraded";

// The event name is the template's prefix plus the ending: prefix "cannon" and "_hit" post
// "cannon_hit".
void PostSound(const TileEntity& entity, const char* ending) {
    Sound::Get().PostEvent(entity.Template()->GetSoundPrefix() + ending);
}

}  // namespace

BRAMBLE_COMPONENT(StructureViewComponent);

void StructureViewComponent::Describe(ComponentType<StructureViewComponent>& type) {
    // Handlers are registered under a name, as with the messages that this class sends through its
    // node, so the strings must match what the senders use.
    type.Handler("PrepareForPortrait", &StructureViewComponent::PrepareForPortrait);
    type.Handler("OnEntityDestroy", &StructureViewComponent::OnEntityDestroy);
}

void StructureViewComponent::Start() {
    TileEntity* entity = GetTileEntity();
    // Without an entity the template set by PrepareForPortrait is kept, and the next line then
    // leaves the finished portrait alone.
    buildingTemplate = entity ? entity->AsBuildingTemplate() : buildingTemplate;
    if (!entity || !buildingTemplate || IsMarkedForDestruction()) return;
    // Needed before OnStateChanged runs below, which compares it with the entity's variation and
    // has the view rebuilt if they differ.
    variation = entity->Variation();

    const bool beingBuilt = entity->StructureComponent() && entity->StructureComponent()->isBeingConstructed;
    // Construction is checked first, so a site never gets the destroyed look, whatever the entity
    // says about it.
    if (beingBuilt) {
        SetUpUnderconstructionVisuals();
    } else if (entity->ShouldLookDestroyed()) {
        SetUpPreDestroyedVisuals();
    } else {
        SetUpVisuals(std::string(ShaderNames::NONE));
    }
    if (IsWorldFriendly()) CreateCollider(buildingTemplate->tileWidth());
    Follow(*entity);
    // The callbacks report only later changes, so the state that the entity is already in is
    // passed on by hand. This is what puts up the scaffolding of a building that was under
    // construction before its view existed.
    OnStateChanged(entity->State());

    canBoost = buildingTemplate->CanBoost();
    // A phase of its own, so that the buildings do not all check in one frame.
    boostCounter = views::Chance().Range(0.0f, BOOST_UPDATE);
    if (canBoost) UpdateBoostEffect();
    if (WorldView* worldView = WorldView::current()) CreateOverlays(*entity, *worldView);
}

// The handlers that capture the entity by reference are stored in that entity's own events, so the
// reference holds whenever they fire. The state callback belongs to the view and does not capture
// it.
void StructureViewComponent::Follow(TileEntity& entity) {
    entity.onDamage.Add(this, [this, &entity] { OnDamaged(entity); });
    entity.OnResourceAmountChanged.Add(this, [this](TileEntity*, const Cost& cost) { OnResourceAmountChanged(cost); });
    entity.OnDoAttackToEntity.Add(this, [&entity] { PostSound(entity, "_attack"); });
    entity.onBeenTargetted.Add(this, [this] { OnTargeted(); });
    EntityView()->StateChangedCallbacks.Add(this, [this](TileEntityStateType state) { OnStateChanged(state); });
    if (auto* aura = entity.FindComponentType<PassiveBuffEntityComponent>()) {
        aura->OnPassiveBuffCast.Add(this, [this] { OnPassiveBuffCast(); });
    }
}

void StructureViewComponent::FrameStep() {
    // Runs ahead of the early returns below, because its delay is counted in frames and must go on
    // for buildings that cannot be boosted.
    UpdateStealEffect();
    if (watchesShield) KeepShieldCountdown();
    if (!canBoost) return;
    boostCounter -= Time::Delta();
    if (boostCounter >= 0) return;
    boostCounter = BOOST_UPDATE;
    UpdateBoostEffect();
}

void StructureViewComponent::WhenDestroyed() {
    // The texture comes from a shared pool, so it has to be handed back and not just dropped.
    if (trophyPortrait) RenderTexturePool::Release(trophyPortrait);
}

// ---- Looks ----

void StructureViewComponent::PrepareForPortrait(const EntityTemplate* shown) {
    // Gives null for a template that is not a building's, and then nothing is drawn.
    buildingTemplate = dynamic_cast<const BuildingTemplate*>(shown);
    if (buildingTemplate && EntityView()) SetUpVisuals(ShaderTagsHandler::GetShaderName(shown));
}

void StructureViewComponent::SetUpVisuals(const std::string& shaderName) {
    const std::string& sprite = buildingTemplate->baseSprite();
    const Shader* shader = Shader::Find(shaderName);
    for (const auto& body : EntityView()->BaseAnimations) {
        if (!body) continue;
        // A template without a base sprite hides the body and does not leave the asset's own
        // picture showing. The shader is applied either way.
        body->visible = !sprite.empty();
        if (!sprite.empty()) TileViewUtils::SetAnimationClipName(*body, sprite + "_idle_f");
        if (shader) body->SetShader(shader);
    }
    UpdateGround();
    // Sent last, so that whoever handles it finds the body, ground and shadow already set.
    node().Send("OnVisualsSetup");
}

void StructureViewComponent::SetUpUnderconstructionVisuals() {
    const TileEntityViewComponent& view = *EntityView();
    if (view.BaseAnimation) view.BaseAnimation->visible = false;
    if (!view.GroundSprite) return;
    // Only a site five tiles wide has a ground of its own, and every other size uses the same one.
    const int size = GetTileEntity()->GetTileSize().x;
    view.GroundSprite->SetSprite(size == 5 ? "constructground_5" : "constructground");
}

void StructureViewComponent::SetUpPreDestroyedVisuals() {
    if (const auto& body = EntityView()->BaseAnimation) {
        body->visible = false;
    } else {
        Logger::WarnCh(LogChannels::Asset, "Missing base animation in " + node().name);
    }
    DrawGround(buildingTemplate->groundSprite());
    // The ruin is drawn in the shadow's place, so it too needs a ground sprite to hang from.
    DrawShadow(buildingTemplate->destroySprite());
}

void StructureViewComponent::UpdateGround() {
    DrawGround(buildingTemplate->groundSprite());
    DrawShadow(buildingTemplate->shadowSprite());
}

void StructureViewComponent::DrawGround(const std::string& spriteName) {
    const TileEntityViewComponent& view = *EntityView();
    WorldSprite* ground = view.GroundSprite.Get();
    if (!ground) return;

    const int width = buildingTemplate->tileWidth();
    // Three cases: a name of two or more characters is used as it is, and an empty one on a
    // building at least two tiles wide becomes a standard tile, such as "RockTile1_3" for width 3.
    // Anything else, a one-character name or an empty one on a single tile, hides the ground.
    if (spriteName.size() >= 2) {
        ground->SetSprite(spriteName);
    } else if (spriteName.empty() && width >= 2) {
        ground->SetSprite((WorldView::UsesSnowGrid() ? "XmasTile1_" : "RockTile1_") + std::to_string(width));
    } else {
        ground->visible = false;
    }
    const bool offset = buildingTemplate->HasTag(EntityTemplateTags::offsetGroundSprite);
    // The asset's own x and y survive only with the tag, and otherwise the ground is centred. The
    // depth is fixed in both cases.
    const Vector2 place = offset ? view.originalGroundPos.XY() : Vector2{};
    ground->node().SetLocalPosition({place.x, place.y, 100});
}

void StructureViewComponent::DrawShadow(const std::string& spriteName) {
    TileEntityViewComponent& view = *EntityView();
    if (!view.GroundSprite || spriteName.empty()) return;
    // A child of the ground, so it moves with it and is removed along with the ground's other
    // children in LeaveRubble.
    view.ShadowSprite = &views::AddSprite(view.GroundSprite->node(), "shadow", spriteName, {0, 0, -50});
    view.ShadowSprite->scale = Vector3::One() * buildingTemplate->GetScaleFactor();
}

void StructureViewComponent::CreateCollider(int tileSize) { DrawColliderMesh(static_cast<float>(tileSize)); }

// Builds the touch shape from half the tile size. For size 3, h is 1.5 and the diamond has its
// corners at 1.5 above and below the centre and at w to either side. For size 1, h is 0.5 and the
// box is 1 wide and reaches from -0.5 up to 1.
void StructureViewComponent::DrawColliderMesh(float tileSize) {
    constexpr float z = 0.01f;
    const float h = tileSize * 0.5f;
    const float w = h * Constants::PIXELS_TILE_W_H_RATIO;
    auto& shape = node().GetOrAdd<HitShape>();
    // A single tile is too small for a finger, so it gets an upright box.
    shape.points = tileSize > 1 ? std::vector<Vector3>{{w, 0, z}, {0, -h, z}, {-w, 0, z}, {0, h, z}}
                                : std::vector<Vector3>{{-h, 1, z}, {h, 1, z}, {h, -h, z}, {-h, -h, z}};
    // Both shapes list their corners in order around the edge, so the same two triangles fill
    // either of them.
    shape.triangles = {0, 1, 2, 0, 2, 3};
}

// ---- Construction ----

void StructureViewComponent::OnStateChanged(TileEntityStateType state) {
    TileEntity* entity = GetTileEntity();
    if (!entity) return;
    // Every state other than construction counts as its end, so EndConstruction also runs for
    // buildings that were never being built.
    if (state == TileEntityState_Underconstruction) {
        ShowConstruction(*entity);
    } else {
        EndConstruction(*entity);
    }
    if (entity->Variation() != variation && WorldView::current())
        WorldView::current()->RebuildEntityView(*EntityView());
}

void StructureViewComponent::ShowConstruction(TileEntity& entity) {
    // Scaffolding and countdown are guarded separately, so a repeated state change adds neither
    // twice. Obstacles and tagged templates get no scaffolding but may still have a countdown.
    if (!constructionGO && entity.entityType != EntityType_Obstacle &&
        !buildingTemplate->HasTag(EntityTemplateTags::noscaffolding)) {
        const char* sprite =
            buildingTemplate->type == Constants::CastleBuildingTypeName ? "construct_5" : "construct_3";
        constructionGO = &views::AddSprite(node(), sprite, sprite, {0, -0.4f, -0.3f}).node();
    }
    if (constructionCountDown || !IsWorldMode(TileWorldMode::Canvas)) return;
    if (auto* overlay = IconWithTextUI::CreateTextOnly(std::nullopt, node(), buildingTemplate->tileWidth())) {
        constructionCountDown = &overlay->node().Add<ConstructionCountDown>();
        constructionCountDown->SetStructure(entity.StructureComponent());
    }
}

void StructureViewComponent::EndConstruction(const TileEntity& entity) {
    // Scaffolding is the sign that construction was in progress. Without this check the sound and
    // the triggers would go off on every ordinary state change.
    if (constructionGO) {
        views::DestroyAndForget(constructionGO);
        // Silent when a replacement is waiting, because OnEntityDestroy plays the sound for that
        // case.
        if (!entity.replacementEntityOnDestroy) Sound::Get().PostEvent("building_finish");
        GameManager::Triggers()->ProcessTriggers();
    }
    // With its overlay, or the last time that it showed would stay over the building.
    if (constructionCountDown) std::exchange(constructionCountDown, nullptr)->node().Destroy();
    node().Send("OnMoveValid");
}

// ---- Fighting ----

void StructureViewComponent::OnDamaged(const TileEntity& entity) {
    // Starts once, below half health, on buildings at least two tiles high. At exactly 0.5 there
    // is no fire yet.
    if (!burningEffect && buildingTemplate->tileHeight() >= 2 && entity.HealthRatio() < 0.5f) {
        burningEffect = Instantiate("entities/overlays/building_damaged");
        if (burningEffect) TileViewUtils::MoveToParentZero(*burningEffect, node());
    }
    if (!IsWorldFriendly()) PostSound(entity, "_hit");
    const GlobalSettings& settings = entity.Settings();
    if (entity.GetTileSize().x >= 2 && views::Chance().RandomBool(settings.shakeChance)) {
        EntityView()->Shake(settings.shakeTime);
    }
}

void StructureViewComponent::OnTargeted() {
    // One marker is enough, however many attackers pick this building.
    if (targetedGo) return;
    targetedGo = views::SpawnUnder(ViewAsset::Load("entities/overlays/troop_target"), node());
    if (targetedGo) targetedGo->SetLocalZ(-20);
}

void StructureViewComponent::OnPassiveBuffCast() {
    const EntityParameters& parameters = *GetTileEntity()->Parameters;
    if (parameters.passiveBuffRange() <= 0 || IsWorldFriendly()) return;
    // In place of the last one: circles that piled up would hide the ground.
    views::DestroyAndForget(passiveBuffRadiusEffect);
    passiveBuffRadiusEffect =
        views::SpawnAura(parameters.groundEffectViewAsset(), node(), parameters.passiveBuffRange());
}

// ---- Resources and boosts ----

void StructureViewComponent::OnResourceAmountChanged(const Cost& cost) {
    // A change of amount in canvas mode is no theft, so it is not recorded.
    if (IsWorldMode(TileWorldMode::Canvas)) return;
    // The castle loses both resources to one blow, and each should get its turn.
    if (!lastResourceStolen || views::Chance().RandomBool(0.5f)) lastResourceStolen = cost;
}

void StructureViewComponent::UpdateStealEffect() {
    // Emptied every frame, even while the delay runs, so thefts in that time are dropped and not
    // queued up for later.
    const std::optional<Cost> stolen = std::exchange(lastResourceStolen, std::nullopt);
    if (stolen && stolen->amount < 0 && resStoleLeft == 0) {
        DoResourceSpringEffect(*stolen, "steal");
        // The count drops once in this same frame: a delay of 10 becomes 9 at once, and the next
        // effect can come 10 frames after this one.
        resStoleLeft = resStoleDelay;
    }
    if (resStoleLeft > 0) --resStoleLeft;
}

void StructureViewComponent::DoResourceSpringEffect(const Cost& cost, const std::string& effect) {
    if (cost.resource != ResourceTypes::Solid && cost.resource != ResourceTypes::Liquid) return;
    Sound::Get().PostEvent(ResourceTypesUtil::GetSoundName(cost.resource) + "_" + effect);

    // The effects are numbered from 1 and the enum is converted as it stands, so a resource with
    // value 0 loads "steal_resource1".
    const int number = static_cast<int>(cost.resource) + 1;
    Node* burst = views::SpawnAt("entities/overlays/" + effect + "_resource" + std::to_string(number),
                                 node().Position() + Vector3{0, 2.5f, 0});
    auto* amounts = burst ? burst->Get<ParticleAmountRange>() : nullptr;
    if (!amounts) return;
    burst->MoveBy(amounts->positionOffset);
    const UserProfile* proprietor = getWorld() ? getWorld()->ownersProfile.get() : nullptr;
    // Zero stands for an unknown cap, and the line below then emits nothing extra and avoids the
    // division.
    const int cap = proprietor && proprietor->world ? proprietor->GetResourceCap(cost.resource) : 0;
    // Measured against a fifth of the cap: 200 out of 1000 gives 0.2 * 5 = 1. The casts keep the
    // fraction that integer division would lose.
    amounts->SetEmissionPercent(cap > 0 ? static_cast<float>(cost.amount) / static_cast<float>(cap) * 5 : 0);
}

void StructureViewComponent::UpdateBoostEffect() {
    const TileEntity* entity = GetTileEntity();
    // The two kinds of boost are separate: a friendly world shows the canvas one, any other the
    // battle one.
    ShowBoostEffect(entity && (IsWorldFriendly() ? entity->HasActiveCanvasBoost() : entity->HasActiveBattleBoost()));
}

void StructureViewComponent::ShowBoostEffect(bool enable) {
    if (!enable) return views::DestroyAndForget(boostGO);
    // The check repeats every BOOST_UPDATE, so a boost that is already showing must not be spawned
    // again.
    if (boostGO) return;
    const BuildingBoostTemplate* boost = buildingTemplate ? buildingTemplate->BoostTemplate() : nullptr;
    if (boost && !boost->replacementOverlay.empty()) {
        boostGO = views::SpawnAt(boost->replacementOverlay, node().Position());
    }
    // Used when the template names no overlay of its own, and also when the one it names fails to
    // spawn.
    if (!boostGO) boostGO = views::SpawnAt(kBoostEffect, node().Position());
    if (!boostGO) return;
    boostGO->SetParent(&node());
    TileViewUtils::PushAwayFromCamera(*boostGO, 1);
}

// ---- Destruction ----

bool StructureViewComponent::IsEditingVillage() const {
    return GameManager::instance().editorMode && IsWorldMode(TileWorldMode::Canvas);
}

bool StructureViewComponent::ShouldExplodeOnDestroy() const {
    const EntityType kind = GetTileEntity()->entityType;
    // These two kinds still leave their rubble, but without a blast or a camera shake.
    return kind != EntityType_TroopGenerator && kind != EntityType_FakeDecoration;
}

void StructureViewComponent::OnEntityDestroy() {
    const TileEntity* entity = GetTileEntity();
    // Not the one taken at the start, which a view made under a panel has not had.
    buildingTemplate = entity ? entity->AsBuildingTemplate() : nullptr;
    if (!buildingTemplate) return Logger::WarnCh(LogChannels::Battle, "Structure view component has no entity");
    if (entity->IsPlaceholder()) return;

    const int size = entity->GetTileSize().x;
    const TileEntity* replacement = entity->replacementEntityOnDestroy;
    // The order matters: a building about to be replaced gets the upgrade effect and no rubble,
    // since its successor takes the same place. An obstacle gets the same effect without a sound
    // from here, and only what remains is treated as a real destruction.
    if (replacement) {
        const bool fiery = replacement->Template()->HasTag(EntityTemplateTags::fireUpgrade);
        SpawnFarewell(fiery ? "entities/overlays/fire_upgrade" : kUpgradedEffect, size);
        // The same variation means a plain upgrade, and a different one means that the building
        // has changed its form.
        Sound::Get().PostEvent(replacement->Variation() == entity->Variation() ? "upgrade_finish" : "cannon_change");
    } else if (entity->entityType == EntityType_Obstacle) {
        SpawnFarewell(kUpgradedEffect, size);
    } else {
        LeaveRubble();
        if (ShouldExplodeOnDestroy()) Explode(size);
    }
}

void StructureViewComponent::LeaveRubble() {
    const std::string& rubble = buildingTemplate->destroySprite();
    const bool showsRubble = !rubble.empty() && !IsEditingVillage();
    if (const auto& groundSprite = EntityView()->GroundSprite) {
        Node& ground = groundSprite->node();
        // Moved to the building's parent, so that the ground outlasts the building's node. Its
        // children, the shadow among them, must go before the rubble is added or the rubble would
        // go with them.
        ground.SetParent(node().Parent());
        ground.DestroyChildren();
        if (showsRubble) views::AddSprite(ground, "destroyed", rubble, {0, 0, -20});
    } else if (showsRubble && node().Parent() &&
               GetTileEntity()->FeatureEnabled(FeatureFlags::DestroyedSpriteWithoutGroundSprite)) {
        Node& heap = views::AddSprite(*node().Parent(), "destroyed", rubble, node().LocalPosition()).node();
        heap.SetLocalRotation(node().LocalRotation());
        TileViewUtils::PushAwayFromCamera(heap, 10);
    }
}

void StructureViewComponent::Explode(int tileSize) {
    const bool snowy = buildingTemplate->HasTag(EntityTemplateTags::snowExplosionDeath);
    SpawnFarewell(snowy ? "entities/overlays/snow_explosion_death" : "entities/overlays/building_destroy", tileSize);
    const WorldView* worldView = WorldView::current();
    const auto size = static_cast<float>(tileSize);
    // Both values grow with the size: 3 tiles shake with 0.15 and 0.45. A single tile does not
    // move the camera.
    if (tileSize > 1 && worldView && worldView->isoCamera) worldView->isoCamera->Shake(size * 0.05f, size * 0.15f);
}

void StructureViewComponent::SpawnFarewell(const std::string& path, int tileSize) {
    Node* effect = views::SpawnAt(path, node().Position());
    if (!effect) return Logger::WarnCh(LogChannels::Asset, "Failed to load particle fx: " + path);
    // Comes to 0.175 per tile, so 2 tiles give a scale of 0.35 and 4 tiles give 0.7.
    effect->SetLocalScale(Vector3::One() * (static_cast<float>(tileSize) * 0.25f * 0.7f));
    // The negative distance brings the effect towards the camera, in front of the building's
    // place.
    TileViewUtils::PushAwayFromCamera(*effect, -2);
}

}  // namespace bramble
