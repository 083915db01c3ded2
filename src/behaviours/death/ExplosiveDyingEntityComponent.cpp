/*
 * Adds a random blast to the ordinary death. Init reads the settings from the troop's parameters,
 * and a Death message then rolls against chanceOfExplode. If the roll fails, the base class
 * handles the death. If it succeeds, the base class is bypassed, so there is no knockback and no
 * offer to a resurrector: the troop shakes for judderDuration, damages the opponents around it and
 * is destroyed one Update later.
 */
#include "behaviours/death/ExplosiveDyingEntityComponent.h"

#include <algorithm>
#include <string_view>

#include "behaviours/BehaviourSupport.h"
#include "foundation/Logger.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/StringUtils.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {

namespace {

struct NumberProperty {
    std::string_view key;
    float ExplosiveDeathSettings::*field;
};

// Keys must be in lower case here, because the parser lowers each key before the lookup. A new
// number setting needs only its field and a row in this table.
constexpr NumberProperty kNumberProperties[] = {
    {"chanceofexplode", &ExplosiveDeathSettings::chanceOfExplode},
    {"damage", &ExplosiveDeathSettings::damage},
    {"rangeintiles", &ExplosiveDeathSettings::rangeInTiles},
    {"judderx", &ExplosiveDeathSettings::judderX},
    {"juddery", &ExplosiveDeathSettings::judderY},
    {"buffchance", &ExplosiveDeathSettings::buffChance},
    {"bufftime", &ExplosiveDeathSettings::buffTime},
    {"judderduration", &ExplosiveDeathSettings::judderDuration},
};

// An unknown key changes nothing. An unreadable value puts the default back even over an earlier
// pair, so "damage:50,damage:x" ends with a damage of 100.
void SetNumberProperty(ExplosiveDeathSettings& settings, const std::string& key, const std::string& value) {
    const auto property = std::ranges::find(kNumberProperties, key, &NumberProperty::key);
    if (property == std::end(kNumberProperties)) {
        Logger::Warn(fmt::format("Failed to parse property '{}' as it is not valid.", key));
        return;
    }
    const std::optional<float> number = NumberFormat::TryParseFloat(value);
    if (!number) Logger::Debug(fmt::format("Failed to parse value '{}' for property '{}'. Using default.", value, key));
    const ExplosiveDeathSettings defaults;
    settings.*property->field = number.value_or(defaults.*property->field);
}

}  // namespace

// Pairs are applied from left to right, so a repeated key takes its last value.
// "Damage:50,judderX" sets damage to 50 and skips the second part, which has no colon. Only keys
// are lowered; the buff and animation names keep their case.
ExplosiveDeathSettings ExplosiveDeathSettings::CreateFromCommaColonSeperatedString(const std::string& text) {
    ExplosiveDeathSettings settings;
    for (const std::string& part : StringUtils::SplitByComma(text)) {
        const std::vector<std::string> pieces = StringUtils::SplitByColon(part);
        if (pieces.size() != 2) {
            Logger::Debug(fmt::format(
                "Explosive damage settings didn't have enough parameters / too many parameters for '{}'.", part));
            continue;
        }
        const std::string key = StringUtils::ToLower(pieces[0]);
        if (key == "buff") {
            settings.buff = pieces[1];
        } else if (key == "judderanim") {
            settings.judderAnim = pieces[1];
        } else {
            SetNumberProperty(settings, key, pieces[1]);
        }
    }
    return settings;
}

void ExplosiveDyingEntityComponent::Init() {
    // Without troop parameters `settings` stays empty and the troop dies the ordinary way. The
    // later steps read `settings` unchecked, which holds because shouldExplode is set only after a
    // roll that needed them.
    if (const TroopEntityParameters* troop = parent->TroopParameters()) {
        settings = ExplosiveDeathSettings::CreateFromCommaColonSeperatedString(troop->explosiveDeathProperties());
    }
}

void ExplosiveDyingEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (msg == TileEntityMessageType::Death && ShouldExplodeRandomly()) {
        // Stored before the event is raised, so that listeners can already read the killer.
        KilledByTarget = payload.Entity();
        OnExplosiveDeathBuildUp.Raise(*this);
        shouldExplode = true;
        return;
    }
    DyingEntityComponent::HandleMessage(msg, payload);
}

bool ExplosiveDyingEntityComponent::ShouldExplodeRandomly() const {
    // The settings are tested first, so a troop without them takes no draw from the battle
    // generator.
    return settings && BattleRandom().Range(0.0f, 1.0f) <= settings->chanceOfExplode;
}

void ExplosiveDyingEntityComponent::Update(float timeDelta) {
    if (!shouldExplode) {
        DyingEntityComponent::Update(timeDelta);
    } else if (haveExploded) {
        // The troop goes one step after the blast, so it still exists while Explode and its
        // listeners use it.
        parent->Destroy();
    } else {
        UpdateExplode(timeDelta);
    }
}

void ExplosiveDyingEntityComponent::UpdateExplode(float timeDelta) {
    UpdateJudder();
    // Repeated every step, so a velocity or state set from elsewhere during the shaking does not
    // last.
    parent->SetVelocity({});
    parent->SetState(TileEntityState_Dying);
    explodeVibrateTime += timeDelta;
    // The time must pass the duration, not just reach it: with a duration of 1 and steps of 0.25,
    // the blast comes on the fifth step.
    if (explodeVibrateTime > settings->judderDuration) {
        Explode();
        haveExploded = true;
    }
}

// These draws differ from device to device, so they go only where the simulation never looks.
void ExplosiveDyingEntityComponent::UpdateJudder() {
    NonBattleRandomGenerator& random = NonBattleRandomGenerator::GetInstance();
    parent->judderOffset.x = random.Range(-settings->judderX, settings->judderX);
    parent->judderOffset.y = random.Range(-settings->judderY, settings->judderY);
}

void ExplosiveDyingEntityComponent::Explode() {
    for (TileEntity* victim : OpponentsAround(*parent, settings->rangeInTiles)) {
        parent->DoDamageToEntity(
            victim, settings->damage * parent->CalculateDamageFalloffScalar(victim, settings->rangeInTiles), 0);
        // Each victim gets its own draw, and only if a buff is named. The order of the victims
        // therefore decides which draw each one gets.
        if (!settings->buff.empty() && BattleRandom().Range(0.0f, 1.0f) < settings->buffChance) {
            victim->ApplyBuff(settings->buff, settings->buffTime, false, parent);
        }
    }
    // Raised once per blast, even when nobody was in range.
    OnExplosiveDeath.Raise(*this);
}

}  // namespace bramble
