#include "hud/info/EntityInfoRow.h"
#include "hud/info/InfoDisplayUtil.h"
#include "tests/support/screens/PanelFixture.h"

namespace bramble {
namespace {

using InfoRows = PanelFixture;
using Item = EntityInfoItem;

TEST_F(InfoRows, AValueShowsWhatWasAddedToItsBaseInTheColourOfTheChange) {
    Start();
    const Item base = Item::Create("stat", 100);
    const Item pause = Item::Create("stat", 2).SetLowerIsBetter();
    EXPECT_EQ(Item::Create("stat", 100).GetLocalisedValueDiffString(&base), "100");
    EXPECT_EQ(Item::Create("stat", 120).GetLocalisedValueDiffString(&base), "100 [229922]+20");
    EXPECT_EQ(Item::Create("stat", 90).GetLocalisedValueDiffString(&base), "100 [990000]-10");
    EXPECT_EQ(Item::Create("stat", 1.5f).GetLocalisedValueDiffString(&pause), "2 [229922]-0.5");
    EXPECT_EQ(Item::Create("stat", 50).GetLocalisedValueDiffString(nullptr), "[229922]50");
    EXPECT_EQ(Item::CreateString("stat", "Loot").GetLocalisedValueDiffString(&base), "Loot");
    EXPECT_EQ(EntityInfoRow::FormatPerkAmount(4.4f), "+4.4");
    EXPECT_EQ(EntityInfoRow::FormatPerkAmount(-12.4f), "-12");
}

TEST_F(InfoRows, AForcedRowIsComparedEvenWhenEqualAndADisabledOneNever) {
    const EntityInfoList lower{Item::Create("level", 1), Item::Create("health", 5), Item::Create("gone", 1)};
    const EntityInfoList higher{Item::Create("level", 2).DisableDiff(), Item::Create("health", 5).ForcedDiff(),
                                Item::Create("new", 1)};

    const auto loose = InfoDisplayUtil::GetDiffs(lower, higher, false);
    ASSERT_EQ(loose.size(), 2u);
    EXPECT_TRUE(loose[0].BothExists());
    const auto strict = InfoDisplayUtil::GetDiffs(lower, higher, true);
    ASSERT_EQ(strict.size(), 1u);
    EXPECT_EQ(strict[0].Higher->Name, "new");
    EXPECT_FALSE(strict[0].Lower);
}

}  // namespace

}  // namespace bramble
