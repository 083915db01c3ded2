#pragma once

#include <optional>
#include <string>

#include "foundation/TimeSpan.h"
#include "proto/Content.h"
#include "services/notifications/Notifications.h"

namespace bramble {

class UserProfile;

/// One notification row of the content: an event of the kind that its `scheduleEvent` names, an offset and texts.
class Notification {
public:
    /// Nothing, with a warning, for a row of an unknown kind.
    static std::optional<Notification> Create(const NotificationTemplate& row);

    void schedule(const UserProfile& profile) const;
    const std::string& getSplitTestId() const { return row.splitTestId; }

private:
    /// The time from now to the event; nothing if there is no such event for this player.
    using EventOffset = std::optional<TimeSpan> (*)(const UserProfile&, const NotificationTemplate&);

    Notification(NotificationTemplate from, EventOffset kind) : row(std::move(from)), getEventOffset(kind) {}

    Notifications::Texts ChooseTexts() const;
    TimeSpan getOffset() const;
    std::optional<TimeSpan> getMaxOffset() const;
    TimeSpan SpreadOffset() const;
    Notifications::Parameters GetTrackingParameters() const;

    NotificationTemplate row;
    EventOffset getEventOffset;
};

}  // namespace bramble
