/*
 * Parses the text into a list and answers by a linear search for the exact type name.
 */
#include "config/DamageResistances.h"

#include "foundation/Containers.h"

namespace bramble {

DamageResistances::DamageResistances(const std::string& text) {
    for (StringAndFloat& entry : StringUtils::SplitToStringAndFloats(text)) {
        // Has() searches what is stored so far, so "fire:0.5, fire:2" keeps only 0.5.
        if (!Has(entry.type)) entries.push_back(std::move(entry));
    }
}

float DamageResistances::Against(const std::string& damageType) const {
    const StringAndFloat* entry = Find(damageType);
    return entry ? entry->value : 1.0f;
}

const StringAndFloat* DamageResistances::Find(const std::string& damageType) const {
    return FindIf(entries, [&](const StringAndFloat& entry) { return entry.type == damageType; });
}

}  // namespace bramble
