/*
 * Fights whole raids in a simulated game and checks what they leave behind. Drops and retreats are
 * queued as inputs, ticks carry them out, and the finished battle is read back through its
 * BattleOutcome, the player's profile, the recorded audits and the analytics events. Whatever a
 * test changes in state, content or Village() it changes before Start or Attack; later changes go
 * to live objects. The Varrow tests add what follows once the last defence is gone: extra troops,
 * a buff and a new timer, taken from the content's settings.
 */
#include "battle/BattleRandomGenerator.h"
#include "battle/BattleResultAlgorithm.h"
#include "platform/system/Preferences.h"
#include "tests/battle/SimulatedRaidFixture.h"
#include "tests/support/ClanFixture.h"

namespace bramble {
namespace {

using enum AuditChangeType;
using testing::ElementsAre;
using Raid = SimulatedRaidFixture;

// An idle raid costs 12 honour, from 100 down to 88, the same loss as the row without razed
// buildings further down. With no input queued, no BattleUpdateType stands between the start and
// the save.
TEST_F(Raid, LeftAloneItStartsAfter601TicksAndEndsInFrame3600) {
    Attack();
    Tick(600);
    EXPECT_EQ(battle->GetState(), BattleState_PreBattle);
    Tick();
    EXPECT_EQ(battle->GetState(), BattleState_Battle);
    const BattleOutcome& outcome = PlayOut();
    EXPECT_EQ(outcome.timeTaken, 3600);
    EXPECT_EQ(profile().honour, 88);
    EXPECT_THAT(AuditTypes(), ElementsAre(BattleStartType, SaveBattleType));
    EXPECT_EQ(EventsNamed("PVP.HonourDownLost").size(), 1u);
}

TEST_F(Raid, AVictoryChangesLootHonourAndTroopsOnce) {
    Attack();
    Drop(4);
    const BattleOutcome& outcome = PlayOut();
    // The outcome has been applied by now; in ten more ticks a second payment, honour change or
    // save would show up in the values below.
    Tick(10);

    EXPECT_EQ(outcome.stars, 3);
    EXPECT_THAT(outcome.buildingsDestroyed, ElementsAre(1, 2));
    EXPECT_GT(outcome.GetTotalResourceStolen(ResourceTypes::Solid), 0);
    EXPECT_EQ(profile().GetResource(ResourceTypes::Solid),
              50 + outcome.GetTotalResourceStealable(ResourceTypes::Solid));
    // The full stake of 30 on top of the 100 from login; ten swordsmen less the four dropped leave
    // six.
    EXPECT_EQ(profile().honour, 130);
    EXPECT_EQ(profile().GetTroopTypeCount("swordsman"), 6);
    EXPECT_EQ(Preferences::GetString("Pref.LastTroopsUsed"), R"({"TRP_swordsman_1":4})");
    EXPECT_EQ(Attackers().front()->State(), TileEntityState_BattleWon);

    ASSERT_THAT(AuditTypes(), ElementsAre(BattleStartType, BattleUpdateType, SaveBattleType));
    const BattleReplayTO& sent = *audits.back().saveBattle->battleReplay;
    EXPECT_EQ(sent.battleInputs.size(), 4u);
    EXPECT_TRUE(sent.attackerState && !sent.defenderState);
    EXPECT_EQ(EventsNamed("PvP").size(), 3u);
    EXPECT_EQ(EventsNamed("PVP.Victory").at(0).at("honor_change"), AnalyticsValue(30));
}

TEST_F(Raid, FewerStarsEarnAShareOfTheStakes) {
    Start();
    const struct {
        std::vector<int> razed;
        int stars, honour, warPoints;
    } cases[] = {{{}, 0, -12, -1}, {{2}, 1, 10, 1}, {{1}, 2, 20, 2}, {{1, 2}, 3, 30, 3}};
    // One login serves all four raids, so the later ones are fought by a profile that has already
    // been through the earlier ones. Of a stake of 30, building 2 alone earns one star and 10,
    // building 1 alone two stars and 20, both together all of it. Without a star the raid costs 12
    // honour and a war point.
    for (const auto& c : cases) {
        battle = RaidStage::Attack(rival);
        SkipPreBattle();
        for (const int id : c.razed) Raze(id);
        const BattleOutcome& outcome = Retreat();
        EXPECT_EQ(std::tuple(outcome.stars, outcome.attackTrophiesEarned, outcome.attackWarPointsEarned),
                  std::tuple(c.stars, c.honour, c.warPoints));
    }
    config().globalSettings().percentage3Star = 75;
    // Razing everything gave three stars above; with this setting at 75 the result reaches four,
    // so three is not the upper limit.
    EXPECT_EQ(BattleResultAlgorithm::GetStarsEarned(100, true, config()), 4);
    EXPECT_EQ(BattleResultAlgorithm::GetStarsEarned(49, false, config()), 0);
}

TEST_F(Raid, ARefusedDropIsReportedButNotReplayed) {
    state.troops[0].count = 3;
    Attack();
    Drop(2);
    EXPECT_EQ(battle->GetTroopTypeAvailable(swordsman), 1);
    // Only one swordsman is left, so the second of these drops is refused. The audited update
    // counts all four queued inputs, while the replay keeps the three that put a unit on the
    // field.
    Drop(2);
    Tick(101);
    EXPECT_EQ(Attackers().size(), 3u);
    EXPECT_EQ(audits.back().battleUpdate->battleInputs.size(), 4u);
    EXPECT_EQ(battle->inputs.size(), 3u);
    EXPECT_EQ(battle->inputs.front()->ToString(), "Add TRP_swordsman_1 [15,21 ] 1");
}

TEST_F(Raid, TheLastDeathEndsItOnlyWhenNothingIsLeftToDeploy) {
    state.troops[0].count = 2;
    Attack();
    // One swordsman per round: after the first death one is still left to deploy and the battle
    // goes on, after the second none is. The two ticks put the unit on the field before
    // Attackers().front() is read, and the hundred give its death time to take effect.
    for (const BattleState expected : {BattleState_Battle, BattleState_PostBattle}) {
        Drop(1);
        Tick(2);
        Attackers().front()->TakeDamage(1e6f, nullptr);
        Tick(100);
        EXPECT_EQ(battle->GetState(), expected);
    }
    EXPECT_EQ(battle->outcome->GetAttackerTroopDeathCount(swordsman), 2);
}

TEST_F(Raid, DonationsCampsAndHeroesAreEachSpentOnce) {
    content.AddHero("chief", 1);
    content.AddBuilding("solo", 1).entityTo->tags = "soloDeploy";
    const int soloCamp = AddBuilding(state, "BLD_solo_1", {8, 8}).id;
    Attack();
    // The unknown name adds no unit, so one swordsman from each squad and the hero make the three
    // attackers expected below.
    const std::vector<std::string> squad = {swordsman, "unknown"};
    const TilePosition tile(5, 5);
    // Everything is queued twice before the first tick. The second round is refused, which leaves
    // three of the six inputs in the replay.
    for (int twice = 0; twice < 2; ++twice) {
        battle->QueueInput(std::make_shared<AddDonatedTroopsToBattleInput>(squad, tile));
        battle->QueueInput(std::make_shared<AddBonusTroopsToBattleInput>(soloCamp, squad, tile));
        battle->QueueInput(std::make_shared<AddHeroBattleInput>("HERO_chief_1", tile));
    }
    Tick(2);
    EXPECT_EQ(battle->inputs.size(), 3u);
    EXPECT_EQ(Attackers().size(), 3u);
    // The soloDeploy camp has used up only its own troops, so the bonus troops are still open. The
    // next input, for another building id, closes them even though its squad is empty.
    EXPECT_TRUE(battle->CanDeployTroopType("", SpendTroopType::Bonus));

    battle->QueueInput(std::make_shared<AddBonusTroopsToBattleInput>(99, std::vector<std::string>(), tile));
    Tick();
    EXPECT_FALSE(battle->CanDeployTroopType("", SpendTroopType::Bonus));

    const BattleOutcome& outcome = Retreat();
    EXPECT_TRUE(outcome.spentDonatedAttackingTroops && outcome.spentBonusTroops);
    // One hero is entered as 1000, which is not a head count, so the total below has to leave it
    // out. Donated and bonus swordsmen are not entered under their id at all.
    EXPECT_EQ(outcome.GetTroopsSpentById("HERO_chief_1"), 1000);
    EXPECT_EQ(outcome.GetTroopsSpentById(swordsman), 0);

    // Earlier errors are removed so that the check covers the counting alone.
    log->Clear();
    EXPECT_EQ(outcome.GetNumberOfTroopsSpent(), 0);
    EXPECT_FALSE(log->Has(ErrorCode::CMS_ERROR)) << "a hero among the spent troops is no fault of the content";
}

TEST_F(Raid, AtSpeedFourTheTickRunsOutBeforeTheEnd) {
    Attack();
    SkipPreBattle();
    // The raise by 10 is held at speed 4. A paused tick runs no frame and leaves the retreat
    // waiting; the next one runs all four frames although the retreat ends the battle within them.
    battle->IncSpeed(10);
    battle->QueueInput(std::make_shared<RetreatBattleInput>());
    battle->Pause(true);
    Tick();
    EXPECT_EQ(battle->frameCount, 0);
    battle->Pause(false);
    Tick();
    EXPECT_EQ(battle->frameCount, 4);
    EXPECT_EQ(battle->GetState(), BattleState_PostBattle);
}

TEST_F(Raid, OnOnesOwnVillageNothingIsReportedOrSpent) {
    // The defender now has the attacker's own id. The drop and the retreat are still recorded as
    // inputs, while the army keeps its ten swordsmen.
    Village().profile->clide = "player";
    Attack();
    Drop(1);
    EXPECT_EQ(Retreat().inputReplay->inputs.size(), 2u);
    EXPECT_TRUE(audits.empty());
    EXPECT_EQ(profile().GetTroopTypeCount("swordsman"), 10);
}

TEST_F(Raid, LeavingEarlyReleasesAnyoneButAGhost) {
    Attack();
    // Quitting a ghost's world sends nothing. The second call differs only in this flag, so the
    // flag alone decides whether the defender is given up.
    battle->world->ghost = true;
    battle->QuitBeforeStart();
    EXPECT_TRUE(audits.empty());
    battle->world->ghost = false;
    battle->QuitBeforeStart();
    EXPECT_EQ(audits.at(0).giveUpPickedDefender->defenderClide, "rival");
}

TEST_F(Raid, ACancelledTerritorySearchDoesNotClaimTheNextBattle) {
    Start();
    // Stands for a search that never led to a battle. The raid opened next was not picked for that
    // node, so starting it must not log a territory error.
    profile().TerritoryNodeSelection = "hill";
    battle = RaidStage::Attack(rival);
    SkipPreBattle();
    EXPECT_FALSE(log->Has(ErrorCode::TW_BATTLE_START_ERROR));
}

TEST_F(Raid, SavingMarksEveryAttackOfThatPlayerRevenged) {
    Attack();
    // The first and third entries name this raid's defender and are both marked by the save, the
    // second is left as it was. Two marked entries still make only one revenge event.
    for (const char* attacker : {"rival", "other", "rival"}) {
        profile().defendedBattles.emplace_back(std::make_shared<BattleOutcome>())->attackerClide = attacker;
    }
    Retreat();
    for (const auto& defence : profile().defendedBattles)
        EXPECT_EQ(defence->revenged, defence->attackerClide == "rival");
    EXPECT_EQ(EventsNamed("PvP_revenge").size(), 1u);
}

using ClanRaid = WithClan<SimulatedRaidFixture>;

TEST_F(ClanRaid, TheAttackersClanFlagGoesOnlyWhenTheClanHasOne) {
    BeMember(ClanRoleTO::Elder);
    state.clan->clanSettings->flagSetting.Reset();
    Attack();
    EXPECT_EQ(battle->outcome->attackerClanName, "Moles");
    EXPECT_FALSE(battle->outcome->attackerClanFlag) << "a clan without a flag sends none";
    Retreat();

    FlagSettings flag;
    flag.PopulateFromString("FlagBasic02,white,EmblemBerry,violet");
    EXPECT_TRUE(clan().ApplyNewClanFlagSettings(flag.CreateTO()));
    // RaidStage::Attack keeps the logged-in profile, and with it the flag just applied to the
    // clan.
    battle = RaidStage::Attack(rival);
    ASSERT_TRUE(battle->outcome->attackerClanFlag);
    EXPECT_EQ(FlagSettings(*battle->outcome->attackerClanFlag), flag);
}

// The two buildings added here follow the village's first two and get the ids 3 and 4. The cannon
// is the last defence, so razing 3 starts the mode; the wall is there to be razed without effect
// on the troops.
class Varrow : public SimulatedRaidFixture {
protected:
    Varrow() {
        content.Settings().varrowEnabled = 1;
        AddBuilding(Village(), "DEF_cannon_1", {30, 30});
        AddBuilding(Village(), "BLD_wall_1", {34, 10});
    }

    // Opens the raid itself, so a test has to put its settings in place before the call.
    void LoseTheLastDefence() {
        Attack();
        SkipPreBattle();
        Raze(3);
    }
};

TEST_F(Varrow, TheLastDefenceBringsReinforcementsABuffAndAShorterTimer) {
    content.AddBuff("haste");
    // Troops before the plus arrive by themselves, those after it are for the player to drop. The
    // second set has weight 0 and cannot be drawn, which makes the result certain.
    content.Settings().varrowTroops = "(swordsman:2 + TRP_archer_1:1000, TRP_archer_2:1) = 5; (TRP_archer_3:9) = 0";
    content.Settings().varrowBuildingTroops = "(TRP_swordsman_2:2) = 1";
    content.Settings().varrowBuff = "haste";
    content.Settings().varrowModeMaxTime = 30;
    LoseTheLastDefence();
    EXPECT_EQ(battle->GetTimer(), 30);
    ASSERT_EQ(Attackers().size(), 3u);

    // Three drops give two units: TRP_archer_2 has a count of 1, so its second drop is refused,
    // while the 1000 of TRP_archer_1 is not run down. The wall razed next brings nobody, hence
    // five attackers.
    for (const char* id : {"TRP_archer_1", "TRP_archer_2", "TRP_archer_2"})
        RaidStage::Drop(*battle, id, {2, 2}, SpendTroopType::Varrow);
    Raze(4);
    EXPECT_EQ(Attackers().size(), 5u);
    for (const TileEntity* unit : Attackers()) EXPECT_TRUE(unit->IsBuffActive("haste"));
    EXPECT_EQ(battle->GetVarrowTroopTypeAvailable("TRP_archer_1"), 1000);

    // Building 2 brings the two troops of varrowBuildingTroops, from five to seven, and they come
    // without the buff. Troops of this mode are not entered as spent.
    Raze(2);
    EXPECT_EQ(Attackers().size(), 7u);
    EXPECT_FALSE(Attackers().back()->IsBuffActive("haste"));
    EXPECT_TRUE(Retreat().troopsSpent.empty());
}

TEST_F(Varrow, TheCapIsTestedOnlyBetweenRounds) {
    content.Settings().varrowTroops = "TRP_swordsman_1:5, TRP_swordsman_2:5 = 1";
    // A round adds one of each name. After the first there are 2 units, below the cap of 3, so a
    // whole second round follows and gives 4, out of the 10 that the text asks for.
    content.Settings().varrowTroopMax = 3;
    LoseTheLastDefence();
    EXPECT_EQ(Attackers().size(), 4u);
}

TEST_F(Varrow, AHandlerMayPauseOnceTheTickIsDone) {
    Attack();
    SkipPreBattle();
    battle->IncSpeed(3);
    int frameWhenHeard = 0;
    // At this speed a tick runs four frames. Hearing of the mode in frame 4, and not in an earlier
    // one, shows that handlers are called after the last frame, where a pause cannot cut the tick
    // short.
    battle->onVarrowModeStarted.AddUnowned([&] { frameWhenHeard = battle->frameCount; });
    Raze(3);
    Tick();
    EXPECT_EQ(frameWhenHeard, 4);
}

// Blanks (the space character), line feeds and brackets go; a tab, a carriage return or a no-break space stays in the
// name that holds it, which then names no troop.
TEST_F(Varrow, OnlyBlanksLineFeedsAndBracketsAreRemoved) {
    Start();
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, int>> troops;
    };
    const Case cases[] = {
        {"( TRP_archer_1 : 2 ,\n  TRP_swordsman_1:1 ) =\n 3", {{"TRP_archer_1", 2}, {"TRP_swordsman_1", 1}}},
        {"(TRP_archer_1:2,\tTRP_swordsman_1:1)=3", {{"TRP_archer_1", 2}}},
        {"(TRP_archer_1:2,\r\nTRP_swordsman_1:1)=3", {{"TRP_archer_1", 2}}},
        {"(TRP_archer_1\u00a0:2,TRP_swordsman_1:1)=3", {{"TRP_swordsman_1", 1}}},
        {"(TRP_archer_1\v:2,TRP_swordsman_1\f:1)=3", {}},
    };
    for (const auto& [text, troops] : cases) {
        // A set is returned with its weight even when none of its names is known, as in the last
        // row.
        const auto sets = VarrowTroopSet::ParseVarrowString(text, config(), profile());
        ASSERT_EQ(sets.size(), 1u) << text;
        EXPECT_EQ(sets[0].weight, 3) << text;
        std::vector<std::pair<std::string, int>> parsed;
        for (const auto& [troop, count] : sets[0].GetAutoTroops()) parsed.emplace_back(troop->id, count);
        EXPECT_EQ(parsed, troops) << text;
    }
}

TEST_F(Varrow, MalformedTextsGiveNothingButStillDraw) {
    Start();
    // Each text has to log exactly one error and use exactly one draw. The generator is shared by
    // the battle, so a draw left out for a bad text would shift the numbers that come after it.
    // Seeding again also sets the count back for the next text.
    for (const char* text :
         {"", "TRP_archer_1:1", "TRP_archer_1:1=x", "TRP_archer_1:x=1", "TRP_archer_1=1", "a:1+b:1+c:1=1"}) {
        log->Clear();
        BattleRandomGenerator::GetInstance().SetSeed(1);
        const auto set = VarrowTroopSet::GetWeightedVarrowTroopSet(text, config(), profile());
        EXPECT_TRUE(!set || set->GetAutoTroops().empty()) << text;
        EXPECT_EQ(log->Lines(LogLevel::Error).size(), 1u) << text;
        EXPECT_EQ(BattleRandomGenerator::GetInstance().count, 1) << text;
    }
}

}  // namespace
}  // namespace bramble
