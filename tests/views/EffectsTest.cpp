/*
 * Runs the effect behaviours on the view of the castle and checks what they do to their nodes as
 * time, messages and states go by. Attach builds a piece of markup under the castle's view and
 * runs one frame; Send and Enter change the castle itself and run one more, after which the result
 * can be read. The castle stays the same through a test, so a state set earlier still counts for
 * parts attached later. Views that destroy themselves are watched through a Ref, which turns false
 * when its node has gone.
 */
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/render/Trail.h"
#include "platform/system/Device.h"
#include "services/device/BrambleDevice.h"
#include "tests/views/WorldViewFixture.h"
#include "views/effects/LifetimeEffects.h"
#include "views/effects/MotionEffects.h"
#include "views/effects/ShakeEffects.h"
#include "views/effects/SpawnEffects.h"
#include "views/effects/SpriteEffects.h"
#include "views/entities/TroopViewComponent.h"

namespace bramble {
namespace {

class EffectBehaviours : public WorldViewFixture {
protected:
    using Message = TileEntityMessageType;

    EffectBehaviours() { ViewAsset::Define("test/Spark", "<View/>"); }
    // The castle comes from the map, so ShowHome has to run before Attach, Send or Enter.
    void SetUp() override { ShowHome(); }

    /// Builds the parts on the view of the castle, and lets them start.
    Node& Attach(const std::string& parts) {
        // Each call defines test/Parts anew; instances made from an earlier definition go on
        // working, so a test can attach several.
        Node& attached =
            ViewAsset::Define("test/Parts", "<View>" + parts + "</View>").InstantiateUnder(ViewOf(castle()).node());
        Frame();
        return attached;
    }

    void Send(Message type) {
        castle().HandleMessage(type);
        Frame();
    }

    void Enter(TileEntityStateType next) {
        castle().SetState(next);
        Frame();
    }

    static TileEntity& castle() { return *map().commandCenter; }
};

TEST_F(EffectBehaviours, EachEndsWhenItsOwnConditionHolds) {
    // The second value is when the effect should be gone. The fader needs 0.2 + 0.3 + 0.4 = 0.9
    // seconds. DestroyOnEmpty is given 0.75 though its child ends at 0.6, since it may notice the
    // empty node a little later.
    const std::pair<const char*, float> cases[] = {
        {R"(<DestroyAfterTime DestroyTime="0.5"/>)", 0.5f},
        {R"(<DestroyOnEmpty/><Node><DestroyAfterTime DestroyTime="0.6"/></Node>)", 0.75f},
        {R"(<DestroyOnEndAnimation/><Keyframes><Clip name="a"><Track field="x" keys="0: 0, 0.45: 1"/></Clip></Keyframes>)",
         0.5f},
        {R"(<DestroyWhenParticleEffectsAreFinished/><Particles name="a" burst="1" lifetime="0.7"/>)", 0.7f},
        {R"(<SpriteFader Target="#a" FadeInSeconds="0.2" StaySeconds="0.3" FadeOutSeconds="0.4" AutoDestroy="true"/><Sprite name="a"/>)",
         0.9f},
    };
    for (const auto& [parts, seconds] : cases) {
        const Ref<Node> effect = &Attach(parts);
        Run(seconds - 0.1f);
        EXPECT_TRUE(effect) << parts;
        Run(0.2f);
        EXPECT_FALSE(effect) << parts;
    }
}

TEST_F(EffectBehaviours, OnlyWhatWasSwitchedOffToBeRememberedComesBack) {
    const Node& glow = *Attach(R"(<Node name="glow"/>
        <ToggleViewObjectActiveOnEvent targetViewObject="#glow" enableEvents="JumpStart" disableEvents="JumpEnd"
                                       disableActiveAndRememberEvents="Freeze" reenableRememberedEvents="Thaw"/>)")
                            .FindChild("glow");
    // The first Freeze comes while the glow is off, so its Thaw brings nothing back. After
    // JumpStart the same pair switches it off and on again. In the last round JumpEnd comes
    // between the two and wipes out what was remembered, so Thaw leaves it off.
    const std::pair<Message, bool> steps[] = {
        {Message::Freeze, false}, {Message::Thaw, false},   {Message::JumpStart, true}, {Message::Freeze, false},
        {Message::Thaw, true},    {Message::Freeze, false}, {Message::JumpEnd, false},  {Message::Thaw, false}};
    for (const auto& step : steps) {
        Send(step.first);
        // The steps are taken by reference, so the difference of the addresses is the number of
        // the step.
        EXPECT_EQ(glow.IsActiveSelf(), step.second) << &step - steps;
    }
}

TEST_F(EffectBehaviours, SpawnersFollowMessagesAndStates) {
    const Node& byMessage =
        Attach(R"(<SpawnViewAssetFromEvent ViewAsset1="test/Spark" eventType="Freeze" destroyEvent="Thaw"/>)");
    Send(Message::Freeze);
    Send(Message::Freeze);
    EXPECT_EQ(byMessage.Children().size(), 1u);
    Send(Message::Thaw);
    EXPECT_TRUE(byMessage.Children().empty());

    const Node& byState = Attach(R"(<SpawnViewAssetFromState ViewAsset1="test/Spark" State="Active"/>)");
    const Node& onlyActive = Attach(R"(<ActiveOnStateView state="Active"/>)");
    EXPECT_FALSE(onlyActive.IsActiveSelf());
    for (const auto next :
         {TileEntityState_Active, TileEntityState_Active, TileEntityState_Idle, TileEntityState_Active})
        Enter(next);
    // Four calls but two sparks: Active set again while Active spawns nothing, and going to Idle
    // does not take the first spark away.
    EXPECT_EQ(byState.Children().size(), 2u);
    EXPECT_TRUE(onlyActive.IsActiveSelf());
}

TEST_F(EffectBehaviours, TheHoldersOfASequenceTakeTurns) {
    Node& guns = Attach(
        R"(<SpawnViewAssetFromAnimation ViewAsset1="test/Spark" ViewAssetSequenceHolder="#a, #b"/><Node name="a"/><Node name="b"/>)");
    for (int shot = 0; shot < 3; ++shot) guns.Send("SpawnFromSequence");
    EXPECT_EQ(guns.FindChild("a")->Children().size(), 2u);
    EXPECT_EQ(guns.FindChild("b")->Children().size(), 1u);
}

TEST_F(EffectBehaviours, APropCrossesAndComesAgain) {
    const Node& sky = Attach(
        R"(<TimedMovingSpawner ViewAsset="test/Spark" DelayMin="1" DelayMax="1" Translation="2 0 0" Distance="2"/>)");
    // A prop starts after 1 second and takes 2 / 2 = 1 second to cross, so one is on its way from
    // 1 to 2 and from 3 to 4. The two half-second runs put the checks at 0.5, 1.5, 2.5 and 3.5,
    // away from the changes.
    for (const std::size_t props : {0u, 1u, 0u, 1u}) {
        Run(0.5f);
        EXPECT_EQ(sky.Children().size(), props);
        Run(0.5f);
    }
}

TEST_F(EffectBehaviours, AShakeCountsOnlySecondsAndEndsAtRest) {
    Node& marker = Attach("<ShakeObjectViewcomponent/>");
    // 61 seconds is one minute and one second, and the shake takes the seconds part alone: it is
    // running at 0.5 and over by 1.1.
    marker.Get<ShakeObjectViewcomponent>()->ShakeForDuration(61s);
    Run(0.5f);
    EXPECT_NE(marker.LocalPosition(), Vector3{});
    Run(0.6f);
    EXPECT_EQ(marker.LocalPosition(), Vector3{});
}

TEST_F(EffectBehaviours, CloudsDriftOffAndFade) {
    Node& bank = Attach(R"(<CloudPusher/><Sprite name="cloud" sprite="fx_puff1"/>)");
    const Node& cloud = *bank.FindChild("cloud");
    const float start = cloud.Position().x;
    bank.Get<CloudPusher>()->PushClouds();
    Run(5.1f);
    EXPECT_GE(cloud.Position().x, start + 1.5f);
    EXPECT_EQ(cloud.Get<WorldSprite>()->color.a, 0);
}

// The behaviours that effect assets may carry, although none of ours does yet.
TEST_F(EffectBehaviours, EachBehaviourThatNoViewCarriesYetDoesItsPart) {
    const auto child = [](const Node& parts, const char* name) { return Ref<Node>(parts.FindChild(name)); };
    const std::pair<const char*, std::function<void(Node&)>> cases[] = {
        {R"(<Node name="a"><RemoveOnStart/></Node>)", [&](Node& parts) { EXPECT_FALSE(child(parts, "a")); }},
        {R"(<Node name="a"><Trail/><ClearTrailRenderer/></Node>)",
         [&](Node& parts) {
             EXPECT_TRUE(child(parts, "a")->Get<Trail>());
             EXPECT_FALSE(child(parts, "a")->Get<ClearTrailRenderer>());
         }},
        {R"(<ActiveIfRunning targets="#a"/><Node name="a" active="false"/>)",
         [&](Node& parts) { EXPECT_TRUE(child(parts, "a")->IsActiveSelf()); }},
        {R"(<Node name="fuse"><TimeEnabler fuseSeconds="1" disableEmitterSeconds="0.5"/>
              <Particles name="sparks" active="false"/></Node>)",
         [&](Node& parts) {
             const Node& sparks = *child(parts, "fuse")->FindChild("sparks");
             // The fuse burns for 1 second, and the emitter is stopped 0.5 seconds after that. The
             // checks fall at 0.9, 1.1 and 1.6, on either side of 1 and just past 1.5.
             Run(0.9f);
             EXPECT_FALSE(sparks.IsActiveSelf());
             Run(0.2f);
             EXPECT_TRUE(sparks.IsActiveSelf());
             EXPECT_TRUE(sparks.Get<ParticleEmitter>()->emitting);
             Run(0.5f);
             EXPECT_FALSE(sparks.Get<ParticleEmitter>()->emitting);
         }},
        // Its routine outlives it, and must then leave its targets alone.
        {R"(<Node name="fuse"><TimeEnabler fuseSeconds="0.5" targets="#sparks"/></Node>
              <Particles name="sparks" active="false"/>)",
         [&](Node& parts) {
             child(parts, "fuse")->Destroy();
             Run(1);
             EXPECT_FALSE(child(parts, "sparks")->IsActiveSelf());
         }},
        {R"(<RefreshViewObject TargetViewObjects="#a" DelayBetweenRefreshSeconds="2"/><Node name="a"/>)",
         [&](Node& parts) {
             // Off for the first frame, and again for one frame every two seconds.
             int framesOff = 0;
             // The check comes before the frame is run, so the first look sees the node as Attach
             // left it. The three are that first frame and those at two and four seconds; the loop
             // ends before six.
             for (int frame = 0; frame < 270; ++frame, Frame()) framesOff += !child(parts, "a")->IsActiveSelf();
             EXPECT_EQ(framesOff, 3);
         }},
        {R"(<Sprite name="a" sprite="fx_puff1"><SpriteColor/><SpriteScale/></Sprite>)",
         [&](Node& parts) {
             Node& sprite = *child(parts, "a");
             EXPECT_EQ(sprite.Get<WorldSprite>()->color, Color::White());
             EXPECT_EQ(sprite.Get<WorldSprite>()->scale, Vector3::One());
             // Set on the behaviours, not on the sprite: they carry their values over to it in the
             // next frame.
             sprite.Get<SpriteColor>()->Color = Color{1, 0, 0, 1};
             sprite.Get<SpriteScale>()->Scale = {2, 2, 2};
             Frame();
             EXPECT_EQ(sprite.Get<WorldSprite>()->color, (Color{1, 0, 0, 1}));
             EXPECT_EQ(sprite.Get<WorldSprite>()->scale, (Vector3{2, 2, 2}));
         }},
        {R"(<Animator name="a" clip="swordsman_1_idle_f" wrap="Once"><ForceLoopSpriteKitAnimation/></Animator>)",
         [&](Node& parts) {
             Run(2);
             EXPECT_TRUE(child(parts, "a")->Get<SpriteAnimator>()->IsPlaying());
         }},
        {R"(<Node name="rider"><TroopViewComponent puppetMode="true"/></Node>
            <Node name="hat"><ToggleViewObjectOnFacingDirection ViewObjectToCheckFacing="#rider"
                EnabledFacingDirections="Side, MirrorSide" DisabledFacingDirections="Front"/></Node>)",
         [&](Node& parts) {
             auto& rider = *child(parts, "rider")->Get<TroopViewComponent>();
             const Node& hat = *child(parts, "hat");
             // Up and Down are in neither list and leave the hat as it was: shown after
             // MirrorSide, hidden after Front.
             const std::pair<FacingDirections, bool> turns[] = {{FacingDirections::MirrorSide, true},
                                                                {FacingDirections::Up, true},
                                                                {FacingDirections::Front, false},
                                                                {FacingDirections::Down, false}};
             EXPECT_FALSE(hat.IsActiveSelf());
             for (const auto& [facing, shown] : turns) {
                 rider.OnChangeFacing(rider, facing, FacingDirections::None);
                 EXPECT_EQ(hat.IsActiveSelf(), shown) << static_cast<int>(facing);
             }
         }},
        // The particles that were kept while it was frozen go before the emission comes back.
        {R"(<Particles name="p" burst="4" lifetime="30"/>
            <ToggleParticleOnEvent particleEntity="#p" StartEnabled="true" disableActiveAndRememberEvents="Freeze"
                                   reenableRememberedEvents="Thaw" clearParticlesEvents="Thaw"/>)",
         [&](Node& parts) {
             const auto& emitter = *child(parts, "p")->Get<ParticleEmitter>();
             Send(Message::Freeze);
             EXPECT_FALSE(emitter.emitting);
             EXPECT_EQ(emitter.ParticleCount(), 4);
             Send(Message::Thaw);
             EXPECT_TRUE(emitter.emitting);
             // Four old particles are cleared and the burst gives four new ones. Without the
             // clearing there would be eight, and clearing after the burst would leave none.
             EXPECT_EQ(emitter.ParticleCount(), 4);
         }},
    };
    for (const auto& [parts, check] : cases) {
        SCOPED_TRACE(parts);
        check(Attach(parts));
    }
}

TEST_F(EffectBehaviours, AWeakDeviceGoesWithoutTheDecoration) {
    const auto classAsWeak = [](bool weak) {
        // The device counts as weak when its own model is the one named in the config, and
        // BrambleDevice has to be told to take up the changed config.
        config().globalSettings().lowPerformanceDevices = weak ? Device::Get().info.model : "";
        BrambleDevice::UpdateSettingsUsingConfig(config());
    };
    for (const bool weak : {false, true}) {
        classAsWeak(weak);
        const Ref<Node> collapse = Instantiate("entities/overlays/building_destroy");
        const Ref<Node> glint = Instantiate("entities/overlays/VFX_Wall_003_Glint");
        Frame();
        // Put back before the ASSERT, which leaves the test at once when it fails and could carry
        // the weak class into later tests. The views have had their frame by now and are not
        // changed by it.
        classAsWeak(false);
        ASSERT_TRUE(collapse) << weak;
        EXPECT_EQ(collapse->FindDescendant("smoke") != nullptr, !weak);
        EXPECT_TRUE(collapse->FindDescendant("debris")) << weak;
        EXPECT_EQ(static_cast<bool>(glint), !weak);
    }
}

}  // namespace

}  // namespace bramble
