/*
 * Exercises a single entity on the map: moving between tiles, jumping, flying in an arc, changing
 * state, dying and carrying buffs. Most tests place a pawn with a listening component attached,
 * change the pawn directly, run a few ticks and compare its fields with the messages the listener
 * collected. A tick is 0.05 seconds, so ten of them make the half second that the buff test
 * expects.
 */
#include <gmock/gmock.h>

#include "behaviours/buffs/Buff.h"
#include "behaviours/spawning/TroopSpawningEntityComponent.h"
#include "tests/support/WorldFixture.h"

namespace bramble {
namespace {

using enum TileEntityMessageType;
using testing::ElementsAre;
using testing::IsEmpty;

// Adds up the update time its entity passes on and keeps the messages in the order received. Only
// messages that carry a move result change lastMove, so it holds the latest such result.
struct Probe : TileEntityComponent {
    void Update(float timeDelta) override { time += timeDelta; }
    void HandleMessage(TileEntityMessageType type, const MessagePayload& payload) override {
        heard.push_back(type);
        if (payload.MoveResult()) lastMove = *payload.MoveResult();
    }

    float time = 0;
    std::vector<TileEntityMessageType> heard;
    TileEntityMoveResult lastMove;
};

class Entity : public WorldFixture {
protected:
    Entity() {
        content.AddBuilding("fence", 1, "Wall", 1, 100);
        content.AddTroop("pawn", 1, 100);
    }

    // Each call points probe at the new pawn's listener. A test that makes several pawns can
    // therefore read only the last one's messages.
    TileEntity& Pawn(TilePosition tile = {10, 10}) {
        TileEntity& pawn = Dummy("TRP_pawn_1", tile, Owner_Offence);
        probe = pawn.AddComponent<Probe>();
        return pawn;
    }

    // Null until Pawn() has been called.
    Probe* probe = nullptr;
};

// ---- Motion ----

TEST_F(Entity, AWalkerChangesTileLaterThanAJumper) {
    // A walker at 0.55 stays on its tile and at 0.61 it steps, while a jumper already steps at
    // 0.51. Once one axis is far enough out, the other follows from a smaller offset: 0.52 is
    // taken along, 0.3 is not.
    const struct {
        Vector2 offset;
        bool canJump;
        TilePosition step;
    } cases[] = {{{0.55f, 0}, false, {0, 0}},
                 {{0.61f, 0.3f}, false, {1, 0}},
                 {{-0.61f, 0.52f}, false, {-1, 1}},
                 {{0.51f, 0}, true, {1, 0}}};
    for (const auto& c : cases) {
        TileEntity& pawn = Pawn();
        pawn.canJump = c.canJump;
        pawn.SetTileOffset(c.offset);
        pawn.UpdatePosition(0.05f);
        EXPECT_EQ(pawn.tilePos, TilePosition(10, 10) + c.step);
        // Changing tile must not move the pawn in the world. An offset of 0.61 with a step of 1
        // becomes -0.39.
        EXPECT_EQ(pawn.tileOffset, c.offset - c.step.ToVector2());
        // Pawns from earlier cases stay on the map, and two cases end on [11, 10]. The newcomer is
        // expected at the end of the tile's list.
        EXPECT_EQ(Map().GetAlliesForEntityAtPosition(&pawn, pawn.tilePos).back(), &pawn);
    }
}

TEST_F(Entity, ARefusedStepLeavesItPressedAgainstTheBorder) {
    Place("BLD_fence_1", {11, 11});
    TileEntity& pawn = Pawn();
    pawn.SetTileOffset({0.7f, 0.65f});
    Tick();
    EXPECT_EQ(probe->lastMove.ToString(), "Move Result: False @ [11, 11]");
    EXPECT_TRUE(probe->lastMove.stuck);
    EXPECT_EQ(pawn.tileOffset, (Vector2{0.6f, 0.6f}));
}

TEST_F(Entity, BeyondTheEdgeItKeepsItsTruePositionAndIsToldSo) {
    TileEntity& pawn = Pawn();
    // The map has 42 tiles each way, so the tile is clamped to 0 and 41. The rest goes into the
    // offset, which keeps the full position at (-2, 43).
    pawn.SetInitialTilePosition(&Map(), {-2, 43});
    EXPECT_EQ(pawn.tilePos, TilePosition(0, 41));
    EXPECT_EQ(pawn.GetFullTilePosition(), (Vector2{-2, 43}));
    Tick();
    EXPECT_THAT(probe->heard, ElementsAre(RanOutOfBounds));
}

TEST_F(Entity, AJumperSquaresUpToAThinWallAndLandsBehindIt) {
    Place("BLD_fence_1", {11, 10});
    // Three fences in a row are too deep to clear, so the first jumper keeps its slanted course.
    for (const int x : {11, 12, 13}) Place("BLD_fence_1", {x, 20});
    const Vector2 slanted{0.866f, 0.5f};
    const auto runUp = [&](TilePosition from) -> TileEntity& {
        TileEntity& jumper = Pawn(from);
        jumper.canJump = true;
        jumper.SetTileOffset({0.49f, 0});
        jumper.SetVelocity(slanted);
        Tick();
        return jumper;
    };

    EXPECT_EQ(runUp({10, 20}).velocity(), slanted);
    // This second run replaces probe, so the messages checked below belong to this jumper alone.
    TileEntity& jumper = runUp({10, 10});
    // The slanted velocity of length 1 is turned straight at the wall and raised to 2.
    EXPECT_EQ(jumper.velocity(), (Vector2{2, 0}));
    EXPECT_TRUE(jumper.IsMidJump());
    Tick(5);
    EXPECT_EQ(jumper.verticalHeight, 1);
    Tick(12);
    // The two arrivals are the fence's own tile, 11, and tile 12 behind it.
    EXPECT_EQ(jumper.verticalHeight, 0);
    // The fall ends exactly on the ground, which announces nothing.
    EXPECT_THAT(probe->heard, ElementsAre(JumpStart, ArrivedAtTile, ArrivedAtTile));

    // From this small height one tick of falling goes past the ground instead of ending on it, and
    // that sends JumpEnd.
    jumper.verticalHeight = 0.05f;
    Tick();
    EXPECT_EQ(probe->heard.back(), JumpEnd);
}

TEST_F(Entity, AFlightPeaksHalfwayUnlessItsFocusIsTooLow) {
    TileEntity& shot = Pawn();
    // The flight is 10 long and starts at height 1. A quarter of the way to a peak of 3 gives 1 +
    // 2 * 0.75 = 2.5. In the last case the focus of 2 lies below the end height of 5, so the
    // middle is the plain average, 3.
    const struct {
        float travelled, focus, endHeight, height;
    } cases[] = {{0, 3, 1, 1}, {5, 3, 1, 3}, {2.5f, 3, 1, 2.5f}, {10, 3, 2, 2}, {5, 2, 5, 3}};
    for (const auto& c : cases) {
        const float before = shot.verticalHeight;
        shot.UpdateParabola({c.travelled, 0}, {0, 0}, {10, 0}, c.focus, 0.5f, 1, c.endHeight);
        EXPECT_NEAR(shot.verticalHeight, c.height, 1e-5);
        // The step lasts 0.5 seconds, so the velocity is the change in height times 2.
        EXPECT_NEAR(shot.verticalVelocity, (c.height - before) * 2, 1e-4);
    }
}

// The comparison is exact on purpose of the test: regrouping the arithmetic in
// CalcParabolaEquasion can change the last bit and fail here, even when the algebra is the same.
TEST(Parabolas, AFlightsCoefficientsAreExactToTheLastBit) {
    const float start = 0.3f, focus = 2.7f, end = 0.9f;
    for (const float length : {0.7f, 3.1f, 6.23f, 11.9f}) {
        const Vector3 curve = TileEntity::CalcParabolaEquasion({0, start}, {length / 2, focus}, {length, end});
        EXPECT_EQ(curve.x, 2 * (start - 2 * focus + end) / (length * length));
        EXPECT_EQ(curve.y, (4 * focus - 3 * start - end) / length);
        EXPECT_EQ(curve.z, start);
    }
    // The three points lie on x * x + 2x + 3: 1 gives 6, 2 gives 11 and 5 gives 38.
    const Vector3 shifted = TileEntity::CalcParabolaEquasion({1, 6}, {2, 11}, {5, 38});
    EXPECT_EQ(shifted, (Vector3{1, 2, 3}));
}

// ---- State and death ----

TEST_F(Entity, DyingIsFinalButEverySetStateIsCounted) {
    TileEntity& pawn = Pawn();
    int changes = 0;
    pawn.OnStateChanged.AddUnowned([&] { ++changes; });
    // Three calls take the counter through INT_MAX and INT_MIN to INT_MIN + 1, so it has to wrap.
    // The refused move to Walking and the repeated Idle count too, though only Dying is announced.
    pawn.stateHash = INT_MAX - 1;
    for (const auto state : {TileEntityState_Idle, TileEntityState_Dying, TileEntityState_Walking})
        pawn.SetState(state);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pawn.State(), TileEntityState_Dying);
    EXPECT_EQ(pawn.stateHash, INT_MIN + 1);
}

// After a kill the probe has heard nothing at all, neither the Freeze nor a death message. A plain
// removal still lets the Freeze through.
TEST_F(Entity, TheKilledStopHearingMessagesButTheRemovedDoNot) {
    for (const bool killed : {false, true}) {
        TileEntity& pawn = Pawn();
        pawn.SelfDestruct(killed);
        pawn.HandleMessage(Freeze);
        EXPECT_EQ(probe->heard.empty(), killed);
    }
}

TEST_F(Entity, OnlyANegativeDestroyFlagReachesThePlayer) {
    OpenHome();
    log->Clear();
    // "-12" is stored in the profile, "5" only causes the warning, and "patrol" is no number and
    // passes silently.
    for (const char* flag : {"-12", "5", "patrol"}) {
        TileEntity& fence = Place("BLD_fence_1", {5, 5});
        fence.SetDestroyFlag(flag);
        fence.Destroy();
        Tick();
    }
    EXPECT_THAT(GameManager::profile()->GetOnboardingFlags(), ElementsAre("-12"));
    EXPECT_THAT(log->Texts(LogLevel::Warn), ElementsAre("Why are you trying to set a permanent flag from a level? 5"));
}

TEST_F(Entity, MacrosTurnAGeneratorIntoAPatrolAndSetUpItsSpawner) {
    content.AddBuilding("gen", 1, "TroopGen", 1, 100).entityTo->transportedTroopId = "TRP_pawn_1";
    TileEntity& generator = Place("BLD_gen_1", {5, 5});
    generator.SetDestroyFlag("walk:7,5");
    // Macros are separated by semicolons, with empty ones skipped and spaces trimmed. The troopgen
    // arguments are troop, side and delay; the cap is not given and reads 10.
    generator.SetMacros(" patrol :4.5 ;; offense; troopgen:TRP_pawn_1 ,d,  2");

    EXPECT_TRUE(generator.WasKilled());
    EXPECT_EQ(generator.spawnedPatrolAttackRadius, 4.5f);
    const auto* spawner = generator.FindComponentType<TroopSpawningEntityComponent>();
    ASSERT_TRUE(spawner);
    EXPECT_EQ(std::tie(spawner->SpawnedUnitId, spawner->SpawnedUnitOwner, spawner->SpawnDelay, spawner->SpawnCap),
              std::make_tuple("TRP_pawn_1", Owner_Defence, 2.0f, 10));

    // This is 0.25 seconds, less than the spawn delay of 2, so the one troop found is the patrol
    // that took the generator's place.
    Tick(5);
    const EntityList patrol = Map().FindDefendingTroops(true);
    ASSERT_EQ(patrol.size(), 1u);
    EXPECT_GT(patrol[0]->GetFullTilePosition().x, 5);
}

// ---- Buffs ----

TEST_F(Entity, BuffsMultiplyAndSlowWalkingAndActingSeparately) {
    content.AddBuff("slow").walkSpeedMultiplier = 0.5f;
    TileEntity& pawn = Pawn();
    std::vector<std::string> ended;
    pawn.OnBuffRemoved.AddUnowned([&](TileEntity*, const std::string& id) { ended.push_back(id); });
    pawn.SetVelocity({1, 0});
    // Two copies multiply: 0.5 * 0.5 = 0.25 of the speed, or 0.125 tiles in half a second. The
    // probe still receives the full time, since only walking is slowed.
    ASSERT_TRUE(pawn.ApplyBuff("slow", 0.52f) && pawn.ApplyBuff("slow", 9));

    Tick(10);
    EXPECT_NEAR(pawn.tileOffset.x, 0.125f, 1e-6);
    EXPECT_NEAR(probe->time, 0.5f, 1e-6);
    // The eleventh tick brings the time to 0.55 and ends the 0.52 second copy. The other remains,
    // so the speed is back at one half.
    Tick();
    EXPECT_THAT(ended, ElementsAre("slow"));
    EXPECT_EQ(pawn.GetRenderVelocity().x, 0.5f);
}

TEST_F(Entity, ABuffIsRefusedByTheStatesItNames) {
    const char* states[] = {"attacking", "healthy", "building", "troop", "wall", "rushing", "slowing", "asleep"};
    // Each buff is named after the state that refuses it, and "asleep" leads every list to show
    // that each entry is checked.
    for (const char* state : states) content.AddBuff(state).doesntApplyToUnitState = std::string("asleep, ") + state;
    content.AddBuff("slow").walkSpeedMultiplier = 0.5f;
    const auto refused = [&](const TileEntity& entity) {
        std::vector<std::string> ids;
        std::ranges::copy_if(states, std::back_inserter(ids), [&](const char* id) { return !entity.CanApplyBuff(id); });
        return ids;
    };

    EXPECT_THAT(refused(Place("BLD_fence_1", {5, 5})), ElementsAre("healthy", "building", "wall"));
    TileEntity& pawn = Pawn();
    // Health of 1 ends the "healthy" state, and the slow buff below brings on "slowing".
    pawn.health = 1;
    pawn.SetState(TileEntityState_AttackDefensiveBlocker);
    pawn.ApplyBuff("slow", 1);
    EXPECT_THAT(refused(pawn), ElementsAre("attacking", "troop", "slowing"));
    pawn.SetState(TileEntityState_Dying);
    // A dying entity refuses every buff, whatever states it names.
    EXPECT_EQ(refused(pawn).size(), std::size(states));
}

TEST_F(Entity, ForcingABuffSkipsTheRulesButNotStacking) {
    content.AddBuff("aura");
    content.AddBuff("frost").statusFlags = "freeze";
    BuffTemplate& ice = content.AddBuff("ice");
    ice.statusFlags = "stun, freeze";
    ice.doesNotStack = 1;

    TileEntity& pawn = Pawn();
    EXPECT_TRUE(pawn.ApplyBuff("frost", 5));
    EXPECT_TRUE(pawn.HasStatus(BuffStatusFlags::freeze));
    // Ice was not applied before, but it may not stack and shares the freeze flag with the active
    // frost. Forcing does not get past that.
    EXPECT_FALSE(pawn.ApplyBuff("ice", 5, true));
    EXPECT_TRUE(pawn.ApplyBuff("aura", -1));
    // Aura sets no stacking rule, yet a second one is refused while the first is active unless it
    // is forced.
    EXPECT_FALSE(pawn.ApplyBuff("aura", 5));
    EXPECT_TRUE(pawn.ApplyBuff("aura", 5, true));
    EXPECT_FALSE(pawn.HasStatus(BuffStatusFlags::freeze)) << "only the last buff is asked";
    EXPECT_FALSE(pawn.ApplyBuff("unknown", 5));
}

TEST_F(Entity, APoisonThatKillsEndsTheUpdateOfTheBuffs) {
    content.AddBuff("brief");
    // One tick takes 10000 * 0.05 = 500 health, far more than the pawn has.
    content.AddBuff("poison").healthPerSecond = -10000;
    TileEntity& pawn = Pawn();
    pawn.instantDeath = false;
    pawn.OnBuffRemoved.AddUnowned([] { ADD_FAILURE(); });
    // Both brief buffs, on either side of the poison, run out within this same tick. The death
    // clears the list without announcing a removal for any of them.
    for (const char* id : {"brief", "poison", "brief"}) pawn.ApplyBuff(id, id[0] == 'b' ? 0.01f : 9);
    Tick();
    EXPECT_THAT(pawn.activeBuffs, IsEmpty());
    EXPECT_THAT(probe->heard, ElementsAre(Death));
}

}  // namespace
}  // namespace bramble
