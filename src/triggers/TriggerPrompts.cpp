/*
 * Puts up tutorial prompts and runs what their closing sets off. ShowPrompt first finishes the
 * prompts that are showing, then either refills the last panel or asks the presenter for a new
 * one. Closing callbacks can call back into this class, so members are cleared or copied before
 * calls go out, and showPromptInterrupt carries a cancellation back to the ShowPrompt that is
 * under way. The backdrop has a life of its own: it outlasts its prompt for a short delay, which
 * Update counts down.
 */
#include "triggers/TriggerPrompts.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/Guarded.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/Time.h"
#include "platform/system/Sound.h"
#include "services/device/BrambleDevice.h"
#include "telemetry/Analytics.h"
#include "triggers/TriggerHighlights.h"
#include "triggers/TriggersManager.h"
#include "triggers/TriggersPresenter.h"

namespace bramble {
namespace {

constexpr auto channel = LogChannels::Triggers;

}  // namespace

// Holding the pointer is not enough, since the view behind it may already be gone.
bool TriggerPrompts::IsShowing() const { return activePrompt && activePrompt->Exists(); }

void TriggerPrompts::ShowPrompt(const std::string& promptid, Callback onClose) {
    const auto self = shared_from_this();
    showPromptInterrupt = false;
    if (promptid.empty()) {
        RemoveActivePrompt();
        if (onClose) onClose();
        return;
    }
    if ((promptid == activePromptId && IsShowing()) || Contains(closingUnshown, promptid)) {
        return Logger::LogCh(channel, "ShowPrompt: " + promptid + " but already exists...");
    }
    Logger::LogCh(channel, "ShowPrompt: " + promptid);
    const PromptTemplate* row = GameManager::gameConfig()->GetPromptById(promptid);
    // Looked up before anything is finished, so an unknown id leaves the current prompt on screen.
    if (!row) return Logger::Error(ErrorCode::CMS_ERROR, "Couldn't find prompt " + promptid);
    // A copy, since a closing macro can lead to new content.
    const PromptTemplate prompt = *row;

    Panels replaced = FinishActivePrompts();
    // FinishActivePrompts has just run callbacks that may have called RemoveAllActivePrompt. The
    // answer is kept here, so nothing set off by closing the panels below can change it.
    const bool interrupted = showPromptInterrupt;
    std::shared_ptr<PromptView> reused;
    // Only the newest panel can be reused. If A and then B were finished and B has the right type,
    // B is taken off the list and refilled, and only A is closed.
    if (!interrupted && !replaced.empty() && !replaced.back()->IsClosingOrClosed() &&
        replaced.back()->IsSameType(prompt)) {
        reused = replaced.back();
        replaced.pop_back();
        Logger::LogCh(channel, fmt::format("{} is same type as previous prompt {}. queued to close {} prompts.",
                                           prompt.id.Text(), activePromptId, replaced.size()));
    }
    for (const auto& panel : replaced) panel->Close();

    if (reused) {
        activePrompt = reused;
        SetupActivePrompt(prompt, std::move(onClose));
        reused->PopulateFromTemplate(prompt);
    } else if (!interrupted) {
        ShowInNewPanel(prompt, std::move(onClose));
    }
}

// A loop, because the callbacks of one prompt may put up another.
TriggerPrompts::Panels TriggerPrompts::FinishActivePrompts() {
    Panels finished;
    while (IsShowing()) {
        // Cleared before the callbacks run, so a ShowPrompt made from them finds nothing showing
        // and can set its own panel, which the next pass collects.
        const auto panel = std::exchange(activePrompt, nullptr);
        finished.push_back(panel);
        panel->ProcessClosingCallbacks();
    }
    return finished;
}

void TriggerPrompts::ShowInNewPanel(const PromptTemplate& prompt, Callback onClose) {
    activePrompt = Presenter<TriggersPresenter>().CreatePrompt(prompt);
    if (activePrompt) return SetupActivePrompt(prompt, std::move(onClose));

    // Nobody can tap a panel that is not there, and the tutorial must go on.
    closingUnshown.push_back(prompt.id);
    // While these run, the id is in closingUnshown, so actions that lead back to the same prompt
    // stop in ShowPrompt instead of recursing without end.
    RunClosingActions(prompt, onClose);
    RemoveFirst(closingUnshown, prompt.id.Text());
}

void TriggerPrompts::SetupActivePrompt(const PromptTemplate& prompt, Callback onClose) {
    // Holds the panel for the whole setup, since the calls below reach other code that may replace
    // activePrompt.
    const auto panel = activePrompt;
    activePromptId = prompt.id;
    Analytics::TrackEvent("Prompt", {{"item_id", activePromptId}});
    if (!prompt.event.empty()) Analytics::TrackEvent(prompt.event, {{"group", TriggersManager::GetAbGroup()}});
    if (!prompt.music.empty()) Sound::Get().StartMusic(prompt.music);
    if (!prompt.sound.empty()) Sound::Get().PostEvent(prompt.sound);
    if (!prompt.highlight.empty()) highlights->Run(prompt.highlight);
    panel->SetCallbacks(Guarded(this, [this] { onPreClosePrompt(); }), std::move(onClose));
    if (!BrambleDevice::IsLowPerformance()) SetBackdrop(&prompt);
}

void TriggerPrompts::RemoveActivePrompt() {
    if (!IsShowing()) return;
    Logger::LogCh(channel, "RemoveActivePrompt: " + activePromptId);
    // Let go before closing, so a prompt put up in the course of Close is not overwritten
    // afterwards.
    std::exchange(activePrompt, nullptr)->Close();
}

void TriggerPrompts::RemoveAllActivePrompt() {
    const auto self = shared_from_this();
    while (IsShowing()) RemoveActivePrompt();
    // Set after the loop, because a ShowPrompt reached from the closing panels would reset it to
    // false.
    showPromptInterrupt = true;
}

// Null starts the countdown to removal. A prompt of the same backdrop type cancels it, so a
// follow-up 0.3 seconds later keeps the old backdrop. If a new backdrop cannot be made, the
// countdown stays on and the old one goes when it ends.
void TriggerPrompts::SetBackdrop(const PromptTemplate* prompt) {
    if (prompt && activeBackdrop && activeBackdrop->IsSameType(*prompt)) {
        removeBackdropDelay = -1;
        return;
    }
    removeBackdropDelay = backdropCloseDelaySecs;
    auto backdrop = prompt ? Presenter<TriggersPresenter>().CreateBackdrop(*prompt) : nullptr;
    if (!backdrop) return;
    if (activeBackdrop) activeBackdrop->Close();
    activeBackdrop = std::move(backdrop);
    removeBackdropDelay = -1;
}

void TriggerPrompts::Update() {
    if (removeBackdropDelay <= 0) return;
    // From 0.5 with frames of 0.2 seconds this goes to 0.3, 0.1 and then below zero, so the third
    // update closes the backdrop.
    removeBackdropDelay -= Time::Delta();
    if (removeBackdropDelay > 0) return;
    removeBackdropDelay = -1;
    if (activeBackdrop) std::exchange(activeBackdrop, nullptr)->Close();
}

void TriggerPrompts::PlayBackdropAnimation(const std::string& name) {
    if (activeBackdrop) activeBackdrop->PlayAnimation(name);
}

// Runs the macro alone: no panel, flags or trigger. An unknown id does nothing.
void TriggerPrompts::RunMacrosForPrompt(const std::string& promptid) {
    if (const PromptTemplate* prompt = GameManager::gameConfig()->GetPromptById(promptid)) {
        GameManager::Triggers()->RunMacro(prompt->macro);
    }
}

// Flags go first, so the trigger and macro find them set. `onClose` takes one of two ways: it is
// handed over with the trigger if there is one, and otherwise called here after the macro.
void TriggerPrompts::RunClosingActions(const PromptTemplate& prompt, const Callback& onClose) {
    TriggersManager& triggers = *GameManager::Triggers();
    TriggersManager::SetFlags(prompt.setflags);
    if (!prompt.trigger.empty()) triggers.QueueTrigger(prompt.trigger, onClose);
    if (!prompt.macro.empty()) triggers.RunMacro(prompt.macro);
    if (prompt.trigger.empty() && onClose) onClose();
}

}  // namespace bramble
