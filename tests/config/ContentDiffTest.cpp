/*
 * Checks how timed content diffs are written into a built config and taken back out. Diffs go into
 * the fixture's document before it is built, and then time moves, either as a plain number passed
 * to Run or by advancing the game clock. To prove a full undo, the built config is encoded and
 * compared with the document it came from.
 */
#include <gmock/gmock.h>

#include "config/GameContentDiffProcessor.h"
#include "foundation/ServerTime.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

using Diffs = GameContentDiffProcessor;

class ContentDiffs : public GameFixture {
protected:
    // The reference points into the document's list, which may move its items as it grows, so
    // finish with it before the next Add.
    ContentDiff& Add(std::string group, std::string refId, std::string key, std::string value) {
        return content.document.contentDiffs.emplace_back(ContentDiff{100, 200, group, refId, key, value});
    }
};

TEST_F(ContentDiffs, AreUndoneExactlyWhenTheirWindowCloses) {
    content.Settings().battleTime = 0.1f + 1e-8f;
    Add("troop", "TRP_archer_1", "HP", "2");
    // The later diff on a field wins, and blanks and a plus sign are accepted, so HP becomes 3.
    // The undo must return to the value before both diffs, not to the 2 in between.
    Add("troop", "TRP_archer_1", "HP", " +3 ");
    Add("troop", "TRP_archer_1", "passiveBuffId", "unread");
    Add("globalsettings", "", "battleTime", "9.5e1");
    Add("globalsettings", "", "tapJoyVideoPayout", "7");
    // This changes the very id that refId is matched against, so the undo cannot rely on finding
    // BLD_wall_1 by id again.
    Add("building", "BLD_wall_1", "id", "renamed");
    Add("defaultLocale", "", "name", "was absent");
    const auto built = content.Build();
    const auto* archer = built->getTroopTemplate("TRP_archer_1");

    EXPECT_EQ(Diffs::Run(built.get(), 99), std::nullopt);
    EXPECT_EQ(Diffs::Run(built.get(), 100)->size(), 7u);
    EXPECT_EQ(archer->HP(), 3);
    EXPECT_EQ(archer->passiveBuffId(), "");
    EXPECT_EQ(built->globalSettings().battleTime, 95);
    EXPECT_EQ(built->globalSettings().tapJoyVideoPayout, 7);
    EXPECT_EQ(Diffs::Run(built.get(), 199), std::nullopt);

    // The end time is already outside the window. The set in force changed to an empty one, which
    // differs from nullopt, the answer when nothing changed since the last run.
    EXPECT_TRUE(Diffs::Run(built.get(), 200)->empty());
    EXPECT_EQ(Encode(*built->gameConfigTo), Encode(content.document));
}

TEST_F(ContentDiffs, ThatAddressNothingOrDoNotFitChangeNothing) {
    content.document.version = "7";
    content.document.troops.insert(content.document.troops.begin(), TroopTemplateTo());
    // Each Add result is copied into its pair at once, so later growth of the list does no harm.
    // 3000000000 exceeds 2147483647, the largest signed 32-bit value, and is refused rather than
    // wrapped.
    const std::pair<ContentDiff, const char*> cases[] = {
        {Add("dragons", "x", "HP", "1"), "Can't find group dragons"},
        {Add("troop", "nobody", "HP", "1"), "Did not find refId nobody in list troop"},
        {Add("playerLevels", "1", "xpRequired", "1"), "XPLevel does not have id field to map to."},
        {Add("troop", "TRP_archer_1", "hp", "1"), "TroopTemplateTo does not have key: hp"},
        {Add("troop", "TRP_archer_1", "HP", "many"), "Failed to set value: TRP_archer_1.HP to many"},
        {Add("troop", "TRP_archer_1", "level", "3000000000"), "Failed to set value: TRP_archer_1.level"},
        {Add("troop", "TRP_archer_1", "entityTo", ""), "Failed to set value: TRP_archer_1.entityTo"},
        {Add("version", "", "Length", "1"), "string does not have key: Length"},
    };
    const auto built = content.Build();
    for (const int time : {150, 250}) {
        Diffs::Run(built.get(), time);
        EXPECT_EQ(Encode(*built->gameConfigTo), Encode(content.document));
    }
    for (const auto& [diff, line] : cases) EXPECT_TRUE(log->Has(line)) << line;
    // A plain value of the document is addressed without a word; only the key it lacks is reported.
    EXPECT_FALSE(log->Has("Group version"));
    // Of the eight diffs, three never reach a target: the unknown group, the unknown refId and the
    // list without ids. The other five count as applied even though their key or value was
    // refused.
    EXPECT_TRUE(log->Has("Restoring 5 diffs."));
}

TEST_F(ContentDiffs, AskForARestartUnlessAllInForceAreSilent) {
    const ContentDiff silent{.tags = "sale, silent"};
    const ContentDiff loud{.tags = "Silent"};
    EXPECT_FALSE(Diffs::DiffsRequireRestart({}));
    EXPECT_FALSE(Diffs::DiffsRequireRestart({&silent}));
    EXPECT_TRUE(Diffs::DiffsRequireRestart({&silent, &loud}));
}

TEST_F(ContentDiffs, ASaleRestartsTheGameAndItsEndRestoresThePrice) {
    ContentDiff& sale = Add("building", "BLD_wall_1", "purchasePrice", "60");
    sale.startTime = ServerTime::NowMs() + 1000;
    sale.endTime = sale.startTime + 1000;
    Start();
    const auto* wall = config().getBuildingTemplate("BLD_wall_1");
    EXPECT_EQ(wall->purchaseCost().amount, 100);

    clock.Advance(1s);
    EXPECT_TRUE(game().RefreshGameConfigDiff(true));
    EXPECT_EQ(RestartCode(), 420);
    // The template fetched before the sale shows the new price, so a refresh must change the data
    // behind it rather than replace the template.
    EXPECT_EQ(wall->purchaseCost(), Cost(60, ResourceTypes::Solid));

    clock.Advance(1s);
    EXPECT_FALSE(game().RefreshGameConfigDiff(true));
    EXPECT_EQ(wall->purchaseCost().amount, 100);
}

}  // namespace
}  // namespace bramble
