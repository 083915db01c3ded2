/*
 * Derives a building's costs, boosted values, level chain and display names from its bound record.
 * CopyFrom() has to run first, because the other methods read through the pointers it sets. Costs,
 * rarity and the boost template are worked out on first use and then kept, while the boosted
 * figures are computed at each call from the record and BoostTemplate(). Calls with `boosted`
 * false leave the boost template out altogether.
 */
#include "config/BuildingTemplate.h"

#include "config/ContentLookup.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/ResourceTypesUtil.h"

namespace bramble {
namespace {

Cost CostIn(const std::string& resource, int amount) {
    return {amount, ResourceTypesUtil::ResourceFromString(resource)};
}

// An empty resource name means free: the amount is then ignored and a default Cost is returned.
Cost FreeOrCostIn(const std::string& resource, int amount) {
    return resource.empty() ? Cost() : CostIn(resource, amount);
}

}  // namespace

// The record is kept by address, so it must stay in place for as long as the template is used.
// Without `entityTo`, a fresh template's `to` stays null and the EntityTemplate accessors that
// read it must not be called.
void BuildingTemplate::CopyFrom(BuildingTemplateTo& record) {
    bto = &record;
    if (record.entityTo) CopyEntityFrom(*record.entityTo);
}

Cost BuildingTemplate::BoostCost() const {
    return Cached(cachedBoostCost, [&] { return FreeOrCostIn(bto->boostCostResource, bto->boostCostAmount); });
}

Cost BuildingTemplate::modeSwitchCost() const {
    return Cached(cachedModeSwitchCost, [&] { return FreeOrCostIn(resourceToModeSwitchTo(), costToModeSwitchTo()); });
}

Cost BuildingTemplate::sellCost() const {
    // There is no free case here: sellResource() is parsed even when it is empty. CanBeSold()
    // tells whether one is named.
    return Cached(cachedSellCost, [&] { return CostIn(sellResource(), sellPrice()); });
}

Cost BuildingTemplate::refillTrapCost() const {
    return Cached(cachedRefillTrapCost,
                  [&] { return FreeOrCostIn(bto->trapRechargeResource, bto->trapRechargePrice); });
}

const BuildingBoostTemplate* BuildingTemplate::BoostTemplate() const {
    if (bto->boostEffect.empty()) return nullptr;
    // Once found, the boost template is kept even if boostEffect later names another. A null
    // answer is not remembered, so the next call looks again.
    if (!boost) boost = Content().GetBuildingBoostTemplate(bto->boostEffect);
    return boost;
}

RarityType BuildingTemplate::rarity() const {
    return Cached(parsedRarity, [&] { return RarityEnum::Parse(bto->rarity); });
}

bool BuildingTemplate::IsTroopCamp() const {
    // Count and id must come from the same source, the building or its boost; a count from one and
    // an id from the other do not make a camp. The boost counts here whether or not it is running.
    if (bonusTroopCount() > 0 && !bonusTroopId().empty()) return true;
    const BuildingBoostTemplate* effect = BoostTemplate();
    return effect && effect->bonusTroopCount > 0 && !effect->bonusTroopId.empty();
}

const std::string& BuildingTemplate::GetBonusTroopId(bool boosted) const {
    const BuildingBoostTemplate* effect = boosted ? BoostTemplate() : nullptr;
    return effect && !effect->bonusTroopId.empty() ? effect->bonusTroopId : bonusTroopId();
}

int BuildingTemplate::GetBonusTroopCount(bool boosted) const {
    // Falls back separately from GetBonusTroopId(): a boost with a count of 5 and no id gives 5 of
    // the building's own troop.
    const BuildingBoostTemplate* effect = boosted ? BoostTemplate() : nullptr;
    return effect && effect->bonusTroopCount > 0 ? effect->bonusTroopCount : bonusTroopCount();
}

float BuildingTemplate::GetResourceStorageDisplay(bool boosted) const {
    // The boost's figure is a multiplier: a storage of 1000 with a boost of 1.5 shows 1500, and
    // without a boost 1000.
    const BuildingBoostTemplate* effect = boosted ? BoostTemplate() : nullptr;
    return static_cast<float>(resourceStorage()) * (effect ? effect->resourceStorage : 1.0f);
}

float BuildingTemplate::GetProductionPerHour(bool boosted) const {
    // Per second to per hour: 0.5 a second with a boost of 2 gives 0.5 * 2 * 60 * 60 = 3600.
    const BuildingBoostTemplate* effect = boosted ? BoostTemplate() : nullptr;
    return resourceProductionPerSec() * (effect ? effect->resourceProductionPerSec : 1.0f) * 60.0f * 60.0f;
}

const BuildingTemplate* BuildingTemplate::FindNextLevelTemplate() const {
    return Content().FindNextLevelTemplate(this);
}

const BuildingTemplate* BuildingTemplate::FindTopLevelTemplate() const {
    // Starts from this template, so the result is never null. The walk ends only at a level
    // without a successor, so the chain must not loop.
    const BuildingTemplate* top = this;
    while (const BuildingTemplate* next = top->FindNextLevelTemplate()) top = next;
    return top;
}

std::string BuildingTemplate::GetActionTextString() const {
    return actionText().empty() ? "Action" : Lang::GetString(actionText());
}

std::string BuildingTemplate::GetLocalNameWithLevel() const {
    // A first level whose next level is not hidden in the shop goes by its plain name. If there is
    // no next level, or its hideInShop() is exactly 1, the level is appended as for other
    // entities.
    const BuildingTemplate* next = level() == 1 ? FindNextLevelTemplate() : nullptr;
    return next && next->hideInShop() != 1 ? GetLocalName() : EntityTemplate::GetLocalNameWithLevel();
}

float BuildingTemplate::GetScaleForThisEntityType() const { return Content().globalSettings().buildingScaleFactor; }

std::string BuildingTemplate::GetViewObjectViewAsset(const EntityVariationTemplateWrapper* variation) const {
    return GetTemplateViewAsset(variation).value_or("entities/building_default");
}

}  // namespace bramble
