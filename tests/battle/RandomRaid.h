/*
 * Makes up a raid from a seed, fights it live, and checks that a replay and a recovery of it go
 * the same way. The constructor builds the defender's village and the attacker's army; Fight then
 * drops units at random while it fills the trace, the encoded replay and the list of reported
 * inputs. FindDivergence runs Fight and follows the other two battles against that trace. The
 * draws share one generator, so adding, removing or reordering a draw changes what a given seed
 * produces from there on.
 */
#pragma once

#include <random>
#include <set>

#include "battle/BattleRecoverer.h"
#include "economy/Cost.h"
#include "foundation/Clock.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "tests/battle/RaidStage.h"
#include "tests/battle/RaidTrace.h"
#include "tests/behaviours/Roster.h"

namespace bramble {

/// Every behaviour, and everything else that a raid can bring into play.
inline TestContent RaidContent() {
    TestContent content = Roster();
    GlobalSettings& settings = content.Settings();
    settings.varrowEnabled = 1;
    settings.varrowTroops = "(TRP_archer_1:2, swordsman:1 + TRP_flare_1:2) = 3; (TRP_ninja_1:1 + TRP_archer_2:3) = 1";
    settings.varrowBuildingTroops = "(TRP_skeleton_1:1) = 1; (TRP_skeleton_1:0) = 2";
    settings.varrowBuff = "haste";
    settings.varrowModeMaxTime = 40;
    content.Enable(FeatureFlags::TrackReplayStats);

    content.AddBuff("knockdown").statusFlags = "knockdown";
    content.AddBuff("embers").extraElementalDamages = "fire:15";
    content.Troop("TRP_tank_1").entityTo->damageResistance = "fire:2";
    // DropTroop gives this variation to the archers it drops, as "venom_1".
    EntityVariationTemplate& venom = content.AddTroopVariation("venom", 1, "archer");
    venom.buffAppliedOnAttack = "poison";
    venom.buffApplyChance = 0.5f;
    venom.buffApplyTime = 2;
    // Furnish puts this variation on about half of the spikes, as "darts_1".
    EntityVariationTemplate& darts = content.AddBuildingVariation("darts", 1, "spikes");
    darts.projectileId = "PRJ_arrow";
    darts.secondarySplashTiles = 4;
    darts.secondsPerAttack = 0.5f;
    // Each of the two buffs gets a turret of the same name that applies it when it attacks.
    for (const std::string buff : {"knockdown", "embers"}) {
        EntityTemplateTo& turret = *content.AddTurret(buff, 1).entityTo;
        turret.buffAppliedOnAttack = buff;
        turret.buffApplyTime = 0.4f;
    }

    EntityTemplateTo& plinth = *content.AddBuilding("heroPlinth", 1).entityTo;
    plinth.tags = "heroBuilding";
    plinth.attackRangeTiles = 6;
    BuildingTemplateTo& camp = content.AddBuilding("lodge", 1);
    camp.bonusTroopId = "TRP_ninja_1";
    // DropSomething sends three of these troops when it spends the camp, so the two numbers belong
    // together.
    camp.bonusTroopCount = 3;
    return content;
}

/// A raid that follows from one number: the defender's village, the attacker's army, and what the player does with it.
/// Install the content first.
class RandomRaid : public Tracked {
public:
    // The content has to be in place because both steps look up buildings and troop types in the
    // game's configuration. The village takes its draws before the army does.
    explicit RandomRaid(unsigned seed) : random(seed), attacker(RaidStage::NewPlayer("attacker")) {
        BuildVillage(rival.playerState.Ensure() = RaidStage::NewPlayer("defender"));
        RaiseArmy();
    }

    /// Plays the raid live, with the drops that the deployment bar would allow.
    void Fight() {
        RaidStage::LogIn(attacker);
        // Subscribed before the attack starts, so that Hear can collect the inputs as the battle
        // reports them.
        GameManager::instance().OnAuditChangeQueued.Add(this, [this](const BaseAuditChange& change) { Hear(change); });
        live = RaidStage::Attack(rival);
        // Between 0 and 39 ticks pass before the first drop, and none of them is recorded. The
        // trace therefore counts on frameCount still being 0 when they end.
        RaidStage::Tick(*live, Below(40));
        // Gives a frame from 200 to 1199. A battle that ends sooner never reaches the retreat.
        const int retreatFrame = 200 + Below(1000);
        while (!RaidStage::IsOver(*live)) {
            if (Below(4) == 0) DropSomething();
            if (live->frameCount == retreatFrame) live->QueueInput(std::make_shared<RetreatBattleInput>());
            RaidStage::Tick(*live);
            // Frame 0 is left out, so that the fingerprint of frame n lands at index n - 1, where
            // Compare looks for it.
            if (live->frameCount > 0) trace.Record(*live);
        }
        // Keeping the encoded form means that the replay also depends on what survives encoding
        // and decoding.
        replay = Encode(live->outcome->inputReplay->PopulateToTransferObject(/*includeDefender=*/true));
    }

    /// Plays a battle up to `frames`, or to its end, and describes the first difference from the trace.
    static std::optional<std::string> Follow(BattleManager& battle, const RaidTrace& trace, int frames) {
        // This tick is not compared. Compare needs a frameCount of at least 1, which the ticks in
        // the loop must then provide.
        RaidStage::Tick(battle);
        while (!RaidStage::IsOver(battle) && battle.frameCount < frames) {
            RaidStage::Tick(battle);
            if (auto difference = trace.Compare(battle)) return difference;
        }
        return std::nullopt;
    }

    /// Fights, then replays and recovers the raid later and with other everyday randomness. Nothing when all agree.
    std::optional<std::string> FindDivergence(ManualClock& clock) {
        Fight();
        clock.Advance(std::chrono::hours(30));
        // The new seed is itself drawn from the raid's generator, so a failing raid can be
        // repeated from its number.
        NonBattleRandomGenerator::GetInstance().Seed(random());
        RaidStage::LogIn(RaidStage::NewPlayer("viewer"));
        const auto watched = RaidStage::Watch(Decode<BattleReplayTO>(replay));
        // The extra frame catches a replay that goes on too long: with 500 recorded frames it may
        // run to frame 501, which Compare reports as lying beyond the end.
        if (auto difference = Follow(*watched, trace, trace.Frames() + 1)) return "replay: " + *difference;
        if (watched->GetPercentageComplete100() != live->GetPercentageComplete100()) return "replay: other destruction";
        if (watched->world->resourcesStolenByBuilding != live->world->resourcesStolenByBuilding)
            return "replay: other loot";

        // The recovery belongs to the attacker, so the viewer who watched the replay has to give
        // way first.
        RaidStage::LogIn(attacker);
        // Inputs given after the last report are not in the reported list, so the recovered battle
        // is held to the trace only up to that frame.
        if (auto difference = Follow(*Recover(), trace, lastReportedFrame)) return "recovery: " + *difference;
        return std::nullopt;
    }

    // Null until Fight has started the attack.
    std::shared_ptr<BattleManager> live;
    RaidTrace trace;
    /// The encoded `BattleReplayTO`.
    std::string replay;

private:
    // Not a distribution: those differ between standard libraries.
    int Below(int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); }

    // The upper bound is left out: 17 and 23 give coordinates from 17 to 22. Drawing x in its own
    // statement fixes the order of the two draws.
    TilePosition TileWithin(int low, int high) {
        const int x = low + Below(high - low);
        return {x, low + Below(high - low)};
    }

    // Returns null when any tile of the footprint is taken, and marks nothing in that case. Tiles
    // are counted row by row: in a building three tiles wide, i = 4 is the tile one to the right
    // and one down.
    BuildingTO* TryToBuild(PlayerStateTO& village, const BuildingTemplate& building, TilePosition tile) {
        std::vector<std::pair<int, int>> footprint;
        for (int i = 0; i < building.tileWidth() * building.tileHeight(); ++i) {
            footprint.emplace_back(tile.x + i % building.tileWidth(), tile.y + i / building.tileWidth());
            if (taken.contains(footprint.back())) return nullptr;
        }
        taken.insert(footprint.begin(), footprint.end());
        return &RaidStage::AddBuilding(village, building.id, tile);
    }

    void BuildVillage(PlayerStateTO& village) {
        const GameConfig& content = *GameManager::gameConfig();
        // The castle goes first, while no tile is taken, so it always finds its place.
        TryToBuild(village, *content.getBuildingTemplate("BLD_castle_2"), TileWithin(17, 23));
        const auto& kinds = content.gameConfigTo->buildings;
        // Makes 10 to 59 attempts. One that draws a castle or lands on a taken tile is used up
        // without a building, so the village often ends up with fewer.
        for (int tries = 10 + Below(50); tries > 0; --tries) {
            const BuildingTemplate& kind = *content.getBuildingTemplate(
                kinds[static_cast<size_t>(Below(static_cast<int>(kinds.size())))].entityTo->id);
            if (kind.type == "castle") continue;
            if (BuildingTO* building = TryToBuild(village, kind, TileWithin(7, 31))) Furnish(*building, kind);
        }
        // Lays 0 to 7 rows of 3 to 11 walls. A taken tile is passed over and the row goes on
        // behind it, which leaves walls broken by buildings. The farthest wall lies at 26 + 10 =
        // 36.
        for (int rows = Below(8); rows > 0; --rows) {
            const TilePosition step = Below(2) == 0 ? TilePosition(1, 0) : TilePosition(0, 1);
            TilePosition tile = TileWithin(6, 27);
            for (int length = 3 + Below(9); length > 0; --length, tile = tile + step) {
                TryToBuild(village, *content.getBuildingTemplate("BLD_wall_1"), tile);
            }
        }
        for (const ResourceTypes kind : {ResourceTypes::Solid, ResourceTypes::Liquid}) {
            village.profile->resources.push_back(Cost(Below(9000), kind).ToResourceTransferObject());
        }
        AddAllies(village);
    }

    void Furnish(BuildingTO& building, const BuildingTemplate& kind) {
        building.trapChargesRemaining = kind.trapRecharges();
        // The draw happens for spikes alone, because the type is tested first; swapping the two
        // conditions would shift the draws that follow.
        if (kind.type == "spikes" && Below(2) == 0) building.variantIds = {building.activeVariantId = "darts_1"};
        if (kind.type == "den") building.macros = "troopgen:TRP_skeleton_1,d,3,4";
        if (kind.type == "heroPlinth") {
            building.heroType = "champion";
            building.heroDefenceEnabled = true;
        }
    }

    static void AddAllies(PlayerStateTO& player) {
        player.heroes.push_back({.type = "champion", .level = 1});
        player.heroBattleAvailabilities.push_back({.type = "champion", .available = true});
        for (const char* id : {"TRP_archer_2", "TRP_swordsman_3"}) player.donatedTroops.emplace_back().troopRefID = id;
    }

    void RaiseArmy() {
        RaidStage::AddBuilding(attacker, "BLD_castle_1", {20, 20});
        // The plinth gives the hero a home and the lodge the bonus troops. These buildings are
        // placed without the taken set, which belongs to the defender's village.
        RaidStage::AddBuilding(attacker, "BLD_heroPlinth_1", {10, 10}).heroType = "champion";
        campId = RaidStage::AddBuilding(attacker, "BLD_lodge_1", {14, 10}).id;
        AddAllies(attacker);
        // These types are kept out of the ordinary army. The champion comes in through AddAllies
        // instead.
        static const std::set<std::string> figures = {"villager", "resourceCarrier", "football", "jadelion",
                                                      "champion"};
        for (const std::string& type : GameManager::gameConfig()->FindAllTroopTypes()) {
            // The count runs from 0 to 3, so some types may be listed without a single troop to
            // drop.
            if (!figures.contains(type)) attacker.troops.push_back({.type = type, .count = Below(4), .level = 1});
        }
    }

    // Of 40 equally likely choices, 0 is the hero, 1 the donated troops, 2 the bonus camp, and the
    // other 37 a troop. The first three do nothing when the tile is closed. Tile and choice are
    // drawn before any test, so a refused drop uses up the same two numbers.
    void DropSomething() {
        const TilePosition tile = TileWithin(0, 42);
        const bool open = live->world->tilemap->CanDeployAtTilePosition(tile, /*isSpell=*/false);
        const int choice = Below(40);
        if (choice >= 3) {
            // Multiples of four from 4 to 36 ask for the other pool, once that mode has started.
            DropTroop(tile,
                      choice % 4 == 0 && live->varrowModeStarted ? SpendTroopType::Varrow : SpendTroopType::Regular);
        } else if (open && choice == 0 && !live->HasSpentHero("HERO_champion_1")) {
            live->QueueInput(std::make_shared<AddHeroBattleInput>("HERO_champion_1", tile));
        } else if (open && choice == 1) {
            live->QueueInput(
                std::make_shared<AddDonatedTroopsToBattleInput>(GameManager::profile()->GetDonatedTroops(), tile));
        } else if (open && choice == 2 && !live->HasSpentBonusCamp(campId)) {
            live->QueueInput(std::make_shared<AddBonusTroopsToBattleInput>(
                campId, std::vector<std::string>(3, "TRP_ninja_1"), tile));
        }
    }

    void DropTroop(TilePosition tile, SpendTroopType source) {
        const bool free = source == SpendTroopType::Varrow;
        const auto& pool = free ? live->varrowTroopAvailability : live->troopAvailability;
        if (pool.empty()) return;
        // Picks by position in the pool, so the result depends on its order as well as on the
        // number drawn.
        const TroopTemplate& troop = *live->Content().getTroopTemplate(
            pool.nth(static_cast<size_t>(Below(static_cast<int>(pool.size()))))->first);
        // The tile is tested again with the troop's own kind, since the earlier test in
        // DropSomething treated it as no spell.
        if (!live->CanDeployTroopType(troop.id, source) ||
            !live->world->tilemap->CanDeployAtTilePosition(tile, troop.isSpell() == 1))
            return;
        live->QueueInput(std::make_shared<AddUnitBattleInput>(troop.id, troop.type == "archer" ? "venom_1" : "", tile,
                                                              free, source));
    }

    void Hear(const BaseAuditChange& change) {
        if (!change.battleUpdate) return;
        const auto& inputs = change.battleUpdate->battleInputs;
        // Reports are appended, so the list is right only if each one carries just the inputs that
        // are new since the last.
        reported.insert(reported.end(), inputs.begin(), inputs.end());
        lastReportedFrame = live->frameCount;
    }

    // Works on a copy of the attacker that carries the rival and the reported inputs, as a profile
    // synced after an interrupted battle would. ProcessSyncedProfile must come first, because it
    // sets the stored outcome that the battle is created from.
    std::shared_ptr<BattleManager> Recover() const {
        PlayerStateTO synced = attacker;
        synced.battleSession = rival;
        synced.profile->ongingBattle.Ensure().defenderClide = "defender";
        synced.profile->ongingBattle->battleInputs = reported;
        BattleRecoverer::GetInstance().ProcessSyncedProfile(synced);
        return BattleRecoverer::CreateRecoveryBattle(*BattleRecoverer::GetInstance().storedOutcome);
    }

    std::mt19937 random;
    PlayerStateTO attacker;
    PlayerRivalTO rival;
    std::set<std::pair<int, int>> taken;
    int campId = 0;
    std::vector<BattleInputTO> reported;
    int lastReportedFrame = 0;
};

}  // namespace bramble
