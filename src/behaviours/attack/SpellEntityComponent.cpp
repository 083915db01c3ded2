/*
 * Runs a spell as a timed series of applications and destroys its entity after the last. Update
 * waits out the delay and later the repeat time, ApplyEffect counts the application, and DoEffect
 * turns each listed name into a new shared target position, damage or a buff.
 */
#include "behaviours/attack/SpellEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "config/TroopTemplate.h"
#include "foundation/StringUtils.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {

namespace {

constexpr float kVarrowAimHeight = 0.2f;

SpellTargetType ParseTargetType(const std::string& text) {
    if (text == "self") return SpellTargetType::Self;
    // Any text other than "self" and "allies" selects enemies.
    return text == "allies" ? SpellTargetType::Allies : SpellTargetType::Enemies;
}

}  // namespace

void SpellEntityComponent::Init() {
    const TroopTemplate& spell = *parent->AsTroopTemplate();
    reps = spell.spellEffectRepetitions();
    delay = spell.spellEffectDelay();
    repTime = spell.spellEffectRepeatTime();
    effects = StringUtils::SplitByComma(spell.spellEffect());
    targetType = ParseTargetType(spell.spellTargetType());
    effectDuration = parent->TroopParameters()->spellEffectDuration();
    effectRadius = parent->Parameters->attackRangeTiles();
    sqrEffectRadius = effectRadius * effectRadius;
}

void SpellEntityComponent::Update(float timeDelta) {
    timeSinceDeploy += timeDelta;
    if (numTimesEffectApplied == 0) {
        if (timeSinceDeploy >= delay) ApplyEffect();
        return;
    }
    timeSinceAppliedEffect += timeDelta;
    if (timeSinceAppliedEffect >= repTime) ApplyEffect();
}

void SpellEntityComponent::ApplyEffect() {
    // Time beyond the repeat time is dropped, so one long step gives a single application, not
    // several to catch up.
    timeSinceAppliedEffect = 0;
    // The count goes up before the effects run because ApplyBuffEffect takes a count of 1 as the
    // first application.
    ++numTimesEffectApplied;
    DoEffect();
    // With 2 repetitions the spell applies three times: 2 < 1 and 2 < 2 fail, then 2 < 3 destroys
    // it. Zero repetitions give one application.
    if (reps < numTimesEffectApplied) parent->Destroy();
}

// Each effect gathers its own targets, so a buff named after the damage does not find those it killed.
void SpellEntityComponent::DoEffect() {
    for (const std::string& effect : effects) {
        const auto builtIn = ParseEnum<SpellEffectType>(effect);
        if (builtIn == SpellEffectType::varrow_target) {
            parent->World()->sharedTargetPos = PositionTarget(parent->GetPositionForTargetting(), kVarrowAimHeight);
        } else if (builtIn == SpellEffectType::spell_damage_effect) {
            for (TileEntity* target : CheckForTargetsInRadius()) parent->DoDamageToEntity(target);
        } else {
            ApplyBuffEffect(effect);
        }
    }
}

void SpellEntityComponent::ApplyBuffEffect(const std::string& buffId) {
    // The tag holds back repeated buffs alone; damage and the shared target position are still
    // applied on each repetition.
    if (numTimesEffectApplied > 1 && parent->Template()->HasTag(EntityTemplateTags::spellEffectsBuffOnlyOnce)) return;
    for (TileEntity* target : CheckForTargetsInRadius()) target->ApplyBuff(buffId, effectDuration, false, parent);
}

std::vector<TileEntity*> SpellEntityComponent::CheckForTargetsInRadius() const {
    // A spell on itself returns before the range query, so its radius plays no part.
    if (targetType == SpellTargetType::Self) return {parent};

    EntityList targets = targetType == SpellTargetType::Allies
                             ? parent->parentTileMap->GetPotentialAlliesForEntityWithRange(parent, effectRadius)
                             : parent->parentTileMap->GetPotentialTargetsForEntityWithRange(parent, effectRadius);
    KeepOthersInsideCircle(targets, *parent, sqrEffectRadius);
    return targets;
}

}  // namespace bramble
