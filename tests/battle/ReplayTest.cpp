/*
 * Checks that recorded battles can be watched again and that interrupted ones can be recovered.
 * The Replay tests feed recorded inputs to a battle, sound ones as well as misordered, empty or
 * impossible ones, and look at the units, errors and dialogs that follow. The Recovery tests sync
 * a profile that still has a battle under way, let the game's frames drive the recovery, and look
 * at what is delivered, saved or kept back. Both build on the village and army of the shared raid
 * fixture, and many expected numbers derive from it.
 */
#include "battle/BattleRecoverer.h"
#include "tests/battle/SimulatedRaidFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;

// Goes through a real input, so that the record has the form the game itself writes.
BattleInputTO DropAt(int frame, const std::string& troopId, TilePosition tile = {15, 21}, bool free = false) {
    AddUnitBattleInput input(troopId, "", tile, free, SpendTroopType::Regular);
    input.frameNumber = frame;
    return input.PopulateToTransferObject();
}

class Replay : public SimulatedRaidFixture {
protected:
    // The village and the attacker's state are copied into the record here, so a test must change
    // them before this call. One tick has already passed when it returns.
    void Watch(std::vector<BattleInputTO> inputs) {
        Start();
        battle = RaidStage::Watch(
            BattleReplayTO{.battleInputs = std::move(inputs), .defenderState = Village(), .attackerState = state});
        Tick();
    }
};

TEST_F(Replay, RepeatsTheBattleAndLeavesItsOutcomeAlone) {
    content.Enable(FeatureFlags::TrackReplayStats);
    Attack();
    Drop(3);
    PlayOut();
    const auto recorded = battle->outcome;
    // Encoded before watching, so that the comparison below shows whether the replay altered any
    // recorded field.
    const std::string saved = Encode(recorded->PopulateToTransferObject());
    const size_t reports = audits.size();

    battle = RaidStage::Watch(recorded);
    PlayOut();
    EXPECT_EQ(battle->frameCount, recorded->timeTaken);
    EXPECT_EQ(battle->GetTotalResourceStolenByType(ResourceTypes::Solid),
              recorded->GetTotalResourceStolen(ResourceTypes::Solid));
    EXPECT_EQ(battle->BattleStats.at(swordsman)->stats[EntityStat::deployed], 3);
    EXPECT_EQ(Encode(recorded->PopulateToTransferObject()), saved);
    // Watching must queue no changes for the server beyond those of the attack itself.
    EXPECT_EQ(audits.size(), reports);
    EXPECT_FALSE(log->Has(ErrorCode::REPLAY_OUT_OF_SYNC));

    // With the recorded percentage altered, the same replay no longer ends on the recorded result,
    // and this must be logged.
    recorded->percentageComplete = 94;
    battle = RaidStage::Watch(recorded);
    PlayOut();
    EXPECT_TRUE(log->Has(ErrorCode::REPLAY_OUT_OF_SYNC));
}

// After five ticks, counting the one in Watch, the two units of frame 1 are out; after nine, the
// one of frame 5 as well. The input for frame 3 comes behind it, when its frame has passed, and
// holds back the one for frame 6.
TEST_F(Replay, StallsOnAnInputOutOfOrder) {
    Watch(
        {DropAt(1, swordsman), DropAt(1, swordsman), DropAt(5, swordsman), DropAt(3, swordsman), DropAt(6, swordsman)});
    Tick(4);
    EXPECT_EQ(Attackers().size(), 2u);
    Tick(4);
    EXPECT_EQ(Attackers().size(), 3u);
    EXPECT_TRUE(battle->outcome->HasInputsRemaining());
}

TEST_F(Replay, SurvivesHostileRecords) {
    constexpr int huge = std::numeric_limits<int>::max();
    std::vector<BattleInputTO> inputs = {DropAt(1, "unknown"), DropAt(1, "BLD_castle_1")};
    for (const char* id : {"TRP_archer_1", "TRP_fireball_1"}) {
        // The second coordinate is the lowest int, written as -huge - 1 because the positive value
        // would not fit.
        for (const TilePosition tile : {TilePosition(huge, -huge - 1), {-1, 42}, {21, 21}})
            inputs.push_back(DropAt(1, id, tile));
    }
    // Adds one input of each type with its details left unset.
    for (const auto& type : EnumEntries<BattleInputTypeTO>()) inputs.push_back({.type = type.value});
    inputs.push_back({.type = BattleInputTypeTO::ADD_HERO, .addHero = AddHeroTO{.frameNumber = 2}});
    inputs.push_back(
        {.type = BattleInputTypeTO::ADD_DONATED_UNITS,
         .addDonatedUnits = AddDonatedUnitsTO{.frameNumber = 2, .unitIDs = std::vector<std::string>(300, swordsman)}});
    inputs.push_back(DropAt(-1, swordsman));
    AddBuilding(Village(), "unknown", {5, 5});
    AddBuilding(Village(), "DEF_cannon_1", {huge, -7});

    Watch(inputs);
    Tick(20);
    // The single donated record accounts for 300 of these units.
    EXPECT_EQ(Attackers().size(), 303u);
    for (const TileEntity* unit : Attackers()) EXPECT_TRUE(battle->world->tilemap->DoesPositionExist(unit->tilePos));
}

// Each of the three records lacks a usable state for at least one player. Each must bring up one
// dialog, and none may start a change of screen.
TEST_F(Replay, WithoutBothPlayersItIsNotAvailable) {
    Start();
    for (const BattleReplayTO& record :
         {BattleReplayTO(), BattleReplayTO{.defenderState = PlayerStateTO(), .attackerState = state},
          BattleReplayTO{.defenderState = Village(), .attackerState = PlayerStateTO()}}) {
        const auto outcome = std::make_shared<BattleOutcome>();
        outcome->PopulateReplayFromTO(record);
        game().StartReplay(outcome, false, true, false, nullptr);
    }
    EXPECT_EQ(screen.dialogs.size(), 3u);
    EXPECT_TRUE(screen.transitions.empty());
}

TEST_F(Replay, EveryKindOfInputSurvivesItsRecordExceptADirection) {
    const std::vector<TroopWithVariationTO> units = {{.unitId = "a", .variationId = "v"}, {.unitId = "b"}};
    const TilePosition tile(3, 4);
    BattleInputReplay written(
        {std::make_shared<AddUnitBattleInput>("a", "v", tile, true, SpendTroopType::Free, TilePosition(1, -1)),
         std::make_shared<AddDonatedTroopsToBattleInput>(units, tile),
         std::make_shared<AddBonusTroopsToBattleInput>(7, units, tile), std::make_shared<AddHeroBattleInput>("h", tile),
         std::make_shared<RetreatBattleInput>(), std::make_shared<SelectStolenCollectableBattleInput>("c")},
        state, Village());
    // A number other than 1 makes it visible when a frame is lost on the way.
    for (const auto& input : written.inputs) input->frameNumber = 12;
    BattleReplayTO record = Decode<BattleReplayTO>(Encode(written.PopulateToTransferObject(true)));

    BattleInputReplay read;
    read.PopulateFromTransferObject(record);
    // The chosen collectable comes back at frame 1, although 12 was set above.
    EXPECT_EQ(read.inputs.back()->frameNumber, 1);
    EXPECT_EQ(record.battleInputs[0].addUnit->directionY, -1);
    // The direction is written but not read back, so it is cleared in the record before the two
    // are compared.
    record.battleInputs[0].addUnit->directionX = record.battleInputs[0].addUnit->directionY = 0;
    EXPECT_EQ(read.PopulateToTransferObject(true), record);
}

// The total adds up the entries, 300 + 200 = 500. The battle log prefers the amount taken from the
// defender when it is given, even if it is 0; the liquid has none, so its display falls back on
// the sum of 500.
TEST_F(Replay, ADefenceIsReadFromItsResult) {
    content.Enable(FeatureFlags::ScaledLootDisplay);
    Start();
    BattleResultTO result;
    result.stolenSolid = {{.buildingId = 1, .amount = 300}, {.buildingId = 1, .amount = 200}};
    result.stolenLiquid = {{.buildingId = 2, .amount = 500}};
    result.solidStolenFromDefender = 0;
    result.stolenCollectableId = "unknown";
    BattleOutcome outcome;
    outcome.PopulateFromTransferObject(result);

    EXPECT_EQ(outcome.GetTotalResourceStolen(ResourceTypes::Solid), 500);
    EXPECT_EQ(outcome.GetTotalResourceStolenForBattleLogDisplay(ResourceTypes::Solid), 0);
    EXPECT_EQ(outcome.GetTotalResourceStolenForBattleLogDisplay(ResourceTypes::Liquid), 500);
    EXPECT_FALSE(outcome.stolenCollectable);
    EXPECT_TRUE(outcome.PopulateToTransferObject().trapsRemaining);
}

class Recovery : public SimulatedRaidFixture {
protected:
    // Fills in the state before Start, then hands it to the recoverer, which keeps the outcome
    // until Recover asks for it.
    void Sync(std::vector<BattleInputTO> reported) {
        state.battleSession = rival;
        state.profile->ongingBattle = OngoingBattleTO{.defenderClide = "rival", .battleInputs = std::move(reported)};
        Start();
        recoverer().ProcessSyncedProfile(state);
    }

    void Recover() {
        recoverer().RecoverBattle([this](const auto& outcome) { delivered.push_back(outcome); });
    }

    static BattleRecoverer& recoverer() { return BattleRecoverer::GetInstance(); }

    std::vector<std::shared_ptr<BattleOutcome>> delivered;
};

TEST_F(Recovery, FinishesTheRaidAndSavesItOnceAfterTheForcedReplay) {
    content.document.collectableGroups = {{.id = "birds", .collectables = {{.id = "wren"}}}};
    Sync({DropAt(1, swordsman), SelectStolenCollectableBattleInput("wren").PopulateToTransferObject(),
          DropAt(150, swordsman), DropAt(200, swordsman, {15, 21}, /*free=*/true)});
    Recover();
    // The second request must not lead to a second delivery, which the count below confirms.
    Recover();
    RunFrames(2);
    // Two frames advance the recovery by 40 of 3600, or 20 each. At that rate 180 frames cover the
    // whole, so the next run is long enough to finish it.
    EXPECT_FLOAT_EQ(screen.loadingProgress, 40.0f / 3600);
    RunFrames(180);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_FALSE(screen.loadingText);
    // Nothing goes to the server at delivery; the result is saved after the replay has been
    // watched.
    EXPECT_TRUE(audits.empty());

    battle = RaidStage::Watch(delivered[0]);
    PlayOut();
    BattleRecoverer::SaveCompletedBattleResultToServer(battle->recordedOutcome);
    ASSERT_THAT(AuditTypes(), ElementsAre(AuditChangeType::SaveBattleType));
    EXPECT_THAT(audits[0].saveBattle->battleResult->buildingsDestroyed, ElementsAre(1, 2));
    EXPECT_EQ(audits[0].saveBattle->battleResult->stolenCollectableId, "wren");
    // Three swordsmen were dropped, but one was free, so the ten of the fixture go down by two.
    // The honour is the initial 100 plus the 30 at stake.
    EXPECT_EQ(profile().GetTroopTypeCount("swordsman"), 8);
    EXPECT_EQ(profile().honour, 130);
}

TEST_F(Recovery, ARunThatWasStoppedStartsAfreshWithoutCountingTwice) {
    Sync({DropAt(1, swordsman)});
    Recover();
    RunFrames(3);
    // Stops the recovery partway. The second one must start from the beginning, and the swordsman
    // dropped in frame 1 must count once, not twice.
    GameManager::GetRoutineHelper().StopAllRoutines();
    Recover();
    RunFrames(190);
    EXPECT_EQ(delivered.at(0)->GetTroopsSpentById(swordsman), 1);
}

TEST_F(Recovery, AFailureOrAnotherPlayersBattleIsKeptUndelivered) {
    Sync({});
    // A battle of another player is passed over without an error.
    profile().clide = "somebody else";
    Recover();
    RunFrames(2);
    EXPECT_FALSE(log->Has(ErrorCode::BATTLE_RECOVERY_ERROR));

    profile().clide = "player";
    // Without the defender's village the battle cannot be rebuilt. The error is logged and the
    // loading text removed, but the outcome stays stored.
    recoverer().storedOutcome->inputReplay->initialDefenseState.Reset();
    Recover();
    RunFrames(2);
    EXPECT_TRUE(log->Has(ErrorCode::BATTLE_RECOVERY_ERROR));
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(recoverer().storedOutcome);
    EXPECT_FALSE(screen.loadingText);
}

}  // namespace
}  // namespace bramble
