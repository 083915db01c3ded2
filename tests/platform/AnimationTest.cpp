/*
 * Checks sprite clips, keyframes, particles and trails by advancing the stage in chosen time steps
 * and comparing what results. The clip tests write frame numbers and completions into one string,
 * so their order is checked along with their values. The effects tests build small views from
 * inline markup, run the stage, then look at nodes, counts or screenshot pixels.
 */
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/render/Trail.h"
#include "platform/scene/KeyframePlayer.h"
#include "tests/support/screens/StageFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;

class SpriteClips : public StageFixture {
protected:
    SpriteClips() {
        for (const ClipWrap wrap : {ClipWrap::Loop, ClipWrap::Once, ClipWrap::PingPong}) {
            const std::string name(EnumName(wrap));
            library.clips[name] = {name, 4, wrap, {{nullptr, ""}, {nullptr, "flap"}, {nullptr, ""}}};
        }
        animator.library = &library;
        animator.onCompleted = [this] { shown += "!"; };
    }

    // At the clips' rate of 4, a frame lasts 0.25 s, so each RunFrame moves on by one. Completion
    // adds its "!" during RunFrame, before the number is appended; the exchange empties the text
    // for the next call.
    std::string Step(int clipFrames) {
        for (int i = 0; i < clipFrames; ++i) {
            Stage::Get().RunFrame(0.25f);
            shown += std::to_string(animator.CurrentFrame());
        }
        return std::exchange(shown, {});
    }

    Atlas library;
    SpriteAnimator& animator = Node::Create().Add<SpriteAnimator>();
    std::string shown;
};

TEST_F(SpriteClips, EachWrapRunsItsOwnCourse) {
    // PingPong shows 1, 2, 1, 0 and completes on the fifth step, hence "!" before the last two
    // zeros. Only the first pair needs its type spelled out, as the list takes its element type
    // from it.
    for (const auto& each : {std::pair{"Loop", "120120"}, {"Once", "12!2222"}, {"PingPong", "1210!00"}}) {
        animator.Play(each.first);
        EXPECT_EQ(Step(6), each.second);
    }
    animator.wrapOverride = ClipWrap::Once;
    animator.Play("Loop");
    EXPECT_EQ(Step(4), "12!22");
}

TEST_F(SpriteClips, PlayingResetsTheRateButNotThePause) {
    animator.Play("Loop");
    animator.SetRate(8);
    // At rate 8 a step covers two clip frames: 0 to 2, then on to 4, which wraps to 1.
    EXPECT_EQ(Step(2), "21");
    animator.Pause();
    animator.Play("Loop");
    // A failed Play leaves the current clip at its frame, as the steps after it show.
    EXPECT_FALSE(animator.Play("Nothing"));
    EXPECT_EQ(Step(2), "00");
    animator.Resume();
    EXPECT_EQ(Step(2), "12");
    EXPECT_THAT(MissingAssets::Take(), ElementsAre("clip .Nothing"));
}

TEST_F(SpriteClips, ASlowFrameSkipsNoEventAndAHandlerMayTakeOver) {
    int flaps = 0;
    animator.onFrameEvent.AddUnowned([&] {
        if (++flaps == 2) animator.Play("Once");
    });
    animator.Play("Loop");
    // Three seconds at rate 4 would pass frame 1 four times. The second pass starts Once and the
    // remaining time is dropped; carried over, it would move Once off frame 0 and raise a third
    // flap.
    Stage::Get().RunFrame(3);
    EXPECT_EQ(flaps, 2);
    EXPECT_EQ(animator.ClipName(), "Once");
    EXPECT_EQ(animator.CurrentFrame(), 0);
}

class Bell : public Component {
public:
    static void Describe(ComponentType<Bell>& type) { type.Handler("Ring", &Bell::Ring); }
    void Ring(int times) { rings += times; }
    int rings = 0;
};
BRAMBLE_COMPONENT(Bell);

using Effects = StageFixture;

TEST_F(Effects, KeyframesDriveNodesAndFieldsAndThenTheQueue) {
    // The clip "rise" starts by itself and ends with its last key at 1 s. Its call adds 2 while
    // each round of "spin" adds 10, so the sum of rings tells the two apart.
    Node& root = Build(R"(<View><Bell/><Sprite name="star"/><Keyframes>
        <Clip name="rise"><Track node="star" field="at" keys="0: 1 0, 1: 1 10"/>
            <Track node="star" field="color" keys="0.5: white, 1: black"/><Call time="1" method="Ring" argument="2"/></Clip>
        <Clip name="spin" wrap="Loop" length="1"><Call time="0" method="Ring" argument="10"/></Clip></Keyframes></View>)");
    auto& player = *root.Get<KeyframePlayer>();
    const Node& star = *root.FindChild("star");
    EXPECT_EQ(star.LocalPosition().x, 1);
    player.PlayQueued("spin");

    Stage::Get().RunFrame(0.75f);
    EXPECT_FLOAT_EQ(star.LocalPosition().y, 7.5f);
    EXPECT_FLOAT_EQ(star.Get<WorldSprite>()->color.r, 0.5f);
    Stage::Get().RunFrame(0.75f);
    EXPECT_EQ(star.LocalPosition().y, 10);
    EXPECT_TRUE(player.IsPlaying("spin"));
    Run(2.5f);
    // One call from "rise" and three rounds of "spin": 2 + 3 * 10.
    EXPECT_EQ(root.Get<Bell>()->rings, 32);

    // Deactivation drops the queue as well: "rise" starts over at y 0, and nothing follows it.
    root.SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    root.SetActive(true);
    EXPECT_EQ(star.LocalPosition().y, 0);
    Run(1.1f);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(Effects, ATrackThatDrivesNothingFailsTheCheck) {
    const auto& asset = ViewAsset::Define(
        "test/Bad", R"(<View><Keyframes><Clip><Track node="ghost" field="x" keys="0: 1"/></Clip></Keyframes></View>)");
    EXPECT_THROW(asset.Check(), ViewAssetError);
}

TEST_F(Effects, AnEmitterBurstsEmitsForItsDurationAndRemovesItself) {
    const Ref<ParticleEmitter> emitter =
        Build(R"(<View><Particles burst="5" rate="10" duration="1" lifetime="2" destroyWhenEmpty="true"/></View>)")
            .Get<ParticleEmitter>();
    EXPECT_TRUE(emitter->IsAlive());
    Run(1.5f);
    // That is 5 at once plus 10 a second for 1 s, none of them yet past the lifetime of 2 s. The
    // last die at about 3 s, so at 3.1 s the emitter is gone and the Ref tests false.
    EXPECT_NEAR(emitter->ParticleCount(), 15, 1);
    Run(1.6f);
    EXPECT_FALSE(emitter);
}

TEST_F(Effects, ParticlesAndTrailsStayWhereTheyWereLeft) {
    Node& root = Build(R"(<View><Camera/><Node name="rocket"><Particles burst="1" lifetime="9"/></Node>
        <Node name="arrow" at="0 2"><Trail time="0.5" width="1" destroyWhenFaded="true"/></Node></View>)");
    // The burst and the trail's starting point must exist before the nodes move.
    Frame();
    root.FindChild("rocket")->SetLocalX(3);
    root.FindChild("rocket")->SetParent(nullptr);
    root.FindChild("arrow")->SetLocalX(4);
    Frame();
    const Image image = Screenshot();
    EXPECT_GT(image.PixelAt(640, 360).r, 0.5f);
    // A unit is 72 pixels here, so this is (2, 2), halfway along the arrow's path. The trail is 1
    // wide and reaches 36 pixels to each side: 30 is inside, 42 outside.
    EXPECT_GT(image.PixelAt(640 + 144, 360 - 144 - 30).r, 0.5f);
    EXPECT_EQ(image.PixelAt(640 + 144, 360 - 144 - 42).r, 0);
    Run(0.6f);
    EXPECT_EQ(root.FindChild("arrow"), nullptr);
}

}  // namespace
}  // namespace bramble
