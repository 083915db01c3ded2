/*
 * Drives the game with random input drawn from one seeded generator, and stops at the first error
 * code or test failure. The seed also picks the starting player. Each action is one roll in Act,
 * which hands over to a helper that draws its own details. Every 300 actions the test demands a
 * way back to the village, mostly through exit buttons. As all draws share one sequence, adding,
 * removing or reordering a single draw changes every game that follows from a seed.
 */
#include <cstdlib>
#include <random>

#include "battle/BattleManager.h"
#include "foundation/ErrorCode.h"
#include "platform/input/HitArea.h"
#include "platform/system/Device.h"
#include "tests/support/screens/Journey.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

int NumberFromEnvironment(const char* name, int otherwise) {
    // An unset variable gives the fallback, but one that is set without a leading number gives 0,
    // as atoi does.
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : otherwise;
}

/// Plays at random, through real input. The same seed always plays the same game:
///
///     BRAMBLE_MONKEY_SEED=7 BRAMBLE_MONKEY_ACTIONS=25000 BRAMBLE_MONKEY_TRACE=1 journeys-tests
///     --gtest_filter='*Monkey*/0'
class Monkey : public Journey, public testing::WithParamInterface<int> {
public:
    // The suite parameter is added to the environment's number, so a setting of 7 plays seeds 7 to
    // 10 over the four instances.
    const int seed = NumberFromEnvironment("BRAMBLE_MONKEY_SEED", 0) + GetParam();

    void SetTheScene() {
        // The remainder by 4 picks the scene: 0 and 1 play as an advanced player with campaign
        // progress, tokens and premium currency, 2 is left as the fixture made it, and 3 adds the
        // tutorial. Seed 7 therefore plays with the tutorial. This has to run before Start.
        withTutorial = seed % 4 == 3;
        if (seed % 4 >= 2) return;
        PlayAs(seed % 4 == 0 ? "oswin" : "thorne");
        CompleteCampaignUpTo(content.globalSettings->fakePvpNode);
        for (const RewardTokenTemplate& token : content.rewardTokens)
            state.profileData.Ensure().rewardTokenIds.push_back(token.id);
        SetResource(ResourceTypes::Premium, 50000);
    }

    void Act() {
        // A requested quit comes before any roll, as the game must be launched again before
        // further input means anything.
        if (Device::Get().quitRequested) return Trace("quit"), Quit(), Launch();
        // The limits are cumulative, so each share is the distance from the limit before: 56%
        // buttons, 14% entities, 8% plain taps, down to 1.8% clock jumps and 0.2% restarts.
        const int roll = Below(1000);
        if (roll < 560) return TapSomeButton();
        if (roll < 700) return TapSomeEntity();
        if (roll < 780) return Trace("tap"), Tap(SomePoint());
        if (roll < 840) return DragSomewhere();
        if (roll < 860) return ScrollSomewhere();
        if (roll < 890) return Trace("type"), TypeSomething();
        if (roll < 910) return Trace("back"), Hit(Key::Escape);
        if (roll < 980) return Trace("wait"), Frames(Below(60));
        // Powers of two spread the jumps evenly over magnitudes, from 1 second (1 << 0) to 32768
        // seconds (1 << 15), about nine hours.
        if (roll < 998) return Trace("jump"), clock.Advance(TimeSpan::FromSeconds(1 << Below(16)));
        Trace("restart");
        Below(2) ? Quit() : Kill();
        Launch();
    }

    /// Does what a lost player would, until the village shows with nothing over it.
    void FindTheWayHome() {
        for (int attempt = 0; attempt < 400; ++attempt) {
            if (IsHome()) return;
            const std::vector<const Node*> buttons = ReachableButtons();
            const auto exit = std::ranges::find_if(buttons, IsExit);
            // Every fifth attempt (4, 9, 14 and so on) acts at random even with an exit in reach,
            // which breaks a cycle where the same exit keeps leading back to the same screen.
            if (exit != buttons.end() && attempt % 5 != 4) {
                Trace("leave by " + (*exit)->name);
                Tap(**exit);
            } else {
                Act();
            }
            Run(0.5f);
        }
        Screenshot(fmt::format("monkey-lost-{}", seed));
        FAIL() << "No way home; the screen shows: " << fmt::format("{}", fmt::join(Texts(), " | "));
    }

    int action = 0;

private:
    // The limit must not be 0, so callers check for empty lists first. The plain remainder gives
    // the same numbers with every standard library, which the standard distributions do not
    // promise.
    int Below(std::size_t limit) { return static_cast<int>(random() % limit); }

    void Trace(const std::string& what) const {
        if (tracing) fmt::print(stderr, "{}: {}\n", action, what);
    }

    Vector2 SomePoint() {
        const int x = Below(Stage::Get().ScreenWidth());
        const int y = Below(Stage::Get().ScreenHeight());
        return {static_cast<float>(x), static_cast<float>(y)};
    }

    static bool IsHome() {
        const WorldView* view = WorldView::current();
        // Comparing the world with the profile's own tells the player's village from a rival's,
        // which uses the same kind of view.
        return view && !Device::Get().quitRequested && view->node().IsActiveInHierarchy() &&
               view->world() == profile().world.Get() && !RootUI::HasPanels();
    }

    static bool IsExit(const Node* button) {
        static const std::set<std::string> exits{"close", "home",     "returnHome", "quit",
                                                 "ok",    "continue", "retreat",    "end"};
        return exits.contains(button->name);
    }

    static std::vector<const Node*> ReachableButtons() {
        std::vector<const Node*> buttons;
        for (const Node* top : Stage::Get().TopLevelNodes()) {
            for (const HitBox* box : top->GetAllInChildren<HitBox>()) {
                const Node& node = box->node();
                if (!box->IsRunning() || node.layer != Layers::UI) continue;
                // A button counts only if a hit test at its position gives back that very node, so
                // one covered by a panel is left out.
                if (UIInteraction::NodeAt(PointOf(node)) == &node) buttons.push_back(&node);
            }
        }
        return buttons;
    }

    void TapSomeButton() {
        const std::vector<const Node*> buttons = ReachableButtons();
        if (buttons.empty()) return Frames(20);
        // If this first pick is an exit, a second one replaces it and may be an exit again. With
        // one exit among four buttons, the chance of tapping it falls from 1/4 to 1/16.
        const Node* button = buttons[Below(buttons.size())];
        // Without a second thought it would close most panels before trying anything in them.
        if (IsExit(button)) button = buttons[Below(buttons.size())];
        Trace("tap " + button->Parent()->name + "/" + button->name);
        Tap(*button);
        Frames(Below(12));
    }

    void TapSomeEntity() {
        const WorldView* view = WorldView::current();
        if (!view || !view->world()) return;
        const EntityList& entities = view->world()->tilemap->getAllEntitiesByOwnerType(Owner_Defence);
        if (entities.empty()) return;
        const TileEntity& entity = *entities[Below(entities.size())];
        Trace("tap " + entity.Template()->id);
        Tap(PointOfTile(entity.tilePos));
    }

    void DragSomewhere() {
        Trace("drag");
        // Both points are drawn in statements of their own, because the order in which function
        // arguments are evaluated is unspecified and could swap them between compilers.
        const Vector2 from = SomePoint();
        const Vector2 to = SomePoint();
        Drag(from, to, Below(4) != 0);
    }

    void ScrollSomewhere() {
        Trace("wheel");
        const Vector2 point = SomePoint();
        Wheel(point, static_cast<float>(Below(11) - 5));
    }

    void TypeSomething() {
        // Awkward input on purpose: a lone space, colour markup, characters outside ASCII, format
        // placeholders and a text of 300 letters.
        static const std::vector<std::string> texts{"Hazel",        " ",     "[ff0000]red[-]",
                                                    "ünï 日本語 🐭", "{0}%s", std::string(300, 'w')};
        Type(texts[Below(texts.size())]);
        if (Below(2)) Hit(Below(2) ? Key::Return : Key::Backspace);
    }

    const bool tracing = NumberFromEnvironment("BRAMBLE_MONKEY_TRACE", 0) != 0;
    // Has to stay declared after seed, since members are initialised in order of declaration.
    std::mt19937 random{static_cast<unsigned>(seed)};
};

TEST_P(Monkey, BreaksNothingAndAlwaysFindsTheWayHome) {
    SetTheScene();
    Start();
    const int actions = NumberFromEnvironment("BRAMBLE_MONKEY_ACTIONS", 300);
    // The counter is a member so that Trace can number its lines with it.
    for (action = 1; action <= actions; ++action) {
        Act();
        // With the default of 300 actions this happens once, at the very end; 25000 actions give
        // 83 checks.
        if (action % 300 == 0) FindTheWayHome();
        ASSERT_FALSE(GameManager::lastErrorCode()) << "Restarted with error " << GameManager::lastErrorCode()->code
                                                   << " at action " << action << " of seed " << seed;
        ASSERT_FALSE(HasFailure()) << "By action " << action << " of seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Range(0, 4));

}  // namespace

}  // namespace bramble
