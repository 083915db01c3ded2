/*
 * Adds up the price of raising each listed entity by one level.
 */
#include "world/IsoUtils.h"

#include "config/BuildingTemplate.h"
#include "foundation/Rounding.h"
#include "world/TileEntity.h"

namespace bramble {

Cost IsoUtils::GetTotalUpgradeCost(const EntityList& entities) {
    Cost total;
    for (const TileEntity* entity : entities) {
        const BuildingTemplate* next = entity->FindNextLevelTemplate();
        if (!next) continue;
        const Cost price = next->purchaseCost();
        // An entity without a next level never gets here, so it changes neither the sum nor the
        // resource.
        total = Cost(WrappingAdd(total.amount, price.amount), price.resource);
    }
    return total;
}

}  // namespace bramble
