#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "world/parameters/TroopEntityParameters.h"

namespace bramble {

enum class PowerScalingProperty {
    None,
    DamagePerHit,
    SecondsPerAttack,
    SecondaryChance,
    SecondaryDamage,
    SecondarySplashTiles,
    SplashDamageTiles,
    MoveTilesPerSec,
    AttackRangeTiles,
    DelayBetweenAttacks,
};

/// The property of that name, in any letter case.
std::optional<PowerScalingProperty> ParsePowerScalingProperty(std::string_view name);

/// The stats of a troop that tires as it fights. Its power always weakens its cone; a stat follows the power only once
/// `LoadProperties` has given it a limit, which the game does not do.
class TroopPowerScalingParameters : public TroopEntityParameters {
public:
    static constexpr PowerScalingProperty SCALING_PROPERTIES_WHICH_GET_BIGGER[] = {
        PowerScalingProperty::SecondsPerAttack, PowerScalingProperty::DelayBetweenAttacks};

    struct ScalingInfo {
        float limit = 0.0f;  ///< The stat's value at power 0.
        bool scalesUp = false;

        std::string ToString() const;
    };

    using TroopEntityParameters::TroopEntityParameters;

    /// Reads a list such as "damagePerHit:10, moveTilesPerSec:0.5".
    void LoadProperties(std::string_view text);
    /// False, leaving the value alone, when the property does not scale.
    bool ApplyScaling(float& value, PowerScalingProperty property) const;
    static float PerformCurvedScaling(float input, float power, const ScalingInfo& info);
    static float GetProximityToCurvePoint(float percentage, float curvePoint);

    float damagePerHit() const override;
    float secondsPerAttack() const override;
    float secondaryChance() const override;
    float secondaryDamage() const override;
    float secondarySplashTiles() const override;
    float splashDamageTiles() const override;
    float moveTilePerSec() const override;
    float attackRangeTiles() const override;
    float delayBetweenAttacks() const override;

    float PowerPercent = 1.0f;  ///< 1 at full strength, 0 when spent.

private:
    float Scaled(float value, PowerScalingProperty property) const;

    std::map<PowerScalingProperty, ScalingInfo> scalingInfoByProperty;
};

}  // namespace bramble
