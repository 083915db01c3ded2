/*
 * Rebuilds the pending notifications from the state of the game. InitConfig restores the
 * identifiers of the last run and makes a Notification of each usable row. Update then starts a
 * pass when one is asked for or due: it cancels what was scheduled, adds the buildings under
 * construction or upgrade and lets the configured rows schedule themselves. Both sources end in
 * scheduleLocalNotification, and all steps share the one Schedule. Call InitConfig before the
 * first Update, or that pass has no rows and leaves old entries uncancelled.
 */
#include "services/notifications/Notifications.h"

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "foundation/Clock.h"
#include "foundation/JsonWrapper.h"
#include "foundation/Rounding.h"
#include "foundation/StringUtils.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"
#include "services/notifications/LocalNotifier.h"
#include "services/notifications/Notification.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

constexpr auto kChannel = LogChannels::DeviceNotifications;
constexpr TimeSpan rescheduleInterval = std::chrono::minutes(1);
// Shared by every entry, so one Cancel with it removes them all from LocalNotifier.
constexpr int kIdentifier = 1;

struct Schedule {
    // One identifier for each entry scheduled, so three entries give 1, 1, 1. It is also kept in
    // the preferences, which lets the next run cancel what this one left.
    std::vector<int> FiredNotifications;
    std::vector<Notification> notifications;
    DateTime lastScheduled;
    bool invalidated = false;
    bool trackingAttached = false;
};

Schedule& TheSchedule() { return AppWide<Schedule>::Get(); }

void clearAllLocalNotifications() {
    for (const int identifier : std::exchange(TheSchedule().FiredNotifications, {}))
        LocalNotifier::Get().Cancel(identifier);
}

// One text serves as body, title and subtitle; the action's key is `textKey` with "_action" added.
// `parameters` is taken by value because the source and template are added to it.
void ScheduleBuilding(const StructureTileEntityComponent& structure, const std::string& textKey,
                      const Replacements& words, Notifications::Parameters parameters) {
    parameters["source"] = "building";
    parameters["template"] = structure.Template()->id;
    const std::string title = Lang::GetString(textKey, words);
    Notifications::scheduleLocalNotification(TruncateToInt(structure.GetTimeRemainingToUpgrade().TotalSeconds()),
                                             {title, title, title, Lang::GetString(textKey + "_action")}, parameters);
}

// The two overloads give ScheduleUpgrade one way to reach the name key of either kind of target.
std::string NameKeyOf(const BuildingTemplate& building) { return building.nameKey(); }
std::string NameKeyOf(const EntityVariationTemplateWrapper& variation) { return variation.name(); }

template <class Target>
void ScheduleUpgrade(const StructureTileEntityComponent& structure, const Target* target, const char* event) {
    if (!target) return;
    ScheduleBuilding(structure, "text_local_note_upgrade",
                     {{"item", Lang::GetString(NameKeyOf(*target))}, {"level", std::to_string(target->level())}},
                     {{"target", structure.UpgradeTargetRefId}, {"event", event}});
}

void scheduleBuildingCompleteNotifications(const UserProfile& profile) {
    for (const TileEntity* entity : profile.world->tilemap->getAllEntitiesByOwnerType(Owner_Defence)) {
        const StructureTileEntityComponent* structure = entity->StructureComponent();
        if (!structure) continue;
        // The order decides when several states hold: construction wins over an upgrade, and a
        // change of variant is tested before a change of level.
        if (structure->isBeingConstructed) {
            ScheduleBuilding(*structure, "text_local_note_building",
                             {{"item", Lang::GetString(structure->Template()->nameKey())}},
                             {{"event", "construction"}});
        } else if (structure->IsUpgrading() && structure->UpgradeTargetType == UpgradeType::Variant) {
            ScheduleUpgrade(*structure, structure->GetUpgradeTargetVarient(), "switchVariant");
        } else if (structure->IsUpgradingLevel()) {
            ScheduleUpgrade(*structure, structure->UpgradeTargetTemplate(), "upgrade");
        }
    }
}

// The setting lists the split tests that are switched off, exactly as written: a blank is part of an id. Of any other
// test, only the first row is scheduled.
void scheduleConfigNotifications(const UserProfile& profile) {
    const auto excluded =
        StringUtils::Split(GameManager::gameConfig()->globalSettings().splitTestLocalNotifications, '|');
    // Starting the set with the excluded tests lets one insert enforce both rules. With "a"
    // excluded and rows of a, c, c, only the first c passes. The test is marked before `schedule`
    // runs, so that row uses up its test even if it has no event for this player.
    std::set<std::string> seen(excluded.begin(), excluded.end());
    for (const Notification& notification : TheSchedule().notifications) {
        const std::string& test = notification.getSplitTestId();
        if (test.empty() || seen.insert(test).second) notification.schedule(profile);
    }
}

void rescheduleAll() {
    Logger::LogCh(kChannel, "rescheduling");
    const UserProfile* profile = GameManager::profile();
    // Leaves before anything is cancelled, so earlier entries stay in place, and `lastScheduled`
    // is not moved, so this does not count as a pass.
    if (!profile || !profile->world) return;
    clearAllLocalNotifications();
    scheduleBuildingCompleteNotifications(*profile);
    scheduleConfigNotifications(*profile);
    TheSchedule().lastScheduled = Clock::LocalNow();
}

}  // namespace

void Notifications::InitConfig(const GameConfig& config) {
    Schedule& schedule = TheSchedule();
    if (const std::string saved = Preferences::GetString(SCHEDULED_NOTIFICATION_PREF); !saved.empty()) {
        Logger::DebugCh(kChannel, "Loading scheduled device notifications from: ", saved);
        schedule.FiredNotifications = JsonWrapper::CsvToIntList(saved);
    }
    // A repeated InitConfig replaces the rows; without this they would be scheduled twice.
    schedule.notifications.clear();
    for (const auto& [id, row] : config.notifications()) {
        if (auto notification = Notification::Create(*row)) schedule.notifications.push_back(std::move(*notification));
    }
}

void Notifications::Invalidate() {
    TheSchedule().invalidated = true;
    Logger::LogCh(kChannel, "Invalidated");
}

void Notifications::Update() {
    Schedule& schedule = TheSchedule();
    // The exchange stands first so that it runs on every Update. Behind the time check it would be
    // skipped when the minute is up, and the flag left set would cause a second pass straight
    // away.
    if (std::exchange(schedule.invalidated, false) || Clock::LocalNow() >= schedule.lastScheduled + rescheduleInterval)
        rescheduleAll();
}

void Notifications::FlushOpenedNotifications() { TheSchedule().trackingAttached = true; }

void Notifications::scheduleLocalNotification(int seconds, const Texts& texts, const Parameters& parameters) {
    auto& fired = TheSchedule().FiredNotifications;
    try {
        // Widened before multiplying: 30 days are 2,592,000 s, and their milliseconds no longer
        // fit a 32-bit int.
        fired.push_back(LocalNotifier::Get().Schedule(kIdentifier, std::int64_t{seconds} * 1000, texts.title,
                                                      texts.body, JsonWrapper::Serialize(parameters)));
    } catch (const std::exception& error) {
        return Logger::ErrorCh(kChannel, ErrorCode::LOCAL_NOTIFICATION_ERROR, "Error scheduling notification in ",
                               seconds, "s: ", texts.body, " / ", texts.title, " / ", texts.subtitle, " / ",
                               texts.action, " /// Error: ", error);
    }
    // Written after each entry rather than once a pass, so the identifiers survive if the process
    // ends midway.
    Preferences::SetString(SCHEDULED_NOTIFICATION_PREF, JsonWrapper::IntListToCsv(fired));
}

}  // namespace bramble
