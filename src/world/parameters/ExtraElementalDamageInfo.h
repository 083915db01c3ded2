#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bramble {

struct ExtraElementalDamageInfo;
/// One entry for each damage type, in the order the types first appeared in the content.
using ExtraElementalDamageTable = std::vector<ExtraElementalDamageInfo>;

/// An extra hit dealt to targets that have a resistance entry for its damage type.
struct ExtraElementalDamageInfo {
    std::string damageType;
    float extraDamage = 0.0f;
    float extraDamageSplash = 0.0f;

    /// Both texts are lists such as "fire:30, ice:10".
    static ExtraElementalDamageTable ParseExtraElementalDamage(std::string_view damageText,
                                                               std::string_view splashText);
};

}  // namespace bramble
