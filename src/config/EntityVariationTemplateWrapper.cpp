/*
 * Answers questions about one variation record, either straight from its fields or from texts
 * parsed on demand. The list, damage, resistance and immunity getters each hand Cached a member
 * and a parser, so the text is parsed on first use and the result is kept in the wrapper. Tag and
 * owner checks search the record's own lists and need no cache.
 */
#include "config/EntityVariationTemplateWrapper.h"

#include "config/ContentLookup.h"
#include "config/EntityTemplate.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"

namespace bramble {

EntityVariationTemplateWrapper::EntityVariationTemplateWrapper(const EntityVariationTemplate* variation)
    : record(variation) {
    if (variation) return;
    Logger::ErrorCh(LogChannels::Config, ErrorCode::ENTITY_ERROR,
                    "Cannot make an entity variation template wrapper without a template.");
    // One static record serves all wrappers made without a variation, so `record` is never null
    // after construction and the getters need no null check.
    static const EntityVariationTemplate empty{};
    record = &empty;
}

bool EntityVariationTemplateWrapper::HasTag(std::string_view tagName) const { return Contains(tags(), tagName); }

bool EntityVariationTemplateWrapper::BelongsTo(const std::string& ownerType) const {
    return Contains(ownerTypes(), ownerType);
}

const std::vector<std::string>& EntityVariationTemplateWrapper::huntTargetsWithHuntTags() const {
    return Cached(huntedTags, [&] { return StringUtils::SplitByComma(record->huntTargetsWithHuntTags); });
}

const std::vector<std::string>& EntityVariationTemplateWrapper::huntTags() const {
    return Cached(ownHuntTags, [&] { return StringUtils::SplitByComma(record->huntTags); });
}

const ExtraElementalDamageTable& EntityVariationTemplateWrapper::ExtraElementalDamageSplashes() const {
    return Cached(elementalDamage, [&] {
        return ExtraElementalDamageInfo::ParseExtraElementalDamage(record->extraElementalDamages,
                                                                   record->extraElementalDamageSplashes);
    });
}

// Parses with the same function as EntityTemplate, so both accept the same resistance text.
const DamageResistances& EntityVariationTemplateWrapper::damageResistanceByType() const {
    return Cached(resistances, [&] { return EntityTemplate::ParseDamageResistanceFromString(damageResistance()); });
}

bool EntityVariationTemplateWrapper::IsImmuneToBuff(const std::string& buffId) const {
    return Cached(immunities, [&] { return BuffImmunities(record->additionalBuffImmunity); }).IsImmuneToBuff(buffId);
}

}  // namespace bramble
