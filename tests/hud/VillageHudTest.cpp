/*
 * Plays the village screen through its HUD: the action buttons of a selected building, the side
 * menu, the shop, shields, level ups, visits and recovered battles. The tests edit content, the
 * saved state or `onLaunch` before a launch, since that is when these are read, then select, press
 * and let time run before they look. Layout tests repeat this over several window sizes, starting
 * the game once and restarting it for later sizes. They compare where nodes lie on the screen and
 * what a tap at a point would hit.
 */
#include "army/heroes/HeroBuildingComponent.h"
#include "army/perks/UserPerks.h"
#include "battle/BattleHelper.h"
#include "battle/BattleInputReplay.h"
#include "battle/BattleOutcome.h"
#include "config/BuildingTemplate.h"
#include "economy/progress/UserXPLevel.h"
#include "economy/screens/rewards/StarterPackPanel.h"
#include "economy/screens/shop/ShopPanel.h"
#include "hud/info/BuildingInfoPanel.h"
#include "hud/info/EntityInfoItem.h"
#include "hud/village/CanvasHUD.h"
#include "hud/village/CarpenterStatusUI.h"
#include "hud/village/LevelUpPanel.h"
#include "hud/village/ShieldPanels.h"
#include "platform/render/Camera.h"
#include "platform/scene/Stage.h"
#include "platform/scene/ViewAsset.h"
#include "platform/system/PlatformAchievements.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/UIInteraction.h"
#include "platform/widgets/Widget.h"
#include "sandbox/answers/Clans.h"
#include "tests/support/screens/VillageJourney.h"
#include "triggers/TriggersManager.h"
#include "triggers/screens/WorldUIPointer.h"
#include "ui/Ui.h"
#include "views/camera/IsoCamera.h"
#include "views/overlays/CollectIcons.h"
#include "views/overlays/WorldToUITracker.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

using testing::SizeIs;

/// What floats over the village for the player to tap: the mines' bubbles, and the tinkers' word over their hut.
template <typename Overlay>
std::vector<const Overlay*> Shown() {
    // Looks under the top-level nodes that are active themselves and gathers the overlays in the
    // order they are met. The pointers are borrowed from the scene, so they should be used before
    // it changes.
    std::vector<const Overlay*> found;
    for (const Node* top : Stage::Get().TopLevelNodes()) {
        if (top->IsActiveSelf()) std::ranges::copy(top->GetAllInChildren<Overlay>(), std::back_inserter(found));
    }
    return found;
}

// Gives the HUD tests their basic moves: selecting, pressing at a proper interval and launching at
// a given window size. The waits belong to the moves, because the HUD can ignore a press that
// follows another too closely.
class VillageHud : public VillageJourney {
protected:
    static CanvasHUD& hud() { return *Ref(CanvasHUD::Current()); }

    void Select(const TileEntity& building) {
        // Sets the selection directly in the world view, without a tap. The 0.6 seconds give the
        // action buttons time to come up before a test reads or clicks them.
        WorldView::current()->FindAndSetSelectionToEntity(&building);
        Run(0.6f);
    }

    // Waits before the click, so that the press is not dropped as coming too soon after another. A
    // test that wants such a hasty press calls `Click` instead.
    void Press(const std::string& button) {
        Run(0.6f);
        Click(button);
    }

    /// Opens the game in a window of this size: the first time, or again after the player was away.
    void LaunchAt(int width, int height, bool first, TimeSpan away = {}) {
        // The size is applied during the launch, so the HUD is laid out for it from the beginning.
        // The values are captured by copy because the lambda is still in place after this call
        // returns.
        onLaunch = [width, height] { Stage::Get().SetScreenSize(width, height); };
        if (first)
            Start();
        else
            Restart(away);
    }

    /// The grove's and the water pump's bubbles are shown, and a tap on either lands on it, not on the HUD.
    void ExpectTheBubblesClearOfTheHud() {
        // Asks in two ways: which node a tap at the bubble's point would reach, and which parts of
        // the HUD lie over it. The hit may be a child of the bubble, so being inside it is enough.
        const std::vector<const ResourceCollectUI*> bubbles = Shown<ResourceCollectUI>();
        EXPECT_THAT(bubbles, SizeIs(2)) << "the grove and the water pump";
        for (const ResourceCollectUI* bubble : bubbles) {
            const Node* hit = UIInteraction::NodeAt(PointOf(bubble->node()));
            EXPECT_TRUE(hit && hit->IsInside(bubble->node()))
                << "a tap on a bubble lands on " << (hit ? hit->name : "the ground");
            EXPECT_THAT(HudOver(bubble->node()), testing::IsEmpty());
        }
    }

    // Joins the node names in the order of the buttons, with one space between, as in "upgrade
    // research info". Without buttons the result is an empty string. A change of order therefore
    // fails a comparison just as a missing button does.
    static std::string Actions() {
        std::string names;
        for (const auto& button : hud().actionButtons) names += (names.empty() ? "" : " ") + button->node().name;
        return names;
    }
};

TEST_F(VillageHud, EachKindOfBuildingGetsItsOwnActionsInOrder) {
    PlayAs("thorne");
    for (const char* extra :
         {"BLD_onyxConverter_1", "BLD_guildhall_1", "BLD_blacksmith_1", "BLD_kamiTree_1", "DEF_hive_1"})
        AddBuilding(extra);
    Start();
    std::map<std::string, std::string> actions;
    for (const TileEntity* entity : EntityList(map().getAllEntitiesByOwnerType(Owner_Defence))) {
        // The first building met of a type speaks for the whole type, and entities that are not
        // buildings are passed over.
        if (!entity->AsBuildingTemplate() || actions.contains(entity->Template()->type)) continue;
        Select(*entity);
        actions[entity->Template()->type] = Actions();
    }
    // The tutorial knows "collect all" as "fireworks".
    const std::pair<const char*, const char*> expected[] = {{"blacksmith", "upgrade research info"},
                                                            {"castle", "loot homeland info"},
                                                            {"guildhall", "request info"},
                                                            {"heroPlinth", "hero hero info"},
                                                            {"hive", "mode info"},
                                                            {"kamiTree", "kamitree info"},
                                                            {"wall", "more info buildMore"},
                                                            {"solidmine", "info boost fireworks buildMore"},
                                                            {"troopcamp", "train info buildMore"},
                                                            {"onyxConverter", "info IconOnyx buildMore"}};
    // Indexing the map adds an empty entry for a type that was never met, so a building missing
    // from the village shows up as a failed comparison and not as a crash.
    for (const auto& [type, names] : expected) EXPECT_EQ(actions[type], names) << type;

    // Each building's own use is named, not the word that any building without one falls back on: the Muster Green
    // shows the army, the Great Oak its collections, and the hive names the mode that it switches to.
    Select(Building("troopcamp"));
    EXPECT_EQ(TextOf("actions/train"), "Army");
    Select(Building("castle"));
    EXPECT_EQ(TextOf("actions/loot"), "Collections");
    Screenshot("hud_castle");
    for (const TileEntity* hive : map().FindAllBuildingsOfType("hive")) {
        const bool far = hive->Template()->id.starts_with("DEF_hiveFar_");
        Select(*hive);
        EXPECT_EQ(TextOf("actions/mode"), far ? "Swarm" : "Scouts");
        Screenshot(far ? "hud_hive_far" : "hud_hive");
    }
    Select(Building("onyxConverter"));
    Screenshot("hud_converter");
    Select(Building("solidmine"));
    Screenshot("hud_mine");
    // Liquid is measured although the grove is the one selected. The rise therefore shows that the
    // button gathers from more than the selected building.
    const int dew = Held(Liquid);
    Click("actions/fireworks");
    EXPECT_GT(Held(Liquid), dew);
    // With the harvest in, the button for it is gone from the row.
    EXPECT_EQ(Actions(), "info boost buildMore");
}

TEST_F(VillageHud, AnUpgradeIsPaidThenFinishedEarlyAndTheInfoPanelShowsTheNewLevel) {
    // An hour of building time keeps the upgrade from ending during the short runs below, so there
    // is still something to skip and a price to pay for it.
    for (auto& building : content.buildings) building.buildSec = 3600;
    Start();
    Select(Building("solidmine"));
    const Cost price = Building("solidmine").FindNextLevelTemplate()->purchaseCost();
    const int held = Held(price.resource);
    EXPECT_EQ(TextOf("actions/upgrade/amount"), UIUtils::FormatCurrency(price.amount));
    Click("actions/upgrade");
    Press("confirm");
    EXPECT_EQ(Held(price.resource), held - price.amount);

    Run(1);
    Screenshot("hud_upgrading");
    EXPECT_EQ(TextOf("builders/number"), "1/2");
    // The premium that should be left is worked out from the price on the button before the press:
    // 500 held and a price of 20 must leave 480.
    const int berries = Held(Premium) - std::stoi(TextOf("actions/skip/amount"));
    Click("actions/skip");
    Click("ok");
    EXPECT_EQ(Held(Premium), berries);
    Press("actions/info");
    ASSERT_TRUE(Current<BuildingInfoPanel>());
    EXPECT_EQ(TextOf("stats/value"), "2");
}

TEST_F(VillageHud, ARowOfHedgeLedByAPieceAtTheTopLevelUpgradesTheOthersForOneTotal) {
    // Removes the wall rows above level 3, so that a wall of level 3 has nothing left to upgrade
    // to. This has to happen before the start, while the content can still be changed.
    std::erase_if(content.buildings, [](const auto& row) {
        return row.entityTo->id.Text().starts_with("DEF_wall_") && row.entityTo->level > 3;
    });
    SavedBuilding("castle").refID = "BLD_castle_4";
    // Three pieces on neighbouring tiles make the row, with the one already at the top level at
    // its end.
    AddBuilding("DEF_wall_3", {29, 26});
    AddBuilding("DEF_wall_2", {30, 26});
    AddBuilding("DEF_wall_2", {31, 26});
    const auto levels = [] {
        std::multiset<int> found;
        for (const TileEntity* wall : map().FindAllBuildingsOfType("wall")) found.insert(wall->Template()->level());
        return found;
    };
    onLaunch = [] { Stage::Get().SetScreenSize(960, 720); };
    Start();
    // A template's purchase cost is the price of reaching its own level. Taken from the piece at
    // level 3, it is what one of the level 2 pieces has to pay.
    const Cost each = Building("wall").Template()->purchaseCost();
    profile().AddResource({2 * each.amount, each.resource});
    const int held = Held(each.resource);

    Select(Building("wall"));
    Click("actions/more");
    Run(0.6f);
    // The prices above and below rest on the leading piece being the one at the top level, so the
    // test stops if another is selected.
    ASSERT_EQ(hud().selectedTileEntity()->Template()->level(), 3);
    // Three pieces are selected but only two can still rise. At 1000 apiece the button must show
    // 2000, not 3000.
    EXPECT_EQ(TextOf("actions/upgrade/amount"), UIUtils::FormatCurrency(2 * each.amount));
    Click("actions/upgrade");
    Screenshot("hud_walls_narrow");
    Click("confirm");
    Run(1);
    EXPECT_EQ(Held(each.resource), held - 2 * each.amount);
    // The levels come from a multiset and so arrive sorted, whatever order the map lists the walls
    // in. Before the upgrade they would read 2, 2, 3.
    EXPECT_THAT(levels(), testing::ElementsAre(3, 3, 3));
}

TEST_F(VillageHud, WhatTheCastleUnlocksIsListedAndThenBadgedOnceInTheShop) {
    // Opens the shop at the wall, reads its badge and closes the shop again. No badge gives an
    // empty string. Looking is not without effect, since a badge that has been seen is not shown a
    // second time.
    const auto badgeInShop = [this] {
        ShopPanel::CreateAndAddToUI(ShopLocation::CreateForBuilding("DEF_wall_1"));
        Run(1);
        const std::string badge = Find("wall/new") ? TextOf("wall/new") : "";
        Click("close");
        Run(1);
        return badge;
    };
    onLaunch = [] { Stage::Get().SetScreenSize(960, 720); };
    Start();
    // The result is dropped on purpose. This visit uses up any badge that was there from the
    // start, so that the next one can come only from the castle's upgrade.
    badgeInShop();
    profile().AddResource(Building("castle").FindNextLevelTemplate()->purchaseCost());
    Select(Building("castle"));
    Click("actions/upgrade");
    EXPECT_THAT(FindAll("unlocks/building"), testing::Not(testing::IsEmpty()));
    Screenshot("hud_castle_narrow");
    Click("confirm");
    Advance(1h);
    RootUI::ClearAllPanels();
    Run(1);

    EXPECT_EQ(badgeInShop(), "30");
    // The visit just before has shown the badge, so now it must be gone.
    EXPECT_EQ(badgeInShop(), "");
}

TEST_F(VillageHud, TheHerosButtonTurnsItsDefenceOffAndOn) {
    PlayAs("oswin");
    Start();
    Select(Building("heroPlinth"));
    const auto* plinth = Building("heroPlinth").FindComponentType<HeroBuildingComponent>();
    const bool defending = plinth->IsDefenceEnabled();
    // Tries the opposite of the present setting first and then the setting itself, so the hero
    // ends as it began, whichever way that was.
    for (const bool expected : {!defending, defending}) {
        // The defence button is the last but one: of the three in "hero hero info" it is the one
        // at index 1. It is fetched again on each pass, in case the press rebuilt the row.
        Click(hud().actionButtons.at(hud().actionButtons.size() - 2)->node());
        Run(0.6f);
        EXPECT_EQ(plinth->IsDefenceEnabled(), expected);
    }
}

TEST_F(VillageHud, ExperienceForTwoLevelsIsTwoLevelUpsAndOneNewBadge) {
    Start();
    // Adds the experience for two levels in one go, the entries at index 1 and 2 taking the player
    // from level 1 to 3. If they require 30 and 60, this adds 90.
    profile().Level().AddXP(content.playerLevels[1].xpRequired + content.playerLevels[2].xpRequired);
    WaitFor([] { return Current<LevelUpPanel>(); });
    Run(1.5f);
    Screenshot("hud_badge");
    Click("ok");
    // A single `ok` must leave no panel behind, although two level ups are reported: they share
    // one panel.
    EXPECT_FALSE(RootUI::HasPanels());
    EXPECT_THAT(Received(Audit::LevelUpType), SizeIs(2));
    EXPECT_EQ(TextOf("playerLevel"), "3");
}

// Buttons that close the menu on their way do so while it is closed too: it does not come back for a moment.
TEST_F(VillageHud, AClosedMenuStaysOutOfSightWhenAButtonClosesItAgain) {
    Start();
    Run(0.5f);
    ASSERT_FALSE(Find("sideMenu"));
    hud().HideSideMenu(false);
    // Looks on every frame, because a menu that flashes up and goes again would escape a single
    // check at the end.
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        EXPECT_FALSE(Find("sideMenu")) << "frame " << frame;
    }
}

TEST_F(VillageHud, TheMenuClosesForAnyTapOutsideAndAHastySecondPressIsIgnored) {
    FeatureFlagTemplate& guard = content.featureFlags.emplace_back();
    guard.id = EnumName(FeatureFlags::CanvasHudSimultaniousButtonPressDefence);
    guard.enabledFullReleaseBuild = 1;
    Start();
    // The tap that closes the menu is tried from zero to five frames after the opening, so that
    // the result does not hang on one lucky frame.
    for (int framesAfterAPass = 0; framesAfterAPass < 6; ++framesAfterAPass) {
        Press("menu");
        ASSERT_TRUE(hud().sideMenuShown);
        Frames(framesAfterAPass);
        TapTile({12, 30});
        Run(0.5f);
        EXPECT_FALSE(Find("sideMenu"));
    }
    // Two presses with no time between them. If the second counted, it would close the menu again
    // and the settings entry would not be found.
    Click("menu");
    Click("menu");
    Run(0.3f);
    EXPECT_TRUE(Find("settings"));
    EXPECT_FALSE(Find("battleSelf"));
    EXPECT_TRUE(Find("rally")) << "shown with or without a clan";
    Screenshot("hud_menu");
}

// The offer's button goes through the HUD like its others, so a press hard on the heels of another is ignored too.
TEST_F(VillageHud, TheSpecialOfferIsPressedThroughTheHudsGuard) {
    // The flag and the offer are set up before the start, so the HUD has both from its first
    // frame.
    SetFlag(FeatureFlags::CanvasHudSimultaniousButtonPressDefence, true);
    content.globalSettings->canBuyStarterPack = 1;
    for (auto& pack : content.inAppPurchases) pack.macroConditions = "";
    Start();
    // A new offer shows itself first.
    Run(2);
    RootUI::ClearAllPanels();
    Run(0.6f);

    Click("menu");
    // This click follows the one on the menu at once and must be dropped. `Press` waits 0.6
    // seconds before the same button, and then it counts.
    Click("specialOffer/offer");
    EXPECT_FALSE(Current<StarterPackPanel>()) << "too soon after the menu";
    Press("specialOffer/offer");
    EXPECT_TRUE(Current<StarterPackPanel>());
}

/// Where the node's pictures lie on the screen, in pixels.
struct ScreenBox {
    Vector2 low, high;

    bool Overlaps(const ScreenBox& other) const {
        // The comparisons are strict, so boxes that merely touch do not overlap: 0 to 10 and 10 to
        // 20 are clear of each other. Both axes must overlap for the boxes to do so.
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
    }
};

// Projects the two extreme corners through the camera of the node's own layer. Two corners are
// enough as long as that camera does not turn the picture; otherwise `low` might not be the lower
// left.
ScreenBox BoxOf(const Node& node) {
    const Bounds bounds = Widget::WorldBoundsOf(node);
    const Camera& camera = *Camera::ForLayer(node.layer);
    return {camera.WorldToScreen(bounds.min).XY(), camera.WorldToScreen(bounds.max).XY()};
}

bool IsOnScreen(const Node& node) {
    const ScreenBox box = BoxOf(node);
    const auto& stage = Stage::Get();
    // A box flush with the edge of the window still counts as on the screen.
    return box.low.x >= 0 && box.low.y >= 0 && box.high.x <= static_cast<float>(stage.ScreenWidth()) &&
           box.high.y <= static_cast<float>(stage.ScreenHeight());
}

/// Game services that would show the achievements.
struct PhoneGameServices : PlatformAchievements {
    bool IsAvailable() const override { return true; }
};

// Adds to the HUD tests what is needed to judge the side menu's layout. `Misplaced` and `Entries`
// both read the entries on show, so the menu has to be opened first.
class VillageHudMenu : public VillageHud {
protected:
    void OpenMenu() {
        Press("menu");
        Run(0.4f);
    }

    /// Names the shown entries that lie over a bar of the HUD, or that have a gap below them.
    static std::vector<std::string> Misplaced() {
        // First collects the active entries with their boxes, then tests each one against the bars
        // and against the rest. An empty result means that the layout holds.
        std::vector<std::pair<std::string, ScreenBox>> shown;
        for (const Node* entry : Find("sideMenu/entries")->Children())
            if (entry->IsActiveSelf()) shown.emplace_back(entry->name, BoxOf(*entry));
        std::vector<std::string> faults;
        for (const auto& [name, box] : shown) {
            for (const char* bar : {"acorns", "dew", "berries", "truffles", "honey", "edit", "specialOffer"}) {
                // A bar that is not up at the moment cannot be covered, so a missing one is passed
                // over.
                const Node* part = Find(bar);
                if (part && box.Overlaps(BoxOf(*part))) faults.push_back(name + " over " + bar);
            }
            // The first active entry stands for the bottom row, so this relies on the menu listing
            // its entries from the bottom up. `front()` is reached only inside the loop, when
            // there is at least one entry.
            const bool onTheBottomRow = std::abs(box.low.y - shown.front().second.low.y) < 1;
            const bool onAnother = std::ranges::any_of(shown, [&box](const auto& other) {
                // The distance from the top of another entry up to the bottom of this one, in
                // pixels. With this bottom at 200, a top at 195 gives 5 and passes, 210 gives -10
                // and passes as a slight overlap, and 180 gives 20, a gap. Compared with itself an
                // entry gives minus its own height, which rules it out as its own neighbour once
                // it is at least 20 pixels high.
                const float gap = box.low.y - other.second.high.y;
                return std::abs(other.second.low.x - box.low.x) < 1 && gap > -20 && gap < 8;
            });
            if (!onTheBottomRow && !onAnother) faults.push_back(name + " has a gap below");
        }
        return faults;
    }

    static std::vector<std::string> Entries() {
        std::vector<std::string> names;
        for (const Node* entry : Find("sideMenu/entries")->Children())
            if (entry->IsActiveSelf()) names.push_back(entry->name);
        return names;
    }
};

TEST_F(VillageHudMenu, ItStacksOnlyTheEntriesThatLeadSomewhereAndKeepsThemClearOfTheBars) {
    onLaunch = [] { Stage::Get().SetScreenSize(960, 720); };
    Start();
    OpenMenu();
    EXPECT_THAT(Entries(), testing::ElementsAre("settings", "leaderboard", "hallOfFame", "rally", "feedback"))
        << "no game services for achievements";
    EXPECT_THAT(Misplaced(), testing::IsEmpty());
    Screenshot("hud_menu_clanless");
    // The entry is there without a clan too, but pressing it must not open the dialog.
    Click("rally");
    EXPECT_FALSE(Current<BasicDialog>()) << "no clan to call";

    // The clan is joined in the realm behind the gateway, and the restart below lets the game take
    // it up.
    gateway().Edit([](sandbox::Realm& realm) { sandbox::JoinClan(realm, "clan-acorn", ClanRoleTO::None); });
    // This replaces the earlier launch step instead of adding to it, so the window size has to be
    // given again.
    onLaunch = [] {
        Stage::Get().SetScreenSize(960, 720);
        InstallPresenter<PlatformAchievements, PhoneGameServices>();
    };
    Restart();
    OpenMenu();
    EXPECT_THAT(Entries(), testing::IsSupersetOf({"achievements", "rally", "feedback"}));
    EXPECT_THAT(Misplaced(), testing::IsEmpty());
    Screenshot("hud_menu_full");
    Click("rally");
    EXPECT_TRUE(Current<BasicDialog>());
}

// In a clan, with game services, the menu takes two columns.
TEST_F(VillageHudMenu, ItLeavesTheNameAndActionsOfASelectedBuildingInSightAtEveryWidth) {
    // The first round plays without a clan. The join at the end of that round and the services
    // installed at launch give the second round the whole menu.
    for (const bool full : {false, true}) {
        for (const int width : {1280, 960, 640}) {
            SCOPED_TRACE(fmt::format("{}x720{}", width, full ? ", the whole menu" : ""));
            onLaunch = [width, full] {
                Stage::Get().SetScreenSize(width, 720);
                if (full) InstallPresenter<PlatformAchievements, PhoneGameServices>();
            };
            // The game is started once, for the very first combination. The other five are
            // restarts of it.
            if (!full && width == 1280)
                Start();
            else
                Restart();
            // The building is selected before the menu opens, so that its name and buttons are
            // already there to be covered.
            Select(Building("solidmine"));
            ASSERT_FALSE(hud().actionButtons.empty());
            OpenMenu();
            ASSERT_TRUE(hud().sideMenuShown);
            Screenshot(fmt::format("hud_menu_over_actions_{}x720{}", width, full ? "_full" : ""));
            const Node& name = *Find("selectionName");
            // An empty name takes up no room, so the overlap checks below would pass without
            // proving anything.
            ASSERT_FALSE(TextOf("selectionName").empty());
            for (const Node* entry : Find("sideMenu/entries")->Children()) {
                if (!entry->IsActiveSelf()) continue;
                EXPECT_FALSE(Overlap(*entry, name)) << entry->name << " over the building's name";
                for (const auto& action : hud().actionButtons)
                    EXPECT_FALSE(Overlap(*entry, action->node())) << entry->name << " over " << action->node().name;
            }
            EXPECT_THAT(Misplaced(), testing::IsEmpty());
        }
        gateway().Edit([](sandbox::Realm& realm) { sandbox::JoinClan(realm, "clan-acorn", ClanRoleTO::None); });
    }
}

TEST_F(VillageHud, TheShopAndTheButtonsAboveItTakeEveryTapOnThemAtEverySize) {
    // With an offer, so that the whole column above the shop is up.
    content.globalSettings->canBuyStarterPack = 1;
    for (auto& pack : content.inAppPurchases) pack.macroConditions = "";
    for (const int width : {1280, 960, 640}) {
        SCOPED_TRACE(fmt::format("{}x720", width));
        LaunchAt(width, 720, width == 1280);
        // A new offer shows itself first.
        Run(2);
        RootUI::ClearAllPanels();
        Run(0.6f);
        const Node* offer = Find("specialOffer/offer");
        ASSERT_TRUE(offer && offer->IsActiveInHierarchy());
        for (const char* other : {"edit", "honey", "truffles"}) EXPECT_FALSE(Overlap(*offer, *Find(other))) << other;
        EXPECT_THAT(TapsTakenFrom(*offer), testing::IsEmpty());
        // The unselected state has to come first, because nothing clears the selection within this
        // loop.
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(selected ? "the grove selected" : "nothing selected");
            if (selected) Select(Building("solidmine"));
            const Node& shop = *Find("shop");
            EXPECT_FALSE(Overlap(shop, *Find("menu")));
            EXPECT_FALSE(Overlap(*Find("menu"), *Find("edit")));
            for (const auto& action : hud().actionButtons)
                EXPECT_FALSE(Overlap(shop, action->node())) << action->node().name;
            for (const char* button : {"shop", "menu", "edit"})
                EXPECT_THAT(TapsTakenFrom(*Find(button)), testing::IsEmpty());
        }
        Screenshot(fmt::format("hud_shop_and_menu_{}x720", width));

        // The tap goes to a place on the screen, the first of the points spread across the shop's
        // face. Whatever lay on top there would receive it in the shop's stead.
        Tap(PointsAcross(*Find("shop/face")).front());
        WaitForPanel();
        EXPECT_TRUE(Current<ShopPanel>());
        Click("close");
        Run(0.6f);
        Select(Building("solidmine"));
        Tap(PointsAcross(*Find("menu/face"))[7]);  // the middle of its bottom edge
        Run(0.4f);
        EXPECT_TRUE(hud().sideMenuShown);
    }
}

TEST_F(VillageHud, InAWindowNarrowerThanFourToThreeThePanelsAndTheHudStayOnTheScreen) {
    // Widths to heights are about 1.03, 0.89 and 1.78, so the last window is a test of smallness
    // rather than of a narrow shape. Only the first is 720 wide, which is how the launch below
    // tells it from the restarts.
    const std::pair<int, int> sizes[] = {{720, 700}, {640, 720}, {640, 360}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        LaunchAt(width, height, width == sizes[0].first);
        for (const char* bar : {"acorns", "honey", "playerLevel", "shop", "battle", "menu"})
            EXPECT_TRUE(IsOnScreen(*Find(bar))) << bar;
        Screenshot(fmt::format("narrow_{}x{}_hud", width, height));
        // Each panel comes with the presses that lead to it. The settings take two, since their
        // entry is in the side menu.
        const std::pair<const char*, std::vector<const char*>> panels[] = {
            {"shop", {"shop"}}, {"settings", {"menu", "settings"}}, {"army", {"army"}}};
        for (const auto& [name, taps] : panels) {
            for (const char* tap : taps) Press(tap);
            WaitForPanel();
            EXPECT_TRUE(IsOnScreen(*Find("frame"))) << name;
            Screenshot(fmt::format("narrow_{}x{}_{}", width, height, name));
            Click("close");
            Run(0.6f);
            // A panel left open would lie over the buttons that the next round presses.
            EXPECT_FALSE(RootUI::HasPanels()) << name;
        }
    }
}

TEST_F(VillageHud, AtTheHomeViewTheBubblesAndTheTinkersWordLieClearOfTheHud) {
    const std::pair<int, int> sizes[] = {{1280, 720}, {960, 720}, {720, 700}, {640, 720}};
    for (const bool inAClan : {false, true}) {
        for (const auto& [width, height] : sizes) {
            // Only the very first launch is a fresh start. The first one in the clan comes after
            // three hours away, time enough for the contest to open, and the remaining ones follow
            // with no time passed.
            SCOPED_TRACE(fmt::format("{}x{}{}", width, height, inAClan ? " in a clan" : ""));
            // The mines start full, and nobody empties them here. The clan's contest opens a little after the join.
            LaunchAt(width, height, !inAClan && width == sizes[0].first, inAClan && width == sizes[0].first ? 3h : 0h);
            Run(2);
            EXPECT_EQ(Find("countdown") != nullptr, inAClan) << "the contest's pill is up in a clan";
            Screenshot(fmt::format("hud_home_view_{}x{}{}", width, height, inAClan ? "_clan" : ""));

            ExpectTheBubblesClearOfTheHud();
            const std::vector<const CarpenterStatusUI*> tinkers = Shown<CarpenterStatusUI>();
            // Also guards the next line, which takes the first element.
            ASSERT_THAT(tinkers, SizeIs(1));
            EXPECT_THAT(HudOver(tinkers.front()->Label->node()), testing::IsEmpty()) << "over the tinkers' word";
        }
        gateway().Edit([](sandbox::Realm& realm) { sandbox::JoinClan(realm, "clan-thorn", ClanRoleTO::None); });
    }
}

// A new player is offered the acorn tournament within the hour; once in it, its buttons join the row under the name.
TEST_F(VillageHud, AtTheHomeViewTheBubblesLieClearOfTheTournamentsButton) {
    // The contests are copied from the realm, and the next line leaves only the tournament, so no
    // other contest can put a button of its own on the HUD.
    gateway().Edit([this](const sandbox::Realm& realm) { content.contests = realm.content.contests; });
    std::erase_if(content.contests, [](const ContestTemplate& row) { return row.id != "PT1_GOLD"; });
    // From the second castle on, the news leads the row.
    SavedBuilding("castle").refID = "BLD_castle_2";
    Start();
    // Its enrolment opens within the hour.
    Advance(1h);
    CanvasHUD::ShowContestDialog();
    Click("continue");
    WaitForText("01");
    while (RootUI::HasPanels()) Hit(Key::Escape);
    // The tournament was entered during the launch above. Both widths are therefore restarts, a
    // minute later, that find the player already in it.
    for (const int width : {1280, 960}) {
        SCOPED_TRACE(width);
        // A new HUD shows the tournament's buttons at once.
        LaunchAt(width, 720, false, 1min);
        Run(2);
        ASSERT_TRUE(Find("contest")) << "the tournament's button is up";
        Screenshot(fmt::format("hud_home_view_{}x720_tournament", width));
        ExpectTheBubblesClearOfTheHud();
    }
}

/// Where each overlay shown over the village stands on the screen, from the building that it floats over, named by
/// that building and the overlay.
std::map<std::string, Vector2> OverlaysFromTheirBuildings() {
    std::map<std::string, Vector2> found;
    for (const WorldToUITracker* tracker : Shown<WorldToUITracker>()) {
        const Node* building = tracker->Target();
        // A tracker without a target has no building to be measured from, and one whose child is
        // hidden shows nothing, so both are left out.
        if (!building || !tracker->ChildObject || !tracker->ChildObject->IsActiveInHierarchy()) continue;
        // Names that repeat get an apostrophe added until they are unique, so that a second
        // "hut/Label" becomes "hut/Label'" and does not replace the first. Two results can be
        // matched by name only if such twins are met in the same order.
        std::string name = building->name + "/" + tracker->ChildObject->name;
        while (found.contains(name)) name += "'";
        // The difference between two points on the screen, so moving the camera shifts both and
        // leaves the offset as it was.
        found[name] = Hands::PointOf(tracker->node()) - Hands::PointOf(*building);
        EXPECT_TRUE(IsOnScreen(*tracker->ChildObject)) << name;
    }
    return found;
}

// Narrower than 4:3 the UI is laid out by width, so a resize across 4:3 changes the overlays' units as well.
TEST_F(VillageHud, AfterAResizeTheLabelsAndBubblesSitOverTheirBuildingsAsAtAFreshStart) {
    // Holds, for each width, the offsets seen after a launch at that very width. They are the
    // measure for the resized windows below.
    std::map<int, std::map<std::string, Vector2>> fresh;
    for (const int width : {640, 960, 1280}) {
        LaunchAt(width, 720, width == 640);
        Run(2);
        fresh[width] = OverlaysFromTheirBuildings();
    }
    ASSERT_GE(fresh[640].size(), 4u) << "the grove's and the pump's bubbles, the tinkers' word and the hall's label";
    EXPECT_EQ(Shown<ResourceCollectUI>().size(), 2u);

    // The last launch was 1280 wide, so the window goes 1280, 640, 960, 640. At a height of 720
    // the ratio of 4:3 lies exactly at 960, and 640 is below it, so each step goes from one layout
    // to the other.
    for (const int width : {640, 960, 640}) {
        SCOPED_TRACE(fmt::format("resized to {}x720", width));
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        Screenshot(fmt::format("hud_overlays_resized_{}x720", width));
        const std::map<std::string, Vector2> resized = OverlaysFromTheirBuildings();
        EXPECT_EQ(resized.size(), fresh[width].size());
        for (const auto& [name, offset] : fresh[width]) {
            // Has to come before `at()`, which would throw for a name that is not there.
            ASSERT_TRUE(resized.contains(name)) << name << " is not shown";
            EXPECT_LT(Vector2::Distance(resized.at(name), offset), 2)
                << name << " stands at " << resized.at(name).x << " " << resized.at(name).y
                << " from its building, not " << offset.x << " " << offset.y;
        }
    }
}

// A press on the ground stops the camera's glide where it is, as it would any drag. So the home view's glide must stay
// short, or a player who taps while the village flies in finds it far from where it settles.
TEST_F(VillageHud, ATapWhileTheVillageFliesInLeavesItAboutWhereItSettles) {
    Start();
    Run(2);
    // The first launch is left to settle, to learn where on the screen the grove comes to rest.
    // The second launch is tapped at that same spot while the camera is still moving.
    const Vector2 settled = PointOfTile(Building("solidmine").GetCentrePos());
    Restart();
    // If the camera had already arrived, the tap would have no glide to stop and the test would
    // prove nothing.
    ASSERT_TRUE(WorldView::current()->isoCamera->IsPanning());
    Tap(settled);
    Run(2);
    const Vector2 stopped = PointOfTile(Building("solidmine").GetCentrePos());
    // Ten pixels is the most that a glide stopped this early may leave the grove away from its
    // place.
    EXPECT_LT(Vector2::Distance(stopped, settled), 10) << "the glide was stopped at " << stopped.x << " " << stopped.y;
}

TEST_F(VillageHud, AtHomeOnAVisitAndInARaidTheCameraSettlesOverTheCastle) {
    // Looks up the castle anew on each call, because home, the visited village and the raid each
    // have their own. The pan is a point on the ground, so it is compared with the castle's X and
    // Z.
    const auto settled = [this](const char* where) {
        Run(2);
        const Vector2 castle = Building("castle").GetRenderPosition().XZ();
        const Vector2 pan = WorldView::current()->isoCamera->GetCurrentPan();
        EXPECT_LT(Vector2::Distance(pan, castle), 0.1f) << where << ": the camera settled at " << pan.x << " " << pan.y;
    };
    CompleteCampaignUpTo("n03");
    Start();
    settled("at home");
    game().startVisit("rival-hazel");
    WaitForWorld(TileWorldMode::Visiting);
    settled("on a visit");
    Press("home");
    WaitForVillage();
    settled("back home");
    BattleHelper::StartFindBattle(profile());
    WaitForWorld(TileWorldMode::Battle);
    settled("in a raid");
}

// The tutorial's hand brings the camera over the building that it points at, from wherever the player left it, and
// softly: the player may take the camera over before it gets there.
TEST_F(VillageHud, TheHandBringsTheCameraOverWhatItPointsAtAndThePlayerMayTakeOver) {
    AddBuilding("DEF_cannon_1", {12, 26});
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{960, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        LaunchAt(width, height, width == 1280);
        Run(2);
        WorldView& view = *WorldView::current();
        for (const char* type : {"castle", "cannon", "liquidmine"}) {
            SCOPED_TRACE(type);
            // Every case starts from the same spot, so the hand has to move the camera and cannot
            // find it already in place by way of the case before.
            view.isoCamera->PanToPosition(30, 30, false);
            view.GetOrCreateUIPointer()->PointToItemType(type, 0, 0);
            Run(2);
            const Vector2 ground = Building(type).GetRenderPosition().XZ();
            const Vector2 pan = view.isoCamera->GetCurrentPan();
            EXPECT_LT(Vector2::Distance(pan, ground), 0.1f) << "the camera settled at " << pan.x << " " << pan.y;
        }

        view.isoCamera->PanToPosition(30, 30, false);
        view.GetOrCreateUIPointer()->PointToItemType("cannon", 0, 0);
        // A tenth of a second is enough for the glide to begin but not to end, which the next line
        // makes sure of before the drag interrupts it.
        Run(0.1f);
        ASSERT_TRUE(view.isoCamera->IsPanning());
        const Vector2 middle{width * 0.5f, height * 0.5f};
        Drag(middle, middle + Vector2{0, 40});
        Run(2);
        // An undisturbed glide ends within 0.1 of the building, as the loop above shows. Being
        // more than 1 away after two seconds means that the drag ended it.
        EXPECT_GT(Vector2::Distance(view.isoCamera->GetCurrentPan(), Building("cannon").GetRenderPosition().XZ()), 1)
            << "the drag did not stop the glide";
        view.GetOrCreateUIPointer()->Remove();
    }
}

TEST_F(VillageHud, AShieldShowsItsTimeAndIsOnlyGivenUpOnPurpose) {
    CompleteCampaignUpTo("n03");
    // The expiry is saved as Unix time in milliseconds, reckoned from the test's own clock.
    state.profile->shieldExpiry = (clock.Now() + 5h).ToUnixMs();
    onLaunch = [] { Stage::Get().SetScreenSize(960, 720); };
    Start();
    // A little time passes during the launch, and the display drops the incomplete minute: 4
    // hours, 59 minutes and 58 seconds read "4h 59m".
    EXPECT_EQ(TextOf("shield/number"), "4h 59m");
    Select(Building("barracks"));
    Screenshot("hud_narrow");

    // Under a shield the search for a battle asks first. After `no`, not a single request for
    // opponents may have gone out; the second search has to ask again.
    BattleHelper::StartFindBattle(profile());
    Screenshot("hud_shield");
    Click("no");
    EXPECT_THAT(gateway().Requests(ReqRepType::PlayersToAttack), SizeIs(0));
    BattleHelper::StartFindBattle(profile());
    Click("yes");
    WaitForWorld(TileWorldMode::Battle);
}

TEST_F(VillageHud, TheCastleCountsDownTheShieldUntilItEndsAndAgainForTheNext) {
    state.profile->shieldExpiry = (clock.Now() + 2h).ToUnixMs();
    onLaunch = [] { Stage::Get().SetScreenSize(960, 720); };
    Start();
    // Searched for again at every use, since the countdown comes and goes with the shield and a
    // kept pointer could outlive it. Null means that none is shown.
    const auto countdown = []() -> ShieldCountDownUI* {
        for (const Node* top : Stage::Get().TopLevelNodes()) {
            if (auto* found = top->GetInChildren<ShieldCountDownUI>()) return found;
        }
        return nullptr;
    };
    ASSERT_TRUE(countdown());
    EXPECT_EQ(countdown()->node().GetInChildren<LabelWidget>()->text, "1h 59m");
    Screenshot("village_shield_countdown");

    Advance(2h);
    Run(0.5f);
    EXPECT_FALSE(countdown());
    // Given in minutes: 90 of them, less the moment that has passed, read "1h 29m". The countdown
    // must come back by itself, without a restart.
    profile().SetShield(90);
    Run(0.5f);
    ASSERT_TRUE(countdown());
    EXPECT_EQ(countdown()->node().GetInChildren<LabelWidget>()->text, "1h 29m");
}

TEST_F(VillageHud, AnActionButtonThatIsNoButtonIsLeftOutAndReported) {
    Start();
    AllowError(ErrorCode::VIEW_ASSET_SETUP_ERROR);
    // Replaces the button's view with one that holds only a label. This is done before the
    // building is selected, because that is when its row of buttons is put together.
    ViewAsset::Define("UI/Symbols/HUDButtonBoost", R"(<View><Label name="label" style="title"/></View>)");
    Select(Building("solidmine"));
    // Leaving out the faulty button must not disturb the others, which keep their order.
    EXPECT_EQ(Actions(), "upgrade info fireworks buildMore");
    EXPECT_TRUE(log->Has("The action button UI/Symbols/HUDButtonBoost has no currency button"));
    EXPECT_FALSE(Find("actions/boost"));
}

TEST_F(VillageHud, ARecoveredBattleAgainstAVillageWithoutItsOwnersProfileIsSavedAndShownAsANamelessChief) {
    Start();
    AllowError(ErrorCode::BATTLE_RECOVERY_ERROR);
    // Makes the record of an attack by this player in which only the age and the presence of the
    // two profiles vary. The replay and both starting states are there in any case, so the only
    // thing ever missing is the profile inside them.
    const auto recovered = [&](std::int64_t attackTime, bool withProfiles) {
        auto outcome = std::make_shared<BattleOutcome>();
        outcome->attackerClide = profile().clide;
        outcome->defenderClide = "rival-hazel";
        outcome->attackTime = attackTime;
        outcome->inputReplay = std::make_shared<BattleInputReplay>();
        outcome->inputReplay->initialAttackState = PlayerStateTO{};
        outcome->inputReplay->initialDefenseState = PlayerStateTO{};
        if (withProfiles) {
            outcome->inputReplay->initialAttackState->profile.Ensure().username = "Clover";
            outcome->inputReplay->initialDefenseState->profile.Ensure().username = "Hazel Hopwood";
        }
        return outcome;
    };
    // The present in Unix milliseconds, for a battle that has only just been fought. The first
    // case passes 0 instead, the beginning of 1970, which is as good as long ago.
    const std::int64_t justNow = clock.Now().ToUnixMs();

    // Long ago, it is saved at once and may be watched.
    hud().OnOutcomeReceived(recovered(0, false));
    Screenshot("recovered_battle_nameless");
    EXPECT_TRUE(Shows("but Nameless Chief held out"));
    EXPECT_TRUE(log->Has(ErrorCode::BATTLE_RECOVERY_ERROR));
    EXPECT_THAT(Received(Audit::SaveBattleType), SizeIs(1));
    Click("cancel");

    // Just now it would have to be watched first, but without the defender's profile it cannot be: saved at once.
    hud().OnOutcomeReceived(recovered(justNow, false));
    WaitForPanel();
    EXPECT_TRUE(Shows("but Nameless Chief held out"));
    // The count includes the battle saved before, so two means that this one was saved without
    // being watched.
    EXPECT_THAT(Received(Audit::SaveBattleType), SizeIs(2));
    Click("cancel");

    // A defender with a profile is named by it and can be watched, and it is the replay that saves the battle.
    log->Clear();
    hud().OnOutcomeReceived(recovered(justNow, true));
    WaitForPanel();
    EXPECT_TRUE(Shows("but Hazel Hopwood held out"));
    // Without a way to cancel, the player has to watch the replay.
    EXPECT_FALSE(Find("cancel"));
    // The log was emptied just before, so the errors of the first two battles do not count here.
    EXPECT_FALSE(log->Has(ErrorCode::BATTLE_RECOVERY_ERROR));
    // Still two: nothing is saved until the replay has run.
    EXPECT_THAT(Received(Audit::SaveBattleType), SizeIs(2));
}

TEST_F(VillageHud, AVisitorSeesTheOwnerAndMayAskAboutABuilding) {
    Start();
    game().startVisit("rival-hazel");
    WaitForWorld(TileWorldMode::Visiting);
    EXPECT_EQ(TextOf("ownerName"), "Hazel Hopwood");
    // With no building selected there is nothing to ask about, so the button appears only after
    // the tap below.
    EXPECT_FALSE(Find("info"));
    // The owner's clan makes the oak tougher, and the bonus stays within its row, clear of the value.
    world().ownersProfile->Perks().ApplyClanPerk(ClanPerkType::DefenceArmour, 0.877f);
    TapEntity(Building("castle"));
    Screenshot("hud_visit");
    Click("info");
    ASSERT_TRUE(Current<BuildingInfoPanel>());
    Screenshot("info_visit");
    const auto* bonus = Find("perk")->Get<LabelWidget>();
    const auto* value = Find("perk")->Parent()->FindChild("value")->Get<LabelWidget>();
    EXPECT_EQ(bonus->text, "+126");
    // The farthest that the text reaches from the middle of its row, up or down. An offset of 3
    // and a height of 16 give 3 + 8 = 11, which is within the 12 allowed.
    EXPECT_LE(std::abs(bonus->node().LocalPosition().y) + bonus->PrintedSize().y / 2, 12.0f);
    // The sum takes the value as running to the right from its position and the bonus as running
    // to the left from its own. A value at 40 that is 50 wide ends at 90, and a bonus at 150 that
    // is 45 wide begins at 105, so the two are clear.
    EXPECT_LE(value->node().LocalPosition().x + value->PrintedSize().x,
              bonus->node().LocalPosition().x - bonus->PrintedSize().x);
    Click("close");
    Press("home");
    WaitForVillage();
    EXPECT_TRUE(CanvasHUD::Current());
}

TEST_F(VillageHud, GoingHomeDestroyedFromAVisitLeavesTheVillageToBeRepaired) {
    Start();
    game().startVisit("rival-hazel");
    WaitForWorld(TileWorldMode::Visiting);
    // The macro is run while the visit is still on, so it has to bring the player home as well as
    // leave the village in ruins.
    GameManager::Triggers()->RunMacro("gohome:destroyed");
    WaitForVillage();
    EXPECT_FALSE(world().haveHealedAllBuildings);
    // The castle must be at less than half of its full health: under 1000 if it has 2000.
    EXPECT_LT(Building("castle").health, Building("castle").Parameters->HP() / 2);
}

}  // namespace
}  // namespace bramble
