/*
 * Derives values from a troop's bound content record: parsed lists, boulder jump figures, display
 * order, texts and view asset. `CopyFrom` has to come first, since the other methods read through
 * the record it binds. Comma-separated strings are parsed when first asked for and kept in mutable
 * members, which lets const getters fill them.
 */
#include "config/TroopTemplate.h"

#include "config/ContentLookup.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"

namespace bramble {

void TroopTemplate::CopyFrom(TroopTemplateTo& record) {
    // Keeps a pointer, not a copy, so the record has to outlive its use through this template.
    tto = &record;
    if (record.entityTo) CopyEntityFrom(*record.entityTo);
}

const std::vector<std::string>& TroopTemplate::icons() const {
    return Cached(iconPaths, [&] { return StringUtils::SplitByComma(tto->icon); });
}

bool TroopTemplate::IsImmuneToBuff(const std::string& buffId) const {
    return Cached(immunities, [&] { return BuffImmunities(buffImunity()); }).IsImmuneToBuff(buffId);
}

TroopTemplate::BoulderJump& TroopTemplate::Boulder() const {
    if (!boulder) UpdateGiantBoulderProperties();
    return *boulder;
}

// Parses comma-separated `name:value` items over the defaults. With
// "giantBoulderJumpHeight:4,giantBoulderJumpDuration:x" the height becomes 4, the duration is
// logged and becomes 0, and the collision range keeps its 1.5. Items without exactly two parts and
// unknown names are skipped silently.
void TroopTemplate::UpdateGiantBoulderProperties() const {
    static constexpr std::pair<std::string_view, float BoulderJump::*> properties[] = {
        {"giantBoulderJumpHeight", &BoulderJump::height},
        {"giantBoulderJumpDuration", &BoulderJump::duration},
        {"giantBoulderJumpCollisionRange", &BoulderJump::collisionRange},
    };
    boulder = BoulderJump();
    for (const std::string& item : StringUtils::SplitByComma(tto->giantBoulderProperties)) {
        const auto parts = StringUtils::SplitByColon(item);
        if (parts.size() != 2) continue;
        for (const auto& [name, member] : properties) {
            if (parts[0] != name) continue;
            const auto value = NumberFormat::TryParseFloat(parts[1]);
            if (!value) Logger::Error(ErrorCode::ASSET_ERROR, "Couldn't parse giant boulder property '" + item + "'.");
            (*boulder).*member = value.value_or(0.0f);
        }
    }
}

bool TroopTemplate::IsSpellOrFakeSpell(const TroopTemplate* troop) {
    return troop && (troop->isSpell() >= 1 || troop->HasTag(EntityTemplateTags::isFakeSpell));
}

// Compares sort order, then the smith level to build, then cost; a later key counts when the
// earlier ones tie. Sort orders 3 and 5 give -2, so this troop comes first.
int TroopTemplate::Sort(const TroopTemplate& other) const {
    // In double, so that the difference of two extreme values keeps its sign.
    const auto difference = [](double a, double b) { return TruncateToInt(a - b); };
    if (const int order = difference(sortOrder(), other.sortOrder())) return order;
    if (const int order = difference(smithLevelToBuild(), other.smithLevelToBuild())) return order;
    return difference(purchaseCost().amount, other.purchaseCost().amount);
}

std::string TroopTemplate::GetLocalUpgradeDesc() const {
    if (!upgradeKey().empty()) {
        // A key whose text comes back empty falls through to the general wording.
        if (std::string text = Lang::GetString(upgradeKey(), ""); !text.empty()) return text;
    }
    return Lang::GetString("TroopUpgradeBody", {{"troop", GetLocalName()}, {"nextLevel", std::to_string(level())}});
}

float TroopTemplate::GetScaleForThisEntityType() const { return Content().globalSettings().characterScaleFactor; }

std::string TroopTemplate::GetViewObjectViewAsset(const EntityVariationTemplateWrapper* variation) const {
    return GetTemplateViewAsset(variation).value_or("entities/building_default");
}

}  // namespace bramble
