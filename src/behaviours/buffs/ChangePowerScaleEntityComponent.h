#pragma once

#include <optional>
#include <string>

#include "foundation/Event.h"
#include "world/TileEntityComponent.h"

namespace bramble {

class TroopPowerScalingParameters;

/// Drains a troop's power over a number of seconds or attacks. In a friendly village the fall repeats for show.
class ChangePowerScaleEntityComponent : public TileEntityComponent {
public:
    struct PowerScalingParams {
        static PowerScalingParams CreateFromCommaColonSeperatedString(const std::string& text);

        float PowerAtTime0 = 1;
        float PowerAtTime1 = 0;
        /// Seconds win when both lengths are given.
        std::optional<float> SecondsToScaleOver;
        std::optional<int> AttacksToScaleOver;
    };

    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    float GetProgress() const;

    PowerScalingParams ScalingParams;
    Event<> OnResetPowerLevel;

private:
    void UpdatePower();
    void RefreshPowerIfCanvasMode();

    float timeSinceSpawn = 0;
    int numberOfAttacks = 0;
    TroopPowerScalingParameters* powerScalingParams = nullptr;
};

}  // namespace bramble
