/*
 * Parses cone settings from text of the form "name:value,name:value". The text is split at commas,
 * each piece at its colon, and each pair is written over a default-built struct, so bad input
 * costs only its own property and is logged.
 */
#include "world/parameters/ConeDamageSettings.h"

#include <map>

#include "foundation/Logger.h"
#include "foundation/StringUtils.h"

namespace bramble {
namespace {

void SetProperty(ConeDamageSettings& settings, const std::string& name, const std::string& value) {
    // Keys must be lower case, because the caller lowers each name before the lookup: "Damage"
    // arrives as "damage". A new numeric setting needs only a row here.
    static const std::map<std::string_view, float ConeDamageSettings::*> numbers = {
        {"neardistanceintiles", &ConeDamageSettings::NearDistanceInTiles},
        {"fardistanceintiles", &ConeDamageSettings::FarDistanceInTiles},
        {"arcinradians", &ConeDamageSettings::ArcInRadians},
        {"damagenearinpercent", &ConeDamageSettings::DamageNearInPercent},
        {"damagefarinpercent", &ConeDamageSettings::DamageFarInPercent},
        {"damage", &ConeDamageSettings::Damage},
        {"buffapplytimeinseconds", &ConeDamageSettings::BuffApplyTimeInSeconds},
        {"damagescalebellowpowerthreshold", &ConeDamageSettings::DamageScaleBellowPowerThreshold},
        {"damagescalebellowpowerfactor", &ConeDamageSettings::DamageScaleBellowPowerFactor},
    };

    if (name == "buffid") {
        // Only names are lowered, so the id keeps its case.
        settings.BuffId = value;
    } else if (const auto field = numbers.find(name); field != numbers.end()) {
        const std::optional<float> number = NumberFormat::TryParseFloat(value);
        if (!number)
            Logger::Debug(fmt::format("Failed to parse value '{}' for property '{}'. Using default.", value, name));
        // A number that fails to parse puts the default back even over an earlier good value:
        // "damage:80,damage:x" ends at 50.
        settings.*field->second = number.value_or(ConeDamageSettings().*field->second);
    } else {
        Logger::Warn(fmt::format("Failed to parse property '{}' as it is not valid.", name));
    }
}

}  // namespace

ConeDamageSettings ConeDamageSettings::CreateFromCommaColonSeperatedString(std::string_view text) {
    ConeDamageSettings settings;
    for (const std::string& property : StringUtils::SplitByComma(text)) {
        const std::vector<std::string> parts = StringUtils::SplitByColon(property);
        // Exactly one name and one value are accepted, so "damage" alone or "damage:8:0" is logged
        // and skipped. When a name is repeated, the last one wins.
        if (parts.size() == 2) {
            SetProperty(settings, StringUtils::ToLower(parts[0]), parts[1]);
        } else {
            Logger::Debug(fmt::format(
                "Cone Damage Settings didn't have enough parameters / too many parameters for '{}'.", property));
        }
    }
    return settings;
}

}  // namespace bramble
