#pragma once

#include <optional>

#include "world/parameters/ConeDamageSettings.h"
#include "world/parameters/EntityParameters.h"

namespace bramble {

class TroopTemplate;

/// The effective stats that only troops and spells have.
class TroopEntityParameters : public EntityParameters {
public:
    explicit TroopEntityParameters(const TroopTemplate* troopTemplate);

    const TroopTemplate* troopTemplate() const { return _troopTemplate; }
    const std::string& type() const;
    std::string ToString() const override;
    PerkApplicatorInfo CreatePerkApplicatorInfo() const override;

    const std::string& allyBuffType() const;
    float allyBuffCooldown() const;
    float allyBuffDelay() const;
    float allyBuffRange() const;
    float allyBuffTime() const;
    float allyBuffCastStopTime() const;
    int allyBuffCap() const;
    bool allyBuffIncludeSelf() const;
    /// A variation adds immunities, but cannot take the template's away.
    bool IsImmuneToBuff(const std::string& buffId) const;

    virtual float delayBetweenAttacks() const;
    virtual float salvoCooldown() const;
    virtual float salvoAttacksCount() const;
    virtual float spellEffectDuration() const;
    virtual const std::string& projectileUsed() const;
    int numberOfProjectiles() const;
    /// Nothing for a troop without a cone.
    std::optional<ConeDamageSettings> CreateConeDamageSettings() const;

    const std::string& explosiveDeathProperties() const;
    int resurrectTroopCap() const;
    float resurrectTroopTileRange() const;
    const std::string& resurrectTroopId() const;
    /// The raised dead never have a variation.
    std::string resurrectTroopVariationId() const { return {}; }

private:
    const TroopTemplate* _troopTemplate;
    mutable std::optional<ConeDamageSettings> coneDamageSettingsTemplate;
};

}  // namespace bramble
