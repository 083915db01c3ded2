/*
 * Ties a building to the one hero chosen for it, stored by type and looked up in the profile of
 * the world's owner. At home it keeps a figure of the hero in the village, finishes the hero's
 * upgrades and mirrors their progress in the building's state; in a battle or replay it sends out
 * a patrolling defender instead. Changes of the hero's status arrive through OnHeroStatusChanged,
 * which the component must follow for the current hero only and leave before it is destroyed.
 */
#include "army/heroes/HeroBuildingComponent.h"

#include "app/GameManager.h"
#include "army/heroes/HeroCommands.h"
#include "army/heroes/OwnedHero.h"
#include "behaviours/attack/TroopTileEntityComponent.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "behaviours/death/DyingEntityComponent.h"
#include "behaviours/defence/PatrollerEntityComponent.h"
#include "behaviours/village/CanvasTroopTroopComponent.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "proto/state/Army.pb.h"
#include "proto/state/Village.pb.h"
#include "village/VillagePresenter.h"
#include "world/GameWorld.h"

namespace bramble {

void HeroBuildingComponent::PopulateFromTransferObject(const BuildingTO& to) {
    selectedHeroType = to.heroType;
    heroDefenceEnabled = to.heroDefenceEnabled;
    FollowHero(GetOwnedHero());
}

void HeroBuildingComponent::PopulateToTransferObject(BuildingTO& to) {
    to.heroType = selectedHeroType;
    to.heroDefenceEnabled = heroDefenceEnabled;
}

void HeroBuildingComponent::Init() {
    // The result of an upgrade reads its record before it has a world to find the hero in.
    FollowHero(GetOwnedHero());
    if (parent->parentTileMap->IsBattleOrReplay()) SpawnBattleHero();
}

// The building that replaces this one after an upgrade brings out a figure of its own.
void HeroBuildingComponent::Destroy() {
    // The handler captures this component, so it must not outlive it.
    if (OwnedHero* hero = GetOwnedHero()) hero->OnHeroStatusChanged.Remove(this);
    RemoveFigure();
}

void HeroBuildingComponent::RemoveFigure() {
    if (canvasTroop && !canvasTroop->destroyed) canvasTroop->Destroy();
    canvasTroop.Reset();
}

bool HeroBuildingComponent::IsAtHome() const {
    return !parent->destroyed && parent->World() && parent->World()->mode() == TileWorldMode::Canvas;
}

OwnedHero* HeroBuildingComponent::GetOwnedHero() const {
    const GameWorld* world = parent->World();
    // A building without a chosen hero, a world or an owner's profile has no hero, so callers have
    // to expect null.
    if (selectedHeroType.empty() || !world || !world->ownersProfile) return nullptr;
    return world->ownersProfile->GetOwnedHero(selectedHeroType);
}

TileEntity* HeroBuildingComponent::GetCanvasTroop() const { return canvasTroop.Get(); }

void HeroBuildingComponent::FollowHero(OwnedHero* hero) {
    if (hero && !hero->OnHeroStatusChanged.HasHandlerOf(this)) {
        hero->OnHeroStatusChanged.Add(this, [this] { CheckHeroStatus(); });
    }
}

void HeroBuildingComponent::SelectHero(OwnedHero* hero) {
    // The previous hero is found through selectedHeroType, so this has to happen before the field
    // changes.
    if (OwnedHero* previous = GetOwnedHero()) previous->OnHeroStatusChanged.Remove(this);
    if (!hero) return;
    SelectHeroCommand(*parent, hero->GetHeroId()).execute();
    selectedHeroType = hero->GetHeroType();
    FollowHero(hero);
    OnSelectedHeroChanged();
    CheckHeroStatus();
}

void HeroBuildingComponent::TrySelectingDefaultHero() {
    UserProfile* profile = GameManager::profile();
    if (OwnedHero* hero = profile ? profile->GetNextHero() : nullptr) SelectHero(hero);
}

void HeroBuildingComponent::SetDefenceEnabled(bool enable) {
    SetHeroDefenceEnabledCommand(*this, enable).execute();
    heroDefenceEnabled = enable;
    FireStructureEvent();
}

void HeroBuildingComponent::FireStructureEvent() {
    if (auto* structure = parent->StructureComponent()) structure->FireStateChangeEvent();
}

void HeroBuildingComponent::CheckHeroStatus() {
    FireStructureEvent();
    // Work on the building itself only ever finishes from the construction state.
    TileEntityStateType state = parent->State();
    if (const OwnedHero* hero = GetOwnedHero(); hero && state != TileEntityState_Underconstruction) {
        // A hero being upgraded makes the building Active, and any other hero makes it Idle.
        // Without a hero, or under construction, the state stays as it was.
        state = hero->IsCurrentlyUpgrading() ? TileEntityState_Active : TileEntityState_Idle;
    }
    parent->SetState(state);
}

void HeroBuildingComponent::OnSelectedHeroChanged() {
    if (!IsAtHome()) return;
    OwnedHero* hero = GetOwnedHero();
    // The hero can be null here, when the village has none to choose, so handlers must accept
    // that.
    OnHeroChanged.Raise(hero);
    FireStructureEvent();
    if (hero && hero->GetTemplate()) ShowHeroInVillage(*hero);
}

void HeroBuildingComponent::ShowHeroInVillage(OwnedHero& hero) {
    // The comparison is by troop template, not by hero: a figure made from template 11 stays while
    // the hero still uses 11, and is replaced once an upgrade moves the hero to 12.
    if (canvasTroop && canvasTroop->Template()->id == hero.GetTemplate()->troopTemplateId) return;
    // The old figure goes before the new one is known to exist, so a hero without a troop template
    // leaves the village with no figure.
    RemoveFigure();
    const TroopTemplate* troop = hero.GetTroopTemplate();
    const TileEntityPtr figure = troop ? troop->createEntity(Owner_Defence, TileWorldMode::Canvas) : nullptr;
    if (!figure) return;

    // Both come before the figure joins the world, which is when its view is made.
    figure->SetTilePosition(parent->GetCentrePos(), true);
    figure->SetHeroId(hero.GetHeroId());
    canvasTroop = figure;
    parent->World()->AddEntity(figure);
    if (auto* wanderer = figure->FindComponentType<CanvasTroopTroopComponent>()) {
        wanderer->SetTarget(parent);
        wanderer->SetHero(&hero);
    }
}

void HeroBuildingComponent::Update(float) {
    // A finished upgrade may have changed the hero's troop template, so the figure is checked
    // again.
    if (IsAtHome() && GetOwnedHero() && GetOwnedHero()->ConsiderFinishingUpgrade()) OnSelectedHeroChanged();

    // The request waits until construction is over and is then served once. If a default hero is
    // selected, SelectHero has already announced it and OnHeroChanged is raised a second time
    // here; the figure is kept, as its template is the same.
    if (shouldSelectDefault && parent->State() != TileEntityState_Underconstruction) {
        if (selectedHeroType.empty() && IsAtHome()) TrySelectingDefaultHero();
        OnSelectedHeroChanged();
        CheckHeroStatus();
        shouldSelectDefault = false;
    }
    UpdateRechargeEffect();
}

void HeroBuildingComponent::UpdateRechargeEffect() {
    const OwnedHero* hero = canvasTroop ? GetOwnedHero() : nullptr;
    if (!hero) return;
    // The effect is held back in edit mode, even for a hero who is not fully charged.
    const bool dazed = !hero->IsFullyCharged() && !parent->parentTileMap->IsEditMode();
    // This runs on every update, so the figure is told of a change only when the presenter returns
    // true.
    if (Presenter<VillagePresenter>().SetHeroEffect(*canvasTroop,
                                                    dazed ? "entities/overlays/VFX_IV_unconscious" : "")) {
        canvasTroop->StateChanged();
    }
}

// A replay must not ask the clock: it goes by what was recorded when the raid began.
bool HeroBuildingComponent::IsReadyToDefend(const OwnedHero& hero) const {
    const GameWorld& world = *parent->World();
    if (world.mode() != TileWorldMode::Replay) return hero.IsAvailableForBattle();
    const auto* recorded =
        FindIf(world.heroBattleAvailabilities, [&](const auto& entry) { return entry.type == hero.GetHeroType(); });
    // A hero with no entry in the recording counts as unavailable and does not appear in the
    // replay.
    return recorded && recorded->available;
}

void HeroBuildingComponent::SpawnBattleHero() {
    const OwnedHero* hero = heroDefenceEnabled ? GetOwnedHero() : nullptr;
    // The defender needs all of these: defence switched on, an owned hero, readiness for this
    // battle and a troop template. If one is missing, none is sent out.
    const TroopTemplate* troop = hero && IsReadyToDefend(*hero) ? hero->GetTroopTemplate() : nullptr;
    if (!troop) return;

    const auto defender = std::make_shared<TileEntity>(troop, Owner_Defence);
    // The range comes from the building's template, not from the hero's troop.
    defender->AddComponent<PatrollerEntityComponent>(GeneratePatrolScript(), parent->Template()->attackRangeTiles());
    defender->AddComponent<TroopTileEntityComponent>();
    defender->AddComponent<DyingEntityComponent>();
    defender->canJump = true;
    defender->entityType = EntityType_Unit;
    defender->SetTilePosition(parent->GetCentrePos(), true);
    defender->SetHeroId(hero->GetHeroId());
    parent->World()->QueueForAdd(defender);
}

std::string HeroBuildingComponent::GeneratePatrolScript() const {
    const TilePosition first = parent->GetTilePos();
    // Both corners are tiles of the building itself, hence the 1 taken off: at 10,20 with a size
    // of 3 by 3, the last tile is 12,22.
    const TilePosition last = first + parent->GetTileSize() - TilePosition(1, 1);
    std::string script = "waitForBattle:1";
    // The corners are visited in turn around the edge. For that building the script is
    // waitForBattle:1|walk:10,20|wait:2|walk:12,20|wait:2|walk:12,22|wait:2|walk:10,22|wait:2.
    for (const TilePosition corner : {first, {last.x, first.y}, last, {first.x, last.y}}) {
        script += "|" + WalkToPos(corner) + "|" + WaitForRandonTime();
    }
    return script;
}

std::string HeroBuildingComponent::WalkToPos(TilePosition position) {
    return "walk:" + std::to_string(position.x) + "," + std::to_string(position.y);
}

// Not random any more: the patrol is part of every replay.
std::string HeroBuildingComponent::WaitForRandonTime() { return "wait:2"; }

}  // namespace bramble
