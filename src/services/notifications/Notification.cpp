/*
 * Turns a configured row into a device notification for one player. Create matches the row's
 * `scheduleEvent` to a function in kKinds, which measures the time from now to the event. Then
 * schedule picks the texts, calls that function, adds the row's offset with its random spread and
 * passes whole seconds to Notifications::scheduleLocalNotification. A missing event, a missing
 * text or a sum below one second ends the attempt without a log.
 */
#include "services/notifications/Notification.h"

#include "config/GameConfig.h"
#include "config/Lang.h"
#include "config/TroopTemplate.h"
#include "economy/rewards/GachaClaimDetails.h"
#include "foundation/Containers.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "foundation/Time.h"
#include "profile/UserProfile.h"
#include "services/notifications/ScheduleTexts.h"
#include "village/production/TroopProductionComponent.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

using Offset = std::optional<TimeSpan>;
using Profile = const UserProfile&;
using Row = const NotificationTemplate&;

// Negative for an event that has passed, which is useful: an event 2 days ago with an offset of 3
// days is announced in 1 day.
TimeSpan Until(DateTime eventTime) { return eventTime - ServerTime::Now(); }

struct TroopCompletionTime {
    int timeSeconds;
    int troopSpace;
};

// Treats one hall as a single line: the current troop needs its remaining seconds, and each queued
// one adds its full training time. With 30 s left and two queued troops of 60 s, the times are 30,
// 90 and 150. It appends to `times`, because the caller gathers several halls there.
void ListCompletions(Profile profile, const TroopProductionComponent& hall, std::vector<TroopCompletionTime>& times) {
    int seconds = 0;
    if (const TroopTemplate* troop = hall.IsProducing() ? hall.GetTemplateForCurrentProduction() : nullptr) {
        seconds = hall.GetSecondsRemaining();
        times.push_back({seconds, troop->spaceUsed()});
    }
    for (const ProductionItemTO& item : hall.GetQueue()) {
        const TroopTemplate* troop =
            profile.config().FindTroopByTypeAndLevel(item.id, profile.GetTroopTypeUpgradeLevel(item.id));
        // An item without a template at the player's level takes no space and adds no delay to
        // those behind it.
        if (!troop) continue;
        seconds += troop->trainingTimeSec();
        times.push_back({seconds, troop->spaceUsed()});
    }
}

// When the last troop that still fits into the camps is ready.
Offset TroopsTrainedNotification(Profile profile, Row) {
    std::vector<TroopCompletionTime> times;
    for (const TileEntity* entity : profile.world->tilemap->getAllEntitiesByOwnerType(Owner_Defence)) {
        const auto* hall = dynamic_cast<const TroopProductionComponent*>(entity->GetProductionComponent());
        if (hall) ListCompletions(profile, *hall, times);
    }
    // Halls work side by side, so their lists are merged by time. Of troops that finish together,
    // the smaller takes its space first.
    std::ranges::stable_sort(times, {},
                             [](const TroopCompletionTime& t) { return std::pair(t.timeSeconds, t.troopSpace); });

    // With 10 free and troops of 5, 4 and 3 ready at 30, 60 and 70 s, the space left runs 5, 1, -2
    // and the result is 60 s. The loop ends at the first troop that does not fit, even if a
    // smaller one comes later.
    int freeSpace = profile.GetTroopSpaceAvailable();
    int lastSeconds = 0;
    for (const TroopCompletionTime& time : times) {
        freeSpace -= time.troopSpace;
        if (freeSpace < 0) break;
        lastSeconds = time.timeSeconds;
    }
    // Zero here means that nothing is in production or that not even the first troop fits.
    return lastSeconds >= 1 ? Offset(TimeSpan::FromSeconds(lastSeconds)) : std::nullopt;
}

// The event is the present moment, so the row's offset alone sets the delay.
Offset ActivityNotification(Profile, Row) { return TimeSpan::Zero(); }
Offset ShieldNotification(Profile profile, Row) { return profile.GetShieldRemaining(); }
Offset AccountCreatedNotification(Profile profile, Row) { return Until(profile.GetCreationTime()); }
// Counts from the moment when Time::Now() was zero: at 600 s, a row with an offset of one hour is
// due in 50 minutes.
Offset SessionStartNotification(Profile, Row) { return -TimeSpan::FromSeconds(Time::Now()); }
Offset LotteryTimeNotification(Profile profile, Row) { return Until(profile.lotteryTime); }

Offset FixedLocalNotification(Profile, Row row) {
    if (const auto date = ParseLocalDate(row.scheduleOffset)) return Until(*date);
    Logger::Warn("Couldn't parse sheduled offset for local notification from '", row.scheduleOffset, "'.");
    return Until(DateTime::MinValue());
}

Offset StarterPackExpiresNotification(Profile profile, Row row) {
    const StarterPackDetailsTO* pack = profile.GetUnlockedStarterPackDetailsByType(row.scheduleEventParam);
    return pack ? Offset(Until(DateTime::FromUnixMs(profile.GetValidUntilLong(*pack)))) : std::nullopt;
}

// Expects the next lottery `lotteryTimeInDays` after `lotteryTime`: with 7 days and a lottery 3
// days ago, 4 days remain. Once that many whole days have passed there is no event to predict.
Offset PredictedLotteryTime(Profile profile, Row) {
    const auto days = profile.config().globalSettings().lotteryTimeInDays;
    if (!profile.lottery || (ServerTime::Now() - profile.lotteryTime).Days() >= days) return std::nullopt;
    return Until(profile.lotteryTime.AddDays(days));
}

Offset EnergyRechargeNotification(Profile profile, Row) {
    const TimeSpan untilFull = profile.energy ? profile.GetTimeUntilFullEnergyRecharge() : TimeSpan::Zero();
    // A profile without `energy` was given zero above and so drops out here, as does a wait of
    // MaxValue.
    return untilFull > TimeSpan::Zero() && untilFull < TimeSpan::MaxValue() ? Offset(untilFull) : std::nullopt;
}

Offset GachaClaimNotification(Profile profile, Row row) {
    const auto* gacha =
        FindIf(profile.config().gachas(), [&row](const GachaTemplate& g) { return g.id == row.scheduleEventParam; });
    if (!gacha) return std::nullopt;
    const GachaClaimDetails* claim = profile.GetGachaClaimDetailsForId(gacha->id);
    // A claim at 12:00 with a recharge of 3600 s is ready at 13:00. Without a claim the time is
    // MinValue; like any time already past, it is replaced by MaxValue below instead of being
    // passed on as a negative wait.
    const DateTime ready =
        claim ? DateTime::FromUnixMs(claim->GetLastClaimedTime()).AddSeconds(gacha->rechargeTimeSeconds)
              : DateTime::MinValue();
    return Until(ready >= ServerTime::Now() ? ready : DateTime::MaxValue());
}

// Names are compared exactly, case and blanks included. A new kind needs a function of this
// signature and an entry here, or Create turns its rows away.
constexpr std::pair<std::string_view, Offset (*)(Profile, Row)> kKinds[] = {
    {"troops trained", TroopsTrainedNotification},
    {"active", ActivityNotification},
    {"shield expiry", ShieldNotification},
    {"account creation", AccountCreatedNotification},
    {"fixed local", FixedLocalNotification},
    {"session start", SessionStartNotification},
    {"lottery time", LotteryTimeNotification},
    {"starter pack expiry", StarterPackExpiresNotification},
    {"predicted lottery time", PredictedLotteryTime},
    {"energy recharged", EnergyRechargeNotification},
    {"prize shrine ready", GachaClaimNotification},
};

constexpr char kBadSpan[] = "Notification config error: Cannot parse timespan '";

}  // namespace

std::optional<Notification> Notification::Create(const NotificationTemplate& row) {
    for (const auto& [name, kind] : kKinds) {
        if (name == row.scheduleEvent) return Notification(row, kind);
    }
    Logger::WarnCh(LogChannels::Config, "Failed to created notification of ", row.scheduleEvent);
    return std::nullopt;
}

void Notification::schedule(const UserProfile& profile) const {
    const Notifications::Texts texts = ChooseTexts();
    if (texts.body.empty() || texts.title.empty() || texts.subtitle.empty() || texts.action.empty()) return;
    const auto untilEvent = getEventOffset(profile, row);
    if (!untilEvent) return;
    // The two spans are added before the fraction is cut off: 0.6 s and 0.6 s make 1, while a
    // total of 0.9 s becomes 0 and is dropped.
    const int seconds = TruncateToInt((*untilEvent + SpreadOffset()).TotalSeconds());
    if (seconds >= 1) Notifications::scheduleLocalNotification(seconds, texts, GetTrackingParameters());
}

// One prefix is drawn for all four texts, so that they belong to the same variant. With the prefix
// "p" the title is looked up as "p_title", with the row's own title as the default; an empty
// prefix uses the row's own texts directly.
Notifications::Texts Notification::ChooseTexts() const {
    const std::string prefix = NonBattleRandomGenerator::GetInstance().ChooseRandomFromArray(
        StringUtils::SplitByComma(row.randomTextPrefixes));
    const auto text = [&prefix](const std::string& key, const char* suffix) {
        const std::string usual = Lang::GetString(key, std::string());
        return prefix.empty() ? usual : Lang::GetString(prefix + suffix, usual);
    };
    return {text(row.textId, ""), text(row.titleId, "_title"), text(row.subtitleId, "_subtitle"),
            text(row.actionId, "_action")};
}

// For "time_of_day_now" the offset is the time since midnight on the server's clock, 14.5 hours at
// 14:30. An offset that cannot be parsed is logged and counts as zero, so the row can still be
// scheduled, at the event itself.
TimeSpan Notification::getOffset() const {
    if (row.scheduleOffset == "time_of_day_now") return ServerTime::Now().TimeOfDay();
    const auto offset = ParseTimeSpan(row.scheduleOffset);
    if (!offset) Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR, kBadSpan, row.scheduleOffset, "'");
    return offset.value_or(TimeSpan::Zero());
}

// An empty, unreadable or zero maximum each means no spread, but only the unreadable one is
// logged.
std::optional<TimeSpan> Notification::getMaxOffset() const {
    if (row.scheduleOffsetRandomMax.empty()) return std::nullopt;
    const auto most = ParseTimeSpan(row.scheduleOffsetRandomMax);
    if (!most) Logger::WarnCh(LogChannels::Config, ErrorCode::CMS_ERROR, kBadSpan, row.scheduleOffsetRandomMax, "'");
    return most == TimeSpan::Zero() ? std::nullopt : most;
}

TimeSpan Notification::SpreadOffset() const {
    const TimeSpan offset = getOffset();
    const auto most = getMaxOffset();
    // The maximum is the far end of the range, not an addition: an offset of 1 hour and a maximum
    // of 3 hours draw between 3600 and 10800 seconds. A maximum at or below the offset switches
    // the spread off.
    if (!most || *most <= offset) return offset;
    // A generator of its own, seeded from the clock, so that the spread takes nothing from the game's other chances.
    NonBattleRandomGenerator spread;
    return TimeSpan::FromSeconds(
        spread.Range(TruncateToInt(offset.TotalSeconds()), TruncateToInt(most->TotalSeconds())));
}

Notifications::Parameters Notification::GetTrackingParameters() const {
    Notifications::Parameters parameters{{"scheduleEvent", row.scheduleEvent}, {"notification", row.id}};
    if (!row.splitTestId.empty()) parameters["splitTest"] = row.splitTestId;
    return parameters;
}

}  // namespace bramble
