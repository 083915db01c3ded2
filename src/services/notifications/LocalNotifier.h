#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/Event.h"

namespace bramble {

/// The device's notification service. It keeps what is pending in the data folder, and raises each entry when it is
/// due for as long as the process lives. One identifier may have many entries.
class LocalNotifier : public Tracked {
public:
    struct Entry {
        int identifier = 0;
        /// Unix milliseconds on the device's clock.
        std::int64_t dueAt = 0;
        std::string title;
        std::string body;
        /// JSON, for tracking a notification that was opened.
        std::string parameters;
    };

    static LocalNotifier& Get();
    LocalNotifier();

    /// Gives the identifier back.
    int Schedule(int identifier, std::int64_t delayMs, std::string title, std::string body, std::string parameters);
    void Cancel(int identifier);
    const std::vector<Entry>& Pending() const { return pending; }

    Event<const Entry&> onDue;

private:
    void Step();
    void Save() const;

    std::vector<Entry> pending;
    bool changed = false;
};

}  // namespace bramble
