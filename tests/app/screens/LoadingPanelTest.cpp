/*
 * Checks the loading panel through its static interface: which parts appear, how progress adds up,
 * how taps are blocked and which subtitle is shown. One panel is shared between calls, so a test
 * hides it before expecting a new one.
 */
#include "app/screens/LoadingPanel.h"

#include "platform/system/Device.h"
#include "platform/widgets/SliderWidget.h"
#include "tests/support/screens/PanelFixture.h"

namespace bramble {
namespace {

using Loading = PanelFixture;

TEST_F(Loading, ShowsOnlyWhatItHasBeenGivenAndAddsUpItsProgress) {
    Start();
    LoadingPanel::SetProgress(0.9f);
    const LoadingPanel& panel = LoadingPanel::Show({});
    EXPECT_TRUE(Find("title"));
    EXPECT_FALSE(Find("texts") || Find("bar"));

    // Setting replaces the 0.9 from before, and the two additions bring 0.1 to 0.5. The slider
    // gets 0.3 seconds to arrive there.
    LoadingPanel::SetProgress(0.1f);
    LoadingPanel::AddProgress(0.2f);
    LoadingPanel::AddProgress(0.2f);
    EXPECT_EQ(&LoadingPanel::Show("Waking"), &panel);
    Run(0.3f);
    EXPECT_NEAR(panel.progress->Value(), 0.5f, 1e-5f);
    EXPECT_EQ(TextOf("texts/label"), "Waking");

    LoadingPanel::Hide();
    // Hiding with no panel left must do nothing.
    LoadingPanel::Hide();
    EXPECT_FALSE(LoadingPanel::shared());
}

// The two points lie just inside opposite corners, so the blocker has to cover the screen although
// nothing is drawn.
TEST_F(Loading, TheInvisibleOneStillTakesEveryTap) {
    Start();
    LoadingPanel::ShowInvisible();
    Frames(2);
    EXPECT_FALSE(Find("title") || Find("picture"));
    for (const Vector2 corner : {Vector2{2, 2}, Vector2{1277, 717}})
        EXPECT_EQ(UIInteraction::NodeAt(corner), Find("blocker"));
}

TEST_F(Loading, TheSubtitleFollowsTheDevice) {
    struct Case {
        const char *language, *country, *subtitle;
    };
    Start();
    // Chinese is the one language here that needs the country to decide; English gets no subtitle.
    for (const Case& each : {Case{"ja", "JP", "japanese"},
                             {"ko", "KR", "korean"},
                             {"zh", "TW", "chinese"},
                             {"zh", "CN", "simplifiedChinese"},
                             {"en", "GB", ""}}) {
        Device::Get().info.language = each.language;
        Device::Get().info.country = each.country;
        LoadingPanel::Show({});
        for (const std::string subtitle : {"japanese", "korean", "chinese", "simplifiedChinese"})
            EXPECT_EQ(Find(subtitle) != nullptr, subtitle == each.subtitle) << each.language << each.country;
        // Makes the next round build a new panel that reads the changed device.
        LoadingPanel::Hide();
    }
}

}  // namespace
}  // namespace bramble
