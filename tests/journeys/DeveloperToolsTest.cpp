/*
 * Runs the developer's screens inside a whole game and judges them by what they leave behind. Each
 * test starts the game, works a tool through clicks, keys or direct calls, then reads the world,
 * the profile, the requested addresses or a label's text. In the village test one building id is
 * carried from the editor into the saved village, the battle and the replay, so its steps depend
 * on their order.
 */
#include <gmock/gmock.h>

#include "battle/BattleManager.h"
#include "battle/BattleOutcome.h"
#include "battle_ui/deploy/BattleDeployTroopBar.h"
#include "battle_ui/deploy/BattleDeployTroopItem.h"
#include "campaign/villages/VillageManager.h"
#include "platform/system/FrameScheduler.h"
#include "platform/widgets/InputWidget.h"
#include "telemetry/editor/ArmyPresets.h"
#include "telemetry/recorders/ReplayLogger.h"
#include "telemetry/screens/TestPanels.h"
#include "telemetry/screens/console/DvCPlugins.h"
#include "telemetry/screens/console/DvConsole.h"
#include "telemetry/screens/editor/FakePlayerPanel.h"
#include "telemetry/screens/editor/VillageEditorHUD.h"
#include "tests/support/ScriptedWeb.h"
#include "tests/support/screens/Journey.h"
#include "ui/Ui.h"
#include "views/entities/VehicleViews.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

using namespace testing;

class DeveloperTools : public Journey {
protected:
    // Found anew through the current world on each call, so no reference is held over a change of
    // world. It needs a world to be loaded already.
    static VillageEditorHUD& Editor() { return *Ref(WorldView::current()->GameRunner->Get<VillageEditorHUD>()); }

    void ConfirmAndWaitFor(TileWorldMode mode) {
        Click("ok");
        Run(1);
        WaitForWorld(mode);
    }
};

TEST_F(DeveloperTools, AVillageIsLoadedChangedSavedAndFought) {
    Start();
    game().editorMode = true;
    game().GotoHomeWorld();
    Run(1);
    WaitForVillage();
    // The name has to be set before Load, which asks about the village that it names.
    VillageEditorHUD::villageEditorName() = "molehill_meadow";
    Editor().Load();
    EXPECT_TRUE(Shows("Load molehill_meadow?"));
    ConfirmAndWaitFor(TileWorldMode::Canvas);

    const int level = Building("castle").Template()->level();
    Editor().ToggleVillageList(true);
    TapEntity(Building("castle"));
    Hit(Key::U);
    Run(1);
    Screenshot("village_editor");
    EXPECT_EQ(Building("castle").Template()->level(), level + 1);
    const std::string upgraded = Building("castle").Template()->id;

    Editor().Save();
    Click("ok");
    EXPECT_THAT(VillageManager::GetInstance().GetVillageInMemory("molehill_meadow")->ToJson(), HasSubstr(upgraded));
    EXPECT_THAT(openedAddresses, ElementsAre(StartsWith("mailto:")));

    // The presets are applied one after another to the same profile, so 130 archers is what stands
    // after the last of them.
    for (const ArmyPreset& preset : ArmyPreset::All()) preset.Apply(profile());
    EXPECT_EQ(profile().GetTroopTypeCount("archer"), 130);
    Editor().BattleThisNode();
    WaitForWorld(TileWorldMode::Battle);
    EXPECT_EQ(Building("castle").Template()->id, upgraded);
    const auto& slots = Ref(Stage::Get().FindComponent<BattleDeployTroopBar>())->slots;
    const auto ram = std::ranges::find(slots, "TRP_ram_5", [](const auto& slot) { return std::string(slot->id); });
    ASSERT_NE(ram, slots.end());
    Click((*ram)->node());
    TapTile({12, 12});
    Run(2);
    EXPECT_TRUE(Stage::Get().FindComponent<RamViewComponent>());
    Screenshot("editor_battle");

    battle().BuildOutcome();
    const std::string text = ReplayLogger::GetReplayString(*battle().GetOutcome());
    EXPECT_THAT(text, HasSubstr(upgraded));
    // Text is compared with text: reading the replay and writing it again has to give the same
    // string, so nothing written may be lost on reading.
    EXPECT_EQ(ReplayLogger::GetReplayString(*ReplayLogger::GetOutcomeFromString(text)), text);
}

TEST_F(DeveloperTools, FakePlayersAreMadeInTurnAfterThePanelHasClosedUntilOneFails) {
    AllowError(ErrorCode::WWW_ERROR);
    Start();
    auto& web = InstallPresenter<Web, ScriptedWeb>();
    const std::string identity = "http://integration.bramble.invalid:8020/v1/useridentity/getorcreate/username";
    const std::string village = "http://integration.bramble.invalid:8024/v1/fakeplayer";
    // Starts each round with an empty list of addresses, so a round is judged by its own requests.
    // Pressing fewer and then more leaves the count at two here.
    const auto createTwo = [&] {
        web.urls.clear();
        FakePlayerPanel& panel = *FakePlayerPanel::AddToRootUI();
        panel.namePrefixInput->SetText("Bot ");
        panel.trophiesInput->SetText("70");
        Click("fewer");
        Click("more");
        Screenshot("fake_players");
        Click("create");
        Run(3);
    };
    web.pages = {{identity, R"({"clide": "7"})"}, {village, "fine"}};
    createTwo();
    // The clide of 7 comes out of the identity reply. The prefix "Bot " and the number 1 become
    // bot%201, in lower case with the space escaped, and the clan that was not typed stays empty.
    // The second identity is asked for only after the first player's own request.
    EXPECT_THAT(web.urls, ElementsAre(identity, village + "?clide=7&username=bot%201&trophies=70&clanname=", identity,
                                      HasSubstr("bot%202")));
    // With no clide in the reply the round ends at its first request: no player is made and the
    // second is not begun.
    web.pages[identity] = "{}";
    createTwo();
    EXPECT_THAT(web.urls, ElementsAre(identity));
}

TEST_F(DeveloperTools, TheConsoleFiltersInspectsAndHides) {
    Start();
    EXPECT_FALSE(DvCEmail::RegisterToConsole());
    DvConsole& console = DvConsole::Open();
    DvCToggleOnKey::RegisterToConsole();
    DvCEmail::RegisterToConsole()->RemoveSelf();
    Run(0.2f);
    console.OnMenuSelection(ConsoleMenu::Menu);
    EXPECT_THAT(console.SubMenu(), ElementsAre("Clear", "Email Analytics", "JIRA"));
    console.OnSubMenuSelection(1);
    EXPECT_THAT(openedAddresses, IsEmpty());

    console.Clear();
    DvLogger::InfoCh("a", "Hello");
    console.OnMenuSelection(ConsoleMenu::Channels);
    console.OnSubMenuSelection(2);
    EXPECT_THAT(console.SubMenu(), IsSupersetOf({" * ", "[a]"}));
    Run(0.2f);
    Screenshot("console");
    std::string inspected;
    console.OnLogSelectedHandler.AddUnowned([&inspected](const ConsoleLog& line) { inspected = line.message; });
    // The row is found by its place on the screen: at a height of 720, 0.828 of it is about 596. A
    // drag that ends where it began serves as a tap.
    const Vector2 firstRow{110, 0.828f * static_cast<float>(Stage::Get().ScreenHeight())};
    Drag(firstRow, firstRow);
    Screenshot("console_inspector");
    EXPECT_EQ(inspected, "Hello");
    Hit(Key::BackQuote);
    EXPECT_FALSE(console.Visible());
}

TEST_F(DeveloperTools, TheGlyphTestWalksThroughThePrintableCharacters) {
    Start();
    const Ref<LabelWidget> label = FakePlayerPanel::AddToRootUI()->countLabel;
    auto& glyphs = Node::Create("Glyphs").Add<TextTestPanel>();
    glyphs.Labels = {label};
    Run(0.2f);
    glyphs.NextTextClicked();
    // Each page opens with the code of its first character. The first holds 24 of them, 32 (a
    // space) to 55 (7), so the next opens with 56, which is 8, and runs to 79, which is O.
    EXPECT_THAT(label->WrappedText(), AllOf(StartsWith("32  !"), EndsWith("567")));
    glyphs.NextTextClicked();
    EXPECT_EQ(label->WrappedText(), "56 89:;<=>?@ABCDEFGHIJKLMNO");
}

TEST_F(DeveloperTools, AComponentThatThrowsRestartsTheGameWithAnErrorCode) {
    struct Thrower : Component {
        // A runtime_error carries nothing but its text, so these words are what can point to
        // OUT_OF_MEMORY.
        void Start() override { throw std::runtime_error("out of memory"); }
    };
    AllowError(ErrorCode::OUT_OF_MEMORY);
    Start();
    Node::Create("Thrower").Add<Thrower>();
    WaitForText(Lang::GetString("ReturnToGame"));
    EXPECT_TRUE(log->Has(ErrorCode::OUT_OF_MEMORY));
    ClickKey("ReturnToGame");
    WaitForVillage();
}

}  // namespace

}  // namespace bramble
