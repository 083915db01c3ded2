/*
 * Drives the starter pack panel through its whole life by moving the test clock. It opens at the
 * start, stays shut once closed, opens again late in its life, and an hour later its offer is
 * gone.
 */
#include "economy/screens/rewards/StarterPackPanel.h"
#include "tests/support/screens/PanelFixture.h"

namespace bramble {
namespace {

using StarterPack = PanelFixture;

TEST_F(StarterPack, OpensWhenItIsNewAndOnceMoreBeforeItEnds) {
    const auto opens = [this] { return RunUntil([] { return Current<StarterPackPanel>(); }, 3); };
    UseBuiltInContent();
    content.Settings().canBuyStarterPack = 1;
    // With the conditions emptied, no pack in the built-in content can be held back by its own.
    for (auto& pack : content.document.inAppPurchases) pack.macroConditions = "";
    Start();
    RootUI::AddViewObjectToRoot("UI/SpecialOfferButton")->SetLocalZ(100);

    ASSERT_TRUE(opens());
    Screenshot("starter_pack");
    const std::vector<Node*> rows = Find("contents")->Children();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.front()->LocalPosition().x, -140);
    Click("close");
    Screenshot("starter_pack_button");
    EXPECT_FALSE(opens());

    // The steps add up: 23h 1min here, then 24h 1min after the last one.
    clock.Advance(23h + 1min);
    ASSERT_TRUE(opens());
    Click("close");
    EXPECT_FALSE(opens());
    EXPECT_THAT(AuditTypes(), testing::ElementsAre(AuditChangeType::UnlockStarterPackType,
                                                   AuditChangeType::SetPackLastPopUpTimeType));

    clock.Advance(1h);
    Run(2);
    EXPECT_FALSE(Find("offer"));
}

}  // namespace
}  // namespace bramble
