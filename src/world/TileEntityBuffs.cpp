/*
 * Puts buffs on an entity, ticks them, removes them when they run out and answers questions about
 * them. Applying by id goes through a template lookup, an eligibility check and a stacking check
 * before the buff joins activeBuffs and is started; UpdateBuffs then drives it until it reports
 * that it has run out. The speed multipliers are worked out from that list on each call and not
 * stored, so a buff counts as soon as it is added and stops counting once it is erased.
 */
#include <algorithm>

#include "behaviours/buffs/Buff.h"
#include "behaviours/movement/PathSelectorTileEntityComponent.h"
#include "behaviours/movement/WallJumperTroopComponent.h"
#include "config/GameConfig.h"
#include "foundation/Console.h"
#include "foundation/Logger.h"
#include "world/TileEntity.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {
namespace {

constexpr float ghostWalkFpsMultiplier = 0.3f;

template <typename Test>
bool AnyBuff(const TileEntity& entity, Test test) {
    return std::any_of(entity.activeBuffs.begin(), entity.activeBuffs.end(),
                       [&](const std::shared_ptr<Buff>& buff) { return test(*buff); });
}

}  // namespace

// Returns true only if the buff was really added. A forced cast skips CanApplyBuff, with its
// immunities and refused states, but still has to pass CanStackBuff, so even a forced buff is
// refused by an entity that is not alive.
bool TileEntity::ApplyBuff(const std::string& buffId, float buffTime, bool forceCast, TileEntity* sourceEntity) {
    if (buffId.empty()) return false;
    const BuffTemplate* buffTemplate = Config().GetBuffTemplate(buffId);
    if (!buffTemplate) {
        Console::Log("Couldn't find buff with id '" + buffId + "'.");
        return false;
    }
    if (!forceCast && !CanApplyBuff(buffTemplate)) return false;

    auto buff = std::make_shared<Buff>(buffTime, buffTemplate);
    buff->SourceEntity = sourceEntity;
    if (!CanStackBuff(*buff)) return false;
    ApplyBuff(std::move(buff));
    return true;
}

void TileEntity::ApplyBuff(std::shared_ptr<Buff> buff) {
    // Copied, not moved: starting the buff can kill the entity and empty the list.
    activeBuffs.push_back(buff);
    buff->OnStart(this);
    StateChanged();
}

bool TileEntity::CanApplyBuff(const std::string& buffId) const {
    return CanApplyBuff(Config().GetBuffTemplate(buffId));
}

// A template is refused if any one of the states listed in doesntApplyToUnitState holds, and an
// empty list refuses nothing.
bool TileEntity::CanApplyBuff(const BuffTemplate* buffTemplate) const {
    if (!buffTemplate) {
        Logger::WarnCh("asset", "Buff was null.");
        return false;
    }
    if (!IsAlive() || state == TileEntityState_Dying || entityType == EntityType_Projectile) return false;

    const std::string& buffId = buffTemplate->id;
    // Only an unlimited buff blocks a second one with its id. A timed buff may be applied again
    // while the first still runs, unless CanStackBuff objects.
    const auto isSameForever = [&](const Buff& buff) { return buff.unlimited && buff.Template()->id == buffId; };
    if (AnyBuff(*this, isSameForever) || IsImmuneToBuff(buffId)) return false;

    const std::vector<std::string> refusedStates = StringUtils::SplitByComma(buffTemplate->doesntApplyToUnitState);
    return std::none_of(refusedStates.begin(), refusedStates.end(),
                        [this](const std::string& name) { return IsInUnitState(name); });
}

// Names are matched exactly, and an unknown one counts as a state the entity is not in, so a
// misspelt name in a template refuses nothing.
bool TileEntity::IsInUnitState(std::string_view name) const {
    if (name == "attacking") return IsAttacking();
    if (name == "healthy") return health >= Parameters->HP();
    if (name == "building") return buildingTemplate;
    if (name == "troop") return troopTemplate;
    if (name == "wall") return buildingTemplate && buildingTemplate->category() == BuildingTemplate::Category_WALL;
    // Looks for one buff above 1, not at the combined speed: with buffs of 1.5 and 0.5 the entity
    // is both rushing and slowing.
    if (name == "rushing")
        return AnyBuff(*this, [](const Buff& b) { return b.Template()->walkSpeedMultiplier > 1.0f; });
    if (name == "slowing")
        return AnyBuff(*this, [](const Buff& b) { return b.Template()->walkSpeedMultiplier < 1.0f; });
    return false;
}

// A non-stacking buff is refused when it shares a single status flag with any active buff,
// whatever that buff's id. Without flags it has nothing to clash with and is accepted.
bool TileEntity::CanStackBuff(const Buff& buff) const {
    if (!IsAlive()) return false;
    if (buff.Template()->doesNotStack != 1) return true;
    return std::none_of(buff.StatusFlags().begin(), buff.StatusFlags().end(), [this](const std::string& flag) {
        return AnyBuff(*this, [&](const Buff& active) { return active.HasStatusFlag(flag); });
    });
}

bool TileEntity::IsImmuneToBuff(const std::string& buffId) const {
    const TroopEntityParameters* troop = TroopParameters();
    return troop && troop->IsImmuneToBuff(buffId);
}

bool TileEntity::IsBuffActive(const std::string& buffId) const {
    return AnyBuff(*this, [&](const Buff& buff) { return buff.Template()->id == buffId; });
}

bool TileEntity::HasStatus(BuffStatusFlags flag) const {
    return !activeBuffs.empty() && activeBuffs.back()->HasStatusFlag(flag);
}

// Works in two passes: the first ticks and finishes buffs, the second erases them, so indexes stay
// valid while ticking. The count is taken up front, so a buff added during a tick waits for the
// next update.
void TileEntity::UpdateBuffs(float timeDelta) {
    std::vector<std::shared_ptr<Buff>> finished;
    for (std::size_t i = 0, count = activeBuffs.size(); i < count && i < activeBuffs.size(); ++i) {
        // The copy keeps the buff alive if its own tick empties the list.
        const std::shared_ptr<Buff> buff = activeBuffs[i];
        const bool ranOut = buff->Tick(timeDelta);
        // The buff killed its carrier.
        if (activeBuffs.empty()) return;
        if (!ranOut) continue;
        buff->OnFinish();
        finished.push_back(buff);
    }
    if (finished.empty()) return;

    for (const std::shared_ptr<Buff>& buff : finished) {
        // Erases by pointer, so another buff with the same id stays.
        std::erase(activeBuffs, buff);
        OnBuffRemoved.Raise(this, buff->Template()->id);
    }
    StateChanged();
}

// Buffs combine by multiplication: 1.5 and 0.5 turn a value of 1 into 0.75, and an empty list
// leaves it unchanged.
float TileEntity::MultiplyByBuffs(float value, float BuffTemplate::*factor) const {
    for (const std::shared_ptr<Buff>& buff : activeBuffs) value *= buff->Template()->*factor;
    return value;
}

float TileEntity::GetAttackSpeedMultiplier() const {
    return MultiplyByBuffs(1.0f, &BuffTemplate::attackSpeedMultiplier);
}

float TileEntity::GetActionFpsMultiplier() const { return MultiplyByBuffs(1.0f, &BuffTemplate::actionFpsMultiplier); }

float TileEntity::GetWalkFpsMultiplier() const {
    return MultiplyByBuffs(1.0f, &BuffTemplate::walkFpsMultiplier) * (_isGhost ? ghostWalkFpsMultiplier : 1.0f);
}

// An unknown name selects any non-wall building. The stored targetType also decides which targets
// earn the preferred-target damage bonus.
void TileEntity::SetNewPreferredTarget(std::string_view targetPref, float time, bool /*commanded*/) {
    targetType = targetPref == "Wall"       ? EntityType_Wall
                 : targetPref == "Defense"  ? EntityType_DefensiveBuilding
                 : targetPref == "Resource" ? EntityType_ResourceBuilding
                                            : EntityType_AnyNonWallBuilding;
    if (auto* selector = FindComponentType<PathSelectorTileEntityComponent>()) {
        selector->SetNewPreferredTarget(targetType, time);
    }
    if (auto* jumper = FindComponentType<WallJumperTroopComponent>()) jumper->SetNewPreferredTarget(targetType);
}

}  // namespace bramble
