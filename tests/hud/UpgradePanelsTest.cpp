/*
 * Exercises the panels that describe, upgrade and restyle buildings, troops and heroes. The shared
 * fixture launches a rich player. The tests then open panels directly or through their buttons,
 * confirm, move the clock on, and compare the texts shown with the profile, the smith's production
 * and the look that a building wears. A second fixture repeats one layout check over several
 * screens. Tests that open several panels in a row clear them in between, so that a lookup by name
 * cannot find a node of the panel before.
 */
#include "app/screens/SceneTranistion.h"
#include "army/heroes/OwnedHero.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "campaign/screens/MapView.h"
#include "config/Lang.h"
#include "economy/requirements/RequirementsHelper.h"
#include "hud/info/BuildingInfoPanel.h"
#include "hud/info/TroopInfoPanel.h"
#include "hud/upgrade/BuildingVariantPanel.h"
#include "hud/upgrade/TroopVariantPanel.h"
#include "hud/upgrade/UpgradeBuildingPanel.h"
#include "hud/upgrade/UpgradeBusyPanel.h"
#include "hud/upgrade/UpgradeEntityPanel.h"
#include "hud/upgrade/UpgradeHeroPanel.h"
#include "hud/upgrade/UpgradeTroopPanel.h"
#include "platform/system/Device.h"
#include "platform/widgets/UISpace.h"
#include "platform/widgets/Widget.h"
#include "services/device/BrambleDevice.h"
#include "tests/support/screens/Journey.h"
#include "ui/symbols/ButtonSymbols.h"
#include "views/world/WorldView.h"
#include "village/production/TroopUpgradeComponent.h"

namespace bramble {
namespace {

// Adds a well-funded start and a way to clear the screen to the journey that the tests here are
// played on. A test that calls plain `Start()` instead has to supply its own resources before it
// confirms an upgrade.
class Upgrades : public Journey {
public:
    // The player, troops and resources are set first and the launch comes last. The 20000 of both
    // ordinary resources and the 2000 premium let a test confirm an upgrade or pay to finish it
    // without earning the price first.
    void StartGrown() {
        PlayAs("oswin");
        SetTroops("swordsman", 0);
        SetResource(ResourceTypes::Solid, 20000);
        SetResource(ResourceTypes::Liquid, 20000);
        SetResource(ResourceTypes::Premium, 2000);
        Start();
    }

    // The two frames let the cleared panels go before the next one is opened.
    void CloseAll() {
        RootUI::ClearAllPanels();
        Frames(2);
    }
};

// The journey fails on any picture or text that one of them lacks.
TEST_F(Upgrades, EveryBuildingAndTroopCanBeDescribed) {
    StartGrown();
    for (const auto& [id, building] : config().buildingConfig()) {
        // Going by the level 1 rows alone shows a building once instead of once per level, and the
        // rows hidden from the shop are passed over.
        if (building->level() != 1 || building->hideInShop()) continue;
        BuildingInfoPanel::Create(*building);
        CloseAll();
    }
    for (const TroopTemplate* troop : profile().FindAllAvailableOrResearchableTroops()) {
        if (troop->hideInShop()) continue;
        TroopInfoPanel::Create(*troop);
        CloseAll();
        UpgradeTroopPanel::Create(*profile().FindSmith(), troop->type);
        CloseAll();
    }
    UpgradeHeroPanel::Create(*profile().GetOwnedHero("commander"));
    Screenshot("upgrade-hero");
}

TEST_F(Upgrades, TheInfoPanelFollowsABuildingThroughItsUpgrade) {
    Start();
    // This test does not use `StartGrown()`, so it hands the player the price of the next level.
    // Without it the confirm below might not be paid, and the assertion that the castle is
    // upgrading would fail.
    profile().AddResource(Building("castle").FindNextLevelTemplate()->purchaseCost());
    UpgradeBuildingPanel::Create(Building("castle"));
    EXPECT_THAT(FindAll("unlocks/building"), testing::Not(testing::IsEmpty()));
    Screenshot("upgrade-castle");
    Click("confirm");
    ASSERT_TRUE(Building("castle").StructureComponent()->IsUpgrading());

    BuildingInfoPanel::Create(Building("castle"));
    EXPECT_EQ(TextOf("upgrade"), "Finish now");
    ASSERT_TRUE(Find("countdown"));
    EXPECT_THAT(TextOf("countdown/timeLeft"), testing::Not(testing::IsEmpty()));
    Screenshot("info-building");
    // The hour outlasts the upgrade while the info panel stays open. The new level and the missing
    // countdown must therefore appear in the panel already on screen, without opening it again.
    Advance(1h);
    EXPECT_EQ(TextOf("stats/value"), "2");
    EXPECT_FALSE(Find("countdown"));
}

// One screen to try, 720 pixels high in every case. `tablet` is not an input to the game but the
// answer expected from `BrambleDevice` for this size and density. At 1280x720, 326 dpi makes a
// diagonal of about 4.5 inches and 132 dpi one of about 11.1.
struct Screen {
    int width;
    float dpi;
    bool tablet;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Screen`. A failing case is then reported as "1280x720 phone" rather than as raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.width << "x720 " << (screen.tablet ? "tablet" : "phone");
}

// Takes its parameter through `WithParamInterface`, because `Upgrades` already brings the
// GoogleTest base class and `TestWithParam` would bring it a second time.
class BesideItsBuilding : public Upgrades, public testing::WithParamInterface<Screen> {
public:
    /// In the panel's space, but for the name tag that the kit panel keeps over the building itself.
    static Bounds PanelBounds(const Node& panel) {
        // Starts without a box, so the first visible part sets it. A box begun at the origin would
        // be too large: parts from 10 to 40 and from 60 to 90 must give 10 to 90, not 0 to 90.
        // Parts without size are skipped, since they would stretch the box to a place where
        // nothing is drawn. With no visible part the result is a default `Bounds`.
        std::optional<Bounds> box;
        for (const Node* part : panel.Children()) {
            if (part->name == "tag" || !part->IsActiveInHierarchy()) continue;
            const Bounds more = Widget::BoundsOf(*part, panel);
            if (more.Size() == Vector3{}) continue;
            if (!box) box = more;
            box->Include(more.min);
            box->Include(more.max);
        }
        return box.value_or(Bounds{});
    }
};

// Each panel that shows a building moves to the side by as much as the device calls for, and its view is narrow enough
// to stand whole on the screen there, with the building to its right.
TEST_P(BesideItsBuilding, EachPanelOfABuildingStandsWholeOnTheScreen) {
    const Screen screen = GetParam();
    // Size and density are set as the game launches, so that they hold before any panel is laid
    // out. The lambda keeps its own copy of the screen.
    onLaunch = [screen] {
        Stage::Get().SetScreenSize(screen.width, 720);
        Device::Get().info.dpi = screen.dpi;
    };
    StartGrown();
    // The expected shift below is chosen by `screen.tablet`, so the test stops here if the game
    // judges the device otherwise.
    ASSERT_EQ(BrambleDevice::IsTablet(), screen.tablet);
    // The shift expected of the panel, in UI units to the left: 180 on a tablet at either width,
    // and on a phone 120 at a width of 960 or 220 at 1280.
    const float side = screen.tablet ? -180 : screen.width == 960 ? -120 : -220;
    const std::vector<std::pair<std::string, std::function<void(TileEntity&)>>> panels{
        {"info", [](TileEntity& building) { BuildingInfoPanel::Create(building); }},
        {"upgrade", [](TileEntity& building) { UpgradeBuildingPanel::Create(building); }},
        {"variants", [](TileEntity& building) { BuildingVariantPanel::Show(&building); }},
    };
    for (const auto& [name, open] : panels) {
        TileEntity& building = Building("cannon");
        open(building);
        WaitForPanel();
        Run(1);
        const Node& panel = Ref(RootUI::GetCurrentPanel())->node();
        const Bounds box = PanelBounds(panel);
        const Vector2 ui = UISpace::ScreenSize();
        EXPECT_EQ(panel.LocalPosition().x, side) << name;
        // UI space has its origin in the middle of the screen, so the edges lie at minus and plus
        // half of `ui.x`. The box is measured in the panel's own space, hence the added `side`.
        EXPECT_GE(side + box.min.x, -ui.x / 2) << name;
        EXPECT_LE(side + box.max.x, ui.x / 2) << name;
        // Turns the panel's right edge from UI units into pixels from the left. With a UI width of
        // 1000 on 1280 pixels, a shift of -220 and a box ending at 200, that is (-220 + 200 + 500)
        // / 1000 x 1280 = 614.4, and the building's centre must lie to the right of it.
        const float rightEdge = (side + box.max.x + ui.x / 2) / ui.x * static_cast<float>(screen.width);
        EXPECT_GT(PointOfTile(building.GetCentrePos()).x, rightEdge) << name;
        Screenshot("beside-" + name + "-" + std::to_string(screen.width) + (screen.tablet ? "-tablet" : "-phone"));
        CloseAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BesideItsBuilding,
                         testing::Values(Screen{1280, 326, false}, Screen{960, 326, false}, Screen{1280, 132, true},
                                         Screen{960, 132, true}));

/// The first building that the shop sells of which `wanted` holds.
const BuildingTemplate* SoldInTheShop(const std::function<bool(const BuildingTemplate&)>& wanted) {
    // Rows are tried in the order of `buildingConfig()`, so which building comes back depends on
    // the content. If none fits the result is null, which the caller has to check before use.
    for (const auto& [id, building] : Journey::config().buildingConfig()) {
        if (building->level() == 1 && !building->hideInShop() && building->type != "castle" && wanted(*building))
            return building;
    }
    return nullptr;
}

// A building that is not placed is shown for what it is: its name and its stats, with nothing offered where a placed
// one has its Upgrade, whether the player can build it yet or not.
TEST_F(Upgrades, ABuildingOfTheShopIsShownWithNothingToPress) {
    Start();
    const int oak = profile().GetCommandCenterLevel();
    // With a command centre of level 3, a building that requires level 4 counts as later and one
    // that requires 3 counts as available now.
    const BuildingTemplate* later = SoldInTheShop([&](const auto& building) { return building.buyLevelReq() > oak; });
    const BuildingTemplate* now = SoldInTheShop([&](const auto& building) { return building.buyLevelReq() <= oak; });
    ASSERT_TRUE(later && now);
    for (const BuildingTemplate* building : {later, now}) {
        BuildingInfoPanel::Create(*building);
        ASSERT_TRUE(Current<BuildingInfoPanel>());
        EXPECT_TRUE(Shows(building->GetLocalName())) << building->id;
        EXPECT_FALSE(Find("upgrade")) << building->id;
        EXPECT_FALSE(Find("needs")) << building->id;
        if (building == later) Screenshot("info-shop-later");
        CloseAll();
    }
}

TEST_F(Upgrades, WallsAreUpgradedTogetherForTheTotalShown) {
    StartGrown();
    EntityList walls;
    for (const int x : {1, 2}) {
        const TileEntityPtr wall = config().getBuildingTemplate("DEF_wall_1")->createEntity(Owner_Defence);
        // The walls are made by hand, so they take fresh ids from the profile. They stand side by
        // side on tiles (2, 2) and (3, 2). `walls` holds bare pointers, which is why the entity is
        // also given to the world before its `TileEntityPtr` goes out of scope.
        wall->SetId(profile().NextItemId());
        wall->SetTilePosition({x + 1, 2}, true);
        world().AddEntity(wall);
        walls.push_back(wall.get());
    }
    Frames(10);
    // Both walls come from the same template, so one price serves for both. At 500 apiece the
    // button must read 1000, and 1000 must leave the profile.
    const Cost each = walls.front()->FindNextLevelTemplate()->purchaseCost();
    const int before = profile().GetResource(each.resource);
    UpgradeBuildingPanel::Create(walls);
    EXPECT_EQ(TextOf("confirm/amount"), std::to_string(2 * each.amount));
    Screenshot("upgrade-walls");
    Click("confirm");
    EXPECT_EQ(profile().GetResource(each.resource), before - 2 * each.amount);
}

TEST_F(Upgrades, ResearchIsFinishedFromTheBusyPanelAndTheNextLevelIsShown) {
    StartGrown();
    TroopInfoPanel::Create(*profile().GetCurrentTroopTemplate("swordsman"));
    Screenshot("info-troop");
    Click("upgrade");
    Screenshot("upgrade-troop");
    Click("confirm");
    ASSERT_TRUE(profile().FindSmith()->IsProducing());

    // The smith is at work now, so the same button leads to the busy panel instead of the research
    // panel.
    Click("upgrade");
    ASSERT_TRUE(Current<UpgradeBusyPanel>());
    Screenshot("upgrade-busy");
    // Read before the press, because the button that carries the price goes with its panel.
    // Holding 2000 with a price of 35 should leave 1965.
    const int expected = profile().GetPremiumResourceAmount() - std::stoi(TextOf("finish/amount"));
    Click("finish");
    Run(1);
    EXPECT_EQ(profile().GetPremiumResourceAmount(), expected);
    EXPECT_EQ(TextOf("stats/value"), "2");
}

// A blocked upgrade clears only the button's enabled mark and leaves its look; a press must still be refused.
TEST_F(Upgrades, ATroopUpgradeButtonWhoseMarkIsClearedRefusesPresses) {
    StartGrown();
    TroopInfoPanel::Create(*profile().GetCurrentTroopTemplate("swordsman"));
    WaitForPanel();
    auto* button = Find("upgrade")->Get<SimpleButtonSymbol>();
    ASSERT_TRUE(button && button->Enabled);
    // The pointer is used again after the refused press, which works only while the info panel
    // stays up with the same button.
    button->Enabled = false;
    Click("upgrade");
    WaitForPanel();
    EXPECT_FALSE(Current<UpgradeTroopPanel>() || Find("confirm"));
    // Pressing again with the mark restored shows that the mark alone caused the refusal, and not
    // a button that could never be reached.
    button->Enabled = true;
    Click("upgrade");
    WaitForPanel();
    EXPECT_TRUE(Current<UpgradeTroopPanel>() && Find("confirm"));
}

TEST_F(Upgrades, TheResearchPanelClosesWhenASkipReachesTheTopLevel) {
    StartGrown();
    // Puts the troop one level below its highest, so that the upgrade in the queue is the last. If
    // the highest is 8, the troop starts at 7. Finishing it leaves no next level for the panel to
    // offer.
    profile().UpgradeTroopType("swordsman", config().FindMaxLevelTroop("swordsman", false)->level() - 1);
    profile().FindSmith()->QueueProductionFromId("swordsman");
    UpgradeTroopPanel::Create(*profile().FindSmith(), "swordsman");
    Click("confirm");
    Click("finish");
    Run(1);
    EXPECT_FALSE(RootUI::HasPanels());
}

TEST_F(Upgrades, TheResearchPanelStepsBetweenTroopsAndOffersToFinishTheOneInResearch) {
    StartGrown();
    TroopUpgradeComponent& smith = *profile().FindSmith();
    smith.QueueProductionFromId("swordsman");
    UpgradeTroopPanel::Create(smith, "swordsman");
    Run(0.5f);
    Screenshot("upgrade-troop-research");
    EXPECT_TRUE(Find("swordsman/SelectedState"));
    EXPECT_TRUE(Find("swordsman/RoosterUpgrading_blacksmith"));
    const auto choices = FindAll("choices/troopSprite");
    ASSERT_GE(choices.size(), 2u);
    Node* other = nullptr;
    // Picks the first choice other than the swordsman. The picture sits inside its choice, and the
    // choice is the node named after the troop type, hence the step to the parent.
    for (Node* picture : choices) {
        if (!other && picture->Parent()->name != "swordsman") other = picture->Parent();
    }
    ASSERT_TRUE(other);
    // A copy of the name, so that the lookups after the click do not depend on the node surviving
    // it.
    const std::string otherType = other->name;
    Click(*other);
    EXPECT_TRUE(Find(otherType + "/SelectedState"));
    EXPECT_FALSE(Find("swordsman/SelectedState"));
    EXPECT_FALSE(Current<SkipTroopUpgradePopup>());
    EXPECT_TRUE(Shows(profile().GetCurrentTroopTemplate(otherType)->GetLocalName()));
    Screenshot("upgrade-troop-choices");

    // The troop in research offers to finish it at once, at the price of the time left.
    Click(*Find("swordsman"));
    ASSERT_TRUE(Current<SkipTroopUpgradePopup>());
    EXPECT_TRUE(Shows(profile().GetNextLevelTroopTemplate("swordsman")->GetLocalNameWithLevel()));
    Screenshot("upgrade-troop-skip");
    const int premium = profile().GetPremiumResourceAmount();
    const int price = smith.GetCostToSkip();
    // A price of zero would let the premium check below pass without anything being paid.
    ASSERT_GT(price, 0);
    Click("ok");
    Run(1);
    EXPECT_FALSE(Current<SkipTroopUpgradePopup>());
    EXPECT_FALSE(smith.IsProducing());
    EXPECT_EQ(profile().GetPremiumResourceAmount(), premium - price);
    EXPECT_EQ(profile().GetTroopTypeUpgradeLevel("swordsman"), 2);
}

TEST_F(Upgrades, ATroopLookIsTriedOnInItsPanelAndLeftThere) {
    StartGrown();
    profile().UpgradeTroopType("swordsman", 2);
    TroopInfoPanel::Create(*profile().GetCurrentTroopTemplate("swordsman"));
    Click("switch");
    ASSERT_TRUE(Stage::Get().FindComponent<TroopVariantPanel>());
    const auto looks = FindAll("looks/picture");
    ASSERT_GE(looks.size(), 2u);
    // The second look is taken, by way of the picture's parent, which is the choice itself.
    Click(*looks.at(1)->Parent());
    Run(1);
    Screenshot("variants-troop");
    EXPECT_TRUE(Find("confirm") || Find("upgrade"));
    Click("close");
    Run(1);
    EXPECT_FALSE(Stage::Get().FindComponent<TroopVariantPanel>());
    // Trying on must leave no trace: no active template is set for the troop, and no audit of a
    // switched variant goes out.
    EXPECT_FALSE(profile().GetActiveTemplateForTroopByType("swordsman"));
    EXPECT_THAT(gateway().Audits(AuditChangeType::SwitchTroopVariantType), testing::IsEmpty());
}

TEST_F(Upgrades, ALookThatIsOnlyTriedOnComesOffAndOneThatIsBoughtStays) {
    StartGrown();
    TileEntity& shooter = Building("cannon");
    BuildingInfoPanel::Create(shooter);
    Screenshot("info-defence");
    // Leaves the panel open with the second look on the building. A failed `ASSERT_TRUE` in here
    // returns from the lambda only, so the test would go on to its next line.
    const auto tryOn = [&] {
        Click("switch");
        Click(*FindAll("looks/picture").at(1)->Parent());
        ASSERT_TRUE(shooter.Variation());
    };
    tryOn();
    Run(1);
    Screenshot("variants");
    // Beside the panel, although that opened while the camera was still flying in.
    EXPECT_GT(PointOfTile(shooter.GetCentrePos()).x, 0.65f * static_cast<float>(Stage::Get().ScreenWidth()));
    // Closing without a purchase takes the look off again. The second round goes through the
    // upgrade button instead, which buys.
    Click("close");
    EXPECT_FALSE(shooter.Variation());

    tryOn();
    Click("upgrade");
    Screenshot("variant-upgrade");
    Click("confirm");
    Advance(24h);
    // The building is looked up anew rather than through `shooter`, so the check does not depend
    // on that reference outliving the upgrade.
    EXPECT_TRUE(Building("cannon").Variation());
}

// However the panel goes, the building is left wearing a look that it owns.
TEST_F(Upgrades, ALookThatIsTriedOnComesOffHoweverThePanelGoes) {
    StartGrown();
    // Goes in through a tap on the building, as a player would. Clearing the selection first gives
    // every round the same start, whatever the way out before it left selected.
    const auto tryOn = [this] {
        WorldView::current()->ClearSelection();
        Frames(2);
        TapEntity(Building("cannon"));
        Click("mode");
        Click(*FindAll("looks/picture").at(1)->Parent());
        const TileEntity& shooter = Building("cannon");
        ASSERT_TRUE(shooter.Variation());
        // The look must not be owned yet. If it were, the building could rightly keep it, and the
        // check after leaving would mean nothing.
        ASSERT_FALSE(shooter.StructureComponent()->GetOwnedVariationByType(shooter.Variation()->type()));
        Run(1);
    };
    // Each way has to end with the village on screen, because the checks after it and the next
    // round look up the cannon there. That is why the last one goes to the map and comes back.
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"a clear of all panels", [this] { CloseAll(); }},
        {"a requirement's highlight",
         [this] {
             RequirementsHelper::HighlightEntity(&Building("castle"));
             Frames(2);
         }},
        {"the back key",
         [this] {
             Hit(Key::Escape);
             Frames(2);
         }},
        {"leaving the village",
         [this] {
             SceneTranistion::StartTransition(SceneDestination::TileWorldToMap);
             WaitFor([] { return MapView::current() != nullptr; });
             WaitForScene();
             Run(2);
             Click("back");
             WaitFor([] { return !MapView::current(); });
             WaitForVillage();
         }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        tryOn();
        leave();
        EXPECT_FALSE(RootUI::HasPanels());
        EXPECT_FALSE(Building("cannon").Variation());
    }
}

}  // namespace

}  // namespace bramble
