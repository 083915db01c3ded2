/*
 * Checks the easing curves, then runs tweens over the fields of a small Dial. Time moves through
 * Tweens::Step, whose seconds the tests choose, so values can be worked out for an exact moment,
 * with linear easing where the sum should stay simple.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/Console.h"

namespace bramble {
namespace {

struct Dial : Tracked {
    float level = 10;
    int count = 0;
};

class TweenTest : public testing::Test {
protected:
    static TweenOf<Dial> Linear(TweenOf<Dial> tween, float level) {
        return tween.Field(&Dial::level, level).Ease(EaseType::Linear);
    }

    Dial dial;
};

TEST(Easing, EveryCurveRunsFromZeroToOneWithoutAJump) {
    for (const auto& entry : EnumEntries<EaseType>()) {
        EXPECT_EQ(Eased(entry.value, 0), 0) << entry.name;
        EXPECT_EQ(Eased(entry.value, 1), 1) << entry.name;
        for (int i = 1; i <= 1000; ++i) {
            // A thousand samples with at most 0.05 between neighbours catch a break between the
            // pieces of a curve, yet leave room for steep ones.
            ASSERT_NEAR(Eased(entry.value, i / 1000.0), Eased(entry.value, (i - 1) / 1000.0), 0.05) << entry.name;
        }
    }
    EXPECT_GT(Eased(EaseType::EaseOutBack, 0.6), 1.05);
    EXPECT_NEAR(Eased(EaseType::EaseOutBounce, 6.0 / 11), 0.75, 1e-9);
}

TEST_F(TweenTest, SlowsDownByDefaultAndReadsItsStartAfterTheDelay) {
    const Tween tween = Tweens::To(dial, 1).Field(&Dial::level, 100).Field(&Dial::count, 8).Delay(1);
    Tweens::Step(0.5f);
    // Changed during the delay, so it becomes the start: half a second in, the default curve has
    // covered three quarters, 0 + 0.75 * 100 = 75. A start read at creation would give 10 + 0.75 *
    // 90 = 77.5.
    dial.level = 0;
    Tweens::Step(1);
    EXPECT_FLOAT_EQ(dial.level, 75);
    EXPECT_EQ(dial.count, 6);
    Tweens::Step(9);
    EXPECT_EQ(dial.level, 100);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, FromAppliesAtOnceAndByAddsToTheStart) {
    Linear(Tweens::From(dial, 1), 0).Delay(5);
    EXPECT_EQ(dial.level, 0);
    Tweens::Step(6);
    Linear(Tweens::By(dial, 1), 5);
    Tweens::Step(1);
    EXPECT_EQ(dial.level, 15);
}

TEST_F(TweenTest, LoopsRunBackAndForth) {
    Linear(Tweens::To(dial, 1), 20).Loops(4);
    Tweens::Step(1.25f);
    // The second loop is a quarter of the way back: 20 - 0.25 * 10. An even number of loops ends
    // at the start.
    EXPECT_FLOAT_EQ(dial.level, 17.5f);
    Tweens::Step(5);
    EXPECT_EQ(dial.level, 10);
    EXPECT_FALSE(Tweens::IsTweening(&dial));
}

TEST_F(TweenTest, KillIsSilentAndCompleteCallsBackOnce) {
    int completions = 0;
    const Tween killed = Linear(Tweens::To(dial, 1), 50).OnComplete([&] { completions += 100; });
    Tweens::Kill(&dial);
    const Tween hurried = Linear(Tweens::To(dial, 1), 20).OnComplete([&] { ++completions; });
    killed.Complete();
    hurried.Complete();
    hurried.Complete();
    Tweens::Step(1);
    EXPECT_EQ(dial.level, 20);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ASequenceRunsItsStepsInOrderHoweverLongTheFrame) {
    std::vector<float> seen;
    const auto note = [&] { seen.push_back(dial.level); };
    Tweens::Sequence()
        .Call(note)
        .Then(Linear(Tweens::To(dial, 1), 20))
        .Wait(1)
        .Call(note)
        .Then(Linear(Tweens::To(dial, 1), 0))
        .OnComplete(note);
    EXPECT_TRUE(Tweens::IsTweening(&dial));
    // One long step passes the first tween, the wait and the second note, and leaves half a second
    // for the last tween, from 20 down to 10.
    Tweens::Step(2.5f);
    EXPECT_FLOAT_EQ(dial.level, 10);
    Tweens::Step(1);
    EXPECT_EQ(seen, (std::vector<float>{10, 20, 0}));
}

TEST_F(TweenTest, DiesWithItsTargetEvenInTheMiddleOfAStep) {
    auto doomed = std::make_unique<Dial>();
    bool completed = false;
    const auto complete = [&] { completed = true; };
    // The target goes while its tween is being stepped, and the sequence holds another tween for
    // it. The step outlasts both, so either would complete if the target still lived.
    Linear(Tweens::To(*doomed, 1), 1).OnStep([&] { doomed.reset(); }).OnComplete(complete);
    Tweens::Sequence().Then(Linear(Tweens::To(*doomed, 1), 2)).OnComplete(complete);
    Tweens::Step(2);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, AnErrorIsTaggedAndStopsOnlyItsOwnTween) {
    std::vector<std::string> stacks;
    Console::OnMessage().Add(&dial, [&](const ConsoleMessage& message) { stacks.push_back(message.stack); });
    Tweens::To(dial, 9).OnStep([] { throw std::runtime_error("snapped"); });
    Linear(Tweens::To(dial, 2), 0);
    Tweens::Step(1);
    Tweens::Step(1);
    // One message after two steps: the failed tween is not run again, while the other tween of the
    // same dial reaches 0.
    EXPECT_EQ(stacks, std::vector<std::string>{std::string(Tweens::ErrorSource)});
    EXPECT_EQ(dial.level, 0);
}

}  // namespace
}  // namespace bramble
