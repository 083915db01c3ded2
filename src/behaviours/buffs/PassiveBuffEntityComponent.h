#pragma once

#include <string_view>

#include "behaviours/buffs/BuffCasterComponent.h"
#include "foundation/Event.h"

namespace bramble {

namespace PassiveBuffTargetTypes {
inline constexpr std::string_view ALLY = "ally";
inline constexpr std::string_view ALLY_AND_SELF = "allyAndSelf";
inline constexpr std::string_view ALL = "all";
inline constexpr std::string_view ENEMY = "enemy";
inline constexpr std::string_view SELF = "self";
}  // namespace PassiveBuffTargetTypes

/// Casts the passive buff of a building or troop, optionally only once its health has fallen below a threshold.
class PassiveBuffEntityComponent : public BuffCasterComponent {
public:
    void Update(float timeDelta) override;

    bool HaveUnlimitedCap() const;

    Event<> OnPassiveBuffCast;

private:
    bool MayStartCast() override;
    const CastRules& Rules() override;
    std::vector<TileEntity*> FindTargets() const override { return CheckForTargetsInRange(); }
    void DoCast() override;
    bool HasHitHealthThreshold();
    std::vector<TileEntity*> CheckForTargetsInRange() const;

    CastRules rules;
    bool meetsHealthThreshold = false;
};

}  // namespace bramble
