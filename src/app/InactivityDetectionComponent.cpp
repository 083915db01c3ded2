/*
 * Notices a player who has gone away by keeping two deadlines and testing them every frame. Any
 * input moves the first, while the second moves only when `majorActivity` was raised in
 * GameManager or the prompt was answered. Missing the first reports the player as inactive;
 * missing the second opens a prompt, and a "no" there does the same. The frame step also drives
 * the repeating actions, and a return from pause tests the first deadline again.
 */
#include "app/InactivityDetectionComponent.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "foundation/Clock.h"
#include "foundation/Containers.h"
#include "foundation/Guarded.h"
#include "foundation/Logger.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/Presenter.h"
#include "foundation/Ref.h"
#include "foundation/Time.h"
#include "platform/system/Device.h"
#include "platform/system/FrameScheduler.h"

namespace bramble {
namespace {

// Kept apart from the component, so the switch can be set before one exists and outlasts it.
struct Watchdog {
    Ref<InactivityDetectionComponent> current;
    bool canGoInactive = true;
};

}  // namespace

// Fires after `time` seconds without input and then starts over. With a time of 10 and frames of 4
// seconds the timer reads 4, 8 and 12, fires, and restarts from 0, so the extra 2 seconds are
// dropped.
void InactivityAction::Update(float frameSeconds, bool hadActivity) {
    if (hadActivity) timer = 0;
    if (hadActivity || !action) return;
    timer += frameSeconds;
    if (timer < time) return;
    // Reset before the condition is asked, so a refusal costs a whole further interval instead of
    // asking again on the next frame.
    timer = 0;
    if (!condition || condition()) action();
}

InactivityDetectionComponent::InactivityDetectionComponent()
    : inactiveTimerSeconds(GameManager::gameConfig()->globalSettings().userInactivityReloadSecs),
      majorInactivityTimeSeconds(GameManager::gameConfig()->globalSettings().botDetectMinutes * 60.0) {
    AppWide<Watchdog>::Get().current = this;
    // Both deadlines must be set before the first frame step compares them with the clock.
    OnActivity();
    OnMajorActivity();
    FrameScheduler::OnFrame().Add(this, [this] { Update(); });
    FrameScheduler::OnApplicationPause().Add(this, [this](bool pause) { OnApplicationPause(pause); });
}

InactivityDetectionComponent* InactivityDetectionComponent::Current() { return AppWide<Watchdog>::Get().current.Get(); }

bool& InactivityDetectionComponent::CanGoInactive() { return AppWide<Watchdog>::Get().canGoInactive; }

void InactivityDetectionComponent::AddInactivityAction(std::string id, float time, std::function<void()> action,
                                                       InactivityCondition condition) {
    actions.push_back(std::make_shared<InactivityAction>(
        InactivityAction{std::move(id), time, std::move(action), std::move(condition)}));
}

// Ids are not checked for duplicates when added, so this removes every action that carries the id.
void InactivityDetectionComponent::RemoveInactivityAction(const std::string& id) {
    std::erase_if(actions, [&](const auto& action) { return action->GetId() == id; });
}

// Moves the input deadline and also ends an inactive spell, so that the next one can be reported.
void InactivityDetectionComponent::OnActivity() {
    alreadyInactive = false;
    inactiveTime = Clock::UtcNow().AddSeconds(inactiveTimerSeconds);
    hadActivityThisFrame = true;
}

void InactivityDetectionComponent::OnMajorActivity() {
    botTestTime = Clock::UtcNow().AddSeconds(majorInactivityTimeSeconds);
}

// `alreadyInactive` keeps a single idle spell from being reported on each frame after the
// deadline.
bool InactivityDetectionComponent::IsNowInactive() const { return !alreadyInactive && inactiveTime < Clock::UtcNow(); }

// False while the prompt is open, or a new one would be opened every frame.
bool InactivityDetectionComponent::DetectedBot() const { return !promptIsOpen && botTestTime < Clock::UtcNow(); }

void InactivityDetectionComponent::Update() {
    // Comes before the tests, so input in this very frame still saves the player from a deadline
    // that has just passed.
    if (Device::Get().IsPlayerActive()) OnActivity();
    // While this is off, input still moves its deadline, but `majorActivity` stays raised and is
    // consumed on the first frame after the switch is back on.
    if (CanGoInactive()) {
        if (HadMajorActivity()) OnMajorActivity();
        if (IsNowInactive()) OnInActivity();
        if (DetectedBot()) DoBotCheck();
        UpdateActions();
    }
    // Cleared last, because UpdateActions reads it.
    hadActivityThisFrame = false;
}

void InactivityDetectionComponent::OnApplicationPause(bool pause) {
    Logger::LogCh(LogChannels::UI, "OnApplicationPause: ", pause);
    if (pause) {
        pausedTime = Clock::UtcNow();
        GameManager::instance().OnUserPaused();
    } else if (Clock::UtcNow() < pausedTime) {
        Logger::LogCh(LogChannels::UI, "User went back in time since pause. Restarting.");
        OnInActivity();
    } else if (IsNowInactive()) {
        OnInActivity();
    } else {
        OnActivity();
        GameManager::instance().OnUserResumed();
    }
    // Last, so that a reload on the way back still counts as one from sleep.
    paused = pause;
}

// Reads and clears in one step, so one change of scene moves the deadline once.
bool InactivityDetectionComponent::HadMajorActivity() {
    return std::exchange(GameManager::instance().majorActivity, false);
}

void InactivityDetectionComponent::OnInActivity() {
    if (std::exchange(alreadyInactive, true)) return;
    Logger::InfoCh(LogChannels::Comms, "User inactive for at least", inactiveTimerSeconds,
                   "seconds. Was application paused: ", paused);
    // After a sleep the deadline is long past. Moving it now keeps the first frames after the
    // return from reporting the same absence again.
    if (paused) OnActivity();
    GameManager::instance().OnUserInactive(paused);
}

// The buttons change places at random, so that tapping one spot blindly fails half the time.
void InactivityDetectionComponent::DoBotCheck() {
    promptIsOpen = true;
    invertCheck = NonBattleRandomGenerator::GetInstance().Range(0, 10) > 4;

    AppPresenter::Dialog dialog;
    dialog.message = Lang::GetString("InactiveWantToContinue");
    dialog.okText = Lang::GetString("InactiveWantToContinueYes");
    dialog.cancelText = Lang::GetString("InactiveWantToContinueNo");
    if (invertCheck) std::swap(dialog.okText, dialog.cancelText);
    dialog.onClosed = Guarded(this, [this](bool clickedok) { DialogClosed(clickedok); });
    Presenter<AppPresenter>().ShowDialog(std::move(dialog));
}

// Swapped buttons turn the meaning round: with `invertCheck` set, OK gives true != true, which is
// false and means "no", while Cancel gives false != true and means "yes".
void InactivityDetectionComponent::DialogClosed(bool clickedok) {
    promptIsOpen = false;
    // Done for either answer, since the old deadline has passed and would reopen the prompt on the
    // next frame.
    OnMajorActivity();
    const bool wantsToContinue = clickedok != invertCheck;
    if (!wantsToContinue) GameManager::instance().OnUserInactive(false);
}

void InactivityDetectionComponent::UpdateActions() {
    // A copy, since an action may add or remove others.
    for (const auto& action : std::vector(actions)) {
        // An earlier action in this round may have removed this one; the copy keeps it alive, but
        // it must not run any more. One added during the round first runs on the next frame.
        if (Contains(actions, action)) action->Update(Time::Delta(), hadActivityThisFrame);
    }
}

}  // namespace bramble
