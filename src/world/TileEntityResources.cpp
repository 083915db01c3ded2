/*
 * Keeps an entity's resources in slots, one component per resource type, and passes questions and
 * changes on to them. Questions go through Ask or AnySlot and treat an empty slot as 0 or false.
 * Gathering, adding, clearing and stealing do nothing on an empty slot; otherwise the component
 * changes first and OnResourceAmountChanged is raised after it, so listeners that query the entity
 * meet the new state.
 */
#include <algorithm>
#include <functional>

#include "behaviours/village/ResourceCarrierEntityComponent.h"
#include "proto/content/GlobalSettings.pb.h"
#include "village/production/ProductionComponent.h"
#include "village/resources/ResourceComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

/// The answer of the entity's component for that resource; 0 or false when it has none.
template <typename Answer>
Answer Ask(const TileEntity* entity, ResourceTypes type, Answer (ResourceComponent::*question)() const) {
    // The member pointer lets the int and bool questions share one lookup and one null check.
    const ResourceComponent* component = entity->GetResourceComponent(type);
    return component ? (component->*question)() : Answer{};
}

bool AnySlot(const TileEntity* entity, bool (ResourceComponent::*question)() const) {
    return std::any_of(entity->resourceComponents.begin(), entity->resourceComponents.end(),
                       [question](const auto& component) { return component && ((*component).*question)(); });
}

}  // namespace

// Takes ownership and destroys a component already in the slot. The component must not be null,
// and its fields are set before the move, which leaves the parameter empty.
void TileEntity::AddResourceComponent(ResourceTypes type, std::unique_ptr<ResourceComponent> component) {
    component->type = type;
    component->parentEntity = this;
    resourceComponents.at(static_cast<std::size_t>(type)) = std::move(component);
}

ResourceComponent* TileEntity::GetResourceComponent(ResourceTypes type) const {
    const auto slot = static_cast<std::size_t>(type);
    // A negative type turns into a huge unsigned slot number, so this one comparison rejects
    // values on both sides of the range.
    return slot < resourceSlotCount ? resourceComponents[slot].get() : nullptr;
}

// Replaces an earlier production component. SetParent goes through the member, as the parameter is
// empty after the move.
void TileEntity::AddProductionComponent(std::unique_ptr<ProductionComponent> component) {
    productionComponent = std::move(component);
    productionComponent->SetParent(this);
}

bool TileEntity::CanGatherResource(ResourceTypes type) const { return Ask(this, type, &ResourceComponent::CanGather); }

// Asks whether the slot is a storage, not whether there is room left. AddResource does not check
// this itself.
bool TileEntity::CanAddResource(ResourceTypes type) const { return IsResourceStorage(type); }

int TileEntity::GetResourceAmount(ResourceTypes type) const {
    return Ask(this, type, &ResourceComponent::GetResourceAmount);
}

int TileEntity::GetResourceAmountAvailableToSpend(ResourceTypes type) const {
    return Ask(this, type, &ResourceComponent::GetResourceAvailableToSpend);
}

int TileEntity::GetResourceCap(ResourceTypes type) const { return Ask(this, type, &ResourceComponent::GetResourceCap); }

int TileEntity::GetResourceAmountForDisplay(ResourceTypes type) const {
    return Ask(this, type, &ResourceComponent::GetResourceAmountForDisplay);
}

int TileEntity::GetResourceCapForDisplay(ResourceTypes type) const {
    return Ask(this, type, &ResourceComponent::GetResourceCapForDisplay);
}

int TileEntity::GetStealableResourceAmount(ResourceTypes type) const {
    return Ask(this, type, &ResourceComponent::GetStealableQuantity);
}

// True if at least one slot is a storage; the overload below asks about a single type.
bool TileEntity::IsResourceStorage() const { return AnySlot(this, &ResourceComponent::IsStorage); }

bool TileEntity::IsResourceStorage(ResourceTypes type) const { return Ask(this, type, &ResourceComponent::IsStorage); }

bool TileEntity::IsResourceMine() const { return AnySlot(this, &ResourceComponent::IsMine); }

// Carrying is a behaviour of its own, independent of the resource slots.
bool TileEntity::IsResourceCarrier() const { return FindComponentType<ResourceCarrierEntityComponent>(); }

int TileEntity::GatherResource(ResourceTypes type) {
    ResourceComponent* component = GetResourceComponent(type);
    if (!component) return 0;
    const int gathered = component->Gather();
    // Raised even if nothing was gathered, with an amount of 0.
    AnnounceResourceAmounceChanged(type, gathered);
    return gathered;
}

void TileEntity::AddResource(ResourceTypes type, int amount) {
    ResourceComponent* component = GetResourceComponent(type);
    if (!component) return;
    component->AddResource(amount);
    // Announces the amount passed in, not one reported back by the component.
    AnnounceResourceAmounceChanged(type, amount);
}

void TileEntity::ClearResourceStorage(ResourceTypes type) {
    ResourceComponent* component = GetResourceComponent(type);
    if (!component) return;
    component->ClearResource();
    // The 0 is no measure of what was removed; a listener that needs the new amount has to query
    // the entity.
    AnnounceResourceAmounceChanged(type, 0);
}

void TileEntity::AnnounceResourceAmounceChanged(ResourceTypes type, int amount) {
    OnResourceAmountChanged.Raise(this, Cost(amount, type));
}

// Both ratios stay 1 against computer opponents or with scaling switched off. Each component
// receives the pair, so mines and storages need no separate loops here.
void TileEntity::CalculateStealableResources(bool pve) {
    const GlobalSettings& settings = Settings();
    const bool scaled = !pve && settings.useClientResourceScaling != 0;
    const float mineRatio = scaled ? settings.battleResourceRatioMine : 1.0f;
    const float storageRatio = scaled ? settings.battleResourceRatioStorage : 1.0f;
    for (const auto& component : resourceComponents) {
        if (component) component->CalculateStealableAmount(mineRatio, storageRatio);
    }
}

int TileEntity::StealResourceForDamage(ResourceTypes type, float damage) {
    ResourceComponent* component = GetResourceComponent(type);
    if (!component) return 0;
    // The component gets the damage as a share of HP: 50 damage at 200 HP is 0.25. HP must not be
    // 0, and damage above HP gives a share above 1.
    const int stolen = component->StealForDamage(damage / Parameters->HP());
    // Negative because the entity loses it: 30 stolen is announced as -30 but returned as 30.
    AnnounceResourceAmounceChanged(type, -stolen);
    return stolen;
}

// Takes what StealRemainder yields, without regard to damage, and announces it as a loss too.
int TileEntity::StealRemainingResource(ResourceTypes type) {
    ResourceComponent* component = GetResourceComponent(type);
    if (!component) return 0;
    const int stolen = component->StealRemainder();
    AnnounceResourceAmounceChanged(type, -stolen);
    return stolen;
}

}  // namespace bramble
