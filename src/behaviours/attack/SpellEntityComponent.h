#pragma once

#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "world/TileEntityComponent.h"

namespace bramble {

enum class SpellTargetType { Self, Allies, Enemies };
/// Any other effect name is a buff id.
BRAMBLE_NAMED_ENUM(SpellEffectType, varrow_target, spell_damage_effect);

/// A spell: after a delay it applies its effects around it, repeats them a set number of times and removes itself.
class SpellEntityComponent : public TileEntityComponent {
public:
    void Init() override;
    void Update(float timeDelta) override;

private:
    void ApplyEffect();
    void DoEffect();
    void ApplyBuffEffect(const std::string& buffId);
    std::vector<TileEntity*> CheckForTargetsInRadius() const;

    float timeSinceDeploy = 0;
    float timeSinceAppliedEffect = 0;
    int numTimesEffectApplied = 0;
    /// Applications after the first.
    int reps = 0;
    float delay = 0;
    float repTime = 0;
    std::vector<std::string> effects;
    float effectDuration = 0;
    float effectRadius = 0;
    float sqrEffectRadius = 0;
    SpellTargetType targetType = SpellTargetType::Enemies;
};

}  // namespace bramble
