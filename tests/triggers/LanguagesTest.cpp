/*
 * Checks two small languages: conditions, which come out true or false for a player, and macros,
 * which are lists of commands. Tables of text go through the static parsers, and each result is
 * compared with the expected one. Where a macro has to run, the fixture is started first and the
 * effect is read from the log, the panels or a macro that the test registers.
 */
#include <gmock/gmock.h>

#include "battle/BattleOutcome.h"
#include "tests/support/EconomyFixture.h"
#include "triggers/TriggersManager.h"
#include "triggers/conditions/Conditions.h"
#include "triggers/conditions/MacroCondition.h"
#include "triggers/macros/TriggerMacros.h"

namespace bramble {
namespace {

using Languages = EconomyFixture;
using Verdicts = std::vector<std::pair<std::string, bool>>;

void ExpectVerdicts(UserProfile* player, const Verdicts& lines) {
    for (const auto& [line, holds] : lines) EXPECT_EQ(MacroCondition::TestMultiLineMacro(player, line), holds) << line;
}

// The comma splits before || does: "false, true || true" is false and (true or true), hence false,
// where the opposite binding would give true. An empty part counts as true between commas but as
// false between bars. An unknown condition is false, so its negation holds. GlobalChat's own
// condition asks for GlobalChat, which must end in false and not in endless recursion.
TEST_F(Languages, ConditionsCombineAndNeedNoPlayer) {
    content.Enable(FeatureFlags::DeepLinking);
    content.Enable(FeatureFlags::GlobalChat).macroConditions = "featureflagenabled:GlobalChat";
    InstallContent();
    ExpectVerdicts(nullptr,
                   {{"  ", true},
                    {"true, ,true", true},
                    {"||", false},
                    {"false || true, !false", true},
                    {"false, true || true", false},
                    {"!!false", true},
                    {"!nonsense", true},
                    {"level", false},
                    {"!level", true},
                    {"platform:ios | Android", true},
                    {"platform", false},
                    {"device", false},
                    {"lang", false},
                    {"featureflagenabled:deeplinking", true},
                    {"featureflagenabled:none", false},
                    {"featureflagenabled:" + std::to_string(static_cast<int>(FeatureFlags::DeepLinking)), false},
                    {"featureflagenabled:GlobalChat", false}});
    log->Clear();
    // In both rows the right-hand part settles the result, so "nonsense" is not looked up; read
    // from the left, it would be met first and logged.
    ExpectVerdicts(nullptr, {{"nonsense || true", true}, {"nonsense, false", false}});
    EXPECT_FALSE(log->Has("Unknown macro condition")) << "read from last to first";
}

TEST_F(Languages, ConditionsMeasureThePlayer) {
    StartWithFunds();
    // The streak counts from the front of the list. Without a percentage, 90 and 60 count and 40
    // ends it, so 2 holds and 3 fails; with .80 the limit is 80 percent, and 60 ends it after one.
    for (const int percent : {90, 60, 40}) {
        auto& lost = *profile().defendedBattles.emplace_back(std::make_shared<BattleOutcome>());
        lost.castleDestroyed = true;
        lost.percentageComplete = percent;
    }
    profile().hasDefendedBattles = true;
    profile().lastLoginTime = ServerTime::NowMs();
    // An hour short of three days: whole days count, so lapsedlogin:2 holds and lapsedlogin:3 does
    // not.
    clock.Advance(71h);

    ExpectVerdicts(&profile(), {{"level:1, !level:2, level", true},
                                {"yard:0", true},
                                {"yard", false},
                                {"solid:900, !solid:901, premium:100", true},
                                {"castleLevelAbove:1, castleLevelBelow:1", true},
                                {"carpenterLevelBelow:2, !carpenterLevelBelow:1", true},
                                {"nameSet, !nameNotSet, !inalliance, !alliancelevel, rewardToken", true},
                                {"consecutivedefencelosses:2, !consecutivedefencelosses:3", true},
                                {"consecutivedefencelosses:1.80, !consecutivedefencelosses:2.80", true},
                                {"lapsedlogin:2, !lapsedlogin:3, !lapsedactive:0", true}});

    // The castle is at level 1. Two comparisons in one test are refused even where both are true,
    // as in 0 < 1 < 2, and so is a name without a comparison.
    for (const auto& [test, holds] : Verdicts{{"castle>0.5", true},
                                              {"castle:1", true},
                                              {"castle>1", false},
                                              {"barracks<1", true},
                                              {"castle>0<2", false},
                                              {"castle", false}}) {
        EXPECT_EQ(BuildingLevelCondition::ProfileMatchesBuildingLevel(profile(), test), holds) << test;
    }
}

TEST_F(Languages, MacrosAreTextOrJson) {
    // In the text form a colon splits even a link, into "https" and "//a"; the JSON form keeps it
    // whole, blanks included. Text that starts like JSON but does not parse is read as plain text,
    // here a single command.
    const std::pair<std::string, MacroList> texts[] = {
        {"", {}},
        {" go home ;\n highlight : worldtile:3, 4;;", {{"gohome"}, {"highlight", "worldtile", "3,4"}}},
        {"openshop:", {{"openshop", ""}}},
        {"openlink:https://a", {{"openlink", "https", "//a"}}},
        {R"([["openlink", "https://a b"], []])", {{"openlink", "https://a b"}, {}}},
        {R"([["unclosed")", {{R"([["unclosed")"}}},
    };
    for (const auto& [text, commands] : texts) EXPECT_EQ(TriggerMacros::ParseMacros(text), commands) << text;
    // The numbers are two corners, not a corner and a size: 9 - 2 = 7.
    EXPECT_EQ(TriggerMacros::GetRectFromValue("1,2,5,9").height, 7);
    EXPECT_EQ(TriggerMacros::GetRectFromValue("0").width, 0);
}

// White space goes at the ends of a command and around its colons; inside a command only blanks (the space character)
// and line feeds go, and a tab, a carriage return or a no-break space stays, so that the command names no macro.
TEST_F(Languages, OnlyBlanksAndLineFeedsLeaveTheInsideOfAMacro) {
    const std::pair<std::string, MacroList> texts[] = {
        {"\t go  home\r\n;\r\n open shop :\tcatArmy\r", {{"gohome"}, {"openshop", "catArmy"}}},
        {"go\nhome; open\n shop:cat\nArmy", {{"gohome"}, {"openshop", "catArmy"}}},
        {"go\thome", {{"go\thome"}}},
        {"go\rhome; openshop:cat\rArmy", {{"go\rhome"}, {"openshop", "cat\rArmy"}}},
        {"open\u00a0shop:catArmy", {{"open\u00a0shop", "catArmy"}}},
    };
    for (const auto& [text, commands] : texts) EXPECT_EQ(TriggerMacros::ParseMacros(text), commands) << text;

    Start();
    GameManager::Triggers()->RunMacro("go\thome");
    EXPECT_TRUE(log->Has("Unknown macro: go\thome - go\thome"));
}

TEST_F(Languages, AMisplacedMacroIsSkippedButABadNumberEndsItsList) {
    content.Settings().deepLinkValidMacros = "openshop, note";
    Start();
    TriggersManager& triggers = *GameManager::Triggers();
    std::string notes;
    triggers.Macros().RegisterMacro("note", [&](const MacroCommand& command) { notes += command.at(1); });
    // The position is thrown away; the macro exists so that a number can fail to parse while a
    // list is running.
    triggers.Macros().RegisterMacro("place",
                                    [](const MacroCommand& c) { TriggerMacros::GetPositionFromValue(c.at(1)); });

    // "Note" is unknown because case counts, and "node" lacks its argument, yet the list goes on
    // and note:a is heard. The b in place:1,b is no number and drops the rest, so the last note:x
    // is not. The deep link skips highlight, which deepLinkValidMacros does not name, then adds b:
    // "ab".
    triggers.RunMacro("Note:x; node; pan:1,2; endbattle; givetroops:TRP_archer_1; note:a; place:1,b; note:x");
    triggers.RunMacroFromDeepLink("highlight:shop; note:b; openshop");
    EXPECT_EQ(notes, "ab");
    EXPECT_TRUE(log->Has("Unknown macro: Note - Note:x"));
    EXPECT_TRUE(log->Has("Skipping macro node because an argument is missing"));
    EXPECT_TRUE(panels.shopLink);
    EXPECT_FALSE(triggers.CurrentHighlightKey());

    // Without the arguments that they need, or away from the world that they act on, the others do nothing quietly.
    log->Clear();
    triggers.RunMacro("highlight; lockpan; openlink; showprompt; deploytroop:TRP_archer_1; setactive:oak; deployzone");
    // The first list left "Skipping macro node" in the log, so this check depends on the Clear
    // above.
    EXPECT_FALSE(log->Has("Skipping macro"));
    EXPECT_FALSE(triggers.CurrentHighlightKey());
}

}  // namespace
}  // namespace bramble
