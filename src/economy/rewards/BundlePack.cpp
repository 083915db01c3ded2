/*
 * Decides when a timed offer may unlock, how long it then stays open and whether it can be bought
 * again. The answers combine the offer's template, its schedules and the player's details record.
 * Before an unlock, CanBeUnlocked covers the timing and MeetsFlagAndMacroConditions the player's
 * progress; neither calls the other, so a caller that needs both must ask both. Afterwards
 * SetDetails supplies the record from which IsValid and the time methods work.
 */
#include "economy/rewards/BundlePack.h"

#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "proto/content/Shop.pb.h"
#include "proto/state/Offers.pb.h"
#include "triggers/conditions/MacroCondition.h"

#include <algorithm>

namespace bramble {
namespace {

using Schedule = BundlePack::Schedule;

bool IsWithin(const Schedule& schedule, std::int64_t time) {
    // The end is exclusive: a window from 1000 to 2000 holds 1000 but not 2000, so back-to-back
    // windows share no instant.
    return schedule.startTimeMs <= time && time < schedule.endTimeMs;
}

// A schedule overrides the pack's own figure only with a positive one.
int MinutesOf(const Schedule* schedule, std::int32_t Schedule::*figure, int packsOwn) {
    // With a pack figure of 60, a schedule figure of 30 gives 30, while 0 or a null schedule gives
    // 60.
    return schedule && schedule->*figure > 0 ? schedule->*figure : packsOwn;
}

// Returns false so that it can close an || chain, where it logs only if the condition before it
// failed.
template <class... Values>
bool Refuse(const Values&... values) {
    Logger::Log(values...);
    return false;
}

}  // namespace

std::string BundlePack::Id() const { return iap->id; }

std::string BundlePack::PackType() const { return iap->starterPackType; }

// The whole record is replaced by a new copy, so don't keep a pointer from Details() across this
// call.
void BundlePack::SetDetails(const StarterPackDetailsTO& to) { details = std::make_shared<StarterPackDetailsTO>(to); }

bool BundlePack::IsLockedByFlags(UserProfile& profile) const {
    // The excluding flags count for unscheduled packs only. For those, a single held flag is
    // enough to lock the pack.
    if (IsScheduled()) return false;
    const auto flags = StringUtils::SplitByComma(iap->starterPackNotFlags);
    return std::any_of(flags.begin(), flags.end(), [&](const auto& flag) { return profile.HasOnboardingFlag(flag); });
}

bool BundlePack::IsUnlockedByFlags(UserProfile& profile) const {
    const auto flags = StringUtils::SplitByComma(iap->starterPackReqFlags);
    // Here the player needs all the flags, and the macro conditions are tested only once the flags
    // are met.
    if (!std::all_of(flags.begin(), flags.end(), [&](const auto& flag) { return profile.HasOnboardingFlag(flag); }))
        return false;
    return MacroCondition::TestMultiLineMacro(&profile, iap->macroConditions);
}

bool BundlePack::MeetsFlagAndMacroConditions(UserProfile& profile) const {
    if (IsLockedByFlags(profile)) return Refuse("Pack is locked by it's notFlags");
    return IsUnlockedByFlags(profile) || Refuse("Pack is not unlocked by it's flags");
}

// Despite its name, lastSessionStartTime is the time of the last unlock.
bool BundlePack::HasBeenSeenThisSchedule(const Schedule& schedule) const {
    if (!details || !IsWithin(schedule, details->lastSessionStartTime)) return false;
    Logger::Log("Pack has already been this schedule: ", schedule.id);
    return true;
}

bool BundlePack::CheckPurchaseTime(const Schedule& schedule) const {
    if (!details) return true;
    if (IsWithin(schedule, details->purchasedTime)) return Refuse("Pack was already bought in schedule: ", schedule.id);
    // The cool-down reaches across windows: with 60 minutes, a purchase 10 minutes before this
    // window opened blocks its first 50.
    const int cooldown = MinutesOf(&schedule, &Schedule::cooldownTimeInMins, iap->cooldownTimeInMins);
    return ServerTime::NowMs() - DateUtils::MinutesToMillis(cooldown) >= details->purchasedTime ||
           Refuse("Pack is still cooling down for schedule: ", schedule.id);
}

bool BundlePack::CanBeUnlocked() const {
    if (!IsScheduled()) return !HasBeenUnlocked() || Refuse("Unscheduled pack has already been unlocked");
    for (const Schedule* schedule : schedules) {
        // The first window that contains the present moment gives the answer; a later one that
        // overlaps it is not consulted.
        if (IsWithin(*schedule, ServerTime::NowMs()))
            return CheckPurchaseTime(*schedule) && !HasBeenSeenThisSchedule(*schedule);
    }
    return Refuse("Expecting a valid schedule - None found, cannot be unlocked");
}

// A pack unlocked late in its window still gets its full time.
const Schedule* BundlePack::GetValidSchedule() const {
    const std::int64_t now = ServerTime::NowMs();
    // Without a record the present moment stands in for the unlock, so the search finds a window
    // that is open now.
    const std::int64_t unlocked = details ? details->lastSessionStartTime : now;
    for (const Schedule* schedule : schedules) {
        // For a window that ends at 12:00 with 30 minutes of grace, an unlock at 11:50 keeps
        // matching until 12:30. The offer itself ends sooner, at 12:20, through GetValidUntilLong.
        const std::int64_t grace = DateUtils::MinutesToMillis(schedule->starterPackAvailableMinutes);
        if (IsWithin(*schedule, unlocked) && now - grace < schedule->endTimeMs) return schedule;
    }
    return nullptr;
}

// Old records carry only unlockedTime, which despite its name is the end of the offer.
std::int64_t BundlePack::GetValidUntilLong() const {
    // 0 stands for an offer that was never unlocked, and IsValid refuses it.
    if (!details) return 0;
    if (details->lastSessionStartTime < 1) return details->unlockedTime;
    const int minutes =
        MinutesOf(GetValidSchedule(), &Schedule::starterPackAvailableMinutes, iap->starterPackAvailableMinutes);
    return details->lastSessionStartTime + DateUtils::MinutesToMillis(minutes);
}

std::int64_t BundlePack::GetUnlockTime() const {
    if (!details) return 0;
    if (details->lastSessionStartTime > 0) return details->lastSessionStartTime;
    // An old record holds only the end, so the start is counted back from it: an end at 12:00 with
    // 30 minutes available gives 11:30.
    return details->unlockedTime - DateUtils::MinutesToMillis(iap->starterPackAvailableMinutes);
}

int BundlePack::GetExpiryPopUpInMins() const {
    if (details && details->lastPopUpTime > 0) return 0;
    return MinutesOf(GetValidSchedule(), &Schedule::expiryPopUpMinutes, iap->expiryPopUpMinutes);
}

bool BundlePack::CanPurchaseMore() const {
    // The quantity limits unscheduled packs only; for scheduled ones, CheckPurchaseTime allows one
    // purchase per window.
    return details && (IsScheduled() || details->purchasedQuantity < iap->starterPackAvailableQuantity);
}

bool BundlePack::IsValid() const {
    if (IsScheduled()) {
        // A scheduled pack must pass its window and purchase checks before the expiry below is
        // looked at. An open window alone is not enough, since a pack without a record has 0 as
        // its end.
        const Schedule* schedule = GetValidSchedule();
        if (!schedule) return Refuse("No valid schedule for pack");
        if (!CheckPurchaseTime(*schedule)) return false;
    }
    const std::int64_t validUntil = GetValidUntilLong();
    if (validUntil <= 0) return false;
    return ServerTime::NowMs() < validUntil || Refuse("Pack has expired and is no longer valid");
}

}  // namespace bramble
