/*
 * Merges two texts, one of direct and one of splash damage, into a single table keyed by damage
 * type.
 */
#include "world/parameters/ExtraElementalDamageInfo.h"

#include "foundation/StringUtils.h"

namespace bramble {
namespace {

ExtraElementalDamageInfo& EntryFor(ExtraElementalDamageTable& table, const std::string& damageType) {
    for (ExtraElementalDamageInfo& entry : table) {
        if (entry.damageType == damageType) return entry;
    }
    // Growing the vector may move its entries, so use a returned reference before the next call.
    return table.emplace_back(ExtraElementalDamageInfo{damageType});
}

}  // namespace

ExtraElementalDamageTable ExtraElementalDamageInfo::ParseExtraElementalDamage(std::string_view damageText,
                                                                              std::string_view splashText) {
    ExtraElementalDamageTable table;
    for (const StringAndFloat& pair : StringUtils::SplitToStringAndFloats(damageText)) {
        EntryFor(table, pair.type).extraDamage = pair.value;
    }
    // With "fire:30" and "fire:5, ice:10", fire ends as 30 and 5, ice as 0 and 10.
    for (const StringAndFloat& pair : StringUtils::SplitToStringAndFloats(splashText)) {
        EntryFor(table, pair.type).extraDamageSplash = pair.value;
    }
    return table;
}

}  // namespace bramble
