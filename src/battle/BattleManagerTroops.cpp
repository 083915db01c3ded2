/*
 * Keeps count of what the attacker may still drop and puts units into the world. AddEntityToWorld
 * and AddHeroToWorld both go through InnerAddEntityToWorld, which picks the side, has PlaceUnit
 * create the unit and then spends it. Three pools hold counts by troop id, while donated troops,
 * bonus camps and heroes are tracked by a flag, counters and lists. SpendTroop leaves the pools
 * alone in a replay that isn't a recovery.
 */
#include <algorithm>

#include "app/GameManager.h"
#include "army/heroes/OwnedHero.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleInputs.h"
#include "battle/BattleManager.h"
#include "behaviours/IDirectionalEntityComponent.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "profile/UserProfile.h"
#include "world/GameWorld.h"
#include "world/parameters/EntityStats.h"

namespace bramble {
namespace {

constexpr int largestLimitedVarrowCount = 999;

int CountIn(const BattleManager::TroopPool& pool, const std::string& type) {
    const int* count = FindValue(pool, type);
    return count ? *count : 0;
}

void Add(int& count, int change) { count = WrappingAdd(count, change); }

int Total(const BattleManager::TroopPool& pool) {
    int total = 0;
    for (const auto& [type, count] : pool) Add(total, count);
    return total;
}

const BuildingTemplate* FindOwnBuilding(int buildingId) {
    const UserProfile* player = GameManager::profile();
    const TileEntity* building = player && player->world ? player->world->FindTileEntityById(buildingId) : nullptr;
    return building ? building->AsBuildingTemplate() : nullptr;
}

}  // namespace

// ---- What is left ----

bool BattleManager::CanDeployTroopType(const std::string& type, SpendTroopType spendType) const {
    if (isCurrentlyReplay) return true;
    switch (spendType) {
        case SpendTroopType::Donated: return !spentDonatedAttackingTroops;
        // One camp that isn't solo-deploy is allowed per battle, and solo ones don't use up that
        // place: with 2 spent, both solo, 0 is below 1 and another may go; with 2 spent and 1
        // solo, no more may.
        case SpendTroopType::Bonus: return spentBonusAttackingTroops - spentSoloBonusAttackingTroops < 1;
        case SpendTroopType::Free: return GetFreeTroopTypeAvailable(type) > 0;
        case SpendTroopType::Regular: return GetTroopTypeAvailable(type) > 0;
        case SpendTroopType::Varrow: return GetVarrowTroopTypeAvailable(type) > 0;
        default: return true;
    }
}

// A drop stays in the pool until its input has been carried out, so matching queued drops are
// taken off: 5 in the pool with 2 queued leaves 3. The early return keeps an unlisted type at 0
// instead of below it.
int BattleManager::GetTroopTypeAvailable(const std::string& type) const {
    if (!troopAvailability.contains(type)) return 0;
    const auto queued = std::ranges::count_if(queuedInputs, [&](const auto& input) {
        const auto* drop = dynamic_cast<const AddUnitBattleInput*>(input.get());
        return drop && drop->UnitId() == type;
    });
    return WrappingAdd(CountIn(troopAvailability, type), -static_cast<int>(queued));
}

int BattleManager::GetFreeTroopTypeAvailable(const std::string& type) const {
    return CountIn(freeTroopAvailability, type);
}

int BattleManager::GetVarrowTroopTypeAvailable(const std::string& type) const {
    return CountIn(varrowTroopAvailability, type);
}

const EntityVariationTemplateWrapper* BattleManager::GetFreeTroopTypeVariation(const std::string& type) const {
    const auto* variation = FindValue(freeTroopVariationMap, type);
    return variation ? *variation : nullptr;
}

bool BattleManager::HasSpentBonusCamp(int buildingId) const { return Contains(spentCamps, buildingId); }

bool BattleManager::HasSpentHero(const std::string& heroId) const { return Contains(spentHeros, heroId); }

bool BattleManager::IsHeroAvailable(OwnerType owner, const std::string& heroType) const {
    if (!isCurrentlyReplay || !outcome || !outcome->inputReplay) return false;
    if (owner != Owner_Offence && owner != Owner_Defence) {
        Logger::Error(
            ErrorCode::ENGINE_ERROR,
            "Couldn't check if hero was available in replay for unsupported owner '" + EnumText(owner) + "'.");
        return false;
    }
    const BattleInputReplay& replay = *outcome->inputReplay;
    // These are the starting states, so a hero already dropped in the replay still counts as
    // available.
    const auto& state = owner == Owner_Offence ? replay.initialAttackState : replay.initialDefenseState;
    return std::ranges::any_of(state.OrDefault().heroBattleAvailabilities,
                               [&](const auto& hero) { return hero.type == heroType && hero.available; });
}

int BattleManager::GetNumDeployableTroops(bool includeSpells) const {
    const NodeTemplate* node = GetNodeTemplate();
    // A node that disallows own troops removes just that part. Free and Varrow troops are still
    // added, and in full, whatever includeSpells says.
    const int own = node && node->disallowOwnTroops == 1 ? 0 : CountOwnDeployableTroops(includeSpells);
    return WrappingAdd(own, WrappingAdd(Total(freeTroopAvailability), Total(varrowTroopAvailability)));
}

// A bonus camp and the donated troops each count as one drop.
int BattleManager::CountOwnDeployableTroops(bool includeSpells) const {
    int total = 0;
    for (const auto& [id, count] : troopAvailability) {
        const TroopTemplate* troop = Content().getTroopTemplate(id, false);
        if (includeSpells || (troop && troop->isSpell() == 0)) Add(total, count);
    }
    // The size is converted to int before the subtraction, so spending more camps than the profile
    // lists gives a negative number that max turns into 0, not a huge unsigned one.
    Add(total, std::max(0, static_cast<int>(attackerProfile->GetBonusTroops().size()) - spentBonusAttackingTroops));
    if (!spentDonatedAttackingTroops && !attackerProfile->GetDonatedTroopTemplates().empty()) Add(total, 1);
    for (const OwnedHero* hero : attackerProfile->GetSelectedHeroesAvailableForBattleWithFallback()) {
        if (hero->IsAvailableForBattle() && !HasSpentHero(hero->GetHeroId())) Add(total, 1);
    }
    return total;
}

// ---- Filling and spending ----

void BattleManager::SetTroopTypeAvailable(const std::string& type, int quantity) { troopAvailability[type] = quantity; }

void BattleManager::ChangeTroopTypeAvailable(const std::string& type, int val) {
    if (troopAvailability.contains(type)) Add(troopAvailability[type], val);
}

void BattleManager::SetFreeTroopTypeAvailable(const TroopCountAndVariation& troop) {
    const std::string& id = troop.troopTemplate->id;
    freeTroopAvailability[id] = troop.count;
    freeTroopVariationMap[id] = troop.variation;
    OnMoreTroopsAdded.Raise(id, troop.count);
}

void BattleManager::ChangeFreeTroopTypeAvailable(const std::string& troopid, int val) {
    // Has to be read before the next line, because operator[] inserts a missing id with count 0
    // and would make it look listed. Spending passes a negative val, so OnMoreTroopsAdded also
    // reports drops, for instance as -1.
    const bool listed = freeTroopAvailability.contains(troopid);
    Add(freeTroopAvailability[troopid], val);
    (listed ? OnMoreTroopsAdded : OnNewTroopTypeAdded).Raise(troopid, val);
}

void BattleManager::ChangeVarrowTroopTypeAvailable(const std::string& type, int val) {
    const int* count = FindValue(varrowTroopAvailability, type);
    // 999 still counts down to 998, while 1000 stays 1000. An id that isn't listed is ignored and
    // not created.
    if (count && *count <= largestLimitedVarrowCount) Add(varrowTroopAvailability[type], val);
}

// A replay spends nothing unless it is a recovery. Regular drops are also entered in the outcome,
// whose troopsSpent feeds the consumption events, the remembered army and the return on
// investment. Donated, bonus and hero drops change nothing here, because they are tracked
// elsewhere.
void BattleManager::SpendTroop(const std::string& id, int quantity, SpendTroopType spendType) {
    if (isCurrentlyReplay && !recovering) return;
    if (spendType == SpendTroopType::Free) {
        ChangeFreeTroopTypeAvailable(id, -quantity);
    } else if (spendType == SpendTroopType::Varrow) {
        ChangeVarrowTroopTypeAvailable(id, -quantity);
    } else if (spendType == SpendTroopType::Regular) {
        ChangeTroopTypeAvailable(id, -quantity);
        outcome->SpendTroop(id, quantity);
    }
}

void BattleManager::SpendHero(const std::string& heroId) {
    if (!HasSpentHero(heroId)) spentHeros.push_back(heroId);
}

void BattleManager::SpendBonusCamp(int buildingId) {
    if (!HasSpentBonusCamp(buildingId)) spentCamps.push_back(buildingId);
}

// The counter rises with every call, while spentCamps holds a building once. In a replay the camp
// isn't looked up, so neither the solo count nor the analytics event is touched.
void BattleManager::SpendBonusAttackingTroops(const SpentCampTO& spentCamp) {
    ++spentBonusAttackingTroops;
    SpendBonusCamp(spentCamp.buildingId);
    if (const BuildingTemplate* camp = isCurrentlyReplay ? nullptr : FindOwnBuilding(spentCamp.buildingId)) {
        if (camp->HasTag(EntityTemplateTags::soloDeploy)) ++spentSoloBonusAttackingTroops;
        Analytics::TrackEvent("BonusBattleTroopConsumed", {{"quantity", spentCamp.troopCount}, {"item_id", camp->id}});
    }
    outcome->AddSpentBonusCamp(spentCamp);
}

void BattleManager::RemoveAllTroops() {
    troopAvailability.clear();
    freeTroopAvailability.clear();
    OnTroopsRemoved.Raise();
}

// ---- Placing units ----

TileEntity* BattleManager::AddEntityToWorld(const TroopTemplate& troop, TilePosition position, SpendTroopType type,
                                            const std::string& variationId, std::optional<TilePosition> direction) {
    TileEntity* entity = InnerAddEntityToWorld(troop, position, type, variationId);
    if (entity && direction) {
        for (auto* component : entity->FindAllComponentsOfType<IDirectionalEntityComponent>())
            component->SetDirection(*direction);
    }
    return entity;
}

// A hero is spent by id after it has been placed, so a failed placement leaves it available.
TileEntity* BattleManager::AddHeroToWorld(const TroopTemplate& troop, TilePosition position,
                                          const std::string& heroId) {
    TileEntity* hero = InnerAddEntityToWorld(troop, position, SpendTroopType::Hero, {});
    if (hero) {
        hero->SetHeroId(heroId);
        SpendHero(heroId);
    }
    return hero;
}

TileEntity* BattleManager::InnerAddEntityToWorld(const TroopTemplate& troop, TilePosition position, SpendTroopType type,
                                                 const std::string& variationId) {
    // On a defensive node the sides are swapped: the player's units defend and the script's attack.
    const bool defends = (type == SpendTroopType::Trigger_enemy) != IsDefensiveNode();
    TileEntity* entity = PlaceUnit(troop, position, defends ? Owner_Defence : Owner_Offence, /*varrowUnit=*/false,
                                   Content().GetTroopVariationById(variationId));
    // Returning here, before anything is marked or spent, means a unit that could not be created
    // costs the player nothing.
    if (!entity) return nullptr;

    if (type == SpendTroopType::Donated) spentDonatedAttackingTroops = true;
    SpendTroop(troop.id, 1, type);

    const bool scripted = type == SpendTroopType::Trigger_friendly || type == SpendTroopType::Trigger_enemy;
    // Scripted units stay out of the statistics. Donated drops share one key and bonus drops
    // another, while the rest are grouped by troop id.
    if (isCurrentlyReplay && !scripted && Content().FeatureEnabled(FeatureFlags::TrackReplayStats)) {
        RecordStatsForEntityAdded(*entity, type == SpendTroopType::Donated ? EntityStats::DONATED_TROOPS
                                           : type == SpendTroopType::Bonus ? EntityStats::BONUS_TROOPS
                                                                           : troop.id);
    }
    // The offset is drawn once the drop has been counted.
    entity->RandomiseTileOffset();
    // A unit dropped after Varrow mode began would otherwise miss the buff.
    if (varrowModeStarted) ApplyVarrowBuffToEntity(*entity);
    return entity;
}

// The position is set before the world receives the entity. The local pointer ends with this
// function, so the raw pointer returned relies on the world keeping the unit.
TileEntity* BattleManager::PlaceUnit(const TroopTemplate& troop, TilePosition position, OwnerType side, bool varrowUnit,
                                     const EntityVariationTemplateWrapper* variation) {
    const TileEntityPtr entity = troop.createEntity(side, world->mode(), varrowUnit, variation);
    if (!entity) return nullptr;
    entity->SetInitialTilePosition(world->tilemap, position);
    world->AddEntity(entity);
    return entity.get();
}

// Units with the same statId share one EntityStats object, so their figures add up in a single
// entry. Defenders and non-units are skipped, which includes the player's own units on a defensive
// node.
void BattleManager::RecordStatsForEntityAdded(TileEntity& entity, const std::string& statId) {
    if (entity.owner != Owner_Offence || entity.entityType != EntityType_Unit) return;
    auto& group = BattleStats[statId];
    if (!group) group = std::make_shared<EntityStats>();
    group->stats[EntityStat::deployed] += 1;
    entity.SetStats(group);
}

}  // namespace bramble
