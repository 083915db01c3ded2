#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bramble {

class RequirementFailedReason;

// Shared, because a reason's action runs after the dialog that showed it has closed.
using ReasonPtr = std::shared_ptr<RequirementFailedReason>;

struct RequirementResult {
    // Empty on success.
    std::string GetShortReasonString() const;

    template <class Reason>
    Reason* ReasonAs() const {
        return dynamic_cast<Reason*>(reason.get());
    }

    bool success = true;
    ReasonPtr reason;  // null exactly on success
};

// A check with its arguments bound. It may run again much later, and answers nothing if its subject has gone by then.
using RequirementCheck = std::function<std::optional<RequirementResult>()>;

}  // namespace bramble
