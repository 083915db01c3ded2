/*
 * Applies each kind of player action to a running battle and writes it out as a record for replay.
 * The battle stamps frameNumber first and then calls InputToBattle, which answers false when the
 * action is refused; PopulateToTransferObject puts the same action into a tagged BattleInputTO.
 * Donated and bonus troops arrive as ids, donations or records and become TroopWithVariation on
 * construction, so dropping and recording work from one list.
 */
#include "battle/BattleInputs.h"

#include <fmt/format.h>

#include "battle/BattleManager.h"
#include "config/GameConfig.h"
#include "social/TroopDonation.h"

namespace bramble {
namespace {

using Units = std::vector<TroopWithVariation>;

template <class Source, class Convert>
Units ToUnits(const std::vector<Source>& sources, Convert convert) {
    Units units;
    for (const Source& source : sources) units.push_back(convert(source));
    return units;
}

// The first unit's id stands for the whole camp, so three units led by "a" give a count of 3 and
// troop "a". An empty camp counts 0 and leaves troopId at its default.
SpentCampTO DescribeCamp(int buildingId, const Units& units) {
    SpentCampTO camp;
    camp.buildingId = buildingId;
    camp.troopCount = static_cast<int>(units.size());
    if (!units.empty()) camp.troopId = units.front().unitId;
    return camp;
}

// A unit that the content does not know is left out.
void DropAll(BattleManager& battle, const Units& units, TilePosition position, SpendTroopType source) {
    for (const TroopWithVariation& unit : units) {
        if (const TroopTemplate* troop = battle.Content().getTroopTemplate(unit.unitId)) {
            battle.AddEntityToWorld(*troop, position, source, unit.variationId.value_or(""));
        }
    }
}

BattleInputTO RecordOf(BattleInputTypeTO type) {
    BattleInputTO record;
    record.type = type;
    return record;
}

// Returns a reference into the record, so the caller can add its own fields; it is good only as
// long as that record.
template <class Drop>
Drop& WriteDrop(Box<Drop>& details, int frameNumber, TilePosition position) {
    Drop& drop = details.Ensure();
    drop.frameNumber = frameNumber;
    drop.x = position.x;
    drop.y = position.y;
    return drop;
}

// Units that the content does not know are written too, although DropAll leaves them out: the
// record holds what was sent in, not what landed.
std::vector<TroopWithVariationTO> ToRecords(const Units& units) {
    std::vector<TroopWithVariationTO> records;
    for (const TroopWithVariation& unit : units) {
        records.push_back({.unitId = unit.unitId, .variationId = unit.variationId.value_or("")});
    }
    return records;
}

}  // namespace

// An input class that does not override this leaves no trace in a replay, because records of an
// unknown type are skipped on reading.
BattleInputTO BattleInput::PopulateToTransferObject() const { return RecordOf(BattleInputTypeTO::UNKNOWN_INPUT); }

// ---- One troop ----

AddUnitBattleInput::AddUnitBattleInput(std::string unitId, std::string variationId, TilePosition position, bool free,
                                       SpendTroopType spendType, std::optional<TilePosition> direction)
    : unitId(std::move(unitId)),
      variationId(std::move(variationId)),
      position(position),
      free(free),
      spendType(spendType),
      direction(direction) {}

std::string AddUnitBattleInput::ToString() const {
    // Unit "a" at 3,4 with direction 1,0 in frame 120 reads "Add a [3,4 -> 1, 0 ] 120"; without a
    // direction it reads "Add a [3,4 ] 120".
    const std::string heading = direction ? fmt::format(" -> {}, {}", direction->x, direction->y) : "";
    return fmt::format("Add {} [{},{}{} ] {}", unitId, position.x, position.y, heading, frameNumber);
}

bool AddUnitBattleInput::InputToBattle(BattleManager& battle) {
    const TroopTemplate* troop = battle.Content().getTroopTemplate(unitId);
    // Both checks come before the world is touched, so a refused drop changes nothing and the
    // battle leaves it out of its applied inputs.
    if (!troop || !battle.CanDeployTroopType(troop->id, spendType)) return false;
    battle.AddEntityToWorld(*troop, position, spendType, variationId, direction);
    return true;
}

BattleInputTO AddUnitBattleInput::PopulateToTransferObject() const {
    BattleInputTO record = RecordOf(BattleInputTypeTO::ADD_UNITS);
    AddUnitTO& drop = WriteDrop(record.addUnit, frameNumber, position);
    drop.unitID = unitId;
    drop.variationId = variationId;
    drop.freeUnit = free;
    // Without a direction both fields stay at their defaults. The spend type is not written; only
    // the free flag goes into the record.
    if (direction) {
        drop.directionX = direction->x;
        drop.directionY = direction->y;
    }
    return record;
}

// ---- Retreat ----

std::string RetreatBattleInput::ToString() const { return fmt::format("Retreat from battle at frame {}", frameNumber); }

bool RetreatBattleInput::InputToBattle(BattleManager& battle) {
    // Only queues the change: the rest of this frame still runs, and so do the remaining frames of
    // the same update when the battle plays at a higher speed.
    battle.QueueState(BattleState_PostBattle);
    return true;
}

BattleInputTO RetreatBattleInput::PopulateToTransferObject() const {
    BattleInputTO record = RecordOf(BattleInputTypeTO::END_BATTLE);
    record.endBattle.Ensure().frameNumber = frameNumber;
    return record;
}

// ---- Donated troops ----

AddDonatedTroopsToBattleInput::AddDonatedTroopsToBattleInput(const std::vector<std::string>& troopIds,
                                                             TilePosition position)
    : position(position), units(ToUnits(troopIds, TroopWithVariation::CreateFromUnitId)) {}

AddDonatedTroopsToBattleInput::AddDonatedTroopsToBattleInput(const std::vector<TroopWithVariationTO>& troops,
                                                             TilePosition position)
    : position(position), units(ToUnits(troops, TroopWithVariation::CreateFromTO)) {}

AddDonatedTroopsToBattleInput::AddDonatedTroopsToBattleInput(const std::vector<TroopDonation>& donations,
                                                             TilePosition position)
    : position(position), units(ToUnits(donations, TroopWithVariation::CreateFromTroopDonation)) {}

bool AddDonatedTroopsToBattleInput::InputToBattle(BattleManager& battle) {
    if (battle.HasSpentDonatedAttackingTroops()) return false;
    DropAll(battle, units, position, SpendTroopType::Donated);
    return true;
}

BattleInputTO AddDonatedTroopsToBattleInput::PopulateToTransferObject() const {
    BattleInputTO record = RecordOf(BattleInputTypeTO::ADD_DONATED_UNITS);
    WriteDrop(record.addDonatedUnits, frameNumber, position).units = ToRecords(units);
    return record;
}

// ---- Bonus camps ----

AddBonusTroopsToBattleInput::AddBonusTroopsToBattleInput(int campBuildingId, const std::vector<std::string>& troopIds,
                                                         TilePosition position)
    : position(position),
      units(ToUnits(troopIds, TroopWithVariation::CreateFromUnitId)),
      spentCamp(DescribeCamp(campBuildingId, units)) {}

// The camp is described from the member units, not from the argument, so units must stay declared
// before spentCamp; members are built in the order of declaration.
AddBonusTroopsToBattleInput::AddBonusTroopsToBattleInput(int campBuildingId,
                                                         const std::vector<TroopWithVariationTO>& troops,
                                                         TilePosition position)
    : position(position),
      units(ToUnits(troops, TroopWithVariation::CreateFromTO)),
      spentCamp(DescribeCamp(campBuildingId, units)) {}

bool AddBonusTroopsToBattleInput::InputToBattle(BattleManager& battle) {
    if (battle.HasSpentBonusCamp(spentCamp.buildingId)) return false;
    DropAll(battle, units, position, SpendTroopType::Bonus);
    battle.SpendBonusAttackingTroops(spentCamp);
    return true;
}

BattleInputTO AddBonusTroopsToBattleInput::PopulateToTransferObject() const {
    BattleInputTO record = RecordOf(BattleInputTypeTO::ADD_BONUS_UNITS);
    AddBonusUnitsTO& drop = WriteDrop(record.addBonusUnits, frameNumber, position);
    // Troop id and count are left out, since the constructor works them out again from the units.
    drop.buildingId = spentCamp.buildingId;
    drop.units = ToRecords(units);
    return record;
}

// ---- The collectable at stake ----

std::string SelectStolenCollectableBattleInput::ToString() const { return "Select collectable " + collectable; }

bool SelectStolenCollectableBattleInput::InputToBattle(BattleManager& battle) {
    // Outside a recovery the battle ignores this call, yet the input still counts as applied and
    // is kept among the inputs.
    battle.SetStolenCollectableForReconstruction(collectable);
    return true;
}

BattleInputTO SelectStolenCollectableBattleInput::PopulateToTransferObject() const {
    BattleInputTO record = RecordOf(BattleInputTypeTO::SELECT_COLLECTABLE);
    record.selectCollectable.Ensure().collectableId = collectable;
    return record;
}

// ---- Heroes ----

std::string AddHeroBattleInput::ToString() const {
    return fmt::format("Add {} [{},{} ] {}", heroId, position.x, position.y, frameNumber);
}

bool AddHeroBattleInput::InputToBattle(BattleManager& battle) {
    const HeroTemplate* hero = battle.Content().getHeroTemplate(heroId);
    // A hero fights as the troop its template names, so two lookups have to succeed. A hero can be
    // sent in once, and all three refusals come before the world is changed.
    if (!hero || battle.HasSpentHero(heroId)) return false;
    const TroopTemplate* troop = battle.Content().getTroopTemplate(hero->troopTemplateId);
    if (!troop) return false;
    battle.AddHeroToWorld(*troop, position, heroId);
    return true;
}

BattleInputTO AddHeroBattleInput::PopulateToTransferObject() const {
    BattleInputTO record = RecordOf(BattleInputTypeTO::ADD_HERO);
    WriteDrop(record.addHero, frameNumber, position).heroId = heroId;
    return record;
}

}  // namespace bramble
