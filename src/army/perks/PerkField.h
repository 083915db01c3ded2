#pragma once

#include "army/perks/PerkApplicator.h"
#include "foundation/EnumNames.h"

#include <string_view>

namespace bramble {

// The stats that a perk can change, named as the content's refProperty names them.
BRAMBLE_NAMED_ENUM(PerkProperty, damagePerHit, hp, campSpaceGiven, purchasePrice, moveTilePerSec, buffApplyTime,
                   attackRangeTiles, coneDamage, splashDamageTiles, secondsPerAttack, healthOnApply, allyBuffCap,
                   spellEffectDuration, spellEffectRadius);

// One stat of one entity as its owner's perks change it. The factors are kept until the repository changes.
class PerkField {
public:
    // Without a repository the given perks are final. A repository must outlive the field.
    PerkField(PerkList perks, PerkProperty key, const PersonalPerkRepository* repo, PerkApplicatorInfo applicatorInfo);

    float Calculate(float value) {
        if (hasChanged || (repo && repo->Version() != cachedVersion)) Refresh();
        const float scaled = multiplier * value;
        return scaled + constant;
    }
    // Truncates towards zero.
    int Calculate(int value);

private:
    void Refresh();
    void CalculateFromPerks();

    std::string_view refProperty;
    PerkList perks;
    float multiplier = 1.0f;
    float constant = 0.0f;
    bool hasChanged = true;
    const PersonalPerkRepository* repo;
    int cachedVersion = -1;
    PerkApplicatorInfo applicatorInfo;
};

}  // namespace bramble
