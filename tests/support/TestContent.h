#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "foundation/ServerTime.h"

namespace bramble {

/// Game content made in a few lines:
///
///     auto content = TestContent::Standard();
///     content.Troop("TRP_archer_1").entityTo->attackRangeTiles = 6;
///     content.AddTurret("mortar", 1).entityTo->splashDamageTiles = 1.5f;
///     GameConfig& config = content.Install();
///
/// A reference that it hands out lasts until the next record of that kind is added.
class TestContent {
public:
    GameConfigTo document;

    /// No templates, but settings that can be played with and an English locale.
    TestContent() {
        document.version = "test";
        GlobalSettings& settings = Settings();
        settings.wallDeployabilityBoundary = 1;
        settings.buildingDeployabilityBoundary = 1;
        settings.emptyTileDiagonalWalkCost = 14;
        settings.battleResourceRatioStorage = 0.2f;
        settings.battleResourceRatioMine = 0.5f;
        settings.battleContentVersion = "1";
        settings.timeSkipMin = 1;
        settings.timeSkipHour = 20;
        settings.timeSkipDay = 260;
        settings.timeSkipWeek = 1000;
        LocaleTO& english = document.defaultLocale.Ensure();
        english.localeKey = "en";
        english.version = document.version;
        OfferLanguage("en", "English");
    }

    /// A small game. Ids are "BLD_type_level" ("DEF_" for turrets), "TRP_type_level" and "PRJ_name". Three levels each
    /// of castle, solidMine, liquidMine, solidStorage, liquidStorage, carpenter, troopcamp, barracks, blacksmith, wall,
    /// cannon, swordsman and archer; "BLD_guildhall_1", "BLD_spikes_1" (a trap), "BLD_flowers_1", "BLD_rock_1" (an
    /// obstacle), "TRP_fireball_1" (a spell), "PRJ_ball" and "PRJ_arrow". No villagers and no feature flags.
    static TestContent Standard() {
        TestContent content;
        for (int level = 1; level <= 3; ++level) {
            content.AddEconomy(level);
            content.AddMilitary(level);
            content.document.attackCosts.push_back({.key = std::to_string(level), .PVPAttackCost = 10 * level});
        }
        content.AddOddments();
        for (int level = 1; level <= 20; ++level) {
            content.document.playerLevels.push_back({.level = level, .xpRequired = 100 * level});
        }
        for (const auto& building : content.document.buildings) {
            if (building.entityTo->level == 1)
                content.SetCap(building.entityTo->type, building.entityTo->type == "castle" ? 1 : 50);
        }
        return content;
    }

    GlobalSettings& Settings() { return document.globalSettings.Ensure(); }

    // ---- Adding ----

    /// "BLD_type_level": costs 100 solid and takes 60 s for each level. Proper buildings score 1.
    BuildingTemplateTo& AddBuilding(const std::string& type, int level, const std::string& category = "", int size = 2,
                                    int hp = 200) {
        BuildingTemplateTo& building = document.buildings.emplace_back();
        EntityTemplateTo& entity = building.entityTo.Ensure();
        Fill(entity, "BLD_", type, level, hp, "solid", 100 * level);
        entity.tileWidth = entity.tileHeight = size;
        entity.scoreValue = category.empty() || category == "Resource" || category == "Defence" ? 1 : 0;
        building.category = category;
        building.buildSec = 60 * level;
        building.buyLevelReq = 1;
        building.rarity = "Common";
        return building;
    }

    /// "DEF_type_level": fires "PRJ_ball" once a second, at up to 6 tiles, for 10 damage a level.
    BuildingTemplateTo& AddTurret(const std::string& type, int level) {
        BuildingTemplateTo& turret = AddBuilding(type, level, "Defence", 2, 300);
        turret.projectileId = "PRJ_ball";
        turret.entityTo->id = "DEF_" + type + "_" + std::to_string(level);
        turret.entityTo->secondsPerAttack = 1;
        turret.entityTo->attackRangeTiles = 6;
        turret.entityTo->damagePerHit = 10.0f * static_cast<float>(level);
        return turret;
    }

    /// "TRP_type_level": a melee troop that walks 2 tiles a second and strikes once a second. It costs 25 liquid a
    /// level.
    TroopTemplateTo& AddTroop(const std::string& type, int level, int hp = 100, float damage = 20) {
        TroopTemplateTo& troop = document.troops.emplace_back();
        EntityTemplateTo& entity = troop.entityTo.Ensure();
        Fill(entity, "TRP_", type, level, hp, "liquid", 25 * level);
        entity.moveTilePerSec = 2;
        entity.secondsPerAttack = 1;
        entity.attackRangeTiles = 1;
        entity.damagePerHit = damage;
        entity.upgradePrice = 500 * (level - 1);
        troop.spaceUsed = 1;
        troop.trainingTimeSec = 20;
        troop.upgradeTimeSec = 600 * (level - 1);
        troop.dojoType = "barracks";
        return troop;
    }

    ProjectileTemplateTo& AddProjectile(const std::string& id) {
        ProjectileTemplateTo& projectile = document.projectiles.emplace_back();
        projectile.entityTo.Ensure().id = id;
        projectile.entityTo->type = "projectile";
        projectile.entityTo->HP = 1;
        return projectile;
    }

    BuffTemplate& AddBuff(const std::string& id) {
        document.buffs.emplace_back().id = id;
        return document.buffs.back();
    }

    /// "type_level", for troops or buildings of `ownerType`.
    EntityVariationTemplate& AddTroopVariation(const std::string& type, int level, const std::string& ownerType) {
        return AddVariation(document.troopVariations, type, level, ownerType);
    }
    EntityVariationTemplate& AddBuildingVariation(const std::string& type, int level, const std::string& ownerType) {
        return AddVariation(document.buildingVariations, type, level, ownerType);
    }

    /// "HERO_type_level", which fights as the new troop "TRP_type_level".
    HeroTemplate& AddHero(const std::string& type, int level) {
        TroopTemplateTo& troop = AddTroop(type, level, 1000 * level, 50);
        troop.entityTo->hideInShop = 1;
        HeroTemplate& hero = document.heroes.emplace_back();
        hero.id = "HERO_" + type + "_" + std::to_string(level);
        hero.heroType = type;
        hero.heroLevel = level;
        hero.troopTemplateId = troop.entityTo->id;
        hero.upgradeResource = "liquid";
        hero.rechargeTimeSecsPerHp = 1;
        return hero;
    }

    /// A contest of `type` ("AVE", "WB" or "PT") that opened `openedAgo` before now and takes entries for a day.
    /// Each stage lasts a day: the announcement before, the contest itself and the time after.
    ContestTemplate& AddContest(const std::string& id, const std::string& type,
                                TimeSpan openedAgo = std::chrono::hours(1)) {
        ContestTemplate& contest = document.contests.emplace_back();
        contest.id = id;
        contest.contestType = type;
        contest.registrationStart = (ServerTime::Now() - openedAgo).ToUnixMs();
        contest.registrationEnd = contest.registrationStart + 86'400'000;
        contest.durationMinutes = contest.preContestMinutes = contest.postContestMinutes = 1440;
        return contest;
    }

    FeatureFlagTemplate& Enable(FeatureFlags flag) {
        FeatureFlagTemplate& record = document.featureFlags.emplace_back();
        record.id = EnumName(flag);
        record.enabledFullReleaseBuild = record.enabledDebugUserFullRelease = 1;
        return record;
    }

    /// The same cap at castle levels 1 to 10, in place of any earlier one.
    void SetCap(const std::string& type, int cap) {
        std::erase_if(document.buildingCaps, [&](const BuildingCap& row) { return row.type == type; });
        BuildingCap& row = document.buildingCaps.emplace_back();
        row.type = type;
        for (int level = 1; level <= 10; ++level) row.caps.push_back({.level = level, .cap = cap});
    }

    void AddText(const std::string& key, const std::string& text) {
        document.defaultLocale->lang.push_back({.key = key, .text = text});
    }

    void OfferLanguage(const std::string& key, const std::string& name) {
        document.localeInfo.push_back({.localeKey = key, .name = name});
    }

    // ---- Changing ----

    BuildingTemplateTo& Building(const std::string& id) { return Find(document.buildings, id); }
    TroopTemplateTo& Troop(const std::string& id) { return Find(document.troops, id); }
    ProjectileTemplateTo& Projectile(const std::string& id) { return Find(document.projectiles, id); }

    // ---- Using ----

    std::shared_ptr<GameConfig> Build() const { return std::make_shared<GameConfig>(document); }

    /// Makes a copy of this the game's content, with the start language chosen.
    GameConfig& Install() const {
        if (GameManager::HasInstance()) {
            GameManager::instance().SetGameConfig(Build());
        } else {
            GameManager::EnsureInit(Build());
        }
        Lang::Init();
        return *GameManager::gameConfig();
    }

private:
    static void Fill(EntityTemplateTo& entity, const char* prefix, const std::string& type, int level, int hp,
                     const char* resource, int price) {
        entity.id = prefix + type + "_" + std::to_string(level);
        entity.type = type;
        entity.nameKey = type;
        entity.level = level;
        entity.HP = hp;
        entity.purchaseResource = entity.upgradeResource = resource;
        entity.purchasePrice = price;
    }

    static EntityVariationTemplate& AddVariation(std::vector<EntityVariationTemplate>& list, const std::string& type,
                                                 int level, const std::string& ownerType) {
        EntityVariationTemplate& variation = list.emplace_back();
        variation.id = type + "_" + std::to_string(level);
        variation.type = type;
        variation.level = level;
        variation.ownerTypes = {ownerType};
        variation.upgradeResource = "liquid";
        return variation;
    }

    template <class Record>
    static Record& Find(std::vector<Record>& records, const std::string& id) {
        for (Record& record : records) {
            if (record.entityTo && record.entityTo->id == id) return record;
        }
        throw std::invalid_argument("The test content has no " + id);
    }

    void AddEconomy(int level) {
        BuildingTemplateTo& castle = AddBuilding("castle", level, "", 3, 1000);
        castle.storageResource = "Both";
        castle.resourceStorage = 1000 * level;
        for (const std::string resource : {"solid", "liquid"}) {
            BuildingTemplateTo& mine = AddBuilding(resource + "Mine", level, "Resource");
            mine.productionResource = resource;
            mine.resourceProductionPerSec = 0.5f * static_cast<float>(level);
            mine.resourceStorage = 500 * level;
            BuildingTemplateTo& storage = AddBuilding(resource + "Storage", level, "Resource", 3, 400);
            storage.storageResource = resource;
            storage.resourceStorage = 5000 * level;
        }
        BuildingTemplateTo& hut = AddBuilding("carpenter", level);
        hut.carpenterSlots = 1;
        hut.doesntNeedCarpenter = 1;
    }

    void AddMilitary(int level) {
        AddBuilding("troopcamp", level, "", 5).campSpaceGiven = 20 * level;
        BuildingTemplateTo& barracks = AddBuilding("barracks", level, "", 3);
        barracks.troopBuildLevel = level;
        barracks.queueLength = 20;
        BuildingTemplateTo& smith = AddBuilding("blacksmith", level, "", 3);
        smith.upgradeTroopLevel = level + 1;
        smith.queueLength = 1;
        smith.smithType = "blacksmith";
        AddBuilding("wall", level, "Wall", 1, 100 * level).buildSec = 0;
        AddTurret("cannon", level);
        AddTroop("swordsman", level, 100 * level).smithType = "blacksmith";
        TroopTemplateTo& archer = AddTroop("archer", level, 40 * level, 10);
        archer.smithType = "blacksmith";
        archer.projectileUsed = "PRJ_arrow";
        archer.entityTo->attackRangeTiles = 3.5f;
        archer.entityTo->sortOrder = 1;
    }

    void AddOddments() {
        BuildingTemplateTo& hall = AddBuilding("guildhall", 1, "", 3);
        hall.donatedTroopCapacity = 10;
        hall.entityTo->attackRangeTiles = 8;
        BuildingTemplateTo& trap = AddBuilding("spikes", 1, "Trap", 1, 1);
        trap.trapRecharges = 1;
        trap.trapRechargeResource = "solid";
        trap.trapRechargePrice = 50;
        trap.entityTo->damagePerHit = 60;
        trap.entityTo->attackRangeTiles = 1;
        trap.entityTo->splashDamageTiles = 1.5f;
        AddBuilding("flowers", 1, "Decoration", 1, 1).buildSec = 0;
        AddBuilding("rock", 1, "Obstacle", 2, 1).entityTo->hideInShop = 1;
        TroopTemplateTo& spell = AddTroop("fireball", 1, 1, 100);
        spell.isSpell = 1;
        spell.spaceUsed = 0;
        spell.spellSpacedUsed = 1;
        spell.dojoType = "scroll";
        spell.spellEffect = "spell_damage_effect";
        spell.entityTo->splashDamageTiles = 2;
        spell.entityTo->sortOrder = 2;
        AddProjectile("PRJ_ball");
        AddProjectile("PRJ_arrow");
    }
};

}  // namespace bramble
