/*
 * Gathers what happens in a battle, answers questions about it and converts it to and from the
 * server's record. Loot is kept per resource and building and only summed when asked for, while
 * spent troops and attacking heroes share one map that the troop totals have to filter. The replay
 * is a separate object behind a shared pointer: until one is set, for instance by
 * `PopulateReplayFromTO`, starting or stepping it does nothing.
 */
#include "battle/BattleOutcome.h"

#include "app/GameManager.h"
#include "battle/BattleInputReplay.h"
#include "battle/StartBattleData.h"
#include "config/GameConfig.h"
#include "foundation/Console.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "telemetry/recorders/ReplayLogger.h"
#include "wars/territory/TerritoryNode.h"

namespace bramble {
namespace {

// Totals wrap on overflow, where a plain signed addition would be undefined. Callers pass
// `map[key]`, which starts a new key at 0.
void Add(int& total, int amount) { total = WrappingAdd(total, amount); }

// Looks the id up without inserting it, so a query neither adds an entry nor changes the order
// that is sent to the server.
int CountOf(const tsl::ordered_map<std::string, int>& counts, const std::string& id) {
    const int* count = FindValue(counts, id);
    return count ? *count : 0;
}

size_t Slot(ResourceTypes type) { return static_cast<size_t>(type); }

std::vector<BuildingTheftTO> ToThefts(const BattleOutcome::AmountByBuilding& loot) {
    std::vector<BuildingTheftTO> thefts;
    for (const auto& [building, amount] : loot) thefts.push_back({.buildingId = building, .amount = amount});
    return thefts;
}

void WriteCollectable(const RewardedCollectable& reward, BattleResultTO& to) {
    // An entry without its collectable is logged and leaves both fields of the record untouched;
    // the rest of the record is still written.
    if (!reward.collectable) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR,
                        "Stolen collectable RewardedCollectable didn't contain collectable");
        return;
    }
    to.stolenCollectableId = reward.collectable->id;
    to.collectableWasStolen = reward.stolen;
}

std::optional<RewardedCollectable> ReadCollectable(const BattleResultTO& to) {
    if (to.stolenCollectableId.empty()) return std::nullopt;
    // Only the id travels, so the collectable is looked up in the current config. An id unknown
    // there costs the outcome its collectable, but the battle still loads.
    if (const Collectable* found = GameManager::gameConfig()->FindCollectableById(to.stolenCollectableId)) {
        return RewardedCollectable{found, to.collectableWasStolen};
    }
    Logger::WarnCh(LogChannels::Config, "BattleOutcome contained stolen collectible '" + to.stolenCollectableId +
                                            "' which couldn't be found. Ignoring stolen collectible.");
    return std::nullopt;
}

}  // namespace

BattleOutcome::BattleOutcome() : attackTime(ServerTime::NowMs()) {}

std::shared_ptr<BattleOutcome> BattleOutcome::Clone() const {
    auto copy = std::make_shared<BattleOutcome>(*this);
    // The member-wise copy above still points to the same replay. Without its own one, playing the
    // copy would also advance the original. The territory node stays shared.
    if (inputReplay) copy->inputReplay = std::make_shared<BattleInputReplay>(*inputReplay);
    return copy;
}

// ---- Recording ----

void BattleOutcome::SpendTroop(const std::string& troopId, int quantity) { Add(troopsSpent[troopId], quantity); }

void BattleOutcome::RecordAttackerTroopDeath(const std::string& type) { Add(troopsDied[type], 1); }

void BattleOutcome::SetHeroDamage(OwnerType owner, const std::string& heroId, int hpRemaining) {
    auto& heroes = owner == Owner_Defence ? heroDamageDefence : heroDamageAttack;
    // Makes sure the hero has an entry, so that the loop below always finds one to update.
    if (!FindIf(heroes, [&](const HeroDamageTO& hero) { return hero.heroId == heroId; }))
        heroes.emplace_back().heroId = heroId;
    for (HeroDamageTO& hero : heroes) {
        if (hero.heroId == heroId) hero.healthRemaining = hpRemaining;
    }
    // Assigned, not added, because this is health and not a count: reports of 500 and then 320
    // leave 320. `GetNumberOfTroopsSpent` and `GetTroopSpaceOfTroopsSpent` must therefore leave
    // heroes out.
    if (owner == Owner_Offence) troopsSpent[heroId] = hpRemaining;
}

void BattleOutcome::AddSpentBonusCamp(const SpentCampTO& spentCamp) {
    spentBonusCamps.try_emplace(spentCamp.buildingId, spentCamp);
}

void BattleOutcome::AddStolenResource(ResourceTypes type, int amount, int buildingId) {
    // Repeated thefts from one building add up: 30 and then 20 give 50. `at` throws for a type
    // outside the array.
    Add(resourcesStolenByBuilding.at(Slot(type))[buildingId], amount);
}

void BattleOutcome::AddBonusWarPoints(const std::vector<WeaponBonusTO>& weaponBonus) {
    potentialWarPointsBonus = SumWarPointBonuses(weaponBonus);
}

// ---- Queries ----

int BattleOutcome::GetTroopsSpentById(const std::string& troopId) const { return CountOf(troopsSpent, troopId); }

int BattleOutcome::GetAttackerTroopDeathCount(const std::string& troopId) const { return CountOf(troopsDied, troopId); }

int BattleOutcome::GetTotalResourceStolen(ResourceTypes type) const {
    int total = 0;
    for (const auto& [building, amount] : resourcesStolenByBuilding.at(Slot(type))) Add(total, amount);
    return total;
}

int BattleOutcome::GetTotalResourceStealable(ResourceTypes type) const {
    // Only two slots exist here, fewer checks than `at` would need: a type beyond them counts as 0
    // instead of throwing.
    return Slot(type) < resourcesStealable.size() ? resourcesStealable[Slot(type)] : 0;
}

float BattleOutcome::GetTotalResourceStolenForBattleLogDisplay(ResourceTypes resource) const {
    if (GameManager::gameConfig()->FeatureEnabled(FeatureFlags::ScaledLootDisplay)) {
        Console::Log("Scaled display");
        const bool solid = resource == ResourceTypes::Solid;
        const int shown = solid ? solidStolenForDisplay : liquidStolenForDisplay;
        // Zero is a real answer and is shown as such; only a negative value means that none was
        // given. That case, and other resources, fall through to the sum of the recorded thefts.
        if ((solid || resource == ResourceTypes::Liquid) && shown >= 0) {
            Console::Log((solid ? "Solid for display: " : "Liquid for display: ") + std::to_string(shown));
            return static_cast<float>(shown);
        }
    }
    return static_cast<float>(GetTotalResourceStolen(resource));
}

int BattleOutcome::GetNumberOfTroopsSpent() const {
    int total = 0;
    for (const auto& [id, count] : troopsSpent) {
        // A hero stands here under its own id: that is no content fault, so nothing is logged for it.
        if (GameManager::gameConfig()->getTroopTemplate(id, false)) Add(total, count);
    }
    return total;
}

int BattleOutcome::GetTroopSpaceOfTroopsSpent() const {
    int total = 0;
    for (const auto& [id, count] : troopsSpent) {
        const TroopTemplate* troop = GameManager::gameConfig()->getTroopTemplate(id, false);
        // A template with no troop space of its own is counted by its spell space. Three units
        // with a `spaceUsed` of 0 and a `spellSpacedUsed` of 2 add 6.
        if (troop)
            Add(total,
                WrappingMultiply(troop->spaceUsed() >= 1 ? troop->spaceUsed() : troop->spellSpacedUsed(), count));
    }
    return total;
}

// Built from the current fields, so the id changes when `PopulateFromTransferObject` replaces the
// attacker or the time. Use it as a key only after loading.
std::string BattleOutcome::getID() const { return attackerClide + ":" + std::to_string(attackTime); }

// ---- The replay ----

bool BattleOutcome::HasInputsRemaining() const { return inputReplay && inputReplay->HasInputsRemaining(); }

void BattleOutcome::StartReplay() {
    if (inputReplay) inputReplay->StartReplay();
}

void BattleOutcome::ReplayInputs(int frame, BattleManager& battle) {
    if (inputReplay) inputReplay->ProcessInputs(frame, battle);
}

void BattleOutcome::PopulateReplayFromTO(const BattleReplayTO& replayTO) {
    // Always starts a fresh replay object, so anyone still holding the previous one is not
    // affected.
    inputReplay = std::make_shared<BattleInputReplay>();
    inputReplay->PopulateFromTransferObject(replayTO);
    // The cushion arrives with the replay and not with the battle result, so an outcome loaded
    // from a result alone keeps its default of 1.
    lootCushion = replayTO.ltCushion;
}

// ---- Records ----

// Stars and the attacker's war points are not sent: the server works them out for itself.
BattleResultTO BattleOutcome::PopulateToTransferObject() const {
    BattleResultTO to;
    to.attackTime = attackTime;
    to.attackerClide = attackerClide;
    to.attackerName = attackerName;
    to.attackerClanName = attackerClanName;
    to.attackerClanFlag = attackerClanFlag;
    to.defenderClide = defenderClide;
    to.defenderCastleLevel = defenderCastleLevel;
    to.revenged = revenged;
    if (TerritoryNode) to.territoryNodeId = TerritoryNode->Template.id;

    to.damagePercent = percentageComplete;
    to.castleDestroyed = castleDestroyed;
    to.buildingsDestroyed = buildingsDestroyed;
    // Only solid and liquid are sent; loot in another slot stays local.
    to.stolenSolid = ToThefts(resourcesStolenByBuilding[Slot(ResourceTypes::Solid)]);
    to.stolenLiquid = ToThefts(resourcesStolenByBuilding[Slot(ResourceTypes::Liquid)]);
    if (stolenCollectable) WriteCollectable(*stolenCollectable, to);
    auto& traps = to.trapsRemaining.Ensure().trapsRemaining;
    for (const auto& [building, charges] : trapsLeft) traps.push_back({.buildingId = building, .trapCharges = charges});

    to.attackTrophiesEarned = attackTrophiesEarned;
    // The record says trophies where this class says honour; both "before" values come from the
    // honour fields.
    to.attackTrophiesBefore = attackHonour;
    to.defendTrophiesEarned = defenceTrophiesEarned;
    to.defendTrophiesBefore = defenceHonour;
    to.defendWarPointsEarned = defenceWarPointsEarned;
    to.attackerSkillXpBefore = attackerSkillXpBefore;
    to.attackerSkillXpAfter = attackerSkillXpAfter;
    to.attackerSkillPointsBefore = attackerSkillPointsBefore;
    to.attackerSkillPointsAfter = attackerSkillPointsAfter;

    // Attacking heroes go out in this list too, with their remaining health as the quantity,
    // besides their entry in the hero damage.
    for (const auto& [id, count] : troopsSpent) to.troopsSpent.push_back({.troopType = id, .quantity = count});
    to.attackDonatedTroopsUsed = spentDonatedAttackingTroops;
    to.defenceDonatedTroopsUsed = spentDonatedDefendingTroops;
    to.bonusTroopUsed = spentBonusTroops;
    to.attackerHeroDamage = heroDamageAttack;
    to.defenderHeroDamage = heroDamageDefence;

    to.clientVersion = clientVersion;
    to.contentVersion = contentVersion;
    to.contentTime = contentTime;
    return to;
}

// Meant for a fresh outcome, since the containers are treated differently: thefts are added to
// what is there, traps are cleared first, and spent troops overwrite only the ids they name.
// Loading a theft of 40 twice would give 80. Fields not assigned here, such as the defender's id,
// castle level and the honour before the battle, keep their values.
void BattleOutcome::PopulateFromTransferObject(const BattleResultTO& to) {
    sequenceTime = to.sequenceTime;
    attackTime = to.attackTime;
    attackerClide = to.attackerClide;
    attackerName = to.attackerName;
    attackerClanName = to.attackerClanName;
    attackerClanFlag = to.attackerClanFlag;
    revenged = to.revenged;

    percentageComplete = to.damagePercent;
    castleDestroyed = to.castleDestroyed;
    buildingsDestroyed = to.buildingsDestroyed;
    for (const auto& theft : to.stolenLiquid) AddStolenResource(ResourceTypes::Liquid, theft.amount, theft.buildingId);
    for (const auto& theft : to.stolenSolid) AddStolenResource(ResourceTypes::Solid, theft.amount, theft.buildingId);
    liquidStolenForDisplay = to.liquidStolenFromDefender;
    solidStolenForDisplay = to.solidStolenFromDefender;
    stolenCollectable = ReadCollectable(to);
    trapsLeft.clear();
    // If a building appears twice, the last entry counts.
    for (const auto& trap : to.trapsRemaining.OrDefault().trapsRemaining) trapsLeft[trap.buildingId] = trap.trapCharges;

    attackTrophiesEarned = to.attackTrophiesEarned;
    defenceTrophiesEarned = to.defendTrophiesEarned;
    defenceWarPointsEarned = to.defendWarPointsEarned;
    attackerSkillXpBefore = to.attackerSkillXpBefore;
    attackerSkillXpAfter = to.attackerSkillXpAfter;
    attackerSkillPointsBefore = to.attackerSkillPointsBefore;
    attackerSkillPointsAfter = to.attackerSkillPointsAfter;

    for (const auto& spent : to.troopsSpent) troopsSpent[spent.troopType] = spent.quantity;
    spentDonatedAttackingTroops = to.attackDonatedTroopsUsed;
    spentDonatedDefendingTroops = to.defenceDonatedTroopsUsed;
    spentBonusTroops = to.bonusTroopUsed;
    heroDamageAttack = to.attackerHeroDamage;
    heroDamageDefence = to.defenderHeroDamage;

    // Travels only this way: `PopulateToTransferObject` does not write it.
    replayId = to.replayID;
    clientVersion = to.clientVersion;
    contentVersion = to.contentVersion;
    contentTime = to.contentTime;
}

std::string BattleOutcome::ToString() const {
    // The time is a number of frames, not seconds.
    return "Outcome: \nPercentage Complete : " + std::to_string(percentageComplete) +
           "\nFrames Taken : " + std::to_string(timeTaken) + "\n";
}

std::string BattleOutcome::ToDebugString() const {
    return ToString() + "Replay: \n" + ReplayLogger::GetReplayString(*this);
}

}  // namespace bramble
