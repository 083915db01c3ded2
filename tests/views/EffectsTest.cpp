#include "platform/render/ParticleEmitter.h"
#include "platform/system/Device.h"
#include "services/device/BrambleDevice.h"
#include "tests/views/WorldViewFixture.h"
#include "views/effects/MotionEffects.h"
#include "views/effects/ShakeEffects.h"
#include "views/effects/SpawnEffects.h"
#include "views/effects/SpriteEffects.h"

namespace bramble {
namespace {

class EffectBehaviours : public WorldViewFixture {
protected:
    using Message = TileEntityMessageType;

    EffectBehaviours() { ViewAsset::Define("test/Spark", "<View/>"); }
    void SetUp() override { ShowHome(); }

    /// Builds the parts on the view of the castle, and lets them start.
    Node& Attach(const std::string& parts) {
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
    const std::pair<Message, bool> steps[] = {
        {Message::Freeze, false}, {Message::Thaw, false},   {Message::JumpStart, true}, {Message::Freeze, false},
        {Message::Thaw, true},    {Message::Freeze, false}, {Message::JumpEnd, false},  {Message::Thaw, false}};
    for (const auto& step : steps) {
        Send(step.first);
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
    for (const std::size_t props : {0u, 1u, 0u, 1u}) {
        Run(0.5f);
        EXPECT_EQ(sky.Children().size(), props);
        Run(0.5f);
    }
}

TEST_F(EffectBehaviours, AShakeCountsOnlySecondsAndEndsAtRest) {
    Node& marker = Attach("<ShakeObjectViewcomponent/>");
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

TEST_F(EffectBehaviours, AWeakDeviceGoesWithoutTheDecoration) {
    const auto classAsWeak = [](bool weak) {
        config().globalSettings().lowPerformanceDevices = weak ? Device::Get().info.model : "";
        BrambleDevice::UpdateSettingsUsingConfig(config());
    };
    for (const bool weak : {false, true}) {
        classAsWeak(weak);
        const Ref<Node> collapse = Instantiate("entities/overlays/building_destroy");
        const Ref<Node> glint = Instantiate("entities/overlays/VFX_Wall_003_Glint");
        Frame();
        classAsWeak(false);
        ASSERT_TRUE(collapse) << weak;
        EXPECT_EQ(collapse->FindDescendant("smoke") != nullptr, !weak);
        EXPECT_TRUE(collapse->FindDescendant("debris")) << weak;
        EXPECT_EQ(static_cast<bool>(glint), !weak);
    }
}

}  // namespace

}  // namespace bramble
