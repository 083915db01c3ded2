#include <gmock/gmock.h>

#include "app/GameManager.h"
#include "clans/screens/search/FindClanPanel3.h"
#include "config/Lang.h"
#include "economy/screens/shop/ShopPanel.h"
#include "hud/settings/WhatNextPanel.h"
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
}

// Where a French text takes a name or a number, its words fit whatever comes in: a clan's name of any kind, the Great
// Oak's level. The forge's two buttons do different things and say so, and an open clan is joined, not asked.
TEST_F(LanguageJourney, TheForgeTheShopAndAClanReadRightInFrench) {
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

// The tips of what to do next are there to be read: a tap on one leaves the tips as they were, and only the close
// button takes them away. In either language every line fits its well.
TEST_F(LanguageJourney, TheWhatNextTipsAreReadInEitherLanguageAndTakeNoTaps) {
    Start();
    for (const std::string language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        if (language == "fr") {
            ChooseLanguage("fr");
            Close();
        }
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
    }
}

}  // namespace
}  // namespace bramble
