/*
 * Drives the trigger engine from content to screen. A test adds trigger rows and prompts, calls
 * Start, then changes the navigation context or asks the engine for a prompt or highlight
 * directly. A matching row may show a prompt, set flags or point an arrow at a button, and flags
 * set by one row can rule it out and bring out buttons for the next. Most effects come after a
 * delay, so the tests let time run before they look.
 */
#include <gmock/gmock.h>

#include "app/Navigation.h"
#include "platform/widgets/ScreenAnchor.h"
#include "tests/support/screens/PanelFixture.h"
#include "triggers/TriggersManager.h"
#include "triggers/screens/ButtonPathSymbol.h"
#include "triggers/screens/TriggersScreens.h"
#include "ui/dialogs/BasicPrompt.h"
#include "ui/dialogs/PromptBackdrop.h"

namespace bramble {
namespace {

using testing::ElementsAre;

class TriggerEngine : public PanelFixture {
protected:
    TriggerEngine() {
        TriggersManager::SetEnabled(true);
        InstallTriggersScreens();
    }

    // The row is returned by reference into the document. Each test finishes filling it in before
    // it adds another, so an append that moves the elements leaves no stale reference in use.
    TriggerTemplate& Row(const std::string& id, const std::string& contexts) {
        TriggerTemplate& row = content.document.triggers.emplace_back();
        row.id = id;
        row.contexts = contexts;
        return row;
    }
    // The id doubles as the text key, and the text is "says " plus the id, so a test can tell by
    // Shows which prompt is up.
    PromptTemplate& Prompt(const std::string& id) {
        PromptTemplate& prompt = content.document.prompts.emplace_back();
        prompt.id = prompt.text = id;
        prompt.hideOnTap = 1;
        content.AddText(id, "says " + id);
        return prompt;
    }
    static TriggersManager& engine() { return *GameManager::Triggers(); }
    static void GoTo(StateContext context, std::optional<std::string> value = {}) {
        game().navigation->SetContext(context, std::move(value));
    }
    // The attributes are part of the asset's path, so buttons with different attributes do not
    // overwrite each other's definition.
    static Node& AddButton(const std::string& attributes) {
        const std::string path = "test/" + attributes;
        ViewAsset::Define(path, "<View " + attributes + "/>");
        return *RootUI::AddViewObjectToRoot(path);
    }
    template <class T>
    static T* OnStage() {
        return Stage::Get().FindComponent<T>();
    }
    void TapPrompt() {
        Tap(Vector2{640, 500});
        Run(1);
    }
};

TEST_F(TriggerEngine, ATapSavesTheFlagThatBringsAHiddenButtonOutUnderAnArrow) {
    TriggerTemplate& hello = Row("hello", "Canvas");
    // The same flag in both fields makes the row run once: it is barred as soon as it has set 5.
    // That leaves "point" as the match for the canvas.
    hello.notFlags = hello.setflags = "5";
    hello.showprompt = Prompt("hello").id;
    Row("point", "canvas").highlight = "shop";
    // One of the listed flags is enough: the button comes out with 5 set and 6 still missing. The
    // teaser, being negated, does the reverse.
    content.document.buttonFlags.push_back({.id = "shop", .requiredFlags = "5, 6"});
    Start();
    const Node& button = AddButton("highlightKey='shop'");
    const Node& teaser = AddButton("highlightKey='shop' Negate='true'");
    // Shares the key but is gone before the arrow is placed, so the arrow must not pick it.
    AddButton("highlightKey='shop' name='doomed'").Destroy();

    GoTo(StateContext::canvas);
    // Too early for the prompt: a row waits a moment after the context changes, and the further
    // second below covers the wait.
    Run(0.25f);
    EXPECT_FALSE(OnStage<BasicPrompt>());
    Run(1);
    EXPECT_TRUE(Shows("says hello"));
    EXPECT_FALSE(button.IsActiveSelf());
    EXPECT_TRUE(teaser.IsActiveSelf());

    TapPrompt();
    EXPECT_THAT(audits.back().SaveOnboardingFlags->flags, ElementsAre(5));
    EXPECT_FALSE(teaser.IsActiveSelf());
    ASSERT_TRUE(OnStage<UIPointer>());
    EXPECT_EQ(OnStage<UIPointer>()->followingViewObject, &button);

    GoTo(StateContext::worldmap);
    Frames(2);
    EXPECT_FALSE(OnStage<UIPointer>());
    EXPECT_FALSE(engine().HasActiveOrQueuedTrigger());
}

TEST_F(TriggerEngine, TheFirstMatchRunsAMomentLaterUnlessItIsAnIntro) {
    TriggerTemplate& late = Row("late", "selected");
    late.ordering = 2;
    late.setflags = "-2";
    TriggerTemplate& intro = Row("an_intro", "selected");
    intro.contextValue = "!castle";
    intro.notFlags = intro.setflags = "-1, junk";
    Start();

    // "!castle" keeps the intro out, and "late" is still waiting, so no flag is set yet. On "wall"
    // the intro matches, comes before ordering 2 although it was added later, and runs at once;
    // "junk" is dropped from its flags. "late" follows within 0.4 seconds.
    GoTo(StateContext::selected, "castle");
    EXPECT_THAT(profile().GetOnboardingFlags(), ElementsAre());
    GoTo(StateContext::selected, "wall");
    EXPECT_THAT(profile().GetOnboardingFlags(), ElementsAre("-1"));
    Run(0.4f);
    EXPECT_THAT(profile().GetOnboardingFlags(), ElementsAre("-1", "-2"));
    EXPECT_TRUE(audits.empty()) << "negative flags are not saved";
}

TEST_F(TriggerEngine, ARunOfPromptsSharesOnePanelAndBackdropAndCallsBackAtItsEnd) {
    Prompt("first").trigger = "second";
    Prompt("second");
    for (PromptTemplate& prompt : content.document.prompts) prompt.backdrop = "DefaultBackdrop";
    Start();
    int closed = 0;
    engine().ShowPrompt("first", [&] { ++closed; });
    // Asking again for a prompt that is already up is ignored along with its callback, so closed
    // ends at 1 and not 11.
    engine().ShowPrompt("first", [&] { closed += 10; });
    Run(1);
    const Ref<BasicPrompt> panel = OnStage<BasicPrompt>();
    const Ref<PromptBackdrop> backdrop = OnStage<PromptBackdrop>();

    TapPrompt();
    Run(2);
    EXPECT_TRUE(Shows("says second"));
    // Both handles turn false when their object is destroyed, so this shows that the second prompt
    // took over the same panel and backdrop.
    EXPECT_TRUE(panel && backdrop);
    EXPECT_EQ(closed, 0);

    TapPrompt();
    Run(2);
    EXPECT_FALSE(panel || backdrop);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(EventsNamed("Prompt").size(), 2u);
}

TEST_F(TriggerEngine, AClosingMacroCanStopThePromptThatReplacesIt) {
    Prompt("jealous").macro = "closeQueuedPrompts";
    Prompt("next");
    Start();
    engine().ShowPrompt("jealous");
    // Showing "next" closes "jealous", whose macro then runs and clears the queue with "next" in
    // it, so neither is left.
    engine().ShowPrompt("next");
    Run(1);
    EXPECT_FALSE(OnStage<BasicPrompt>());
}

TEST_F(TriggerEngine, ArrowsComeFromWhereThereIsRoom) {
    Start();
    const Node& corner = AddButton("highlightKey='corner' at='-550 0'");
    const Node& top = AddButton("highlightKey='top' at='100 280'");
    EXPECT_EQ(UIPointer::CalculatePointerType(corner, nullptr), UIPointerType::Left);

    engine().RunHighlight("top");
    Run(1);
    const Node& tip = OnStage<UIPointer>()->Pointer->node();
    EXPECT_LT(Vector2::Distance(PointOf(tip), PointOf(top)), 1);
    // Half a turn: this button is near the top edge, so the arrow comes from below it.
    EXPECT_NEAR(tip.LocalEuler().z, 180, 0.1);
}

}  // namespace
}  // namespace bramble
