/*
 * Shows tutorial prompts filled from content templates and carries out what a template asks for
 * when its prompt closes. CreateForTemplate makes the view and PopulateFromTemplate fills it; a
 * tap, a timer or a caller then starts the closing. FrameStep watches the transition clips and
 * completes the close when none is playing. A prompt marked to outlast its closing is held in one
 * app-wide slot until another has animated in or takes the slot. The info variant fills a dialog
 * frame and puts a named view inside it.
 */
#include "ui/dialogs/BasicPrompt.h"

#include "app/GameManager.h"
#include "foundation/AppWide.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "platform/scene/KeyframePlayer.h"
#include "platform/widgets/HitBox.h"
#include "platform/widgets/ScreenAnchor.h"
#include "profile/UserProfile.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"
#include "ui/widgets/SmallWidgets.h"

namespace bramble {
namespace {

constexpr std::string_view transitionChannel = "transition";
constexpr float overlayZ = -50;
constexpr float underlayZ = 50;

/// The closed prompt that is still on screen.
struct Dangling {
    Ref<BasicPrompt> nonDestroyedPrompt;
};

void DestroyDanglingPrompt() {
    // The slot is emptied in the same step, so a second call finds nothing to destroy.
    const Ref<BasicPrompt> prompt = std::exchange(AppWide<Dangling>::Get().nonDestroyedPrompt, nullptr);
    if (!prompt) return;
    Logger::DebugCh(transitionChannel, "Destroying dangling prompt " + prompt->node().name);
    prompt->DontDestroyOnClose = false;
    prompt->node().Destroy();
}

std::string ColourCode(Color color) { return "[" + UIUtils::ConvertColorToHex(color) + "]"; }

// Turns pairs of asterisks into colour codes: in "Tap *here* now" the first becomes the emphasis
// code and the second the normal one. An asterisk without a partner stays in the text.
std::string Emphasised(std::string text, Color emphasis, Color normal) {
    for (std::size_t open = text.find('*'); open != std::string::npos;) {
        const std::size_t close = text.find('*', open + 1);
        if (close == std::string::npos) break;
        // Two asterisks side by side enclose nothing, so the second is tried as an opening one:
        // "**a*" keeps its first asterisk and colours the "a".
        if (close == open + 1) {
            open = close;
            continue;
        }
        // The closing mark goes first, since replacing the opening one lengthens the text and
        // would shift the closing index.
        text.replace(close, 1, ColourCode(normal)).replace(open, 1, ColourCode(emphasis));
        // This index dates from before the replacements. They only lengthen the text, so the
        // search starts early rather than late and can't miss an asterisk.
        open = text.find('*', close);
    }
    return text;
}

}  // namespace

BRAMBLE_COMPONENT(BasicPrompt);
BRAMBLE_COMPONENT(InfoPrompt);

void BasicPrompt::Describe(ComponentType<BasicPrompt>& type) {
    type.Field("TitleLabel", &BasicPrompt::TitleLabel);
    type.Field("TitleLabel2", &BasicPrompt::TitleLabel2);
    type.Field("TextLabel", &BasicPrompt::TextLabel);
    type.Field("TextLabel2", &BasicPrompt::TextLabel2);
    type.Field("Image1", &BasicPrompt::Image1);
    type.Field("Image2", &BasicPrompt::Image2);
    type.Field("DontDestroyOnClose", &BasicPrompt::DontDestroyOnClose);
    type.Field("IsOverlay", &BasicPrompt::IsOverlay);
    type.Field("transitionIn", &BasicPrompt::transitionIn);
    type.Field("transitionOut", &BasicPrompt::transitionOut);
    type.Field("EmphasisColor", &BasicPrompt::EmphasisColor);
    type.Field("doesntNeedTemplate", &BasicPrompt::doesntNeedTemplate);
    type.Field("animateFullyOut", &BasicPrompt::animateFullyOut);
    type.Handler("Close", &BasicPrompt::Close);
    // SetTapCatcher refers to this handler by its string, so the two must match.
    type.Handler("TappedToClose", &BasicPrompt::TappedToClose);
}

BasicPrompt* BasicPrompt::CreateForTemplate(const PromptTemplate& prompt) {
    const std::string name = prompt.template_.empty() ? "DefaultPrompt" : prompt.template_;
    const Node* made = RootUI::AddViewObjectToRoot("UI/prompts/" + name);
    if (!made) return nullptr;
    auto* created = made->Get<BasicPrompt>();
    if (created) {
        created->PopulateFromTemplate(prompt);
    } else {
        Logger::WarnCh(LogChannels::Triggers, "Prompt " + name + " doesn't have a BasicPrompt compatible component!");
    }
    return created;
}

void BasicPrompt::PopulateFromTemplate(const PromptTemplate& prompt) {
    // Lets a prompt that is filled again run the closing steps of its new template as well.
    havePocessedClosing = false;
    template_ = prompt;
    UIUtils::SetKey(TitleLabel, prompt.title);
    UIUtils::SetKey(TitleLabel2, prompt.title2);
    ShowEmphasised(TextLabel.Get(), prompt.text);
    ShowEmphasised(TextLabel2.Get(), prompt.text2);
    UIUtils::SetImage(Image1, prompt.image);
    UIUtils::SetImage(Image2, prompt.image2);
    SetTapCatcher(prompt.hideOnTap >= 1);
    if (prompt.autodismiss > 0) StartRoutine(CloseAfter(prompt.autodismiss));
    // The first fill alone plays the transition; a refill changes the contents in place. While
    // animatingIn is set, taps are ignored.
    if (std::exchange(animatedIn, true) || transitionIn.empty()) return;
    animatingIn = true;
    UIUtils::FindAndPlayAnimation(node(), transitionIn);
}

void BasicPrompt::ShowEmphasised(LabelWidget* label, const std::string& key) const {
    if (!label) return;
    // A blank key empties the label without a lookup. Text outside the asterisks returns to the
    // label's own colour.
    label->text = StringUtils::Trim(key).empty() ? "" : Emphasised(Lang::GetString(key), EmphasisColor, label->color);
}

void BasicPrompt::SetTapCatcher(bool wanted) {
    // Clearing the reference as well lets a later fill make a new catcher.
    if (!wanted) return UIUtils::Destroy(std::exchange(tabCollider, nullptr));
    if (tabCollider) return;
    tabCollider = node().AddChild("collider");
    tabCollider->Add<HitBox>().size = {1, 1, 0};
    auto& stretch = tabCollider->Add<ScreenStretch>();
    stretch.relativeSize = {2, 2};
    stretch.Apply();
    tabCollider->Add<ButtonMessage>().onPress = {node(), "TappedToClose"};
}

Routine BasicPrompt::CloseAfter(float seconds) {
    co_await WaitSeconds(seconds);
    // If a tap has already begun the close, this changes nothing, as Close ignores repeats.
    Close();
}

void BasicPrompt::Start() {
    node().SetLocalZ(IsOverlay ? overlayZ : underlayZ);
    // A template that names no view closes at once, unless the asset opts out. Its flags, trigger
    // and macro still run, by way of FrameStep.
    if (template_ && template_->template_.empty() && !doesntNeedTemplate) Close();
}

void BasicPrompt::TappedToClose() {
    if (animatingIn || closing) return;
    // The trigger usually brings the next prompt, which takes this one over.
    if (!animateFullyOut && template_ && !template_->trigger.empty()) return ProcessClosingCallbacks();
    Close();
}

void BasicPrompt::Close() {
    // This marks the prompt and starts the clip; the callbacks and the destruction follow in
    // FrameStep, even when there is no clip to play.
    if (std::exchange(closing, true) || transitionOut.empty()) return;
    Logger::DebugCh(transitionChannel, "Transitioning out");
    UIUtils::FindAndPlayAnimation(node(), transitionOut);
}

void BasicPrompt::FrameStep() {
    // A prompt kept on screen still has `closing` set, so without the `closed` test it would
    // finish again on every frame.
    if (closed || (!animatingIn && !closing)) return;
    const auto* animation = node().GetInChildren<KeyframePlayer>();
    if (animation && animation->IsPlaying()) return;
    // The new prompt is fully in, so the old one kept on screen until now can go.
    if (std::exchange(animatingIn, false)) DestroyDanglingPrompt();
    if (!closing) return;
    Logger::DebugCh(transitionChannel, "Done animating out " + (animation ? animation->node().name : "(no anim)"));
    FinishClosing();
}

void BasicPrompt::FinishClosing() {
    closed = true;
    ProcessClosingCallbacks();
    if (!DontDestroyOnClose) return node().Destroy();
    // There is one slot, so its prompt must be destroyed first; overwriting the reference would
    // leave that prompt on screen.
    DestroyDanglingPrompt();
    AppWide<Dangling>::Get().nonDestroyedPrompt = this;
}

void BasicPrompt::ProcessClosingCallbacks() {
    // A tap may have run these steps already, in which case the call from FinishClosing ends here.
    if (std::exchange(havePocessedClosing, true)) return;
    // Copies, since any of these steps may fill this prompt with the next template.
    const PromptTemplate prompt = template_.value_or(PromptTemplate{});
    const std::function<void()> before = onPreClose;
    const std::function<void()> after = onClose;
    if (before) before();
    if (!prompt.setflags.empty() && GameManager::profile()) {
        GameManager::profile()->AddOnboardingFlags(StringUtils::SplitByComma(prompt.setflags));
    }
    if (!prompt.trigger.empty()) GameManager::Triggers()->QueueTrigger(prompt.trigger, after);
    if (!prompt.macro.empty()) GameManager::Triggers()->RunMacro(prompt.macro);
    // With a trigger, the callback was handed to QueueTrigger above and must not be called here as
    // well.
    if (prompt.trigger.empty() && after) after();
}

// Titles and texts may differ, because a refill replaces them. The view name and both pictures
// must match, and a prompt without a template matches nothing.
bool BasicPrompt::IsSameType(const PromptTemplate* other) const {
    return other && template_ && other->template_ == template_->template_ && other->image == template_->image &&
           other->image2 == template_->image2;
}

void InfoPrompt::Describe(ComponentType<InfoPrompt>& type) {
    type.Field("SecondsForContinueButton", &InfoPrompt::SecondsForContinueButton);
    type.Field("TutorialPane", &InfoPrompt::TutorialPane);
    type.Field("InfoHolder", &InfoPrompt::InfoHolder);
}

// Replaces the base version without calling it: texts go in as given instead of as keys, and
// `autodismiss` and `hideOnTap` aren't read.
void InfoPrompt::PopulateFromTemplate(const PromptTemplate& prompt) {
    template_ = prompt;
    if (TutorialPane) {
        TutorialPane->TitleText = prompt.title;
        TutorialPane->OnSymbolUpdated();
    }
    UIUtils::SetText(TextLabel, prompt.text);
    UIUtils::SetText(TextLabel2, prompt.text2);
    UIUtils::SetImage(Image1, prompt.image);
    // A missing view ends the fill here, so the close button keeps its state instead of being
    // hidden for a while.
    if (InfoHolder && !ShowInfo(prompt.title2)) return;
    ShowCloseButton(false);
    // The prompt may be gone when the wait ends, so the callback that captures it is wrapped in
    // Guarded.
    UIUtils::WaitForSeconds(SecondsForContinueButton, Guarded(this, [this] { ShowCloseButton(true); }));
}

bool InfoPrompt::ShowInfo(const std::string& name) {
    UIUtils::Destroy(infoSymbolDisplayed);
    infoSymbolDisplayed = InstantiateUnder(node(), "UI/Info/" + name);
    if (!infoSymbolDisplayed) {
        Logger::WarnCh(LogChannels::UI, "Info display not found: UI/Info/" + name);
        return false;
    }
    // The view hangs under the prompt's node, not under the holder, so it has to copy the holder's
    // placement.
    const Node& place = InfoHolder->node();
    infoSymbolDisplayed->SetLocalPosition(place.LocalPosition());
    infoSymbolDisplayed->SetLocalRotation(place.LocalRotation());
    infoSymbolDisplayed->SetLocalScale(place.LocalScale());
    return true;
}

void InfoPrompt::ShowCloseButton(bool shown) {
    if (!TutorialPane) return;
    TutorialPane->ShowCloseButton = shown;
    TutorialPane->OnSymbolUpdated();
}

}  // namespace bramble
