/*
 * Runs the stage of a battle that can begin once no defence is left alive. One method only queues
 * the start; starting then gives the attacker extra troops, lands others without input, clamps the
 * timer and buffs the attack units. The entry side and tiles come from the shared battle
 * generator, so the number and order of draws must not change or stored replays drift.
 */
#include "battle/BattleManager.h"
#include "battle/BattleRandomGenerator.h"
#include "config/GameConfig.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr int unlimitedBuffTime = -1;

// Just outside the grid; placing clamps it onto the edge.
TilePosition EntryTile(int side, int along, int gridWidth) {
    // With a width of 40 and 17 along, side 1 gives {-1, 17}, side 2 {40, 17}, side 3 {17, -1} and
    // side 0 {17, 40}.
    switch (side) {
        case 1: return {-1, along};
        case 2: return {gridWidth, along};
        case 3: return {along, -1};
        default: return {along, gridWidth};
    }
}

}  // namespace

void BattleManager::ConsiderStartingVarrowMode() {
    if (Content().globalSettings().varrowEnabled == 1 && world->tilemap->GetNumDefensesAlive() == 0)
        queueStartVarrowMode = true;
}

void BattleManager::StartVarrowMode() {
    varrowModeStarted = true;
    queueStartVarrowMode = false;
    // Troops land before the buff below, which goes to all attack units at once and would
    // otherwise miss them.
    AddVarrowTroops();
    SetVarrowTimer();
    ApplyVarrowBuff();
}

void BattleManager::AddVarrowTroops() {
    const auto set =
        VarrowTroopSet::GetWeightedVarrowTroopSet(Content().globalSettings().varrowTroops, Content(), *attackerProfile);
    if (!set) return;
    AddVarrowTroopsToUser(set->GetUserTroops());
    DeployVarrowTroops(set->GetAutoTroops());
}

void BattleManager::AddVarrowTroopsToUser(const VarrowTroopSet::Troops& troops) {
    // Sets the allowance instead of adding to it: 3 over an earlier 5 leaves 3.
    for (const auto& [troop, count] : troops) varrowTroopAvailability[troop->id] = count;
}

// One of each kind in turn. Stored replays rely on two quirks: a count of n brings n + 1 units, and the cap is only
// looked at between two rounds.
void BattleManager::DeployVarrowTroops(const VarrowTroopSet::Troops& troops) {
    world->sharedTargetPos = PositionTarget({20.0f, 20.0f}, 0.5f);
    int64_t room = int64_t{Content().globalSettings().varrowTroopMax} - world->tilemap->GetNumAttackersAlive();
    const int side = BattleRandomGenerator::GetInstance().Range(0, 4);

    bool placedAny = true;
    // With room for 3 and two kinds of count 1, round 0 leaves 1, so round 1 still runs and four
    // units are tried. A failed placement uses up room too.
    for (int round = 0; room >= 1 && placedAny; ++round) {
        placedAny = false;
        for (const auto& [troop, count] : troops) {
            if (count < 1 || round > count) continue;
            --room;
            SpawnVarrowUnit(*troop, side);
            placedAny = true;
        }
    }
}

void BattleManager::SpawnVarrowUnit(const TroopTemplate& troop, int side) {
    // The upper bound is exclusive, so this gives 15 to 29.
    const int along = BattleRandomGenerator::GetInstance().Range(15, 30);
    if (TileEntity* unit = PlaceUnit(troop, EntryTile(side, along, world->tilemap->size.x), Owner_Offence, true))
        unit->RandomiseTileOffset();
}

void BattleManager::SetVarrowTimer() {
    const GlobalSettings& settings = Content().globalSettings();
    const auto shortest = static_cast<float>(settings.varrowModeMinTime);
    const auto longest = static_cast<float>(settings.varrowModeMaxTime);
    // A limit of 0 is switched off. The maximum is applied last, so it wins if the two limits
    // cross.
    if (shortest != 0 && battleTimer < shortest) battleTimer = shortest;
    if (longest != 0 && battleTimer > longest) battleTimer = longest;
}

void BattleManager::ApplyVarrowBuff() {
    const std::string& buff = Content().globalSettings().varrowBuff;
    if (!buff.empty()) world->tilemap->ApplyBuffToAllAttackUnits(buff, unlimitedBuffTime);
}

void BattleManager::ApplyVarrowBuffToEntity(TileEntity& entity) {
    const std::string& buff = Content().globalSettings().varrowBuff;
    if (!buff.empty()) entity.ApplyBuff(buff, unlimitedBuffTime);
}

// These are neither capped nor buffed.
void BattleManager::AddBuildingDestroyedVarrowTroops(TilePosition position) {
    const auto set = VarrowTroopSet::GetWeightedVarrowTroopSet(Content().globalSettings().varrowBuildingTroops,
                                                               Content(), *attackerProfile);
    if (!set) return;
    for (const auto& [troop, count] : set->GetAutoTroops()) {
        // Here a count of n tries exactly n units, unlike the rounds in `DeployVarrowTroops`.
        for (int i = 0; i < count; ++i) {
            if (TileEntity* unit = PlaceUnit(*troop, position, Owner_Offence, /*varrowUnit=*/false))
                unit->RandomiseTileOffset();
        }
    }
}

}  // namespace bramble
