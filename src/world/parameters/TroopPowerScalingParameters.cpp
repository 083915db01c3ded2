/*
 * Moves a troop's stats towards set limits as its power falls. LoadProperties turns a text into a
 * map from property to limit, and each overridden getter passes the base class's value through
 * Scaled, which applies that limit according to PowerPercent. A property without an entry in the
 * map keeps its normal value. Scaled results are not stored, so a new PowerPercent counts from the
 * next call.
 */
#include "world/parameters/TroopPowerScalingParameters.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "foundation/Logger.h"
#include "foundation/MathUtils.h"

namespace bramble {

using enum PowerScalingProperty;

std::optional<PowerScalingProperty> ParsePowerScalingProperty(std::string_view name) {
    // The index of a name is cast to the enum, so the order here must match PowerScalingProperty:
    // "moveTilesPerSec" is found at index 7, the value of MoveTilesPerSec.
    static constexpr std::array<std::string_view, 10> names = {"none",
                                                               "damageperhit",
                                                               "secondsperattack",
                                                               "secondarychance",
                                                               "secondarydamage",
                                                               "secondarysplashtiles",
                                                               "splashdamagetiles",
                                                               "movetilespersec",
                                                               "attackrangetiles",
                                                               "delaybetweenattacks"};
    const auto found = std::find(names.begin(), names.end(), StringUtils::ToLower(name));
    if (found == names.end()) return std::nullopt;
    return static_cast<PowerScalingProperty>(found - names.begin());
}

std::string TroopPowerScalingParameters::ScalingInfo::ToString() const {
    return fmt::format("[ScalingInfo limit={}, scalesUp={}]", limit, scalesUp ? "True" : "False");
}

void TroopPowerScalingParameters::LoadProperties(std::string_view text) {
    for (const std::string& entry : StringUtils::SplitByComma(text)) {
        const std::vector<std::string> parts = StringUtils::SplitByColon(entry);
        if (parts.size() != 2) {
            Logger::Debug(fmt::format(
                "Power scaling properties didn't have enough parameters / too many parameters for '{}'.", entry));
            continue;
        }
        // These two belong to the behaviour that drains the power, which reads the same text.
        const std::string key = StringUtils::ToLower(parts[0]);
        if (key == "scaleoverattacks" || key == "scaleoverseconds") continue;

        const std::optional<PowerScalingProperty> property = ParsePowerScalingProperty(key);
        if (!property) Logger::Warn(fmt::format("Failed to parse property '{}' as it is not valid.", key));
        // An unknown name and a literal "none" both stop here, but only the unknown one is logged.
        if (property.value_or(None) == None) continue;

        if (const std::optional<float> limit = NumberFormat::TryParseFloat(parts[1])) {
            const auto& growing = SCALING_PROPERTIES_WHICH_GET_BIGGER;
            // A property listed twice keeps the last limit that parses, since a failed parse
            // leaves the map as it was.
            scalingInfoByProperty[*property] = {*limit,
                                                std::count(std::begin(growing), std::end(growing), *property) > 0};
        } else {
            Logger::Debug(fmt::format("Failed to parse value '{}' for property '{}'. Using default.", parts[1], key));
        }
    }
}

bool TroopPowerScalingParameters::ApplyScaling(float& value, PowerScalingProperty property) const {
    const auto info = scalingInfoByProperty.find(property);
    if (info == scalingInfoByProperty.end()) return false;
    value = PerformCurvedScaling(value, PowerPercent, info->second);
    return true;
}

// A straight line from the limit to the full value, bent so that two thirds of the power give a third of the way.
float TroopPowerScalingParameters::PerformCurvedScaling(float input, float power, const ScalingInfo& info) {
    // Whether the stat grows or shrinks follows from the limit lying above or below the input.
    // With input 100 and limit 10, power 1 gives 100 and power 0 gives 10, while power 2/3 turns
    // the straight 70 into 40.
    const float straight = Lerp(info.limit, input, power);
    const float weight = GetProximityToCurvePoint(power, 2.0f / 3.0f);
    // A power outside 0 to 1 makes the weight negative, and the straight line is then used unbent.
    return weight > 0.0f ? Lerp(straight, Lerp(info.limit, input, 1.0f / 3.0f), weight) : straight;
}

float TroopPowerScalingParameters::GetProximityToCurvePoint(float percentage, float curvePoint) {
    // A curve point of 0 or 1 would divide by zero below, so it counts as no bend.
    if (curvePoint <= 0.0f || curvePoint >= 1.0f) return 0.0f;
    // For a curve point of 2/3, the result is 1 at 2/3 itself and 0.5 at both 1/3 and 5/6.
    if (percentage > curvePoint) return 1.0f - (percentage - curvePoint) / (1.0f - curvePoint);
    return percentage / curvePoint;
}

float TroopPowerScalingParameters::Scaled(float value, PowerScalingProperty property) const {
    // The returned flag can be ignored, as a value that does not scale is left as it came in.
    ApplyScaling(value, property);
    return value;
}

float TroopPowerScalingParameters::damagePerHit() const {
    // The base class is named explicitly, since a plain call would come back to this override
    // without end; the getters below do the same.
    return Scaled(TroopEntityParameters::damagePerHit(), DamagePerHit);
}

float TroopPowerScalingParameters::secondsPerAttack() const {
    return Scaled(TroopEntityParameters::secondsPerAttack(), SecondsPerAttack);
}

float TroopPowerScalingParameters::secondaryChance() const {
    return Scaled(TroopEntityParameters::secondaryChance(), SecondaryChance);
}

float TroopPowerScalingParameters::secondaryDamage() const {
    return Scaled(TroopEntityParameters::secondaryDamage(), SecondaryDamage);
}

float TroopPowerScalingParameters::secondarySplashTiles() const {
    return Scaled(TroopEntityParameters::secondarySplashTiles(), SecondarySplashTiles);
}

float TroopPowerScalingParameters::splashDamageTiles() const {
    return Scaled(TroopEntityParameters::splashDamageTiles(), SplashDamageTiles);
}

float TroopPowerScalingParameters::moveTilePerSec() const {
    // The key in the text is "movetilespersec", with an s that the getter's name lacks.
    return Scaled(TroopEntityParameters::moveTilePerSec(), MoveTilesPerSec);
}

float TroopPowerScalingParameters::attackRangeTiles() const {
    return Scaled(TroopEntityParameters::attackRangeTiles(), AttackRangeTiles);
}

float TroopPowerScalingParameters::delayBetweenAttacks() const {
    return Scaled(TroopEntityParameters::delayBetweenAttacks(), DelayBetweenAttacks);
}

}  // namespace bramble
