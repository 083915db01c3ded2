#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Tracked.h"

namespace bramble {

class BackdropView;
class PromptView;
class TriggerHighlights;
struct PromptTemplate;

/// Keeps one prompt on screen at a time. A prompt that looks like the last one takes over its panel and its backdrop,
/// so a run of them does not flicker. Held by shared_ptr, because the engine may let go of it in mid-call.
class TriggerPrompts : public Tracked, public std::enable_shared_from_this<TriggerPrompts> {
public:
    using Callback = std::function<void()>;

    static constexpr float backdropCloseDelaySecs = 0.5f;

    explicit TriggerPrompts(std::shared_ptr<TriggerHighlights> registry) : highlights(std::move(registry)) {}

    /// An empty id removes the prompt and calls back at once. An unknown one, or the one showing, never calls back.
    void ShowPrompt(const std::string& promptid, Callback onClose = {});
    void RemoveActivePrompt();
    /// Also stops the prompt whose showing has led to this call.
    void RemoveAllActivePrompt();
    void Update();
    void PlayBackdropAnimation(const std::string& name);

    static void RunMacrosForPrompt(const std::string& promptid);
    /// What the closing of a prompt sets off: its flags, its trigger, its macro and `onClose`.
    static void RunClosingActions(const PromptTemplate& prompt, const Callback& onClose);

private:
    using Panels = std::vector<std::shared_ptr<PromptView>>;

    bool IsShowing() const;
    Panels FinishActivePrompts();
    void ShowInNewPanel(const PromptTemplate& prompt, Callback onClose);
    void SetupActivePrompt(const PromptTemplate& prompt, Callback onClose);
    void SetBackdrop(const PromptTemplate* prompt);
    void onPreClosePrompt() { SetBackdrop(nullptr); }

    std::shared_ptr<TriggerHighlights> highlights;
    std::string activePromptId;
    std::shared_ptr<PromptView> activePrompt;
    std::shared_ptr<BackdropView> activeBackdrop;
    /// -1 while no removal is pending.
    float removeBackdropDelay = -1;
    bool showPromptInterrupt = false;
    /// Prompts without a panel whose closing actions are running; they count as showing.
    std::vector<std::string> closingUnshown;
};

}  // namespace bramble
