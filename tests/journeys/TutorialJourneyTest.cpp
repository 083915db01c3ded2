#include <gmock/gmock.h>

#include "app/screens/SceneTranistion.h"
#include "campaign/NodeProgression.h"
#include "economy/screens/shop/ShopPanel.h"
#include "hud/settings/WhatNextPanel.h"
#include "hud/village/CanvasHUD.h"
#include "platform/render/Camera.h"
#include "platform/scene/Stage.h"
#include "platform/widgets/ScreenAnchor.h"
#include "platform/widgets/UIInteraction.h"
#include "platform/widgets/Widget.h"
#include "tests/battle_ui/RaidFixture.h"
#include "triggers/TriggersManager.h"
#include "triggers/screens/EnterVillageName.h"
#include "triggers/screens/UIPointer.h"
#include "ui/dialogs/BasicPrompt.h"
#include "views/camera/IsoCamera.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/overlays/CollectIcons.h"
#include "views/overlays/WorldToUITracker.h"
#include "views/world/WorldView.h"
#include "village/screens/editing/SelectableComponent.h"
#include "village/screens/editing/WorldEditor.h"

namespace bramble {
namespace {

/// Somebody who has never seen the game, and does nothing but what it points at.
class TutorialJourney : public Journey {
protected:
    TutorialJourney() { withTutorial = true; }

    static bool IsFinished() { return profile().HasOnboardingFlag("105"); }

    static std::string Step() {
        const auto* prompt = Stage::Get().FindComponent<BasicPrompt>();
        if (prompt && prompt->template_->hideOnTap) return prompt->template_->id;
        return Current<EnterVillageName>() ? "name" : GameManager::Triggers()->CurrentHighlightKey().value_or("");
    }

    void FollowOnePointer() {
        DoWhatItSays();
        Run(Step().starts_with("worldtile") ? 0.5f : 2.5f);
    }

    void DoWhatItSays() {
        const auto* pointer = Stage::Get().FindComponent<UIPointer>();
        if (SceneTranistion::IsInProgess()) {
            WaitForScene();
        } else if (Step().starts_with("tut_")) {
            Tap(Vector2{640, 500});
        } else if (Step() == "name") {
            Type("Hazel");
            Click("done");
        } else if (pointer) {
            Tap(pointer->Pointer->node());
        }
    }

    /// `onNewStep` hears of each step the first time that it comes up.
    void Play(const std::function<void(const std::string&)>& onNewStep) {
        std::set<std::string> met{""};
        bool sentIn = false;
        for (int moves = 0; !IsFinished(); ++moves) {
            ASSERT_LT(moves, 400) << "stuck at '" << Step() << "' " << testing::PrintToString(Texts());
            const std::string step = Step();
            // Once the first mouse is down, picking one is a step gone by: while the rest go in, when the volley
            // takes over, and after the fight is won. A fight begun again, after a restart, asks again.
            if (step == "worldtile:28,23") sentIn = true;
            if (step == "battle" || step == "nextnode" || step == "nodeStart") sentIn = false;
            if (met.insert(step).second) onNewStep(step);
            FollowOnePointer();
            if (sentIn) EXPECT_FALSE(Shows("Pick your")) << "at " << Step();
        }
        EXPECT_TRUE(profile().NodeProgression().HasCompletedNode("n01"));
        EXPECT_EQ(profile().username(), "Hazel");
    }
};

TEST_F(TutorialJourney, ItsPointersLeadFromAFreshStartToANameAndItNeverComesBack) {
    Start();
    Run(1);
    std::vector<std::string> steps;
    Play([&](const std::string& step) {
        steps.push_back(step);
        Screenshot(fmt::format("tutorial_{:02}", steps.size()));
    });
    EXPECT_THAT(steps, testing::IsSupersetOf({"tut_welcome", "world:solidmine", "shop", "cannon", "train", "swordsman",
                                              "battle", "nextnode", "deploy:swordsman", "name"}));

    // The farewell gives way to the tips of what to do next, which the player closes.
    const auto tips = [] { return Stage::Get().FindComponent<WhatNextPanel>(); };
    for (int taps = 0; taps < 6 && !tips(); ++taps) {
        if (Step().starts_with("tut_")) Tap(Vector2{640, 500});
        Run(2.5f);
    }
    ASSERT_TRUE(tips());
    EXPECT_TRUE(Find("close"));
    EXPECT_FALSE(Find("signIn") || Find("skip"));
    Screenshot("tutorial_what_next");
    Click("close");
    Run(1);
    EXPECT_FALSE(tips());
    Restart();
    Run(2);
    EXPECT_FALSE(GameManager::Triggers()->HasActiveOrQueuedTrigger());
}

// The pea shooter falls before the last mouse is in, and the volley takes over with its own hint in the troop bar. A
// player who goes on tapping the grass as the owl said now aims the volley, and the owl's hint does not come back.
TEST_F(TutorialJourney, TheVolleyGivesItsOwnHintAndTheOwlsHintForTheMiceIsGone) {
    Start();
    Run(1);
    const auto inVolley = [] {
        const WorldView* view = WorldView::current();
        return view && view->battleManager() && view->battleManager()->varrowModeStarted;
    };
    for (int moves = 0; !inVolley(); ++moves) {
        ASSERT_LT(moves, 300) << "no volley, at '" << Step() << "'";
        FollowOnePointer();
    }
    Run(2);
    for (int taps = 0; taps < 3; ++taps) {
        TapTile({28, 23});
        Run(1);
        const auto* prompt = Stage::Get().FindComponent<BasicPrompt>();
        EXPECT_FALSE(prompt && !prompt->IsClosingOrClosed() && prompt->template_->id == "hint_deploy");
        EXPECT_NE(GameManager::Triggers()->CurrentHighlightKey(), "worldtile:28,23");
        EXPECT_THAT(TextOf("hintText"), testing::HasSubstr("volley"));
    }
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        Screenshot(fmt::format("tutorial_volley_{}x720", width));
    }
}

/// Looks at every step at each size that the window allows, and goes on at the first.
class TutorialAtEverySize : public TutorialJourney {
protected:
    static constexpr int kWidths[] = {1280, 960, 640};

    void Resize(int width) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
    }

    /// The guide's hint at the top or bottom of the screen, and not a speech.
    static Node* Hint() {
        const auto* prompt = Stage::Get().FindComponent<BasicPrompt>();
        if (!prompt) return nullptr;
        for (Node* note : FindAll("note"))
            if (note->IsInside(prompt->node())) return note;
        return nullptr;
    }

    /// The bars of the HUD that the hint, its owl included, lies over, and whether it hides the point of its arrow.
    static std::vector<std::string> WhatTheHintCovers() {
        std::vector<std::string> covered;
        const Node* hint = Hint();
        if (!hint) return covered;
        for (const char* bar : {"player", "honour", "clanName", "news", "league", "builders", "shield", "acorns", "dew",
                                "berries", "truffles", "honey"}) {
            const Node* part = Find(bar);
            if (part && Overlap(*hint, *part)) covered.emplace_back(bar);
        }
        const auto* arrow = Stage::Get().FindComponent<UIPointer>();
        if (arrow && arrow->Pointer && arrow->Pointer->node().IsActiveInHierarchy()) {
            const Vector3 tip = hint->WorldToLocal(arrow->Pointer->node().Position());
            if (Widget::BoundsOf(*hint).Contains(tip.XY())) covered.emplace_back("the arrow's point");
        }
        return covered;
    }

    /// The pictures of the fight's troop bar and its hint that neither the result nor its empty shelf stands over.
    static std::vector<std::string> WhatOfTheFightShowsBesideTheResult() {
        std::vector<std::string> seen;
        const auto within = [](const Bounds& shown, const Node* cover) {
            if (!cover) return false;
            const Bounds over = Widget::WorldBoundsOf(*cover);
            return over.min.x <= shown.min.x && shown.max.x <= over.max.x && over.min.y <= shown.min.y &&
                   shown.max.y <= over.max.y;
        };
        for (const char* part : {"hint", "slots"}) {
            const Node* bar = Find(part);
            if (!bar) continue;
            for (const Widget* picture : bar->GetAllInChildren<Widget>()) {
                const Bounds shown = Widget::WorldBoundsOf(picture->node());
                if (!picture->IsVisible() || shown.min == shown.max) continue;
                if (!within(shown, Find("result")) && !within(shown, Find("emptyShelf"))) {
                    seen.push_back(fmt::format("{} of {}", picture->node().name, part));
                }
            }
        }
        return seen;
    }

    /// What lies over the shop and the menu above it, or takes their taps.
    static std::vector<std::string> WhatGetsInTheWayOfTheShop() {
        std::vector<std::string> faults;
        const Node& shop = *Find("shop");
        const Node& menu = *Find("menu");
        if (Overlap(shop, menu)) faults.emplace_back("the shop over the menu");
        const auto* arrow = Stage::Get().FindComponent<UIPointer>();
        if (arrow && Overlap(arrow->node(), menu)) faults.emplace_back("the arrow over the menu");
        for (const Node* button : {&shop, &menu}) std::ranges::copy(TapsTakenFrom(*button), std::back_inserter(faults));
        return faults;
    }
};

TEST_F(TutorialAtEverySize, TheHintsStayClearOfTheHudAndTheShopAnswersEveryTapOnIt) {
    Start();
    Run(1);
    bool sawTheShop = false;
    Play([&](const std::string& step) {
        for (const int width : kWidths) {
            SCOPED_TRACE(fmt::format("{} at {}x720", step, width));
            Resize(width);
            EXPECT_THAT(WhatTheHintCovers(), testing::IsEmpty());
            if (step != "shop") continue;
            sawTheShop = true;
            EXPECT_THAT(WhatGetsInTheWayOfTheShop(), testing::IsEmpty());
            Screenshot(fmt::format("tutorial_shop_{}x720", width));
            // High on the shop, where the arrow points.
            const std::vector<Vector2> points = PointsAcross(*Find("shop/face"));
            Tap(points.front());
            Run(1);
            EXPECT_TRUE(Current<ShopPanel>());
            RootUI::ClearAllPanels();
            Run(1);
        }
        if (step == "world:solidmine" || step == "swordsman") {
            for (const int width : kWidths) {
                Resize(width);
                // The arrow down onto the first card lies clear of the army's count above it.
                const auto* arrow = Stage::Get().FindComponent<UIPointer>();
                if (step == "swordsman" && arrow && Find("capacityCaption")) {
                    Run(1);  // once the panel has slid in
                    for (int frame = 0; frame < 10; ++frame) {
                        EXPECT_FALSE(Overlap(arrow->Pointer->node(), *Find("capacityCaption"))) << width;
                        Run(0.1f);
                    }
                }
                Screenshot(fmt::format("tutorial_hint_{}_{}x720", step == "swordsman" ? "panel" : "top", width));
            }
        }
        // The arrow comes to the map from the side, clear of the army's button and its name above the map.
        if (step == "battle") {
            for (const int width : kWidths) {
                Resize(width);
                const auto* arrow = Stage::Get().FindComponent<UIPointer>();
                ASSERT_TRUE(arrow);
                EXPECT_FALSE(Overlap(arrow->node(), *Find("army"))) << width;
                Screenshot(fmt::format("tutorial_attack_{}x720", width));
            }
        }
        // The arrows down onto the drill hall's button and onto the mice's slot lie clear of the building's name, of
        // the button that leaves the fight and of the mice's count on their card, all the way up and down their bob.
        if (step == "train" || step == "deploy:swordsman") {
            std::vector<std::string> neighbours{step == "train" ? "selectionName" : "done"};
            if (step == "deploy:swordsman") neighbours.insert(neighbours.end(), {"slots/times", "slots/count"});
            for (const int width : kWidths) {
                Resize(width);
                const auto* arrow = Stage::Get().FindComponent<UIPointer>();
                ASSERT_TRUE(arrow);
                for (const std::string& neighbour : neighbours) ASSERT_TRUE(Find(neighbour)) << neighbour;
                if (step == "deploy:swordsman") EXPECT_EQ(TextOf("slots/count"), "10") << "the mice's card comes first";
                for (int frame = 0; frame < 10; ++frame) {
                    for (const std::string& neighbour : neighbours)
                        EXPECT_FALSE(Overlap(arrow->node(), *Find(neighbour))) << "on " << neighbour << " at " << width;
                    Run(0.1f);
                }
                Screenshot(fmt::format("tutorial_arrow_{}_{}x720", step == "train" ? "train" : "deploy", width));
            }
        }
        // The arrow down onto the pea shooter's card lies clear of its words and of the prices of the cards beside it.
        if (step == "cannon") {
            FollowOnePointer();  // from the shop's kinds to its defences
            ASSERT_TRUE(Find("cannon/desc"));
            for (const int width : kWidths) {
                Resize(width);
                const auto* arrow = Stage::Get().FindComponent<UIPointer>();
                ASSERT_TRUE(arrow);
                std::vector<const Node*> clear{Find("cannon/desc")};
                for (const Node* price : FindAll("buy"))
                    if (price->Parent() != Find("cannon")) clear.push_back(price);
                for (int frame = 0; frame < 10; ++frame) {
                    for (const Node* part : clear) {
                        if (part && part->IsActiveInHierarchy())
                            EXPECT_FALSE(Overlap(arrow->node(), *part))
                                << "on " << part->Parent()->name << " at " << width;
                    }
                    Run(0.1f);
                }
                Screenshot(fmt::format("tutorial_arrow_cannon_{}x720", width));
            }
        }
        if (step == "worldtile:28,23") {
            for (const int width : kWidths) {
                Resize(width);
                Screenshot(fmt::format("tutorial_fight_{}x720", width));
            }
        }
        if (step == "returnHome") {
            ASSERT_THAT(TextOf("hintText"), testing::HasSubstr("volley")) << "the volley's slot is still picked";
            for (const int width : kWidths) {
                Resize(width);
                EXPECT_THAT(WhatOfTheFightShowsBesideTheResult(), testing::IsEmpty());
                Screenshot(fmt::format("tutorial_won_{}x720", width));
            }
        }
        Resize(1280);
    });
    EXPECT_TRUE(sawTheShop);
}

/// The same player on a window of each shape.
class TutorialOnScreen : public TutorialJourney, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    /// The collect bubbles shown over the building.
    static std::vector<const Node*> BubblesOver(const TileEntity& building) {
        std::vector<const Node*> found;
        const TileEntityViewComponent* view = WorldView::current()->FindViewForEntity(&building);
        if (!view) return found;
        for (const Node* top : Stage::Get().TopLevelNodes()) {
            for (const WorldToUITracker* tracker : top->GetAllInChildren<WorldToUITracker>()) {
                const Node* shown = tracker->ChildObject.Get();
                if (tracker->Target() == &view->node() && shown && shown->IsActiveInHierarchy() &&
                    shown->Get<ResourceCollectUI>())
                    found.push_back(shown);
            }
        }
        return found;
    }
};

// The hand brings the camera over the building that it points at. What the player is to tap there, the building and
// the bubble over it, stays clear of the HUD; a word that nobody taps may pass under it.
TEST_P(TutorialOnScreen, WhatItPointsAtInTheVillageStaysClearOfTheHud) {
    const auto [width, height] = GetParam();
    onLaunch = [width, height] { Stage::Get().SetScreenSize(width, height); };
    Start();
    int pointedAt = 0;
    Play([&](const std::string& step) {
        if (!step.starts_with("world:")) return;
        SCOPED_TRACE(step);
        ++pointedAt;
        Run(2);
        const std::string type = step.substr(step.find(':') + 1);
        Screenshot(fmt::format("tutorial_{}_{}x{}", type, width, height));
        const TileEntity& building = Building(type);
        const Node* hit = UIInteraction::NodeAt(PointOfTile(building.GetCentrePos()));
        EXPECT_FALSE(hit && hit->IsInside(CanvasHUD::Current()->node())) << "the tap lands on " << hit->name;
        const std::vector<const Node*> bubbles = BubblesOver(building);
        EXPECT_EQ(bubbles.size(), type == "solidmine" ? 1u : 0u) << "the grove starts full";
        for (const Node* bubble : bubbles) EXPECT_THAT(HudOver(*bubble), testing::IsEmpty()) << "over the bubble";
    });
    EXPECT_EQ(pointedAt, 2) << "the grove and the drill hall";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialOnScreen,
                         testing::Values(std::pair{1280, 720}, std::pair{960, 720}, std::pair{720, 700},
                                         std::pair{640, 720}),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.first, size.param.second); });

/// A new player on a window of 16:9 and on one of 4:3.
class TutorialTaps : public TutorialJourney, public testing::WithParamInterface<int> {
protected:
    /// The middle of the ground that a building covers, where it takes taps.
    static Vector2 MiddleOfItsGround(const TileEntity& building) {
        const TileEntityViewComponent* view = WorldView::current()->FindViewForEntity(&building);
        if (!view) throw std::runtime_error("no view of " + building.Template()->type);
        return WorldView::current()->Camera->WorldToScreen(view->node().Position()).XY();
    }
};

// The owl names a building and the camera sets off towards it. A player who taps it at once, with the camera still on
// its way, takes it with that first tap: the tap stops the camera and selects the building, and the grove gives up its
// acorns.
TEST_P(TutorialTaps, TheBuildingThatTheOwlNamesAnswersTheFirstTapWhileTheCameraIsOnItsWay) {
    const int width = GetParam();
    onLaunch = [width] { Stage::Get().SetScreenSize(width, 720); };
    Start();
    Run(1);
    std::set<std::string> named;
    for (int moves = 0; !IsFinished() && named.size() < 2; ++moves) {
        ASSERT_LT(moves, 200) << "stuck at '" << Step() << "'";
        const std::string step = Step();
        if (!step.starts_with("world:") || !named.insert(step).second) {
            DoWhatItSays();
            // Looks every tenth of a second, to meet the owl's word as soon as it comes.
            for (int looks = 0; looks < 25 && Step() == step; ++looks) Run(0.1f);
            if (Step() == step) Run(0.1f);
            continue;
        }
        SCOPED_TRACE(step);
        const TileEntity& building = Building(step.substr(step.find(':') + 1));
        Run(0.4f);
        ASSERT_TRUE(WorldView::current()->isoCamera->IsPanning()) << "the camera has set off";
        const int acorns = profile().GetResource(ResourceTypes::Solid);
        Tap(MiddleOfItsGround(building));
        EXPECT_FALSE(WorldView::current()->isoCamera->IsPanning()) << "the tap stops the camera";
        Run(0.5f);
        const SelectableComponent* selected = WorldEditor::Current()->CurrentSelection();
        EXPECT_TRUE(selected && selected->GetTileEntity() == &building) << "the first tap takes the building";
        if (building.Template()->type == "solidmine") {
            EXPECT_GT(profile().GetResource(ResourceTypes::Solid), acorns) << "and the grove gives up its acorns";
        }
        Screenshot(fmt::format("tutorial_first_tap_{}_{}x720", building.Template()->type, width));
    }
    EXPECT_EQ(named, (std::set<std::string>{"world:solidmine", "world:barracks"}));
}

INSTANTIATE_TEST_SUITE_P(Widths, TutorialTaps, testing::Values(1280, 960),
                         [](const auto& width) { return fmt::format("{}x720", width.param); });

TEST_F(TutorialJourney, ItGoesOnAfterARestartAtEveryStep) {
    Start();
    Play([this](const std::string&) {
        Restart();
        Run(2.5f);
    });
}

using ScriptJourney = RaidFixture;

TEST_F(ScriptJourney, ANameIsCleanedAsItIsTypedAndMayBeRefused) {
    gateway().On(ReqRepType::SaveFullName, [](sandbox::Realm&, const BaseReq& request, BaseResp& response) {
        response.respSaveFullName.Ensure().hasInappropriateName = request.reqSaveFullName->name == "Stoat";
    });
    Start();
    EXPECT_EQ(TextOf("playerName"), "") << "no name until the player gives one";
    GameManager::Triggers()->RunMacro("askName");
    WaitForPanel();
    Type("S");
    // One letter is not enough, and the box says what is.
    EXPECT_TRUE(Shows("At least 2 characters"));
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        Screenshot(fmt::format("name_too_short_{}x720", width));
    }
    Stage::Get().SetScreenSize(1280, 720);
    Run(0.5f);
    Click("done");
    Hit(Key::Escape);
    Hit(Key::Escape);
    EXPECT_TRUE(gateway().Requests(ReqRepType::SaveFullName).empty());

    Click("name");
    Type("toat");
    Click("done");
    ClickKey("PlayerNameInappropriateOK");
    Click("name");
    Type("  Hazel  of #the hedge");
    Click("done");
    WaitFor([] { return !RootUI::HasPanels(); });
    EXPECT_THAT(profile().username(), testing::StartsWith("Hazel of the he"));
    EXPECT_EQ(TextOf("playerName"), profile().username());
    Restart();
    EXPECT_TRUE(profile().HasUsername());
}

TEST_F(ScriptJourney, ABattleScriptHandsOutTroopsFencesThemInAndEndsTheFight) {
    FightAt("n02");
    TriggersManager& triggers = *GameManager::Triggers();
    triggers.RunMacro("cleartroops; givetroops:TRP_tank_1:2; deployzone:2,2,6,6; deployenemy:TRP_archer_1:30.9,4");
    Run(0.5f);
    EXPECT_EQ(battle().GetNumDeployableTroops(true), 2);
    EXPECT_TRUE(map().CanDeployAtTilePosition({3, 3}, false));
    EXPECT_FALSE(map().CanDeployAtTilePosition({3, 30}, false));
    EXPECT_EQ(Drops(), 1);

    triggers.RunMacro("endbattle");
    WaitFor(result);
}

TEST_F(ScriptJourney, OutsideTextOpensOnlyWebAddresses) {
    Start();
    GameManager::Triggers()->RunMacro(
        MacroList{{"pan"}, {"openlink", "file:///etc/passwd"}, {"openlink", "https://bramble.example/news"}});
    Run(1);
    EXPECT_THAT(openedAddresses, testing::ElementsAre("https://bramble.example/news"));
}

}  // namespace
}  // namespace bramble
