/*
 * Counts game events towards the content's achievements, stores the progress in the preferences
 * and reports it to the platform. TrackEvent finds the goals that match an event, LogProgress
 * updates the local record of each, and RecordAchievementProgress passes a gain on if the player
 * is signed in. After a login the platform's list is loaded and reconciled with the local one, the
 * higher percentage winning. The local records and achievementList, the last known platform state,
 * are shared by these steps.
 */
#include "economy/progress/Achievements.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/EconomyPresenter.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/Guarded.h"
#include "foundation/JsonWrapper.h"
#include "foundation/Logger.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "platform/system/Preferences.h"
#include "profile/login/LoginStrategies.h"

#include <nlohmann/json.hpp>

namespace bramble {

// Found by the JSON library through their arguments.
static void to_json(Json& json, const AchievementProgressList& list) {
    Json records = Json::array();
    for (const AchievementProgress& record : list.progress) {
        records.push_back({{"achievementId", record.achievementId},
                           {"completed", record.completed},
                           {"percentComplete", record.percentComplete}});
    }
    json["progress"] = std::move(records);
}

// Appends to the list, so the target should start empty. A missing "progress" key throws, while a
// field missing from a record falls back to its default.
static void from_json(const Json& json, AchievementProgressList& list) {
    for (const Json& record : json.at("progress")) {
        list.progress.push_back({record.value("achievementId", std::string()), record.value("completed", false),
                                 record.value("percentComplete", 0.0)});
    }
}

namespace {

// A hair over 100, or three steps of a third would stop just short.
constexpr float kFullPercent = 100.001f;

// One text, rendered as the log renders each value: the console would put a blank between separate ones.
template <class... Pieces>
void Note(const Pieces&... pieces) {
    // The empty string at the start makes every + in the fold a string concatenation.
    Logger::LogCh(LogChannels::Achievements, (std::string() + ... + LogValue(pieces).text));
}

bool AreAlike(std::string_view a, std::string_view b) { return StringUtils::ToLower(a) == StringUtils::ToLower(b); }

// A goal of no quantity would divide by zero: any event of it completes it.
float StepFor(const AchievementTemplate& achievement, int amount) {
    if (achievement.quantity < 1) return amount > 0 ? kFullPercent : 0.0f;
    // One event towards a quantity of 3 gives 100.001 / 3, about 33.334, so three of them reach
    // 100. An amount of 10 towards a quantity of 4 gives about 250, as nothing is capped.
    return static_cast<float>(amount) * kFullPercent / static_cast<float>(achievement.quantity);
}

}  // namespace

AchievementProgress& AchievementProgressList::GetProgress(const std::string& id) {
    AchievementProgress* known = FindIf(progress, [&](const auto& record) { return record.achievementId == id; });
    // The reference points into the vector: a later call that adds a record may move the storage,
    // so finish with one reference before asking for the next.
    return known ? *known : progress.emplace_back(AchievementProgress{id});
}

Achievements::Achievements() { DoInitialize(); }

Achievements& Achievements::GetInstance() { return AppWide<Achievements>::Get(); }

void Achievements::DoInitialize() {
    const std::string saved = Preferences::GetString(Constants::PREF_ACHIEVEMENTS);
    // Cleared first so that a reload replaces the records instead of adding to them, and so that
    // text which cannot be read leaves an empty list.
    progress = {};
    if (!saved.empty()) progress = JsonWrapper::Deserialize<AchievementProgressList>(saved).value_or(progress);
}

void Achievements::Save() const {
    Preferences::SetString(Constants::PREF_ACHIEVEMENTS, JsonWrapper::Serialize(progress));
}

void Achievements::TrackEvent(std::string_view eventName, int amount) { TrackEvent(eventName, "", amount); }

void Achievements::TrackEvent(std::string_view eventName, std::string_view parameter, int amount) {
    GetInstance().DoTrackEvent(eventName, parameter, amount);
}

// An event may advance several goals, and the list is saved once, after the loop, if any record
// changed.
void Achievements::DoTrackEvent(std::string_view eventName, std::string_view parameter, int amount) {
    Note("Logging achievement: ", eventName, ", ", parameter, ", ", amount);
    bool changed = false;
    for (const AchievementTemplate& achievement : GameManager::gameConfig()->achievements()) {
        if (!AreAlike(achievement.eventName, eventName)) continue;
        // A goal without a parameter accepts every event of its name. A goal with one needs the
        // same parameter, ignoring case, so an event sent without a parameter cannot advance it.
        if (achievement.parameter.empty() || AreAlike(achievement.parameter, parameter)) {
            changed |= LogProgress(achievement, amount);
        }
    }
    if (changed) Save();
}

// Returns whether the record was written, which tells DoTrackEvent to save.
bool Achievements::LogProgress(const AchievementTemplate& achievement, int amount) {
    Note("Logging achievement progress: ", achievement.id, ", ", amount);
    AchievementProgress& record = progress.GetProgress(achievement.id);
    // Completion is final here: later events neither raise the percentage nor report again.
    if (record.completed) return false;

    float percent = StepFor(achievement, amount);
    Note("Percent change: ", percent);
    // Cumulative goals add up: 40 and then 25 make 65. The others keep the best single event: with
    // 60 on record, 45 is dropped and 75 replaces it.
    if (achievement.isCumulative == 1) {
        percent += static_cast<float>(record.percentComplete);
    } else if (record.percentComplete > static_cast<double>(percent)) {
        return false;
    }
    record.percentComplete = static_cast<double>(percent);
    Note("Achievement progress: ", achievement.id, " is now ", record.percentComplete);
    // Compared with a plain 100, not kFullPercent, which leaves room for rounding in the summed
    // steps.
    record.completed = percent >= 100.0f;
    RecordAchievementProgress(achievement, record);
    return true;
}

void Achievements::RecordAchievementProgress(const AchievementTemplate& achievement,
                                             const AchievementProgress& record) {
    // Nothing is queued for a signed-out player; the local record holds the progress until
    // Reconcile compares it after a login.
    if (!IsUserAuthenticated()) return;
    bool matched = false;
    for (PlatformAchievement& remote : achievementList) {
        // An entry may carry the id of either platform, so both are tried.
        if (remote.id != achievement.gameCenterId && remote.id != achievement.playId) continue;
        // Set before the comparison below, so an entry that is already far enough along does not
        // cause the warning.
        matched = true;
        if (remote.percentCompleted >= record.percentComplete) continue;
        // Raised before the report is sent and whatever its outcome, so an event that brings no
        // further gain is not reported again.
        remote.percentCompleted = record.percentComplete;
        Note("Reporting progress of existing achievement ", remote.percentCompleted, " for achievement ", remote.id);
        PlatformAchievements::Get().ReportProgress(remote, [](bool success) {
            Note(success ? "Reported progress successfully" : "Failed to report progress");
        });
    }
    // Also reached while achievementList is still empty, before the platform's records have been
    // loaded.
    if (!matched) {
        Logger::WarnCh(LogChannels::Achievements, "Achievement not found in play definitions - cannot record progress",
                       achievement.playId);
    }
}

void Achievements::OnLoggedIn() {
    if (!IsUserAuthenticated()) return Note("Failed to authenticate");
    Note("Authentication successful.");
    Achievements& tracker = GetInstance();
    // The callback may run after this method has returned; its reference is to the app-wide
    // tracker, not to a local.
    PlatformAchievements::Get().Load(Guarded(&tracker, [&tracker](std::vector<PlatformAchievement> records) {
        tracker.OnAchievementsLoaded(std::move(records));
    }));
    tracker.Save();
}

void Achievements::OnAchievementsLoaded(std::vector<PlatformAchievement> records) {
    // The count has to be read before the records are moved away in the next statement.
    Note(records.empty() ? "No achievements loaded" : "Loaded achievements: " + std::to_string(records.size()));
    achievementList = std::move(records);
    // The list must be in place by now, because Reconcile may call RecordAchievementProgress,
    // which searches it. That call changes entries but never adds or removes one, so the loop
    // stays valid.
    for (const PlatformAchievement& remote : achievementList) Reconcile(remote);
}

// Brings both sides to the higher value: local 40 against remote 60 makes the local record 60,
// while local 75 against remote 60 is reported to the platform.
void Achievements::Reconcile(const PlatformAchievement& remote) {
    Note("Reconciling achievement ", remote.id, ", ", remote.percentCompleted, "% complete");
    const AchievementTemplate* achievement = FindAchievementTemplateForPlayId(remote.id);
    if (!achievement) {
        Logger::WarnCh(LogChannels::Achievements, "Failed To find achievement config for id " + remote.id);
        return;
    }
    // A goal never tracked on this device gets a fresh record at 0, which then takes over the
    // platform's progress.
    AchievementProgress& local = progress.GetProgress(achievement->id);
    if (local.percentComplete <= remote.percentCompleted) {
        Logger::DebugCh(LogChannels::Achievements, "progress not changed or less " + achievement->playId +
                                                       NumberFormat::General(local.percentComplete));
        local.percentComplete = remote.percentCompleted;
        local.completed = remote.completed;
    } else {
        Logger::DebugCh(LogChannels::Achievements, "got a change " + achievement->playId);
        RecordAchievementProgress(*achievement, local);
    }
}

// Null when no goal has the id. The result points into the content's own list, so use it at once
// rather than keep it.
const AchievementTemplate* Achievements::FindAchievementTemplateForPlayId(std::string_view playId) {
    return FindIf(GameManager::gameConfig()->achievements(), [&](const auto& entry) { return entry.playId == playId; });
}

const AchievementTemplate* Achievements::FindAchievementTemplateForGamecenterId(std::string_view gameCenterId) {
    return FindIf(GameManager::gameConfig()->achievements(),
                  [&](const auto& entry) { return entry.gameCenterId == gameCenterId; });
}

bool Achievements::IsUserAuthenticated() {
    try {
        const auto& login = GameManager::instance().googlePlayLogin;
        return login && login->isEnabled() && login->isLoggedIn();
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::Achievements, ErrorCode::ACHIEVEMENT_ERROR,
                        std::string("Error checking if user is authenticated: ") + error.what());
        return false;
    }
}

void Achievements::ShowAchievementsUI() {
    Note("Show achievement UI");
    if (IsUserAuthenticated()) {
        Note("Is authenticated");
        PlatformAchievements::Get().ShowScreen();
    } else {
        Note("Not authenticated - Log In");
        Presenter<EconomyPresenter>().ShowPlatformSignInPrompt(Lang::GetString(
            "LoginWithGoogleToViewAchievements", std::string("Login with google play to see your achievements.")));
    }
}

}  // namespace bramble
