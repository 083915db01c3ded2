/*
 * Decides which tutorial step applies and runs it. A change of navigation context makes
 * ProcessTriggers look for the first row whose conditions all hold; that row waits in a one-place
 * queue until Update finds its time is up, and RunTrigger then sets the highlight and shows the
 * prompt. The row's macro and flags follow when the prompt closes. Prompts and highlights live in
 * two helper objects that share one highlight registry, and macros run behind a guard that logs
 * failures. Init has to come first, since it creates the helpers the other calls use.
 */
#include "triggers/TriggersManager.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "config/GameConfig.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/Guarded.h"
#include "foundation/Logger.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/StringUtils.h"
#include "foundation/Time.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"
#include "triggers/TriggerHighlights.h"
#include "triggers/TriggerPrompts.h"
#include "triggers/conditions/MacroCondition.h"
#include "triggers/macros/TriggerMacros.h"

namespace bramble {
namespace {

constexpr auto channel = LogChannels::Triggers;
// Long enough for a screen that has just opened to settle, and for a passing context to be replaced by the next.
constexpr float queueSeconds = 0.3f;

const ContextCondition contextCondition;
const BattleNodeCondition battleNodeCondition;
const FlagCondition flagCondition;
const BuildingLevelCondition buildingLevelCondition;
// Cheapest first.
const Condition* const conditions[] = {&contextCondition, &battleNodeCondition, &flagCondition, &buildingLevelCondition,
                                       &MacroCondition::Shared};

bool IsPrompt(const std::string& id) { return GameManager::gameConfig()->GetPromptById(id) != nullptr; }

// An empty list yields no id at all, which lets callers tell it from a drawn one and do nothing.
std::optional<std::string> DrawFrom(const std::string& commaList) {
    const auto ids = StringUtils::SplitByComma(commaList);
    if (ids.empty()) return std::nullopt;
    return NonBattleRandomGenerator::GetInstance().ChooseRandomFromArray(ids);
}

// Macros come from the content, from links and from other players, and none of those may bring the game down.
template <class Run>
void RunForgivingly(Run run) {
    // Catches only what derives from std::exception. The macro ends at the throw, and whatever it
    // had done by then stays done.
    try {
        run();
    } catch (const std::exception& failure) {
        Logger::WarnCh(channel, std::string("Macro failed: ") + failure.what());
    }
}

}  // namespace

TriggersManager::TriggersManager() = default;

TriggersManager::~TriggersManager() = default;

void TriggersManager::Init(Navigation& followed) {
    navigation = &followed;
    macros = std::make_unique<TriggerMacros>();
    navigation->OnContextChanged.Add(this, [this] { NavigationOnContextChanged(); });
    Reset();
}

// Starts over with empty helpers, so elements have to register their keys again. The registry is
// made first because the prompts are given the same one; with two, a prompt's highlight and
// RunHighlight would not replace each other.
void TriggersManager::Reset() {
    ClearQueuedTrigger();
    highlights = std::make_shared<TriggerHighlights>();
    Prompts = std::make_shared<TriggerPrompts>(highlights);
}

void TriggersManager::Update() {
    Prompts->Update();
    if (queuedTrigger.empty()) return;
    // With frames of 0.2 seconds, 0.3 falls to 0.1 and then below zero, so the trigger runs on the
    // second update.
    queueTimeLeft -= Time::Delta();
    if (queueTimeLeft > 0) return;
    // The id and the callback are both taken out before the trigger runs, so a trigger queued from
    // inside it is kept for a later update.
    const std::string id = std::exchange(queuedTrigger, {});
    RunTrigger(id, std::exchange(queuedCallback, {}));
}

void TriggersManager::NavigationOnContextChanged() {
    Logger::LogCh(channel,
                  "OnContextChanged " + EnumText(navigation->Context) + "  " + navigation->ContextValue.value_or(""));
    ProcessTriggers();
}

// The rows come ordered for the player's test group and the first match wins, so their order is
// their priority.
void TriggersManager::ProcessTriggers() {
    if (!IsEnabled() || !GameManager::profile()) return;
    const auto& rows = GameManager::gameConfig()->GetFilterOrderedTriggers(GetAbGroup());
    const auto found = FindIf(rows, [this](TriggerTemplate* row) { return AreTriggerConditionsMet(*row); });
    const TriggerTemplate* match = found ? *found : nullptr;
    // The active trigger is set when a row runs, not when it is queued. A context change during
    // the wait therefore queues the same match again and restarts its 0.3 seconds.
    if (match == activeTrigger.get()) return;
    if (match) {
        QueueTrigger(match->id);
    } else {
        StandDown();
    }
}

void TriggersManager::StandDown() {
    // ProcessTriggers comes here only when no row matches and a trigger is active, so the pointer
    // is set. It has to be read before ClearQueuedTrigger resets it.
    Logger::DebugCh(channel, "ProcessTriggers: Nothing matched. activeTrigger= " + activeTrigger->id);
    // With a setting of 0 or less the prompt stays up, though its trigger is over and its
    // highlight goes.
    if (GameManager::gameConfig()->globalSettings().emptyToggleClearsPrompt > 0) RemoveActivePrompt();
    ClearQueuedTrigger();
    RunHighlight(std::nullopt);
}

bool TriggersManager::AreTriggerConditionsMet(TriggerTemplate& trigger) const {
    UserProfile* player = GameManager::profile();
    // Stops at the first condition that fails, which is what makes the order of the list above pay
    // off.
    return player && std::ranges::all_of(conditions, [&](const Condition* condition) {
               return condition->IsConditionMet(trigger, *player);
           });
}

bool TriggersManager::AreTriggerConditionsMet(const std::string& triggerId) const {
    TriggerTemplate* trigger = FindTrigger(triggerId);
    if (!trigger) Logger::DebugCh(channel, "Trigger null");
    return trigger && AreTriggerConditionsMet(*trigger);
}

// Falls back on the group in the global settings while there is no profile, so rows can be looked
// up before one is loaded.
int TriggersManager::GetAbGroup() {
    const UserProfile* player = GameManager::profile();
    return player ? player->tutorialABGroup : GameManager::gameConfig()->globalSettings().abGroup;
}

TriggerTemplate* TriggersManager::FindTrigger(const std::string& triggerid) {
    return GameManager::gameConfig()->FindTrigger(triggerid, GetAbGroup());
}

// The preference stores "disabled", so every value but 1 means enabled.
bool TriggersManager::IsEnabled() { return Preferences::GetInt(Constants::PREF_TRIGGERS_DISABLED) != 1; }

void TriggersManager::SetEnabled(bool enabled) {
    Preferences::SetInt(Constants::PREF_TRIGGERS_DISABLED, enabled ? 0 : 1);
}

void TriggersManager::QueueTrigger(const std::string& triggerid, Callback callback) {
    QueueTriggerFromTemplate(triggerid, FindTrigger(triggerid), std::move(callback));
}

// Takes the id as well as the row because an id without a row may still name a prompt, which is
// shown at once. A row with "intro" anywhere in its id also skips the wait.
void TriggersManager::QueueTriggerFromTemplate(const std::string& triggerid, const TriggerTemplate* trigger,
                                               Callback callback) {
    if (!trigger) {
        if (!IsPrompt(triggerid)) return;
        Logger::InfoCh(channel, "QueueTrigger showing prompt: " + triggerid);
        ShowPrompt(triggerid, std::move(callback));
    } else if (trigger->id.Text().find("intro") != std::string::npos) {
        RunTriggerFromTemplate(triggerid, trigger, {});
    } else {
        Logger::InfoCh(channel, "QueueTrigger: " + triggerid);
        // There is one place in the queue: a later trigger overwrites the waiting one together
        // with its callback, and the wait starts again.
        queuedTrigger = triggerid;
        queuedCallback = std::move(callback);
        queueTimeLeft = queueSeconds;
    }
}

void TriggersManager::RunTrigger(const std::string& triggerid, Callback callback) {
    RunTriggerFromTemplate(triggerid, FindTrigger(triggerid), std::move(callback));
}

// The moment of the callback depends on what the id names. For a trigger it runs as soon as the
// trigger has been started, without waiting for its prompt to close; for a bare prompt it is
// passed on as the closing callback.
void TriggersManager::RunTriggerFromTemplate(const std::string& triggerid, const TriggerTemplate* trigger,
                                             Callback callback) {
    if (trigger) {
        RunTrigger(*trigger);
        if (callback) callback();
    } else if (IsPrompt(triggerid)) {
        Logger::InfoCh(channel, "RunTrigger showing prompt: " + triggerid);
        ShowPrompt(triggerid, std::move(callback));
    } else {
        Logger::InfoCh(channel, "Trigger not found: " + triggerid);
    }
}

void TriggersManager::RunTrigger(const TriggerTemplate& triggerTemplate) {
    // Shares ownership of the whole config while pointing at one row. The closing callback and
    // activeTrigger may outlive a change of config, and a plain pointer would then dangle. The row
    // must belong to the current config, or the wrong one is kept alive.
    const std::shared_ptr<const TriggerTemplate> row(GameManager::instance().sharedGameConfig(), &triggerTemplate);
    Logger::InfoCh(channel, "Triggered: " + row->id);
    // Set before the highlight and prompt go out, so a ProcessTriggers reached from them sees this
    // row as active and does not queue it again.
    activeTrigger = row;
    if (!row->event.empty()) Analytics::TrackEvent(row->event, {{"group", GetAbGroup()}});
    // An empty highlight clears the previous one. This runs before the prompt, whose own
    // highlight, if it has one, then takes over.
    RunHighlight(row->highlight);
    // With no prompt named, ShowPrompt removes the current one and calls back at once, so the
    // macro and flags run straight away. Here the macro goes before the flags, the reverse of
    // RunClosingActions.
    ShowPrompt(row->showprompt, Guarded(this, [this, row] {
                   if (!row->macro.empty()) RunMacro(row->macro);
                   SetFlags(row->setflags);
               }));
}

// Also forgets the active trigger, so the same row can match and run again. A waiting callback is
// dropped without being called.
void TriggersManager::ClearQueuedTrigger() {
    queuedTrigger.clear();
    queuedCallback = {};
    activeTrigger.reset();
}

void TriggersManager::OnboardingFlagAdded(const std::string& newflag) {
    Logger::LogCh(channel, "OnboardingFlagAdded " + newflag);
    highlights->OnboardingFlagAdded(newflag);
}

std::vector<std::string> TriggersManager::TutorialFlags() {
    return StringUtils::SplitByComma("1,101,102,103,104,111,112,113,114,115,116,120,121,80,81,82,90,107,105,106");
}

// Only adds flags. A prompt on screen and a queued trigger are not touched here.
void TriggersManager::SkipTutorial() {
    if (UserProfile* player = GameManager::profile()) player->AddOnboardingFlags(TutorialFlags());
}

// Takes a comma list, so "101,102" adds two flags in one call. Empty text or a missing profile
// does nothing.
void TriggersManager::SetFlags(const std::string& flags) {
    UserProfile* player = GameManager::profile();
    if (player && !flags.empty()) player->AddOnboardingFlags(StringUtils::SplitByComma(flags));
}

void TriggersManager::ShowPrompt(const std::string& promptid, Callback onClose) {
    Prompts->ShowPrompt(promptid, std::move(onClose));
}

// Draws one id from a comma list. With an empty list nothing is shown and the callback is not
// called.
void TriggersManager::ShowRandomPrompt(const std::string& promptids, Callback callback) {
    if (const auto id = DrawFrom(promptids)) ShowPrompt(*id, std::move(callback));
}

void TriggersManager::RunMacrosForPrompt(const std::string& promptid) { TriggerPrompts::RunMacrosForPrompt(promptid); }

void TriggersManager::RunMacrosFromRandomPrompt(const std::string& promptids) {
    if (const auto id = DrawFrom(promptids)) RunMacrosForPrompt(*id);
}

void TriggersManager::RemoveActivePrompt() { Prompts->RemoveActivePrompt(); }

// Works on prompts that are showing or being put up; a trigger waiting in the queue stays there.
void TriggersManager::CloseQueuedPrompts() { Prompts->RemoveAllActivePrompt(); }

void TriggersManager::RunHighlight(const std::optional<std::string>& highlight) { highlights->Run(highlight); }

// With triggers disabled the element is not recorded, so it is neither lit nor locked, and
// enabling them later does not add it. Deregistering has no such check, so elements recorded
// earlier can still leave.
void TriggersManager::RegisterHighlightKey(HighlightTarget& element, const std::string& key) {
    if (IsEnabled()) highlights->RegisterHighlightKey(element, key);
}

void TriggersManager::DeRegisterHighlightKey(const HighlightTarget& element) {
    highlights->DeRegisterHighlightKey(element);
}

std::optional<std::string> TriggersManager::CurrentHighlightKey() const { return highlights->HighlightKey; }

// Disabling triggers opens every button, since the tutorial that would earn the flags is not
// running.
bool TriggersManager::IsButtonKeyFlagged(const std::string& buttonKey) const {
    return !IsEnabled() || TriggerHighlights::IsButtonKeyFlagged(buttonKey);
}

void TriggersManager::RunMacro(const std::string& macro) {
    RunForgivingly([&] { macros->Run(macro); });
}

void TriggersManager::RunMacro(const MacroList& commands) {
    RunForgivingly([&] { macros->Run(commands); });
}

void TriggersManager::RunMacroFromDeepLink(const std::string& macro) {
    RunForgivingly([&] { macros->RunFromDeepLink(macro); });
}

}  // namespace bramble
