#include <gmock/gmock.h>

#include <chrono>
#include <functional>

#include "app/GameManager.h"
#include "clans/screens/search/FindClanPanel3.h"
#include "config/Lang.h"
#include "economy/screens/shop/ShopPanel.h"
#include "foundation/DateUtils.h"
#include "hud/settings/WhatNextPanel.h"
#include "hud/upgrade/UpgradeTroopPanel.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/UIInteraction.h"
#include "tests/battle_ui/RaidFixture.h"
#include "triggers/TriggersManager.h"
#include "ui/root/RootUI.h"

namespace bramble {
namespace {

class LanguageJourney : public RaidFixture {
protected:
    void Close() {
        RootUI::CloseCurrentPanel();
        Run(1);
    }

    /// Looks in English, then again after a switch to French.
    void InEitherLanguage(const std::function<void(const std::string& language)>& look) {
        for (const std::string language : {"en", "fr"}) {
            SCOPED_TRACE(language);
            if (language == "fr") {
                ChooseLanguage("fr");
                Close();
            }
            look(language);
        }
    }

    /// On a 16:9 window and on a 4:3 one, and back to the first.
    void ShootAtBothWidths(const std::string& name) {
        for (const int width : {1280, 960}) {
            Stage::Get().SetScreenSize(width, 720);
            Run(0.5f);
            Screenshot(fmt::format("{}_{}x720", name, width));
        }
        Stage::Get().SetScreenSize(1280, 720);
    }

    // The screens that a player meets first, each photographed.
    void Tour() {
        Screenshot("fr_settings");
        Click("language");
        Screenshot("fr_settings_language");
        Close();
        Screenshot("fr_village");
        Click("menu");
        Run(1);
        Screenshot("fr_menu");
        Click("menu");
        Run(1);
        TapEntity(Building("castle"));
        Run(0.6f);
        EXPECT_TRUE(Shows(fmt::format("Grand Chêne niveau {}", Building("castle").Template()->level())));
        Screenshot("fr_selected");
        Click("info");
        Run(1);
        Screenshot("fr_info");
        Close();
        Click("shop");
        WaitFor([] { return Current<ShopPanel>() != nullptr; });
        Run(1);
        Screenshot("fr_shop");
        ClickText(Lang::GetString("catDefence"));
        Run(1);
        Screenshot("fr_shop_defences");
        EXPECT_EQ(TextOf("mortar/time"), "2\u00a0min 0\u00a0s");
        EXPECT_FLOAT_EQ(Find("mortar/time")->Get<LabelWidget>()->PrintedSize().y,
                        Find("mortar/count")->Get<LabelWidget>()->PrintedSize().y);
        Close();
        Click("army");
        Run(1);
        Screenshot("fr_army");
        Close();
        TapEntity(Building("barracks"));
        Run(0.6f);
        Click("actions/train");
        Click("swordsman/train");
        Run(1);
        Screenshot("fr_training");
        Close();
        Click("battlelog");
        Run(1);
        Screenshot("fr_log");
        Close();
        Click("battle");
        WaitFor([] { return Find("findBattle"); });
        WaitForScene();
        Run(1);
        Screenshot("fr_map");
    }
};

TEST_F(LanguageJourney, ThePlayerSwitchesToFrenchKeepsItAfterARestartAndSwitchesBack) {
    Start();
    ASSERT_EQ(Lang::GetSelectedLocaleKey(), "en");
    ChooseLanguage("fr");
    EXPECT_EQ(Lang::GetSelectedLocaleKey(), "fr");
    EXPECT_EQ(Lang::GetString("SettingsTitle"), "Réglages");
    EXPECT_TRUE(Shows("Réglages"));
    Tour();

    Restart();
    EXPECT_EQ(Lang::GetSelectedLocaleKey(), "fr");
    EXPECT_TRUE(Shows("Boutique"));

    ChooseLanguage("en");
    EXPECT_EQ(Lang::GetSelectedLocaleKey(), "en");
    EXPECT_TRUE(Shows("Settings"));
    Close();
    EXPECT_TRUE(Shows("Shop"));
    Restart();
    EXPECT_EQ(Lang::GetSelectedLocaleKey(), "en");
    EXPECT_TRUE(Shows("Shop"));
}

TEST_F(LanguageJourney, ARaidReadsInFrenchFromTheMapToItsResult) {
    state.profile->enrolledInLeague = true;
    Start();
    ChooseLanguage("fr");
    Close();
    Click("battle");
    WaitFor([] { return Find("findBattle"); });
    WaitForScene();
    Click("findBattle");
    WaitForWorld(TileWorldMode::Battle);
    Run(1);
    Screenshot("fr_raid");
    TapTile(kMeadow);
    TapTile(kMeadow);
    Run(3);
    Click("done");
    Run(0.5f);
    Screenshot("fr_retreat");
    ClickKey("RetreatAreYouSureYes");
    WaitFor(result, 0.5f);
    Run(1.5f);
    EXPECT_TRUE(Shows(Lang::GetString("BattleResultDone")));
    Screenshot("fr_raid_result");
    // The league's war points stand beside the honour at the same size: neither label shrinks its words.
    const auto printedHeight = [](const char* path) { return Find(path)->Get<LabelWidget>()->PrintedSize().y; };
    EXPECT_THAT(TextOf("summary/warPoints/value"), testing::EndsWith(" Points"));
    EXPECT_FLOAT_EQ(printedHeight("summary/warPoints/value"), printedHeight("summary/honour"));
    ShootAtBothWidths("fr_raid_result");

    // The replay is called by one word, on the button that starts it and on the board that says it is over.
    EXPECT_EQ(TextOf("result/replay/label"), "Rediffusion");
    Click("replay");
    WaitForWorld(TileWorldMode::Replay);
    WaitForText("Rediffusion terminée", 240);
    ShootAtBothWidths("fr_replay_over");
}

// A rival who raided while the player was away is listed in French, and the log's two buttons name what they do at
// one size.
TEST_F(LanguageJourney, TheDefenceLogReadsInFrench) {
    Raid();
    TapTile(kMeadow);
    Hold(kMeadow, 3);
    LetGo(kMeadow);
    WaitFor([] { return world().GetScorePercentage() > 0; }, 60);
    Retreat();
    Click("returnHome");
    WaitForVillage();
    Quit();
    clock.Advance(13h);
    Start();
    ASSERT_EQ(profile().defendedBattles.size(), 1u);
    ChooseLanguage("fr");
    Close();
    Click("battlelog");
    Run(1);
    const auto printedHeight = [](const char* path) { return Find(path)->Get<LabelWidget>()->PrintedSize().y; };
    EXPECT_EQ(TextOf("replay/label"), "Rediffusion");
    EXPECT_FLOAT_EQ(printedHeight("replay/label"), printedHeight("revenge/label"));
    ShootAtBothWidths("fr_defence_log");
}

// Where a French text takes a name or a number, its words fit whatever comes in: a clan's name of any kind, the Great
// Oak's level. The forge's two buttons do different things and say so, and an open clan is joined, not asked.
TEST_F(LanguageJourney, TheForgeTheShopAndAClanReadRightInFrench) {
    SetTroops("swordsman", 12, 2);
    AddBuilding("BLD_blacksmith_1");
    AddBuilding("BLD_guildhall_1");
    Start();
    // The forge's own button opens its research, and says so in either language, beside the upgrade.
    const auto forgeButtons = [this] {
        TapEntity(Building("blacksmith"));
        Run(0.6f);
        std::vector<std::string> buttons;
        for (const LabelWidget* label : Find("actions")->GetAllInChildren<LabelWidget>()) {
            if (label->node().IsActiveInHierarchy() && !label->text.empty()) buttons.push_back(label->text);
        }
        return buttons;
    };
    EXPECT_THAT(forgeButtons(), testing::IsSupersetOf({"Upgrade", "Research"}));
    ChooseLanguage("fr");
    Close();

    EXPECT_THAT(forgeButtons(), testing::IsSupersetOf({"Améliorer", "Rechercher"}));
    ShootAtBothWidths("fr_forge");

    // A research that waits for a greater forge says which, and that it is the level that is wanting.
    UpgradeTroopPanel::Create(*profile().FindSmith(), "swordsman");
    Run(1);
    EXPECT_TRUE(Shows("Forge du Dé\u00a0: niveau 3 requis"));
    ShootAtBothWidths("fr_forge_needs_level");
    Close();

    // What waits for a greater oak names the level that it needs.
    Click("shop");
    WaitFor([] { return Current<ShopPanel>() != nullptr; });
    Run(1);
    ClickText(Lang::GetString("catArmy"));
    Run(1);
    EXPECT_TRUE(Shows("Grand Chêne"));
    EXPECT_TRUE(Shows("au niveau"));
    EXPECT_FALSE(Shows("Faites grandir"));
    ShootAtBothWidths("fr_shop_oak_level");
    Close();

    FindClanPanel3::AddToRootUI();
    WaitForText("Acorn Alliance");
    Click("clan-acorn");
    Click("joinLeave");
    EXPECT_TRUE(Shows("Rejoindre Acorn Alliance\u00a0?"));
    EXPECT_FALSE(Shows("Demander"));
    ShootAtBothWidths("fr_clan_join");
    Click("ok");
    Run(0.5f);
    EXPECT_TRUE(Shows("Vous frappez à la porte du clan Acorn Alliance."));
    Screenshot("fr_clan_join_toast");
}

// Durations, and the texts that hold them, space each unit in French as the language writes it, and keep it with its
// number. A prize and a requirement say what the player sees, and English calls honour by one name.
TEST_F(LanguageJourney, DurationsPrizesAndRequirementsReadRightInEitherLanguage) {
    using namespace std::chrono_literals;
    const std::string nbsp = "\u00a0";
    struct Case {
        std::function<std::string()> text;
        std::string english, french;
    };
    const auto text = [](std::string key, Replacements values = {}) -> std::function<std::string()> {
        return [key, values] { return Lang::GetString(key, values); };
    };
    const Case cases[] = {
        {[] { return DateUtils::CreateFriendlyTimeSpanString(2min); }, "2m 0s", "2" + nbsp + "min 0" + nbsp + "s"},
        {[] { return DateUtils::CreateFriendlyTimeSpanString(1h + 5min); }, "1h 5m", "1" + nbsp + "h 5" + nbsp + "min"},
        {[] { return DateUtils::CreateFriendlyTimeSpanString(TimeSpan(3 * 24h + 4h)); }, "3d 4h",
         "3" + nbsp + "j 4" + nbsp + "h"},
        {[] { return DateUtils::CreateFriendlyTimeSpanString(24h); }, "1d", "1" + nbsp + "j"},
        {[] { return DateUtils::CreateShortTimeSpanString(40s); }, "40s", "40" + nbsp + "s"},
        {[] { return DateUtils::CreateTimeAgoString(1min + 10s); }, "1m ago", "il y a 1" + nbsp + "min"},
        {[] { return DateUtils::CreateTimeAgoString(2h); }, "2h ago", "il y a 2" + nbsp + "h"},
        {[] {
             return Lang::GetString("TW_energyTimeBottom",
                                    {{"time", DateUtils::CreateFriendlyTimeSpanString(55min + 50s)}});
         },
         "More in 55m 50s", "Encore dans 55" + nbsp + "min 50" + nbsp + "s"},
        {text("TW_NotEnoughEnergyTimer", {{"timeRemaining", "1" + nbsp + "h"}}), "More in 1" + nbsp + "h",
         "Encore dans 1" + nbsp + "h"},
        // Both kinds of forge fill the same words.
        {[] {
             return Lang::GetString("BlacksmithRequiredShort",
                                    {{"blacksmithType", Lang::GetString("blacksmithType_temple")}, {"level", "2"}});
         },
         "Needs Owl's Study 2", "Bureau du Hibou\u00a0: niveau 2 requis"},
        {[] {
             return Lang::GetString("NoBlacksmithShort", {{"blacksmithType", Lang::GetString("blacksmithType_smith")}});
         },
         "Needs Thimble Forge", "Requiert\u00a0: Forge du Dé"},
        // The Acorn Cup's fourth prize is dew, which its picture shows in a pail.
        {text("PT1_GOLD_4_desc"), "A pail of dew for a place in the top ten.",
         "Un seau de rosée pour une place parmi les dix premiers."},
        {text("Shop_req_honour"), "Needs more\nhonour", "Il faut plus\nd'honneur"},
        {text("NotEnoughHonourShort", {{"honourRequired", "300"}}), "Needs 300 honour", "300 d'honneur requis"},
        {text("NotEnoughClanHonourShort", {{"required", "900"}}), "Needs 900 honour", "900 d'honneur requis"},
        {text("NotEnoughClanHonourLong", {{"clan", "Acorn Alliance"}, {"honour", "40"}, {"required", "900"}}),
         "Acorn Alliance has 40 honour and needs 900.", "Acorn Alliance a 40 d'honneur et il en faut 900."},
    };
    Start();
    InEitherLanguage([&cases](const std::string& language) {
        for (const Case& each : cases) EXPECT_EQ(each.text(), language == "en" ? each.english : each.french);
    });
}

// The Great Oak's and the hive's buttons are named for what they do: the oak opens its collections, and each mode of
// the hive names the mode that it switches to.
TEST_F(LanguageJourney, TheGreatOakAndTheHivesNameTheirButtonsInFrench) {
    PlayAs("thorne");
    AddBuilding("DEF_hive_1");
    Start();
    ChooseLanguage("fr");
    Close();
    TapEntity(Building("castle"));
    Run(0.6f);
    EXPECT_EQ(TextOf("actions/loot"), "Collections");
    ShootAtBothWidths("fr_castle_actions");
    for (const TileEntity* hive : map().FindAllBuildingsOfType("hive")) {
        const bool far = hive->Template()->id.starts_with("DEF_hiveFar_");
        TapEntity(*hive);
        Run(0.6f);
        EXPECT_EQ(TextOf("actions/mode"), far ? "Essaim" : "Éclaireuses");
        ShootAtBothWidths(far ? "fr_hive_far_actions" : "fr_hive_actions");
    }
}

// The tips of what to do next are there to be read: a tap on one leaves the tips as they were, and only the close
// button takes them away. In either language every line fits its well.
TEST_F(LanguageJourney, TheWhatNextTipsAreReadInEitherLanguageAndTakeNoTaps) {
    Start();
    InEitherLanguage([this](const std::string& language) {
        GameManager::Triggers()->ShowPrompt("what_next");
        WaitFor([] { return Stage::Get().FindComponent<WhatNextPanel>() != nullptr; });
        Run(1);
        for (int tip = 1; tip <= 4; ++tip) {
            const Node* heading = Find(fmt::format("head{}", tip));
            ASSERT_TRUE(heading);
            const Node* taken = UIInteraction::NodeAt(Hands::PointOf(*heading));
            EXPECT_FALSE(taken && taken->Get<ButtonWidget>()) << "tip " << tip << " looks to " << taken->name;
            Tap(*heading);
            Run(0.3f);
            EXPECT_TRUE(Stage::Get().FindComponent<WhatNextPanel>()) << "tip " << tip;
        }
        ShootAtBothWidths(language + "_what_next");
        Click("close");
        Run(1);
        EXPECT_FALSE(Stage::Get().FindComponent<WhatNextPanel>());
    });
}

}  // namespace
}  // namespace bramble
