#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Tracked.h"

namespace bramble {

class HighlightTarget;
class Navigation;
class TriggerHighlights;
class TriggerMacros;
class TriggerPrompts;
struct TriggerTemplate;

/// One action macro: its name, then its arguments.
using MacroCommand = std::vector<std::string>;
using MacroList = std::vector<MacroCommand>;

/// Runs the tutorial and every other guided moment. Whenever the player's situation changes it picks the first trigger
/// row of the content whose conditions hold, and shows its prompt and highlight. Reach it by `GameManager::Triggers()`.
///
/// Flags, triggers and prompts set each other off, so any call may come back in here before it returns.
class TriggersManager : public Tracked {
public:
    /// May be empty.
    using Callback = std::function<void()>;

    TriggersManager();
    ~TriggersManager();

    void Init(Navigation& followed);
    /// Forgets the active and the queued row, the prompt and all registered elements. It closes nothing.
    void Reset();
    void Update();

    // Choosing a row.

    void ProcessTriggers();
    bool AreTriggerConditionsMet(TriggerTemplate& trigger) const;
    bool AreTriggerConditionsMet(const std::string& triggerId) const;
    static int GetAbGroup();
    /// Among the rows of the player's test group.
    static TriggerTemplate* FindTrigger(const std::string& triggerid);
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // Running one. An id that names no row shows the prompt of that id.

    /// The row runs a moment later, without being tested again. One whose id contains "intro" runs at once, and drops
    /// the callback.
    void QueueTrigger(const std::string& triggerid, Callback callback = {});
    /// The callback does not wait for the row's prompt to close.
    void RunTrigger(const std::string& triggerid, Callback callback = {});
    void RunTrigger(const TriggerTemplate& triggerTemplate);
    void ClearQueuedTrigger();
    bool HasActiveOrQueuedTrigger() const { return activeTrigger || !queuedTrigger.empty(); }

    // Flags.

    void OnboardingFlagAdded(const std::string& newflag);
    static void SkipTutorial();
    /// The flags that stand for a finished tutorial.
    static std::vector<std::string> TutorialFlags();
    /// Adds a comma list of flags to the player as one batch.
    static void SetFlags(const std::string& flags);

    // Prompts.

    void ShowPrompt(const std::string& promptid, Callback onClose = {});
    /// One of a comma list.
    void ShowRandomPrompt(const std::string& promptids, Callback callback = {});
    void RunMacrosForPrompt(const std::string& promptid);
    void RunMacrosFromRandomPrompt(const std::string& promptids);
    void RemoveActivePrompt();
    void CloseQueuedPrompts();

    // Highlights. Screens take part through `ButtonPathSymbol`.

    void RunHighlight(const std::optional<std::string>& highlight);
    void RegisterHighlightKey(HighlightTarget& element, const std::string& key);
    void DeRegisterHighlightKey(const HighlightTarget& element);
    bool IsButtonKeyHighlighted(const std::string& key) const { return CurrentHighlightKey() == key; }
    std::optional<std::string> CurrentHighlightKey() const;
    /// Whether the tutorial has come far enough for that button to be shown.
    bool IsButtonKeyFlagged(const std::string& buttonKey) const;

    // Macros. One that fails ends its list with a warning, and nothing is thrown.

    void RunMacro(const std::string& macro);
    void RunMacro(const MacroList& commands);
    void RunMacroFromDeepLink(const std::string& macro);
    TriggerMacros& Macros() const { return *macros; }

    std::shared_ptr<TriggerPrompts> Prompts;

private:
    void NavigationOnContextChanged();
    void QueueTriggerFromTemplate(const std::string& triggerid, const TriggerTemplate* trigger, Callback callback);
    void RunTriggerFromTemplate(const std::string& triggerid, const TriggerTemplate* trigger, Callback callback);
    void StandDown();

    std::shared_ptr<TriggerHighlights> highlights;
    std::unique_ptr<TriggerMacros> macros;
    Navigation* navigation = nullptr;
    /// Shares its content, so that no row of a later content can come to have its address.
    std::shared_ptr<const TriggerTemplate> activeTrigger;
    std::string queuedTrigger;
    Callback queuedCallback;
    float queueTimeLeft = 0;
};

}  // namespace bramble
