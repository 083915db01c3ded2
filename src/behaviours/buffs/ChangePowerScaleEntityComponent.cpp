/*
 * Lowers a troop's power from a start value to an end value as seconds pass or attacks are made.
 * Init looks for the scaling parameters on the parent and reads the lengths from the template's
 * property text; without those parameters the updates leave the power alone. An update advances
 * the clock, turns the progress into a fraction and writes the blended power, while attack
 * messages only raise a counter that the next update reads. In friendly mode a fall measured in
 * seconds starts over once it has ended.
 */
#include "behaviours/buffs/ChangePowerScaleEntityComponent.h"

#include "config/TroopTemplate.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "world/GameWorld.h"
#include "world/parameters/TroopPowerScalingParameters.h"

namespace bramble {

namespace {

template <typename Number>
void KeepIfParsed(std::optional<Number>& field, std::optional<Number> parsed, const std::string& key,
                  const std::string& value) {
    // A value that doesn't parse leaves the field as it was, so an earlier valid entry for the
    // same key survives.
    if (parsed) {
        field = parsed;
    } else {
        Logger::Debug(fmt::format("Failed to parse value '{}' for property '{}'. Using default.", value, key));
    }
}

// A length of 0 counts as finished at once, which also keeps the division from running on zero.
float Fraction(float done, float length) { return length == 0 ? 1.0f : done / length; }

}  // namespace

auto ChangePowerScaleEntityComponent::PowerScalingParams::CreateFromCommaColonSeperatedString(const std::string& text)
    -> PowerScalingParams {
    PowerScalingParams params;
    for (const std::string& entry : StringUtils::SplitByComma(text)) {
        const std::vector<std::string> pieces = StringUtils::SplitByColon(entry);
        if (pieces.size() != 2) {
            Logger::Debug(fmt::format(
                "Power scaling properties didn't have enough parameters / too many parameters for '{}'.", entry));
            continue;
        }
        // Keys are compared in lower case, so "ScaleOverSeconds:8" sets 8 seconds.
        const std::string key = StringUtils::ToLower(pieces[0]);
        const std::string& value = pieces[1];
        if (key == "scaleoverattacks") {
            KeepIfParsed(params.AttacksToScaleOver, NumberFormat::TryParseInt(value), key, value);
        } else if (key == "scaleoverseconds") {
            KeepIfParsed(params.SecondsToScaleOver, NumberFormat::TryParseFloat(value), key, value);
        } else if (!ParsePowerScalingProperty(key)) {
            Logger::Warn(fmt::format("Failed to parse property '{}' as it is not valid.", key));
        }
    }
    return params;
}

void ChangePowerScaleEntityComponent::Init() {
    powerScalingParams = dynamic_cast<TroopPowerScalingParameters*>(parent->Parameters.get());
    if (!powerScalingParams) {
        Logger::Warn(
            fmt::format("TileEntity of type '{}' had ChangePowerOverTimeEntityComponent but didn't have "
                        "TroopPowerScalingParameters.",
                        parent->Template()->id));
        return;
    }
    ScalingParams = PowerScalingParams::CreateFromCommaColonSeperatedString(
        powerScalingParams->troopTemplate()->powerScalingProperties());
}

void ChangePowerScaleEntityComponent::Update(float timeDelta) {
    timeSinceSpawn += timeDelta;
    UpdatePower();
    RefreshPowerIfCanvasMode();
}

void ChangePowerScaleEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload&) {
    if (msg == TileEntityMessageType::DoingAttack) ++numberOfAttacks;
}

float ChangePowerScaleEntityComponent::GetProgress() const {
    if (ScalingParams.SecondsToScaleOver) return Fraction(timeSinceSpawn, *ScalingParams.SecondsToScaleOver);
    // With neither length given, the power stays at its start value.
    if (!ScalingParams.AttacksToScaleOver) return 0;
    return Fraction(static_cast<float>(numberOfAttacks), static_cast<float>(*ScalingParams.AttacksToScaleOver));
}

void ChangePowerScaleEntityComponent::UpdatePower() {
    if (!powerScalingParams) return;
    // Progress can run past 1, hence the clamp. With the default ends, 2 of 8 seconds give t =
    // 0.25 and a power of 0.75.
    const float t = Clamp01(GetProgress());
    powerScalingParams->PowerPercent = (1 - t) * ScalingParams.PowerAtTime0 + t * ScalingParams.PowerAtTime1;
}

void ChangePowerScaleEntityComponent::RefreshPowerIfCanvasMode() {
    const std::optional<float> length = ScalingParams.SecondsToScaleOver;
    if (!length || timeSinceSpawn <= *length || !parent->World()->IsFriendlyMode()) return;
    // UpdatePower has already run in this step, so the end value was written before the clock goes
    // back to 0.
    timeSinceSpawn = 0;
    OnResetPowerLevel.Raise();
}

}  // namespace bramble
