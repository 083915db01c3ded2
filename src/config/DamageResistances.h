#pragma once

#include <string>
#include <vector>

#include "foundation/StringUtils.h"

namespace bramble {

/// Damage multipliers by damage type, in the order of the content's text. A type that is not listed takes full damage.
class DamageResistances {
public:
    DamageResistances() = default;

    /// Reads "type:multiplier, ...". Of two entries for one type the first counts.
    explicit DamageResistances(const std::string& text);

    const std::vector<StringAndFloat>& Entries() const { return entries; }
    bool Has(const std::string& damageType) const { return Find(damageType) != nullptr; }
    float Against(const std::string& damageType) const;

private:
    const StringAndFloat* Find(const std::string& damageType) const;

    std::vector<StringAndFloat> entries;
};

}  // namespace bramble
