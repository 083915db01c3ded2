/*
 * Builds the small troop records from messages, donations and fallen units, and expands a camp's
 * troops into templates.
 */
#include "army/troops/TroopRecords.h"

#include "config/GameConfig.h"
#include "proto/state/Army.pb.h"
#include "social/TroopDonation.h"
#include "world/TileEntity.h"

namespace bramble {

TroopWithVariation TroopWithVariation::CreateFromTO(const TroopWithVariationTO& to) {
    return {to.unitId, to.variationId};
}

TroopWithVariation TroopWithVariation::CreateFromTroopDonation(const TroopDonation& donation) {
    return {donation.troopID, donation.variationID};
}

// Takes position and owner from the dead unit now, so raising it later does not need that entity.
TroopToResurrect::TroopToResurrect(std::string troopId, const TileEntity& deadUnit)
    : SpawnPos(deadUnit.GetTilePos()), SpawnedUnitOwner(deadUnit.owner), TroopId(std::move(troopId)) {}

const TroopTemplate* CampTroops::GetTroopTemplate(const GameConfig& config) const {
    return config.getTroopTemplate(troopId);
}

std::vector<const TroopTemplate*> CampTroops::GetTroops(const GameConfig& config) const {
    const TroopTemplate* troop = GetTroopTemplate(config);
    // The count must be positive before the cast below, since a negative one would become a huge
    // size.
    if (!troop || troopCount < 1) return {};
    // A count of 3 gives three copies of one pointer.
    return std::vector<const TroopTemplate*>(static_cast<std::size_t>(troopCount), troop);
}

}  // namespace bramble
