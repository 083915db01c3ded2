/*
 * Extends the standard content with templates that use the special behaviours: buffs, projectiles,
 * troops, spells, defences and village figures. The constructor runs one Add method per group, and
 * each fills in templates through the references that the base class returns. Templates refer to
 * each other by id string, so a buff may name a projectile that is added later, as hail does with
 * PRJ_meteor. Projectiles must still come before defences, because AddDefences edits PRJ_shell in
 * place. Tests count on many of these numbers.
 */
#pragma once

#include <string>

#include "tests/support/TestContent.h"

namespace bramble {

/// The standard test content, plus a troop, spell or building for every behaviour there is.
class Roster : public TestContent {
public:
    Roster() : TestContent(Standard()) {
        AddBuffs();
        AddProjectiles();
        AddWalkers();
        AddSpecialists();
        AddSpells();
        AddDefences();
        AddFigures();
    }

private:
    // For troops that exist already, by full id such as TRP_swordsman_1.
    EntityTemplateTo& Stats(const std::string& troopId) { return *Troop(troopId).entityTo; }

    TroopTemplateTo& AddTagged(const std::string& type, const std::string& tags, int hp = 100) {
        TroopTemplateTo& troop = AddTroop(type, 1, hp);
        troop.entityTo->tags = tags;
        return troop;
    }

    void AddBuffs() {
        AddBuff("haste").attackSpeedMultiplier = 2;
        AddBuff("slow").walkSpeedMultiplier = 0.5f;
        AddBuff("heal").healthOnApply = 10;
        AddBuff("stun").statusFlags = "stun";
        AddBuff("summon").spawnedTroop = "TRP_swordsman_1, TRP_archer_1";
        AddBuff("hail").spawnedProjectile = "PRJ_meteor";
        AddBuff("retarget").newTargetPref = "Resource";
        BuffTemplate& freeze = AddBuff("freeze");
        freeze.statusFlags = "freeze";
        // Walking and acting have a multiplier each, and a full stop needs both at zero.
        freeze.walkSpeedMultiplier = freeze.actionSpeedMultiplier = 0;
        BuffTemplate& poison = AddBuff("poison");
        poison.statusFlags = "poison";
        // Negative, so it drains health: at 20 a second a troop of 100 would last five.
        poison.healthPerSecond = -20;
    }

    void AddProjectiles() {
        AddProjectile("PRJ_meteor").fallsFromSky = 5;
        ProjectileTemplateTo& shell = AddProjectile("PRJ_shell");
        shell.targetsTile = 1;
        shell.curveHeight = 3;
        ProjectileTemplateTo& shard = AddProjectile("PRJ_shard");
        shard.targetsTile = shard.doesNotTarget = 1;
        shard.spreadTilesRadius = 2;
        shard.chainDamageMultiplier = 0.5f;
        ProjectileTemplateTo& cluster = AddProjectile("PRJ_cluster");
        cluster.targetsTile = 1;
        cluster.chainLength = 2;
        cluster.branchesPerChain = 3;
        // The cluster continues as shards; their spread and halved damage are set on PRJ_shard
        // above, not here.
        cluster.chainProjectile = "PRJ_shard";
        ProjectileTemplateTo& bolt = AddProjectile("PRJ_bolt");
        bolt.instantHit = 1;
        bolt.chainLength = 3;
        bolt.chainRadius = 3;
        bolt.chainDamageMultiplier = 0.5f;
        ProjectileTemplateTo& rocket = AddProjectile("PRJ_rocket");
        rocket.attackSpreadTiles = 3;
        // The rocket carries damage, range and attack time of its own; it is the mongol's
        // secondary weapon, next to its ordinary attack.
        rocket.entityTo->damagePerHit = 7;
        rocket.entityTo->attackRangeTiles = 8;
        rocket.entityTo->secondsPerAttack = 0.2f;
    }

    void AddWalkers() {
        // The swordsman comes from the standard content; here it just gains a tag.
        Stats("TRP_swordsman_1").tags = "canResurrect";
        AddTroop("skeleton", 1, 10);
        TroopTemplateTo& tank = AddTroop("tank", 1, 500);
        // Movement tests rely on this preference and on ignoreOpposingTroops: the tank walks past
        // a nearer hut to a cannon and does not join its allies' pursuits.
        tank.targetPref = "Defense";
        tank.ignoreOpposingTroops = 1;
        tank.entityTo->negatedDamage = 5;
        tank.entityTo->transportedTroopId = "TRP_skeleton_1";
        tank.entityTo->transportedTroopQuantity = 3;
        tank.entityTo->spawnedObjectRadius = 1;
        TroopTemplateTo& ram = AddTroop("ramcrew", 1, 100, 100);
        ram.targetPref = "Wall";
        // Both values matter to the ram's test: the first picks the wall on its row over a nearer
        // one, the second turns its blow on itself.
        ram.prefersStraightLines = ram.entityTo->attackDamageSelfMultiplier = 1;
        AddTagged("ninja", "wallJump").targetPref = "Resource";
        AddTagged("flyer", "flyerTroop, ignoredByGroundTroops").entityTo->huntTargetDamageMultiplier = 2;
        TroopTemplateTo& healer = AddTroop("healer", 1, 100, 0);
        healer.targetPref = "Ally";
        // It heals through a buff, 10 health for each one applied, to allies within 4 tiles.
        healer.allyBuffType = "heal";
        healer.allyBuffRange = 4;
        healer.allyBuffTime = 0.5f;
        healer.allyBuffCooldown = 1;
        TroopTemplateTo& assassin = AddTroop("assassin", 1);
        assassin.teleportsToTarget = assassin.isFlying = 1;
        // A movement test expects a jump of this length.
        assassin.teleportRange = 8;
        assassin.preTeleportTime = assassin.postTeleportTime = 0.3f;
        assassin.entityTo->attackRangeTiles = 1.5f;
        AddTagged("boulder", "isFakeSpell").entityTo->splashDamageTiles = 1.5f;
    }

    void AddSpecialists() {
        TroopTemplateTo& master = AddTroop("master", 1, 100, 40);
        master.projectileUsed = "PRJ_bolt";
        master.entityTo->attackRangeTiles = 6;
        TroopTemplateTo& mongol = AddTroop("mongol", 1);
        mongol.salvoAttacksCount = 3;
        mongol.salvoCooldown = 2;
        mongol.secondaryAttackProjectile = "PRJ_rocket";
        mongol.numberOfSecondaryProjectiles = 4;
        TroopTemplateTo& oni = AddTagged("oni", "explosiveDeath, powerScalingParameters, scalePowerOverTime");
        oni.explosiveDeathProperties = "chanceofexplode:1, damage:80, rangeintiles:4, judderx:0.3, juddery:0.3";
        oni.coneDamageProperties = "farDistanceInTiles:4, damage:10";
        oni.powerScalingProperties = "scaleOverAttacks:4";
        EntityTemplateTo& berserker = *AddTagged("berserker", "berserker", 200).entityTo;
        // Unlike GivePassiveBuff, this leaves range, cooldown and target type at their defaults.
        berserker.passiveBuffId = "haste";
        berserker.passiveBuffTime = 0.5f;
        TroopTemplateTo& raiser = AddTagged("raiser", "raisesDeadTroops");
        raiser.resurrectTroopId = "TRP_skeleton_1";
        raiser.resurrectTroopCap = 2;
        raiser.resurrectTroopTileRange = 8;
        TroopTemplateTo& thrower = AddTagged("thrower", "projectileIsTroop");
        // With the projectileIsTroop tag the projectile id names a troop template instead of a PRJ
        // one, so what it throws is skeletons.
        thrower.projectileUsed = "TRP_skeleton_1";
        thrower.numberOfProjectiles = 2;
        thrower.entityTo->attackRangeTiles = 3;
        // The tests' dummies are made from this hero's template, so a change here reaches them
        // too.
        AddHero("champion", 1);
        EntityTemplateTo& champion = Stats("TRP_champion_1");
        champion.tags = "squishesVillagers";
        GivePassiveBuff(champion, "haste", "ally");
    }

    // Takes an entity template so that it serves troops and buildings alike: the champion buffs
    // allies, the totem slows enemies.
    static void GivePassiveBuff(EntityTemplateTo& caster, const std::string& buff, const std::string& targets) {
        caster.passiveBuffId = buff;
        caster.passiveBuffTargetType = targets;
        caster.passiveBuffRange = 4;
        caster.passiveBuffTime = 1;
        caster.passiveBuffCooldown = 2;
    }

    void AddSpell(const std::string& type, const std::string& effect, const std::string& targets) {
        // A spell is a troop template with isSpell set, so it gets a TRP_ id and is dropped like a
        // unit. The effect string may list several buffs, parted by commas.
        TroopTemplateTo& spell = AddTroop(type, 1);
        spell.isSpell = 1;
        spell.spellEffect = effect;
        spell.spellTargetType = targets;
        spell.spellEffectDuration = 2;
        spell.entityTo->attackRangeTiles = 3;
    }

    void AddSpells() {
        AddSpell("frost", "freeze", "enemies");
        AddSpell("rally", "haste, retarget", "allies");
        AddSpell("portal", "summon, hail", "self");
        AddSpell("flare", "varrow_target", "self");
    }

    void AddDefences() {
        BuildingTemplateTo& mortar = AddTurret("mortar", 1);
        mortar.projectileId = "PRJ_shell";
        mortar.entityTo->minAttackRangeTiles = 3;
        mortar.entityTo->splashDamageTiles = 1.5f;
        // The knockback sits on the shell, not on the mortar.
        Projectile("PRJ_shell").entityTo->knockbackForce = 3;
        Projectile("PRJ_shell").entityTo->knockbackTime = 0.4f;
        BuildingTemplateTo& gong = AddTurret("gong", 1);
        // Both ranges are set together so that they stay equal.
        gong.radialRange = gong.entityTo->attackRangeTiles = 3;
        gong.entityTo->buffAppliedOnAttack = "stun";
        gong.entityTo->buffApplyTime = 0.3f;
        BuildingTemplateTo& scatter = AddTurret("scatter", 1);
        scatter.projectileId = "PRJ_cluster";
        scatter.entityTo->splashDamageTiles = 1;
        scatter.entityTo->tags = "targetRandomTargetOnRange, alwaysRetargetAfterAttack";
        GivePassiveBuff(*AddBuilding("totem", 1).entityTo, "slow", "enemy");
        AddBuilding("decoy", 1, "FakeDecoration", 1, 1).entityTo->attackRangeTiles = 2;
        AddBuilding("den", 1, "TroopGen", 1, 1);
        EntityTemplateTo& post = *AddBuilding("post", 1, "", 3).entityTo;
        post.tags = "dropTransportedTroopsImmediately";
        post.transportedTroopId = "TRP_skeleton_1";
        post.attackRangeTiles = 4;
    }

    void AddFigures() {
        AddTroop("villager", 1, 1, 0);
        AddTroop("villager", 2, 1, 0);
        AddTroop("resourceCarrier", 1, 1, 0);
        AddTroop("football", 1, 1, 0);
        AddTagged("jadelion", "jadelion").entityTo->moveTilePerSec = 4;
        // Statue and lion share the jadelion tag, and the statue names the lion as its transported
        // troop.
        EntityTemplateTo& statue = *AddBuilding("statue", 1, "Decoration").entityTo;
        statue.tags = "jadelion";
        statue.transportedTroopId = "TRP_jadelion_1";
    }
};

}  // namespace bramble
