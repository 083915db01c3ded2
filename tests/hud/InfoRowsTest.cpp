/*
 * Checks the rows that describe a unit or building: how a value is shown against its base, which
 * rows of two levels are paired, and which marks survive a copy or a comparison. The marks matter
 * because the colour of a change depends on them. The later tests follow the rows onwards into
 * drawn labels and the upgrade dialog.
 */
#include <cmath>

#include "config/GameConfig.h"
#include "foundation/DateUtils.h"
#include "hud/info/EntityInfoPanel.h"
#include "hud/info/EntityInfoRow.h"
#include "hud/info/InfoDisplayUtil.h"
#include "hud/upgrade/VariationUpgradeDialog.h"
#include "platform/widgets/LabelWidget.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/bars/ProgressBars.h"
#include "ui/root/RootUI.h"

namespace bramble {
namespace {

using InfoRows = PanelFixture;
using Item = EntityInfoItem;

TEST_F(InfoRows, AValueShowsWhatWasAddedToItsBaseInTheColourOfTheChange) {
    Start();
    const Item base = Item::Create("stat", 100);
    // The mark sits on the base alone; the rows compared with it below carry none. The direction
    // is therefore read from the base, and 1.5 against 2 counts as better.
    const Item pause = Item::Create("stat", 2).SetLowerIsBetter();
    // An equal value is shown plain. Otherwise the base comes first and the change follows, in
    // 229922 if better and 990000 if worse. With no base the whole value takes the better colour,
    // and a text ignores the base.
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
    // Strict mode drops health, whose values are equal, although it is forced. The level row is
    // out despite going from 1 to 2, as its comparison is disabled, and a row found only in the
    // lower list is not reported. That leaves the new row, with no lower side.
    const auto strict = InfoDisplayUtil::GetDiffs(lower, higher, true);
    ASSERT_EQ(strict.size(), 1u);
    EXPECT_EQ(strict[0].Higher->Name, "new");
    EXPECT_FALSE(strict[0].Lower);
}

// The bounce row is on every entity; it is left out where the look changes it by no more than rounding.
TEST_F(InfoRows, TheBounceRowIsLeftOutOnlyWhereTheLookLeavesItAsItWas) {
    constexpr char kBounce[] = "Info_FakeRicochetInfo";
    // The tolerance grows with the value. At 250 a gap of about 0.0001 is mere rounding and the
    // row is left out, but next to zero the same gap is a real change and the row stays.
    const struct {
        const char* name;
        float value, base;
        bool hasBase, leftOut;
    } cases[] = {
        {kBounce, 1, 1, true, true},
        {kBounce, std::nextafter(1.0f, 2.0f), 1, true, true},  // one rounding apart
        {kBounce, 250 * (1 + 4e-7f), 250, true, true},
        {kBounce, 0, 1e-7f, true, true},   // a few epsilons near zero
        {kBounce, 1.01f, 1, true, false},  // a real change
        {kBounce, 0, 1e-4f, true, false},
        {kBounce, 1, 1, false, false},       // nothing to compare with
        {"Info_Health", 1, 1, true, false},  // only the bounce row is ever left out
    };
    for (const auto& c : cases) {
        const Item final = Item::Create(c.name, c.value);
        const Item base = Item::Create(c.name, c.base);
        EXPECT_EQ(EntityInfoPanel::ShouldIgnoreFaceRicochetInfo(final, c.hasBase ? &base : nullptr), c.leftOut)
            << c.name << " " << c.value << " against " << c.base;
    }
}

// A copy takes the name, the value and its texts, but reads the value as a plain number that is better when higher.
TEST_F(InfoRows, ACopiedRowShowsItsValueAsAPlainNumber) {
    Start();
    // Nearly every mark is set away from its default, so that the checks below can tell what a
    // copy loses.
    const Item drill = Item::Create("Info_TrainTime", 90.7f)
                           .SetAsTimeValue()
                           .SetLowerIsBetter()
                           .SetClanPerk(ClanPerkType::AttackDamageMultiplier)
                           .SetValidForHero(false)
                           .SetResourceIcon(ResourceTypes::Solid)
                           .SetPriority(12)
                           .ForcedDiff();
    Item copy;
    // The icon, the priority and the forced comparison come along as well. The perk and the limit
    // on heroes do not: the copy is valid for heroes again.
    drill.CopyTo(copy);
    EXPECT_EQ(copy.Name, drill.Name);
    EXPECT_EQ(copy.ValueIcon, drill.ValueIcon);
    EXPECT_EQ(copy.Priority, 12);
    EXPECT_EQ(copy.DiffMode, EntityInfoDiffMode::Forced);
    EXPECT_FALSE(copy.isTimeValue);
    EXPECT_FALSE(copy.LowerIsBetter);
    EXPECT_FALSE(copy.GetPerk());
    EXPECT_TRUE(copy.IsValidForHeroes());
    // A plain copy is the same row.
    EXPECT_TRUE(Item(drill).isTimeValue && Item(drill).LowerIsBetter && Item(drill).GetPerk());

    Node& parent = RootUI::FindOrCreateRootUI().node();
    const Item faster = Item::Create("Info_TrainTime", 60);
    // The first two cases show one value twice: as a time, cut to 90 whole seconds, and as the
    // plain 90.7. The last two compare 60 with it, and the drop of 30.7 is good against drill but
    // bad against the copy, which lost the mark that lower is better.
    const struct {
        const Item& shown;
        const Item* base;
        std::string value;
    } cases[]{
        {drill, nullptr, "[229922]" + DateUtils::CreateFriendlyTimeSpanString(TimeSpan::FromSeconds(90))},
        {copy, nullptr, "[229922]90.7"},
        {faster, &drill, "90.7 [229922]-30.7"},
        {faster, &copy, "90.7 [990000]-30.7"},
    };
    for (const auto& [shown, base, value] : cases) {
        SCOPED_TRACE(value);
        const EntityInfoRow* row = EntityInfoRow::Create(parent, nullptr, shown, base);
        ASSERT_TRUE(row);
        // Reads the text from the label itself, so the way from the item to the drawn row is
        // covered too.
        EXPECT_EQ(row->ValueLabel->text, value);
    }
}

// The rows that a comparison hands back are the rows that each level shows, marks and all: the upgrade dialog reads
// from them which way is better.
TEST_F(InfoRows, TheStatThatAVariationChangesIsReadFromEachLevelsOwnRows) {
    // The names, levels and values below come from the built-in content, so a change to that
    // content can break this test.
    UseBuiltInContent();
    Start();
    const BuildingTemplate& cannon = *config().FindBuildingTemplateByTypeAndLevelAndMode("cannon", 1, 0);
    const auto& all = config().buildingVariations();
    const auto* first = config().FindBuildingVariationByTypeAndLevel("frozenPeas", 1);
    const auto* top = config().FindBuildingVariationByTypeAndLevel("frozenPeas", 2);
    ASSERT_TRUE(first && top);

    // The variation passed in is the level being moved to: its own row is Next, the level before
    // it is Current and the highest level is Max. Level 1 has nothing before it, so Current is
    // empty.
    const EntityInfoDiffRange towardsTop = InfoDisplayUtil::GetVarentUpgradeDiff(all, cannon, *first);
    ASSERT_TRUE(towardsTop.Next && towardsTop.Max);
    EXPECT_FALSE(towardsTop.Current);
    EXPECT_EQ(towardsTop.Next->Name, "Info_BuffTime");
    EXPECT_EQ(towardsTop.Next->Value, 1.5f);
    EXPECT_EQ(towardsTop.Max->Value, 2.5f);

    // At level 2, the highest here, Next and Max are the same 2.5 and Current is the 1.5 of level
    // 1.
    const EntityInfoDiffRange atTop = InfoDisplayUtil::GetVarentUpgradeDiff(all, cannon, *top);
    ASSERT_TRUE(atTop.Current && atTop.Next && atTop.Max);
    EXPECT_EQ(atTop.Current->Value, 1.5f);
    EXPECT_EQ(atTop.Next->Value, 2.5f);
    EXPECT_EQ(atTop.Max->Value, 2.5f);
    // The time mark and the priority must come through in each place, or the dialog would show
    // these values as plain numbers.
    for (const auto* row : {&*atTop.Current, &*atTop.Next, &*towardsTop.Next}) {
        EXPECT_TRUE(row->isTimeValue);
        EXPECT_EQ(row->Priority, 10);
    }
    const auto* darts = config().FindBuildingVariationByTypeAndLevel("nettleDarts", 1);
    ASSERT_TRUE(darts);
    const EntityInfoDiffRange alone = InfoDisplayUtil::GetVarentUpgradeDiff(all, cannon, *darts);
    // A variation may yield no range at all, so a caller has to test each part before reading it.
    EXPECT_FALSE(alone.Current || alone.Next || alone.Max);

    // A pair keeps each side's marks, so a row that is better when lower is drawn that way.
    const EntityInfoList slow{Item::Create("Info_SecondsPerAttack", 2).SetLowerIsBetter()};
    const EntityInfoList quick{Item::Create("Info_SecondsPerAttack", 1.5f)
                                   .SetLowerIsBetter()
                                   .SetAsTimeValue()
                                   .SetClanPerk(ClanPerkType::DefenceDamageMultiplier)};
    const auto pairs = InfoDisplayUtil::GetDiffs(slow, quick, true);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_TRUE(pairs[0].Lower->LowerIsBetter);
    EXPECT_TRUE(pairs[0].Higher->LowerIsBetter && pairs[0].Higher->isTimeValue && pairs[0].Higher->GetPerk());
    // The plain 1.5 has no mark, so the better colour can only come from the lower side of the
    // pair.
    EXPECT_EQ(Item::Create("Info_SecondsPerAttack", 1.5f).GetLocalisedValueDiffString(&*pairs[0].Lower),
              "2 [229922]-0.5");

    VariationUpgradeDialog* dialog = VariationUpgradeDialog::Create(cannon, *top, all, {});
    ASSERT_TRUE(dialog);
    // The dialog shows the current 1.5 and the gain to the next level, 2.5 - 1.5 = 1.
    EXPECT_TRUE(Shows("1.5 + 1"));
}

}  // namespace

}  // namespace bramble
