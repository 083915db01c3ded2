/*
 * Fits a view node with the components its entity calls for. PopulateViewObject binds the entity
 * view, walks the entity's components to add matching parts, and finishes with the economy parts.
 * The mode steers all this: an entity that is invisible in battle loses most of its parts in a
 * fight, selection is added only outside fights, and gathering, conversion and chests only on the
 * Canvas. Building and economy parts are added without looking for existing ones, so a view should
 * be populated once.
 */
#include "views/world/EntityViewFactory.h"

#include "app/GameManager.h"
#include "behaviours/attack/ProjectileEntityComponent.h"
#include "behaviours/attack/TroopTileEntityComponent.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "behaviours/village/VillagerEntityComponent.h"
#include "config/EntityTemplate.h"
#include "economy/costs/ConversionBuildingComponent.h"
#include "economy/rewards/GachaComponent.h"
#include "economy/screens/ConversionBuildingViewComponent.h"
#include "economy/screens/rewards/GachaClaimComponent.h"
#include "foundation/Logger.h"
#include "views/entities/ProjectileViews.h"
#include "views/entities/SpecialUnitViews.h"
#include "views/entities/StructureViewComponent.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/entities/TroopViewComponent.h"
#include "village/resources/GatherResourceComponent.h"
#include "village/screens/GatherableComponent.h"
#include "village/screens/ProductionViewComponent.h"
#include "village/screens/editing/SelectableComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// A replay counts as a fight, so it shows and leaves out the same parts as the battle.
bool IsFight(TileWorldMode mode) { return mode == TileWorldMode::Battle || mode == TileWorldMode::Replay; }

bool IsUnseen(const TileEntity& entity, TileWorldMode mode) { return IsFight(mode) && entity.IsInvisibleInBattle(); }

}  // namespace

void EntityViewFactory::PopulateViewObject(TileEntity& entity, Node& view, TileWorldMode mode) {
    // An unseen entity is left unbound without a warning. A view asset that lacks the entity view
    // is only logged, and the other parts are still added.
    if (!IsUnseen(entity, mode)) {
        if (auto* entityView = view.Get<TileEntityViewComponent>()) {
            entityView->setEntity(entity);
        } else {
            Logger::WarnCh(LogChannels::Asset, "No entity view for " + entity.Template()->id + " on the view asset " +
                                                   entity.Template()->viewAsset());
        }
    }
    for (const auto& component : entity.components) PopulateComponentsForViewObject(*component, view, mode);
    AddEconomyParts(entity, view, mode);
}

void EntityViewFactory::PopulateComponentsForViewObject(TileEntityComponent& component, Node& view,
                                                        TileWorldMode mode) {
    // The first match wins, so a component gets at most one of these parts. GetOrAdd keeps a part
    // that the view asset already carries.
    if (dynamic_cast<TroopTileEntityComponent*>(&component)) {
        view.GetOrAdd<TroopViewComponent>();
    } else if (dynamic_cast<ProjectileEntityComponent*>(&component)) {
        view.GetOrAdd<ProjectileViewComponent>();
    } else if (auto* villager = dynamic_cast<VillagerEntityComponent*>(&component)) {
        view.GetOrAdd<VillagerViewComponent>().SetVillagerEntityComponent(*villager);
    } else if (dynamic_cast<StructureTileEntityComponent*>(&component)) {
        AddBuildingParts(*component.GetParent(), view, mode);
    }
}

void EntityViewFactory::AddBuildingParts(TileEntity& building, Node& view, TileWorldMode mode) {
    // Asked again here because the walk over the components also runs for unseen entities.
    if (IsUnseen(building, mode)) return;
    view.Add<StructureViewComponent>();
    if (IsFight(mode)) return;

    // An obstacle on the Canvas can be selected but is movable only in editor mode. In other modes
    // outside a fight, nothing is movable.
    const bool movable = mode == TileWorldMode::Canvas &&
                         (building.entityType != EntityType_Obstacle || GameManager::instance().editorMode);
    view.Add<SelectableComponent>().IsMovable = movable;
}

void EntityViewFactory::AddEconomyParts(TileEntity& entity, Node& view, TileWorldMode mode) {
    // Comes before the Canvas test, so production is shown in other modes too, even in a fight if
    // the entity can be seen.
    if (entity.GetProductionComponent() && !IsUnseen(entity, mode)) view.Add<ProductionViewComponent>();
    if (mode != TileWorldMode::Canvas) return;
    // Each gathering resource gets a component of its own, so an entity with two of them gets two.
    for (const auto& resource : entity.resourceComponents) {
        if (auto* mine = dynamic_cast<GatherResourceComponent*>(resource.get()))
            view.Add<GatherableComponent>().SetOwner(*mine);
    }
    if (auto* converter = entity.FindComponentType<ConversionBuildingComponent>()) {
        view.Add<ConversionBuildingViewComponent>().owner = converter;
    }
    if (auto* chest = entity.FindComponentType<GachaComponent>()) view.Add<GachaClaimComponent>().owner = chest;
}

}  // namespace bramble
