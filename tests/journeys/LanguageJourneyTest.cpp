#include "config/Lang.h"
#include "economy/screens/shop/ShopPanel.h"
#include "hud/settings/SettingsDialog.h"
#include "tests/battle_ui/RaidFixture.h"
#include "ui/root/RootUI.h"

namespace bramble {
namespace {

class LanguageJourney : public RaidFixture {
protected:
    void ChooseLanguage(const std::string& key) {
        Click("menu");
        Run(1);
        Click("settings");
        Click("language");
        const Ref<SettingsDialog> before = Current<SettingsDialog>();
        Click(key);
        // The settings open again over the village, which was built anew in the language.
        WaitFor([&before] { return !before && Current<SettingsDialog>(); });
        WaitForScene();
    }

    void Close() {
        RootUI::CloseCurrentPanel();
        Run(1);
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

}  // namespace
}  // namespace bramble
