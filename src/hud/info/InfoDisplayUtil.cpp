/*
 * Compares the rows that GenerateInfo builds for two states of an entity, and answers the
 * questions those rows depend on. A comparison makes one list per state, GetDiffs matches the rows
 * by name, and PrioritizedDiffs puts the highest priority first; the two methods that return a
 * range then keep just the front pair. The remaining functions are predicates and lookups that
 * read the game config and, for troops brought along by others, the player's profile. Nothing is
 * kept here between calls.
 */
#include "hud/info/InfoDisplayUtil.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "foundation/MathUtils.h"
#include "profile/UserProfile.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {
namespace {

using Variation = EntityVariationTemplateWrapper;

GameConfig& Config() { return *GameManager::gameConfig(); }

EntityInfoList RowsWith(const EntityTemplate& entity, const Variation* variation) {
    return InfoDisplayUtil::GenerateInfo(EntityParameters::Create(&entity, Owner_Defence, variation).get());
}

// The strict comparison drops forced rows that haven't changed, so none of them can be picked as
// the difference. The sort is stable: rows of equal priority stay in display order.
InfoDisplayUtil::Pairs PrioritizedDiffs(const EntityInfoList& lower, const EntityInfoList& higher) {
    auto pairs = InfoDisplayUtil::GetDiffs(lower, higher, true);
    std::ranges::stable_sort(pairs, std::greater(), [](const EntityInfoPair& pair) { return pair.Higher->Priority; });
    return pairs;
}

// Without a variation of its own, a troop that another brings along takes the player's choice for its type.
std::unique_ptr<EntityParameters> PropertiesOf(const std::string& troopId, const std::string& variationId) {
    const TroopTemplate* troop = troopId.empty() ? nullptr : Config().getTroopTemplate(troopId);
    if (!troop) return nullptr;
    const Variation* variation = nullptr;
    // An id that is unknown or belongs to another troop type leaves the variation null; it doesn't
    // fall back on the player's choice.
    if (!variationId.empty()) {
        variation = Config().GetTroopVariationById(variationId);
        if (variation && !variation->BelongsTo(troop->type)) variation = nullptr;
    } else if (const UserProfile* player = GameManager::profile()) {
        variation = player->GetActiveTemplateForTroopByType(troop->type);
    }
    return EntityParameters::Create(troop, Owner_Defence, variation);
}

const TroopTemplate* CargoOf(const EntityParameters* parameters) {
    if (!InfoDisplayUtil::ContainsTransportedTroops(parameters)) return nullptr;
    return Config().getTroopTemplate(parameters->TransportedTroopId());
}

}  // namespace

const EntityInfoItem* InfoDisplayUtil::Find(const EntityInfoList& rows, std::string_view name) {
    const auto found = std::ranges::find(rows, name, &EntityInfoItem::Name);
    return found == rows.end() ? nullptr : &*found;
}

// Rows pair up by name, not position. Health staying at 100 is reported when strictlyEqual is
// false, because the row is forced, and dropped when it is true; an ordinary row needs a real
// change either way. Higher is set in every pair, and Lower is empty for a row that is new.
InfoDisplayUtil::Pairs InfoDisplayUtil::GetDiffs(const EntityInfoList& lower, const EntityInfoList& higher,
                                                 bool strictlyEqual) {
    Pairs pairs;
    for (const EntityInfoItem& row : higher) {
        if (row.DiffMode == EntityInfoDiffMode::Disabled) continue;
        const EntityInfoItem* before = Find(lower, row.Name);
        if (!before) {
            pairs.push_back({std::nullopt, row});
        } else if ((row.DiffMode == EntityInfoDiffMode::Forced && !strictlyEqual) || !before->Equals(row)) {
            pairs.push_back({*before, row});
        }
    }
    return pairs;
}

InfoDisplayUtil::Pairs InfoDisplayUtil::FindPrioritizedVariationDiffs(const EntityTemplate& entityTemplate,
                                                                      const Variation* lower, const Variation* higher) {
    return PrioritizedDiffs(RowsWith(entityTemplate, lower), RowsWith(entityTemplate, higher));
}

// Below the top, target is compared with the top; at the top, the level before is compared with
// it. For level 3 of 5 the pairs come from 3 against 5, and the range holds the values of levels
// 2, 3 and 5. For level 5 the pairs come from 4 against 5, and the range holds 4, 5 and 5.
EntityInfoDiffRange InfoDisplayUtil::GetVarentUpgradeDiff(const std::vector<Variation>& all,
                                                          const EntityTemplate& entityTemplate,
                                                          const Variation& target) {
    const Variation* previous =
        target.level() >= 2 ? GameConfig::FindVariationByTypeAndLevel(all, target.type(), target.level() - 1, false)
                            : nullptr;
    const Variation* top = GameConfig::FindMaxVariation(all, &target);
    // Compares addresses, not levels, so a copy of the highest variation isn't sure to count as
    // the top.
    const bool isTop = top == &target;
    // A first level that is also the last has nothing to be compared with.
    if (isTop && !previous) return {};
    const Pairs pairs = FindPrioritizedVariationDiffs(entityTemplate, isTop ? previous : &target, top);
    if (pairs.empty()) return {};

    const EntityInfoPair& first = pairs.front();
    EntityInfoDiffRange range{std::nullopt, isTop ? first.Higher : first.Lower, first.Higher};
    if (previous) {
        const EntityInfoList rows = RowsWith(entityTemplate, previous);
        if (const EntityInfoItem* current = Find(rows, first.Higher->Name)) range.Current = *current;
    }
    return range;
}

EntityInfoDiffRange InfoDisplayUtil::GetBoostDiff(const EntityTemplate& entityTemplate, const BuildingBoostTemplate*) {
    const auto parameters = EntityParameters::Create(&entityTemplate, Owner_Defence);
    const EntityInfoList plain = GenerateInfo(parameters.get(), false);
    // The plain rows have to be made first, since both lists come from the same parameters object
    // and this call changes it.
    parameters->SetBoost(true);
    const Pairs pairs = PrioritizedDiffs(plain, GenerateInfo(parameters.get(), true));
    if (pairs.empty()) return {};
    return {pairs.front().Lower, pairs.front().Higher, pairs.front().Higher};
}

bool InfoDisplayUtil::ShouldShowDPS(const EntityTemplate* entityTemplate) {
    return entityTemplate && !ShouldShowWallDamageInfo(entityTemplate) && !ShouldShowDamagePerAttack(entityTemplate);
}

bool InfoDisplayUtil::ShouldShowWallDamageInfo(const EntityTemplate* entityTemplate) {
    return entityTemplate && entityTemplate->type == EARTHQUAKE_TYPE;
}

bool InfoDisplayUtil::ShouldShowDamagePerAttack(const EntityTemplate* entityTemplate) {
    return entityTemplate && entityTemplate->type == FIREDEMON_TYPE;
}

bool InfoDisplayUtil::ContainsTransportedTroops(const EntityParameters* parameters) {
    return parameters && !parameters->TransportedTroopId().empty() && parameters->TransportedTroopQuantity() > 0;
}

bool InfoDisplayUtil::ShouldShowTransportedTroopInfo(const EntityTemplate* entityTemplate,
                                                     const EntityParameters* parameters) {
    if (!entityTemplate) return false;
    // Without the tag, having an attack range is enough to qualify. The comparison is approximate,
    // so a range of almost zero counts as none.
    if (!entityTemplate->HasTag(EntityTemplateTags::showTransportedTroopInfo) &&
        Approximately(entityTemplate->attackRangeTiles(), 0)) {
        return false;
    }
    const TroopTemplate* cargo = CargoOf(parameters);
    return cargo && !TroopTemplate::IsSpellOrFakeSpell(cargo);
}

bool InfoDisplayUtil::ShouldShowTransportedSpellInfo(const EntityTemplate* entityTemplate,
                                                     const EntityParameters* parameters) {
    if (!entityTemplate || !entityTemplate->HasTag(EntityTemplateTags::showTransportedSpellInfo)) return false;
    const TroopTemplate* cargo = CargoOf(parameters);
    return cargo && TroopTemplate::IsSpellOrFakeSpell(cargo);
}

std::unique_ptr<EntityParameters> InfoDisplayUtil::GetTransportedTroopProperties(const EntityParameters* parent) {
    return parent ? PropertiesOf(parent->TransportedTroopId(), parent->TransportedTroopVariationId()) : nullptr;
}

std::unique_ptr<EntityParameters> InfoDisplayUtil::GetResurrectedTroopProperties(const TroopEntityParameters* parent) {
    return parent ? PropertiesOf(parent->resurrectTroopId(), parent->resurrectTroopVariationId()) : nullptr;
}

// With a cooldown of 10 and a buff time of 4 this is 6. BuffFrequency compares the result with
// that of level 1.
float InfoDisplayUtil::CalculateImaginaryBuffCooldown(const Variation& variation) {
    return variation.allyBuffCooldown() - variation.allyBuffTime();
}

int InfoDisplayUtil::CalculateConversionPerCharge(const BuildingTemplate& building) {
    const std::string& id = building.conversionId();
    const ConversionTemplate* conversion = id.empty() ? nullptr : Config().FindConversionTemplate(id);
    return conversion ? conversion->outputResourceAmount : 0;
}

int InfoDisplayUtil::GetTotalTroopUpgradeCounts(const BuildingTemplate& building) {
    int count = 0;
    for (const auto& [id, troop] : Config().troopConfig()) {
        // The condition adds 1 or 0. Requirements up to this building's level all count, so the
        // figure is a running total: at level 3 it includes troops that need level 1 or 2.
        count += !troop->hideInShop() && troop->smithType() == building.smithType() &&
                 troop->smithLevelToUpgrade() <= building.level();
    }
    return count;
}

std::vector<std::string> InfoDisplayUtil::GetBuffApplyiedTroopSpawns(const EntityTemplate& entityTemplate) {
    const std::string& buffId = entityTemplate.buffAppliedOnAttack();
    const BuffTemplate* buff = buffId.empty() ? nullptr : Config().GetBuffTemplate(buffId);
    return buff ? StringUtils::SplitByComma(buff->spawnedTroop) : std::vector<std::string>();
}

float InfoDisplayUtil::GetTotalDpHOfTroops(const std::vector<std::string>& troopIds) {
    float total = 0;
    for (const std::string& id : troopIds) {
        // An id without a template adds nothing; a repeated id adds its damage each time.
        if (const TroopTemplate* troop = Config().getTroopTemplate(id, false)) total += troop->damagePerHit();
    }
    return total;
}

}  // namespace bramble
