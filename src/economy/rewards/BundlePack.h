#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bramble {

class UserProfile;
struct InAppPurchaseScheduleTemplate;
struct InAppPurchaseTemplate;
struct StarterPackDetailsTO;

// One timed offer and this player's history with it. An unscheduled pack unlocks once; a scheduled one once a window.
// All times are server time in Unix milliseconds.
class BundlePack {
public:
    using Schedule = InAppPurchaseScheduleTemplate;

    explicit BundlePack(const InAppPurchaseTemplate& iap) : iap(&iap) {}

    std::string Id() const;
    std::string PackType() const;
    const InAppPurchaseTemplate& IAP() const { return *iap; }
    void AddSchedule(const Schedule& schedule) { schedules.push_back(&schedule); }
    // Null until the pack first unlocks.
    StarterPackDetailsTO* Details() const { return details.get(); }
    void SetDetails(const StarterPackDetailsTO& to);

    bool IsLockedByFlags(UserProfile& profile) const;
    bool IsUnlockedByFlags(UserProfile& profile) const;
    bool MeetsFlagAndMacroConditions(UserProfile& profile) const;

    bool IsScheduled() const { return !schedules.empty(); }
    bool HasBeenUnlocked() const { return details != nullptr; }
    bool HasBeenSeenThisSchedule(const Schedule& schedule) const;
    // False when it was bought in this window, or the cool-down after a purchase still runs.
    bool CheckPurchaseTime(const Schedule& schedule) const;
    bool CanBeUnlocked() const;

    // The window that the current unlock belongs to.
    const Schedule* GetValidSchedule() const;
    std::int64_t GetValidUntilLong() const;
    std::int64_t GetUnlockTime() const;
    // 0 once the pop-up has shown.
    int GetExpiryPopUpInMins() const;
    bool CanPurchaseMore() const;
    bool IsValid() const;

    bool UnlockedThisSession = false;

private:
    const InAppPurchaseTemplate* iap;
    std::vector<const Schedule*> schedules;
    std::shared_ptr<StarterPackDetailsTO> details;
};

}  // namespace bramble
