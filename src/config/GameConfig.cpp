/*
 * Owns one content document and answers lookups in it by id, type, level, mode or shop category.
 * Each table is built on its first request and then kept in `tables`, so a later change to a
 * record's id, type or level does not move it to another entry. Buildings, troops and projectiles
 * are served through wrappers stored beside the tables, while the other tables point straight at
 * the records. The troop and building lookups by type build on the id tables, whereas heroes by
 * level are read from the document. Returned pointers belong to the config and must not outlive
 * it.
 */
#include "config/GameConfig.h"

#include <algorithm>

#include "army/perks/PersonalPerkRepository.h"
#include "config/ContentLookup.h"
#include "config/GameConfigTables.h"
#include "contests/ContestHelper.h"
#include "foundation/AppWide.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"

namespace bramble {
namespace {

// Shared across the app through AppWide, so the serial keeps rising from one document to the next.
// The constructor increments before it reads, so the first document gets 1.
struct DocumentCounter {
    int last = 0;
};

// Filled from the back, so that the first record with an id is the one that stays.
template <class Record, class Wrap>
auto IndexLastToFirst(std::vector<Record>& records, Wrap wrap) {
    // decltype does not evaluate its operand, so naming front() is fine even when the vector is
    // empty.
    GameConfig::Table<decltype(wrap(records.front()))> table;
    table.reserve(records.size());
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        const auto* item = wrap(*record);
        // Assignment replaces an earlier entry. With the ids a, b, a, the third record is stored
        // first and the first record then takes its place. A record without an id has already been
        // through `wrap` but gets no entry.
        if (!item->id.empty()) table[item->id] = item;
    }
    return table;
}

// The entries point at the vector's own elements, so the vector must not grow or be reordered once
// it is indexed.
template <class Record>
GameConfig::Table<const Record*> IndexRecords(std::vector<Record>& records) {
    return IndexLastToFirst(records, [](const Record& record) { return &record; });
}

// The wrappers sit in a deque because emplace_back leaves references to its earlier elements
// valid. In a vector, growth would leave the table with dangling pointers.
template <class Wrapper, class Record>
GameConfig::Table<const Wrapper*> IndexWrapped(const GameConfig& config, std::vector<Record>& records,
                                               std::deque<Wrapper>& wrappers) {
    // The return type is spelled out because &wrappers.back() is a non-const pointer, which would
    // give the table the wrong value type.
    return IndexLastToFirst(records, [&](Record& record) -> const Wrapper* {
        wrappers.emplace_back(config).CopyFrom(record);
        return &wrappers.back();
    });
}

// A miss returns null either way. `warn` only decides whether it is also logged.
template <class T>
const T* FindTemplate(const GameConfig::Table<const T*>& table, const std::string& id, bool warn, const char* kind) {
    const T* found = ValueOrNull(table, id);
    if (!found && warn) Logger::Error(ErrorCode::CMS_ERROR, std::string(kind) + " Not found: " + id);
    return found;
}

// Null means that the type is unknown. Otherwise the result points into the cache, so no map is
// copied.
template <class Cache>
const typename Cache::mapped_type* LevelsOfType(const Cache& cache, const std::string& type) {
    const auto found = cache.find(type);
    return found == cache.end() ? nullptr : &found->second;
}

// Walks down from the highest key and stops at the first negative level, since the map is sorted.
// With levels 1, 2 and 3, where 3 does not qualify, the result is level 2. Null levels, or none
// that qualify, give null.
template <class T, class Qualifies>
const T* HighestLevel(const std::map<int, const T*>* levels, Qualifies qualifies) {
    if (!levels) return nullptr;
    for (auto level = levels->rbegin(); level != levels->rend() && level->first >= 0; ++level) {
        if (qualifies(*level->second)) return level->second;
    }
    return nullptr;
}

}  // namespace

// The perk repository reads from gameConfigTo, so that member must stay declared ahead of
// personalPerks: members are initialised in the order of their declaration, not of this list.
GameConfig::GameConfig(GameConfigTo document)
    : gameConfigTo(std::make_unique<GameConfigTo>(std::move(document))),
      personalPerks(std::make_shared<PersonalPerkRepository>(gameConfigTo->personalPerkDiffs)),
      tables(std::make_unique<Tables>()) {
    tables->documentSerial = ++AppWide<DocumentCounter>::Get().last;
}

// A use count above 1 means that someone outside the table still holds the helper. It is detached
// here, while the document still exists, because the members are destroyed only after this body
// has run.
GameConfig::~GameConfig() {
    if (!tables->contestHelpers) return;
    for (const auto& [id, helper] : *tables->contestHelpers) {
        if (helper.use_count() > 1) helper->DetachFromContent();
    }
}

// ---- Tables ----

const GameConfig::Table<const FeatureFlagTemplate*>& GameConfig::featureFlagConfig() const {
    if (!tables->featureFlags) {
        tables->featureFlags = IndexRecords(featureFlags());
        // Fills a second index, by enum value, in the same pass. A flag without a record gets null
        // there. That array is filled only as a side effect of this getter, so it has to run
        // before the array is read.
        for (const auto& flag : EnumEntries<FeatureFlags>()) {
            tables->featureFlagByNumber[static_cast<size_t>(flag.value)] =
                ValueOrNull(*tables->featureFlags, std::string(flag.name));
        }
    }
    return *tables->featureFlags;
}

const GameConfig::Table<const BuildingTemplate*>& GameConfig::buildingConfig() const {
    // A const method can fill the cache because the constness of a unique_ptr does not extend to
    // the object it points to.
    if (!tables->buildings) tables->buildings = IndexWrapped(*this, gameConfigTo->buildings, tables->buildingWrappers);
    return *tables->buildings;
}

const GameConfig::Table<const BuildingBoostTemplate*>& GameConfig::BuildingBoosts() const {
    if (!tables->boosts) tables->boosts = IndexRecords(gameConfigTo->buildingBoosts);
    return *tables->boosts;
}

const GameConfig::Table<const TroopTemplate*>& GameConfig::troopConfig() const {
    if (!tables->troops) tables->troops = IndexWrapped(*this, gameConfigTo->troops, tables->troopWrappers);
    return *tables->troops;
}

const GameConfig::Table<const HeroTemplate*>& GameConfig::heroById() const {
    if (!tables->heroes) tables->heroes = IndexRecords(heroes());
    return *tables->heroes;
}

const GameConfig::Table<const ProjectileTemplate*>& GameConfig::projectileConfig() const {
    if (!tables->projectiles) {
        tables->projectiles = IndexWrapped(*this, gameConfigTo->projectiles, tables->projectileWrappers);
    }
    return *tables->projectiles;
}

const GameConfig::Table<std::vector<const BuildingTemplate*>>& GameConfig::buildingConfigByType() const {
    if (!tables->buildingsByType) {
        auto& byType = tables->buildingsByType.emplace();
        // Starts from the id table, so a building whose id was already taken by an earlier record
        // does not appear here either.
        for (const auto& [id, building] : buildingConfig()) {
            if (!building->type.empty()) byType[building->type].push_back(building);
        }
    }
    return *tables->buildingsByType;
}

const GameConfig::Table<const BuffTemplate*>& GameConfig::buffConfig() const {
    if (!tables->buffs) {
        auto& buffs = tables->buffs.emplace();
        for (const BuffTemplate& buff : gameConfigTo->buffs) {
            // Goes front to back, but emplace leaves an existing entry alone, so the first buff
            // with an id stays, as in the other tables.
            if (!buff.id.empty()) buffs.emplace(buff.id, &buff);
        }
    }
    return *tables->buffs;
}

// Here the last notification with an id wins, because assignment runs front to back. One with an
// empty id is kept too.
const GameConfig::Table<const NotificationTemplate*>& GameConfig::notifications() const {
    if (!tables->notifications) {
        auto& byId = tables->notifications.emplace();
        for (const NotificationTemplate& notification : gameConfigTo->notifications)
            byId[notification.id] = &notification;
    }
    return *tables->notifications;
}

const std::vector<const BadgeTemplate*>& GameConfig::badges() const {
    if (!tables->badges) {
        auto& sorted = tables->badges.emplace();
        for (const BadgeTemplate& badge : gameConfigTo->badges) sorted.push_back(&badge);
        // The stable sort keeps badges with an equal minXpLevel in document order.
        std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->minXpLevel < b->minXpLevel; });
    }
    return *tables->badges;
}

// Groups the troops by type, then by level in a sorted map, which lets HighestLevel walk from the
// top. If two troops share type and level, the one visited later in the id table stays.
const std::map<int, const TroopTemplate*>* GameConfig::Tables::TroopLevels(const GameConfig& config,
                                                                           const std::string& type) {
    if (!troopByTypeAndLevelCache) {
        auto& cache = troopByTypeAndLevelCache.emplace();
        for (const auto& [id, troop] : config.troopConfig()) {
            if (!troop->type.empty()) cache[troop->type][troop->level()] = troop;
        }
    }
    return LevelsOfType(*troopByTypeAndLevelCache, type);
}

const std::map<int, const HeroTemplate*>* GameConfig::Tables::HeroLevels(const GameConfig& config,
                                                                         const std::string& heroType) {
    if (!heroByTypeAndLevelCache) {
        auto& cache = heroByTypeAndLevelCache.emplace();
        // Reads the document and not heroById, so a hero needs only a heroType to be found by
        // level. The last record with the same type and level wins.
        for (const HeroTemplate& hero : config.heroes()) {
            if (!hero.heroType.empty()) cache[hero.heroType][hero.heroLevel] = &hero;
        }
    }
    return LevelsOfType(*heroByTypeAndLevelCache, heroType);
}

BuildingTemplate* GameConfig::AddBuildingTemplate(BuildingTemplateTo record) {
    // The table has to exist before the new entry goes in. If it were built afterwards, it would
    // replace the one holding the addition.
    buildingConfig();
    BuildingTemplate& building = tables->buildingWrappers.emplace_back(*this);
    // The record is moved into the config's own storage first, so the wrapper copies from one that
    // lives as long as the config. A building with the same id is replaced in the table, but its
    // wrapper stays in the deque and old pointers to it remain valid.
    building.CopyFrom(tables->generatedBuildings.emplace_back(std::move(record)));
    (*tables->buildings)[building.id] = &building;
    return &building;
}

// ---- Templates by id ----

const BuildingTemplate* GameConfig::getBuildingTemplate(const std::string& id, bool warnerror) const {
    return FindTemplate(buildingConfig(), id, warnerror, "BuildingTemplate");
}

const TroopTemplate* GameConfig::getTroopTemplate(const std::string& id, bool warnerror) const {
    return FindTemplate(troopConfig(), id, warnerror, "TroopTemplate");
}

const ProjectileTemplate* GameConfig::getProjectileTemplate(const std::string& id, bool warnerror) const {
    return FindTemplate(projectileConfig(), id, warnerror, "ProjectileTemplate");
}

const HeroTemplate* GameConfig::getHeroTemplate(const std::string& id, bool warnerror) const {
    return FindTemplate(heroById(), id, warnerror, "HeroTemplate");
}

const BuildingBoostTemplate* GameConfig::GetBuildingBoostTemplate(const std::string& id, bool warnerror) const {
    return FindTemplate(BuildingBoosts(), id, warnerror, "BuildingBoost");
}

const BuffTemplate* GameConfig::GetBuffTemplate(const std::string& buffId) const {
    return FindTemplate(buffConfig(), buffId, true, "BuffTemplate");
}

bool GameConfig::IsHeroTemplate(const std::string& id) const { return heroById().contains(id); }

// Troops come before buildings and buildings before projectiles, which settles an id used by more
// than one kind. Warnings are off because a miss in one table is normal here.
const EntityTemplate* GameConfig::FindEntityTemplateForId(const std::string& id) const {
    if (const auto* troop = getTroopTemplate(id, false)) return troop;
    if (const auto* building = getBuildingTemplate(id, false)) return building;
    return getProjectileTemplate(id, false);
}

// An unknown id gives a visible marker instead of an empty text: "tower" becomes "{{{tower}}}".
std::string GameConfig::GetEntityLangText(const std::string& id) const {
    if (const auto* entity = FindEntityTemplateForId(id)) return entity->GetLocalName();
    Logger::Error(ErrorCode::CMS_ERROR, "LangText Not found: " + id);
    return "{{{" + id + "}}}";
}

// ---- Troops and heroes by level ----

const TroopTemplate* GameConfig::FindTroopByTypeAndLevel(const std::string& type, int level) const {
    const auto* levels = tables->TroopLevels(*this, type);
    return levels ? ValueOrNull(*levels, level) : nullptr;
}

// Without includeHidden, a hidden top level is passed over and the next lower visible one is
// returned. Null means that no level from 0 up qualifies.
const TroopTemplate* GameConfig::FindMaxLevelTroop(const std::string& type, bool includeHidden) const {
    return HighestLevel(tables->TroopLevels(*this, type),
                        [&](const TroopTemplate& troop) { return includeHidden || troop.hideInShop() == 0; });
}

// Null in gives null out, as does a missing next level. WrappingAdd is used because plain int
// overflow at the highest level value would be undefined behaviour.
const TroopTemplate* GameConfig::GetNextTroopTemplate(const TroopTemplate* troop) const {
    return troop ? FindTroopByTypeAndLevel(troop->type, WrappingAdd(troop->level(), 1)) : nullptr;
}

const TroopTemplate* GameConfig::GetPreviousTroopTemplate(const TroopTemplate* troop) const {
    return troop ? FindTroopByTypeAndLevel(troop->type, WrappingAdd(troop->level(), -1)) : nullptr;
}

// Climbs one level at a time and so stops at the first gap: from level 1 of 1, 2 and 4 it ends at
// 2, where FindMaxLevelTroop could give 4. Hidden levels count as well, and null gives null.
const TroopTemplate* GameConfig::GetHighestLevelTroopTemplateOfType(const TroopTemplate* troop) const {
    // A diff can lower a level after the table was built, which would lead round in a circle.
    for (const auto* next = GetNextTroopTemplate(troop); next && next->level() > troop->level();
         next = GetNextTroopTemplate(troop)) {
        troop = next;
    }
    return troop;
}

// Lists each type once, in the order in which the id table first yields it, so do not rely on
// document order.
std::vector<std::string> GameConfig::FindAllTroopTypes() const {
    std::vector<std::string> types;
    for (const auto& [id, troop] : troopConfig()) {
        if (!troop->type.empty() && std::ranges::count(types, troop->type) == 0) types.push_back(troop->type);
    }
    return types;
}

const HeroTemplate* GameConfig::FindHeroByTypeAndLevel(const std::string& heroType, int heroLevel) const {
    const auto* levels = tables->HeroLevels(*this, heroType);
    return levels ? ValueOrNull(*levels, heroLevel) : nullptr;
}

const HeroTemplate* GameConfig::FindMaxHeroByTypeAndLevel(const std::string& heroType) const {
    // Every hero qualifies, so this is simply the highest level that is not negative.
    return HighestLevel(tables->HeroLevels(*this, heroType), [](const HeroTemplate&) { return true; });
}

// ---- Buildings by level and mode ----

const BuildingTemplate* GameConfig::FindBuildingTemplateByTypeAndLevelAndMode(const std::string& type, int level,
                                                                              int mode) const {
    const auto* family = LevelsOfType(buildingConfigByType(), type);
    if (!family) return nullptr;
    // Level and mode are compared through the wrapper on every call, so changes to them are seen
    // at once. Only the grouping by type is cached.
    for (const BuildingTemplate* building : *family) {
        if (building->level() == level && building->modeIndex() == mode) return building;
    }
    return nullptr;
}

// Stays in the same mode, so a building whose next level exists only in another mode gets null.
const BuildingTemplate* GameConfig::FindNextLevelTemplate(const BuildingTemplate* building) const {
    if (!building) return nullptr;
    return FindBuildingTemplateByTypeAndLevelAndMode(building->type, WrappingAdd(building->level(), 1),
                                                     building->modeIndex());
}

const BuildingTemplate* GameConfig::FindPrevLevelTemplate(const BuildingTemplate* building) const {
    if (!building) return nullptr;
    return FindBuildingTemplateByTypeAndLevelAndMode(building->type, WrappingAdd(building->level(), -1),
                                                     building->modeIndex());
}

const BuildingTemplate* GameConfig::FindModeSwitchTemplate(const BuildingTemplate* building) const {
    // A target equal to the building's own mode means that there is nothing to switch to.
    if (!building || building->switchModeTarget() == building->modeIndex()) return nullptr;
    return FindBuildingTemplateByTypeAndLevelAndMode(building->type, building->level(), building->switchModeTarget());
}

// An empty shopCategory accepts every category. A building without a category counts as being in
// the default one, so asking for DEFAULT_SHOP_CATEGORY finds it while asking for another category
// does not. Hidden buildings are left out only if removeHidden is set.
std::vector<const BuildingTemplate*> GameConfig::FindAllBuildingTemplesWithLevel(int level,
                                                                                 const std::string& shopCategory,
                                                                                 bool removeHidden) const {
    std::vector<const BuildingTemplate*> found;
    for (const auto& [id, building] : buildingConfig()) {
        const bool inCategory = shopCategory.empty() || building->shopCategory() == shopCategory ||
                                (building->shopCategory().empty() && shopCategory == Constants::DEFAULT_SHOP_CATEGORY);
        const bool hidden = removeHidden && building->hideInShop() != 0;
        if (building->level() == level && inCategory && !hidden) found.push_back(building);
    }
    return found;
}

// The level must match exactly, with no fallback to a lower one. If caps exist for levels 1 and 3,
// level 2 gives 0, the same answer as for a type without caps.
int GameConfig::GetCapOfTemplateTypeByComamndCenterLevel(const std::string& type, int ccLevel) const {
    BuildingCap* limits = FindFirst(gameConfigTo->buildingCaps, &BuildingCap::type, type);
    const auto* limit = limits ? FindFirst(limits->caps, &BuildingLevelCap::level, ccLevel) : nullptr;
    return limit ? limit->cap : 0;
}

// Works one way only: false returns at once and does not bring back the old prices and times. The
// changes are made in this config's own building data, so undoing them takes a newly loaded
// document.
void GameConfig::SetEditorMode(bool editorMode) {
    if (!editorMode) return;
    // Builds the wrappers first, since the loop below would otherwise find an empty deque and
    // change nothing.
    buildingConfig();
    // Walks the deque instead of the id table, so wrappers that lost their id to another record
    // are changed too. Buildings added later by AddBuildingTemplate are not covered.
    for (BuildingTemplate& building : tables->buildingWrappers) {
        if (!building.to) continue;
        // The prices go too, since a stored cost is dropped as soon as it differs from its record.
        building.to->purchasePrice = 0;
        building.to->upgradePrice = 0;
        building.SetPurchaseCost({0, ResourceTypes::Liquid});
        building.SetUpgradeCost({0, ResourceTypes::Liquid});
        building.to->hideInShop = 0;
        building.bto->buildSec = 0;
        building.bto->doesntNeedCarpenter = 1;
        building.bto->costToModeSwitchTo = 0;
        building.bto->timeToModeSwitchTo = 0;
    }
}

}  // namespace bramble
