/*
 * Checks that what a raid shows on screen follows what its battle is doing. Cases add buildings to
 * the defender and drop troops, show the raid, and step frames until a named entity, state, sound
 * or effect turns up; then they read the nodes, clips and emitters of the views concerned.
 * Buildings and troops go in before the raid is shown, and later waits go on with the same raid.
 * One case replays a raid without views to prove that they leave the battle alone, and a derived
 * fixture alters the tank's template to get vehicles.
 */
#include <set>
#include <tuple>

#include "platform/render/ParticleEmitter.h"
#include "platform/render/Picture.h"
#include "tests/views/WorldViewFixture.h"
#include "views/entities/DefenceViews.h"
#include "views/entities/ProjectileViews.h"
#include "views/entities/SpecialUnitViews.h"
#include "views/entities/TroopViewComponent.h"
#include "views/entities/VehicleViews.h"
#include "views/world/TileViewUtils.h"

namespace bramble {
namespace {

class RaidViews : public WorldViewFixture {
protected:
    // The member defender is declared further down but is already initialised when this body runs.
    // The castle gives raids on it a target at (20, 20), which is why troops dropped at a low x
    // walk towards +x and those at a high x towards -x.
    RaidViews() { AddBuilding(defender, "BLD_castle_1", {20, 20}); }

    /// Shows the raid, up to the moment when an entity of that type is on screen.
    TileEntity& ShowRaidUntil(const std::string& type) {
        ShowRaidOn(defender);
        return WaitFor(type);
    }

    // A wait that runs out is recorded as a failure naming the type. The entity is looked up again
    // after the wait, so the reference is to whichever one Shown finds at that moment.
    TileEntity& WaitFor(const std::string& type) {
        EXPECT_TRUE(RunUntil([&] { return Shown(type) != nullptr; }, 20)) << type;
        return *Ref(Shown(type));
    }

    PlayerStateTO defender = PlayerState("defender");
};

/// Who is where and how healthy.
std::string Standing(const BattleManager& battle) {
    std::string text;
    // Entities are written in the tilemap's own order, so two battles give the same text only if
    // order, positions and health agree. fmt prints a float with as many digits as it needs to be
    // read back exactly, so even a tiny drift in position shows.
    battle.world->tilemap->ForEachEntity([&](TileEntity* entity) {
        const Vector2 at = entity->GetFullTilePosition();
        text += fmt::format("{} {} {} {}\n", entity->Template()->id, at.x, at.y, entity->GetHealth());
    });
    return text;
}

TEST_F(RaidViews, ARaidComesOutTheSameWithAndWithoutViews) {
    int column = 8;
    for (const char* type :
         {"swordsman", "archer", "tank", "ninja", "master", "oni", "dragon", "raiser", "healer", "assassin"}) {
        // The column is raised before use, so ten types of three copies take columns 9 to 38 of
        // row 1, one unit to a tile.
        for (int copy = 0; copy < 3; ++copy) Drop(std::string("TRP_") + type + "_3", {++column, 1});
    }
    ShowRaidOn(Rival("thorne"));
    ASSERT_TRUE(RunUntil([] { return view().battleManager()->frameCount >= 400; }, 40));
    // The battle may be past 400 when the wait notices it, so the count really reached is kept and
    // the second run is taken to exactly that frame.
    const int frames = view().battleManager()->frameCount;
    // The battle is reached through the view, so its standing has to be written down before the
    // view is destroyed.
    const std::string seen = Standing(*view().battleManager());
    view().DestroySelf();
    Frame();

    // The same raid again, ticked by hand with no view attached. Any influence of the views on the
    // battle would make the two texts differ.
    const auto unseen = RaidStage::Watch(raid);
    while (unseen->frameCount < frames) RaidStage::Tick(*unseen);
    EXPECT_EQ(Standing(*unseen), seen);
}

TEST_F(RaidViews, ATroopFacesItsPathAndMovesEveryFrame) {
    Drop("TRP_swordsman_1", {38, 21});
    TileEntity& mouse = ShowRaidUntil("swordsman");
    Run(1.5f);
    // The walk from x 38 to the castle at x 20 runs along -x, which is shown by the back clip
    // mirrored; hence the suffix _b and the negative scale.
    EXPECT_EQ(BodyOf(mouse).ClipName(), "swordsman_1_walk_b");
    EXPECT_LT(BodyOf(mouse).scale.x, 0);
    for (int frame = 0; frame < 12; ++frame) {
        const Vector3 before = ViewOf(mouse).node().Position();
        Frame();
        // At a speed of 2 the figure should cover 2 * kFrameSeconds in each frame. A view that
        // stood still for one frame and caught up in the next would miss this, even though its
        // average speed was right.
        EXPECT_NEAR((ViewOf(mouse).node().Position() - before).Magnitude(), 2 * kFrameSeconds, 0.012f) << frame;
    }

    ASSERT_TRUE(RunUntil([&] { return sound.Count("small_attack") == 1; }));
    EXPECT_EQ(BodyOf(mouse).ClipName(), "swordsman_1_attack1_b");
}

TEST_F(RaidViews, ABuildingsBarShrinksAndItsRubbleStays) {
    AddBuilding(defender, "BLD_carpenter_1", {6, 6});
    Drop("TRP_swordsman_1", {3, 6});
    // The Ref becomes empty when its node is destroyed, and the wait for !hut below relies on that
    // to notice the building's fall.
    const Ref<Node> hut = &ViewOf(ShowRaidUntil("carpenter")).node();
    EXPECT_FALSE(hut->FindChild("healthbar"));
    ASSERT_TRUE(RunUntil([&] { return hut->FindChild("building_damaged") != nullptr; }, 20));
    Frame();
    const auto& bar = *hut->FindChild("healthbar")->Get<WorldSprite>();
    EXPECT_EQ(bar.SpriteName(), "healthbar_def");
    // The bar's x scale is the health ratio itself, so at half health it would be 0.5.
    EXPECT_FLOAT_EQ(bar.scale.x, Shown("carpenter")->HealthRatio());

    ASSERT_TRUE(RunUntil([&] { return !hut; }));
    EXPECT_EQ(Effects("building_destroy"), 1);
    Run(4);
    EXPECT_EQ(Effects("building_destroy"), 0);
    // The rubble hangs under the world's own node and not under the hut's, so it is still there
    // after the hut's view has gone and the effect has ended.
    EXPECT_EQ(view().node().FindChild("ground/destroyed")->Get<WorldSprite>()->SpriteName(), "rubble_2");
}

TEST_F(RaidViews, ACannonAimsAtItsTargetAndAnArrowPointsAlongItsFlight) {
    AddBuilding(defender, "DEF_cannon_1", {28, 10});
    AddBuilding(defender, "DEF_archertower_1", {28, 14});
    Drop("TRP_tank_1", {36, 11});
    ShowRaidUntil("pea");
    const auto& barrel = *ViewOf(*Shown("cannon")).node().Get<CannonAnimationView>()->CannonAnimation;
    Frame();
    // The tank comes from the +x side, x 36 against the cannon's 28. Frame 3 mirrored is the pose
    // that SetAngle(45) gives as well.
    EXPECT_EQ(barrel.CurrentFrame(), 3);
    EXPECT_LT(barrel.scale.x, 0);

    TileEntity& arrow = WaitFor("arrow");
    Frames(6);
    // The arrow's picture points down its node's own up axis, so -Up is compared with the flight.
    // A dot product of unit vectors above 0.99 allows about 8 degrees between them.
    EXPECT_GT(Vector3::Dot(-ViewOf(arrow).node().Up(), arrow.GetRenderVelocity().Normalized()), 0.99f);
    LookAt({31, 13}, 5);
    Screenshot("world_shots");
}

TEST_F(RaidViews, ATrapIsUnseenUntilItSprings) {
    AddBuilding(defender, "TRAP_trap_1", {16, 21}).trapChargesRemaining = 1;
    Drop("TRP_tank_1", {11, 21});
    const Ref<SpriteAnimator> puffball = &BodyOf(ShowRaidUntil("trap"));
    WaitFor("tank");
    Run(0.5f);
    // The tank set out from x 11 and has not yet set off the trap at x 16, so the clip must still
    // be standing. It may start only together with the trap_active sound.
    EXPECT_FALSE(puffball->IsRunning());
    ASSERT_TRUE(RunUntil([&] { return sound.Count("trap_active") == 1; }));
    EXPECT_TRUE(puffball->IsRunning());
    EXPECT_EQ(puffball->ClipName(), "trap_1_active_f");
}

TEST_F(RaidViews, AFreezeStopsTheClipAndTheFlamesButAChillOnlyChangesTheLook) {
    Drop("TRP_oni_1", {3, 21});
    TileEntity& demon = ShowRaidUntil("oni");
    const auto& flames = *ViewOf(demon).node().Get<FireDemonViewComponent>();
    demon.ApplyBuff("frozen", 1);
    Run(0.5f);
    EXPECT_TRUE(BodyOf(demon).IsPaused());
    EXPECT_EQ(BodyOf(demon).GetShader().name, "FrostShader");
    EXPECT_FALSE(flames.FireHigh->IsActiveSelf());

    // The buff was given for 1, so it is on at 0.5 and over at 1.5. By then the clip, the figure's
    // own look and the flames must all be back.
    Run(1);
    EXPECT_FALSE(BodyOf(demon).IsPaused());
    EXPECT_FALSE(BodyOf(demon).material);
    EXPECT_TRUE(flames.FireHigh->IsActiveSelf());

    demon.ApplyBuff("chilled", 1);
    Run(0.5f);
    EXPECT_FALSE(BodyOf(demon).IsPaused());
    // Chilled and frozen share FrostShader, so the shader alone cannot tell them apart; the clip
    // that keeps running does.
    EXPECT_EQ(BodyOf(demon).GetShader().name, "FrostShader");

    ASSERT_TRUE(RunUntil([&] { return flames.node().FindDescendant("fire_breath") != nullptr; }, 20));
    // The demon walks from x 3 towards the castle at x 20, so its breath has to point mostly along
    // +x.
    EXPECT_GT(flames.node().FindDescendant("fire_breath")->Forward().x, 0.8f);
    Run(0.35f);
    LookAt({20, 21}, 5);
    Screenshot("world_breath");
}

TEST_F(RaidViews, ABuffsIconAndEffectLastAsLongAsItDoes) {
    Drop("TRP_swordsman_1", {3, 21});
    TileEntity& mouse = ShowRaidUntil("swordsman");
    const Node& figure = ViewOf(mouse).node();
    mouse.ApplyBuff("haste", 1);
    Run(0.5f);
    // The icon is the child called Buff, whose sprite tells which buff it stands for, while the
    // effect is a separate child called buff_haste. Both have to go when the buff ends.
    EXPECT_EQ(figure.FindChild("Buff")->Get<WorldSprite>()->SpriteName(), "buff_haste");
    EXPECT_TRUE(figure.FindChild("buff_haste"));
    Run(1.5f);
    EXPECT_FALSE(figure.FindChild("Buff"));
    EXPECT_FALSE(figure.FindChild("buff_haste"));
}

TEST_F(RaidViews, ABoltSpansFromTheLanternToItsTargetAndGoes) {
    AddBuilding(defender, "DEF_lantern_1", {12, 20});
    Drop("TRP_tank_1", {6, 21});
    ShowRaidUntil("tank");
    ASSERT_TRUE(RunUntil([] { return Effects("bolt") > 0; }));
    Frames(3);
    const Ref<LighteningView> bolt = Stage::Get().FindComponent<LighteningView>();
    ASSERT_TRUE(bolt);
    // The line starts at the tank and ends one local unit down its own axis, so its length and
    // direction lie in the node's transform. Converting (0, -1, 0) to world space therefore gives
    // the end at the lantern. Heights are left out of both comparisons.
    const Vector3 farEnd = bolt->Line->LocalToWorld({0, -1, 0});
    EXPECT_LT(Vector2::Distance(farEnd.XZ(), Shown("lantern")->GetRenderPosition().XZ()), 1);
    EXPECT_LT(Vector2::Distance(bolt->Line->Position().XZ(), Shown("tank")->GetRenderPosition().XZ()), 1);
    LookAt({10, 21}, 5);
    Screenshot("world_bolt");
    Run(1.1f);
    EXPECT_FALSE(bolt);
}

TEST_F(RaidViews, AMortarThumpsWhenItThrows) {
    AddBuilding(defender, "DEF_mortar_1", {20, 12});
    Drop("TRP_tank_1", {28, 12});
    TileEntity& mortar = ShowRaidUntil("mortar");
    const Node& base = ViewOf(mortar).node();
    const Node& body = BodyOf(mortar).node();
    EXPECT_EQ(body.LocalScale(), Vector3::One());
    // The thump is a squash: y falls below 0.95 while x swells beyond 1. The body must come back
    // to exactly One afterwards, or repeated throws would slowly deform it.
    ASSERT_TRUE(RunUntil([&] { return body.LocalScale().y < 0.95f; }, 20));
    EXPECT_GT(body.LocalScale().x, 1);
    Frames(3);
    EXPECT_TRUE(base.FindChild("building_moved"));
    LookAt({21, 12}, 5);
    Screenshot("world_mortar");
    Run(0.5f);
    EXPECT_EQ(body.LocalScale(), Vector3::One());
}

TEST_F(RaidViews, AUnitSkidsThroughDustWhileItIsThrownBack) {
    AddBuilding(defender, "TRAP_trap_1", {16, 21}).trapChargesRemaining = 1;
    Drop("TRP_swordsman_1", {11, 21});
    ShowRaidOn(defender);
    TileEntity& mouse = WaitFor("swordsman");
    // The emitter is part of the figure before anything happens and is merely switched on and off,
    // so this one reference serves for the whole throw.
    const auto& skid = *ViewOf(mouse).node().FindChild("skid")->Get<ParticleEmitter>();
    EXPECT_FALSE(skid.emitting);
    ASSERT_TRUE(RunUntil([&] { return mouse.State() == TileEntityState_BeingKnockedBack; }, 20));
    // The state belongs to the battle, so one frame is played to let the view react before the
    // emitter is read. The same is done when the throw ends.
    Frame();
    EXPECT_TRUE(skid.emitting);
    Frames(4);
    LookAt({15, 21}, 5);
    Screenshot("world_knockback");
    ASSERT_TRUE(RunUntil([&] { return mouse.State() != TileEntityState_BeingKnockedBack; }, 3));
    Frame();
    EXPECT_FALSE(skid.emitting);
}

TEST_F(RaidViews, ALeapOverAWallRaisesDustWhereItTakesOff) {
    // Nine wall pieces at x 17, four on either side of row 21, stand between the ninja at x 12 and
    // the castle, so walking round them is a detour.
    for (int y = 17; y <= 25; ++y) AddBuilding(defender, "DEF_wall_1", {17, y});
    Drop("TRP_ninja_1", {12, 21});
    const TileEntity& ninja = ShowRaidUntil("ninja");
    LookAt({17, 21}, 5);
    // The dust is looked for among the top level nodes because it is no child of the ninja; as a
    // child it would be carried along with the leap. The search is made afresh at each call and
    // gives null while there is no dust.
    const auto puff = [] {
        const auto& top = Stage::Get().TopLevelNodes();
        const auto found = std::ranges::find(top, "jump_dust", &Node::name);
        return found == top.end() ? nullptr : *found;
    };
    ASSERT_TRUE(RunUntil([&] { return puff() != nullptr; }, 20));
    EXPECT_TRUE(ninja.IsMidJump());
    EXPECT_LT(Vector2::Distance(puff()->Position().XZ(), ninja.GetRenderPosition().XZ()), 0.2f);
    // The ninja is already in mid jump, yet the dust has to lie on the ground, at height 0.
    EXPECT_EQ(puff()->Position().y, 0);
    Frames(4);
    Screenshot("world_leap");
    // It stays where the leap began.
    const Vector3 start = puff()->Position();
    Frames(6);
    EXPECT_EQ(puff()->Position(), start);
}

TEST(ConeViews, AConeEffectTurnsToTheQuarterOfItsAttackAndAZeroFacingLeavesItAtRest) {
    constexpr float pi = 3.14159265f;
    // (y, x) as the arctangent takes them, and the angle in radians.
    const std::tuple<float, float, float> cases[] = {
        {1, 1, pi / 4},  {1, -1, 3 * pi / 4}, {-1, -1, -3 * pi / 4}, {0, -1, pi},
        {-0.0f, -1, pi}, {1, 0, pi / 2},      {-1, 0, -pi / 2},      {0, 0, 0},
        {0, -0.0f, 0},   {-0.0f, -0.0f, 0},
    };
    // The rows with -0.0f matter because std::atan2 heeds the sign of a zero: it gives -pi for
    // (-0, -1) and pi for (0, -0), where DoAtan2 has to give pi and 0.
    for (const auto& [y, x, angle] : cases)
        EXPECT_NEAR(ConeDamageViewComponent::DoAtan2(y, x), angle, 1e-6f) << y << ", " << x;
    // The effect's turn for a facing f is the angle of (f.x, f.y) plus 45 degrees.
    EXPECT_NEAR(ConeDamageViewComponent::DoAtan2(0, 1) * 57.29578f + 45, 45, 1e-4f);
    // A facing of (1, 0) passes 1 as y and 0 as x, which is 90 degrees, and 45 more make 135.
    EXPECT_NEAR(ConeDamageViewComponent::DoAtan2(1, 0) * 57.29578f + 45, 135, 1e-4f);
}

TEST_F(RaidViews, ADragonBreathesFromTheSideItFaces) {
    // The stores stand at x 6 and x 34 with the dragon starting at x 20 between them, so going
    // from target to target makes it face both ways.
    AddBuilding(defender, "BLD_solidstore_1", {6, 20});
    AddBuilding(defender, "BLD_solidstore_1", {34, 20});
    Drop("TRP_dragon_1", {20, 30});
    TileEntity& dragon = ShowRaidUntil("dragon");
    const Node& figure = ViewOf(dragon).node();
    const Node& breath = *figure.FindDescendant("breath");
    // Screen distance from the figure to its breath, positive when the breath is on the right.
    // Multiplied by the sign of the body's x scale it must come out positive for either facing.
    const auto sideOfHead = [&] { return PointOver(breath.Position()).x - PointOver(figure.Position()).x; };
    // A set of bool holds at most two values, so a size of 2 means that both facings have been
    // seen and checked.
    std::set<bool> sides;
    ASSERT_TRUE(RunUntil(
        [&] {
            const float facing = BodyOf(dragon).scale.x;
            if (dragon.GetRenderVelocity().Magnitude() > 0.1f) {
                EXPECT_GT(sideOfHead() * facing, 0) << facing;
                sides.insert(facing > 0);
            }
            return sides.size() == 2;
        },
        40));
    const auto& puffs = *breath.Get<ParticleEmitter>();
    ASSERT_TRUE(RunUntil([&] { return puffs.ParticleCount() > 0; }, 30));
    EXPECT_GT(sideOfHead() * BodyOf(dragon).scale.x, 0);

    // Its first attack lights the breath, which then smoulders on: later attacks puff out no burst of their own.
    EXPECT_TRUE(puffs.emitting);
    // A made-up clip whose single frame carries the attack event. Passing it straight to the
    // animator's callback plays five attacks in five frames without waiting for the battle.
    SpriteClip attack;
    attack.frames.push_back({nullptr, "attack"});
    const int smoulder = puffs.ParticleCount();
    for (int frame = 0; frame < 5; ++frame) {
        BodyOf(dragon).onFrameEvent(BodyOf(dragon), attack, 0);
        Frames(1);
    }
    // Fewer than 6 new particles over five attacks is about one for each, which leaves room for
    // the steady smoulder but not for bursts.
    EXPECT_LT(puffs.ParticleCount(), smoulder + 6);
    Run(1);
    EXPECT_GT(puffs.ParticleCount(), 0);
    Frames(3);
    LookAt(dragon.GetFullTilePosition(), 4);
    Screenshot("world_dragon");
}

TEST_F(RaidViews, TheGroundJoltsWhereTheBoulderCrashes) {
    for (int y = 17; y <= 25; ++y) AddBuilding(defender, "DEF_wall_1", {10, y});
    Drop("TRP_boulder_1", {1, 21});
    ShowRaidUntil("boulder");
    // A shake moves this holder away from zero, so its local position shows the jolt apart from
    // the camera's pan.
    const Node& holder = *camera().ShakeHolder;
    const auto crash = [] { return Node::Find("/GameRunner")->FindDescendant("boulder_bounce") != nullptr; };
    // Rolling along, before it meets anything, the view keeps still.
    bool stillBefore = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Returns before the position is sampled, so the frame in which the crash appears does
            // not count as part of the quiet time before it.
            if (crash()) return true;
            stillBefore = stillBefore && holder.LocalPosition() == Vector3::Zero();
            return false;
        },
        5));
    EXPECT_TRUE(stillBefore);
    Frames(2);
    EXPECT_NE(holder.LocalPosition(), Vector3::Zero());
    // A jolt, not a quake.
    for (int frame = 0; frame < 10; ++frame, Frame()) {
        // The loop checks before it plays a frame, so the first pass tests the very offset that
        // was just found not to be zero.
        EXPECT_LE(std::abs(holder.LocalPosition().x), 0.12f);
        EXPECT_LE(std::abs(holder.LocalPosition().z), 0.12f);
    }
    LookAt({10, 21}, 5);
    Screenshot("world_boulder_crash");
}

TEST_F(RaidViews, AFigureTurnedToTheSidePlaysItsIdleSideClipWhenItHasNoSideClipOfItsOwn) {
    AddBuilding(defender, "DEF_archertower_1", {24, 20});
    Node& tower = ViewOf(ShowRaidUntil("archertower")).node();
    auto& archer = *tower.FindChild("archer")->Get<TroopViewComponent>();
    const SpriteAnimator& figure = *tower.FindChild("archer")->Get<SpriteAnimator>();
    const Vector3 side{1, 0, 1};
    // The table below holds good for the side facing alone, so the case stops here if this
    // direction maps to another suffix.
    ASSERT_EQ(TileViewUtils::GetFacingSuffix(side), "_s");
    // Attack and walk have side clips of their own. The win has none and falls back to the idle
    // side clip, as does a stem belonging to another troop: ninja_1_walk still shows the archer.
    const std::pair<const char*, const char*> cases[] = {{"archer_1_attack1", "archer_1_attack1_s"},
                                                         {"archer_1_win", "archer_1_idle_s"},
                                                         {"archer_1_walk", "archer_1_walk_s"},
                                                         {"ninja_1_walk", "archer_1_idle_s"}};
    for (const auto& [stem, shown] : cases) {
        archer.PlayAnimationHandler(stem, side);
        EXPECT_EQ(figure.ClipName(), shown) << stem;
    }
    archer.PlayAnimationHandler("archer_1_attack1", side);
    LookAt({24, 20}, 4);
    Screenshot("world_archer_side");
}

class VehicleViews : public RaidViews {
protected:
    /// Turns the tank, which carries swordsmen, into a cart.
    Node& ShowCart(const std::string& viewAsset) {
        // This changes the template itself, so it has to happen before the raid is shown and the
        // tank's view is built from it.
        EntityTemplateTo& tank = *content.Troop("TRP_tank_1").entityTo;
        tank.viewAsset = viewAsset;
        tank.baseSprite = "cart";
        tank.overlaySprite = "cart_knob";
        Drop(tank.id, {38, 21});
        Node& cart = ViewOf(ShowRaidUntil("tank")).node();
        // Callers count on the cart having rolled for a while: they find a walk clip or a walk
        // sprite without playing one first.
        Run(1);
        return cart;
    }

    static void Play(const Node& cart, const std::string& state, Vector3 velocity) {
        // Calls the handler directly, so a case can choose state and facing without steering the
        // battle. The stem names the crew's clips, since the vehicle is drawn with sprites of its
        // own.
        cart.Get<TroopViewComponent>()->PlayAnimationHandler("swordsman_1_" + state, velocity);
    }
    static SpriteAnimator& CrewOf(const Node& cart) { return *cart.GetInChildren<SpriteAnimator>(); }
};

TEST_F(VehicleViews, ARamShowsOneFacingAndItsCrewStandsByWhileItAttacks) {
    Node& ram = ShowCart("ram");
    EXPECT_THAT(CrewOf(ram).ClipName(), testing::StartsWith("swordsman_1_walk_"));
    Play(ram, "attack1", {-1, 0, 0});
    EXPECT_TRUE(ram.FindChild("b/cart/head")->IsActiveInHierarchy());
    EXPECT_FALSE(ram.FindChild("f/cart/head")->IsActiveSelf());
    EXPECT_EQ(ram.LocalScale().x, -1);
    // The attack belongs to the ram, so its crew gets the idle clip for the same facing.
    EXPECT_EQ(CrewOf(ram).ClipName(), "swordsman_1_idle_b");

    // Without one of its facing nodes the handler fails, and that has to end as an entry in the
    // log while the raid goes on.
    ram.FindChild("u")->DestroyNow();
    Play(ram, "idle", {});
    EXPECT_TRUE(log->Has("Error in ram animation handler for entity "));
}

TEST_F(VehicleViews, ACrewWithoutAClipForItsFacingShowsTheGreyBox) {
    Node& ram = ShowCart("ram");
    // Diagonal directions give s, d and u, whereas movement along the x axis gives f or b.
    const std::pair<Vector3, std::string> turns[] = {
        {{1, 0, 1}, "swordsman_1_walk_s"}, {{1, 0, -1}, "swordsman_1_walk_d"}, {{-1, 0, 1}, "swordsman_1_walk_u"}};
    for (const auto& [velocity, clip] : turns) {
        Play(ram, "walk", velocity);
        EXPECT_EQ(CrewOf(ram).ClipName(), clip);
    }
    Play(ram, "walk", {1, 0, 1});
    LookAt({37, 21}, 4);
    Screenshot("world_ram_side");
    // Nobody cheers from above: no other facing stands in for it.
    Play(ram, "win", {-1, 0, 1});
    EXPECT_EQ(CrewOf(ram).ClipName(), "default");
    EXPECT_TRUE(log->Has("Could not find animation: swordsman_1_win_u"));
    // Exactly one clip may be listed as missing, which also proves that the walk clips above were
    // found.
    EXPECT_THAT(MissingAssets::Take(), testing::ElementsAre("clip swordsman_1_win_u"));
}

TEST_F(VehicleViews, AWagonChangesItsSpritesWhenItStopsAndFreezesWithItsCrew) {
    const Node& wagon = ShowCart("rocketwagon");
    LookAt({37, 21}, 4);
    Screenshot("world_wagon");
    const auto& body = *wagon.FindChild("f/cart/body")->Get<WorldSprite>();
    EXPECT_EQ(body.SpriteName(), "cart_walk_f_001");
    Play(wagon, "idle", {1, 0, 0});
    EXPECT_EQ(body.SpriteName(), "cart_idle_f_001");
    // It turns to fire as it stops: the new facing's own walk never played, and the wagon still stands.
    Play(wagon, "walk", {1, 0, 0});
    EXPECT_EQ(body.SpriteName(), "cart_walk_f_001");
    Play(wagon, "attack1", {-1, 0, 1});
    // An attack counts as standing still, so the wagon shows its idle sprite and not a walking
    // one.
    EXPECT_EQ(wagon.FindChild("u/cart/body")->Get<WorldSprite>()->SpriteName(), "cart_idle_u_001");

    // The vehicle is still the tank as far as the battle knows, so the buff goes to that entity
    // and has to reach the crew's animator.
    Shown("tank")->ApplyBuff("frozen", 1);
    Run(0.5f);
    EXPECT_TRUE(CrewOf(wagon).IsPaused());
    EXPECT_EQ(CrewOf(wagon).GetShader().name, "FrostShader");
    Run(1);
    EXPECT_FALSE(CrewOf(wagon).IsPaused());
    EXPECT_NE(CrewOf(wagon).GetShader().name, "FrostShader");
}

}  // namespace

}  // namespace bramble
