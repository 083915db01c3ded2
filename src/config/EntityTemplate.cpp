/*
 * Binds an entity record and works out what cannot be read from it directly: costs, translated
 * names, parsed lists and the path of the view asset. Parsed lists are built once, costs are
 * rebuilt when their price moves, and names and asset paths are worked out at each call. A missing
 * asset ends in a default path and not in an error.
 */
#include "config/EntityTemplate.h"

#include "config/ContentLookup.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/Lang.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Logger.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

// Only the amount is compared: a diff that changes the resource alone does not show until the price moves too.
Cost CurrentCost(std::optional<Cost>& cache, int price, const std::string& resource) {
    // With 100 cached and a diff that sets the price to 120, the amounts differ and the cost is
    // rebuilt with the resource of that moment.
    if (!cache || cache->amount != price) cache = Cost(price, ResourceTypesUtil::ResourceFromString(resource));
    return *cache;
}

}  // namespace

void EntityTemplate::CopyEntityFrom(EntityTemplateTo& record) {
    to = &record;
    // The id and type are copies, so unlike the accessors they do not follow a later change to the
    // record.
    id = record.id;
    type = record.type;
}

Cost EntityTemplate::purchaseCost() const {
    return CurrentCost(cachedPurchaseCost, to->purchasePrice, to->purchaseResource);
}

Cost EntityTemplate::upgradeCost() const {
    return CurrentCost(cachedUpgradeCost, to->upgradePrice, to->upgradeResource);
}

std::string EntityTemplate::GetLocalName() const { return Lang::GetString(GetNameKey()); }

std::string EntityTemplate::GetLocalDesc() const { return Lang::GetString(GetDescKey()); }

std::string EntityTemplate::GetLevelText() { return Lang::GetString("Text_Level"); }

std::string EntityTemplate::GetLocalNameWithLevel() const {
    // Levels below 1 count as having no level, so the plain name is used.
    if (level() < 1) return GetLocalName();
    return GetLocalName() + " " + GetLevelText() + " " + std::to_string(level());
}

const std::vector<std::string>& EntityTemplate::huntTargetsWithHuntTags() const {
    // An empty result is cached as well, so a record without tags is not split again at the next
    // call.
    return Cached(huntedTags, [&] { return StringUtils::SplitByComma(to->huntTargetsWithHuntTags); });
}

const std::vector<std::string>& EntityTemplate::huntTags() const {
    return Cached(ownHuntTags, [&] { return StringUtils::SplitByComma(to->huntTags); });
}

const ExtraElementalDamageTable& EntityTemplate::ExtraElementalDamage() const {
    return Cached(elementalDamage, [&] {
        // Both texts are parsed together into one table on first use; later changes to either are
        // not picked up.
        return ExtraElementalDamageInfo::ParseExtraElementalDamage(to->extraElementalDamages,
                                                                   to->extraElementalDamageSplashes);
    });
}

DamageResistances EntityTemplate::ParseDamageResistanceFromString(const std::string& text) {
    return DamageResistances(text);
}

const DamageResistances& EntityTemplate::Resistances() const {
    return Cached(resistances, [&] { return ParseDamageResistanceFromString(damageResistance()); });
}

std::vector<std::string> EntityTemplate::GetOverlaySprites() const {
    return StringUtils::SplitByComma(overlaySprite());
}

std::optional<std::string> EntityTemplate::GetTemplateViewAsset(const EntityVariationTemplateWrapper* variation) const {
    // A variation without a replacement leaves the template's own asset in use. A replacement that
    // does not exist does not: the result is then empty, and the caller's default applies.
    const bool replaced = variation && !variation->replacementViewAsset().empty();
    const std::string& name = replaced ? variation->replacementViewAsset() : viewAsset();
    if (name.empty()) return std::nullopt;

    std::string path = "entities/" + name;
    // The check needs the "views/" prefix and the extension, but the returned path has neither:
    // "hut" is looked for as views/entities/hut.xml and returned as "entities/hut".
    if (Resources::Exists("views/" + path, ".xml")) return path;
    Logger::WarnCh(LogChannels::Asset, "Could not find view asset " + path);
    return std::nullopt;
}

std::string EntityTemplate::GetViewObjectViewAsset(const EntityVariationTemplateWrapper* variation) const {
    return GetTemplateViewAsset(variation).value_or("entities/default");
}

}  // namespace bramble
