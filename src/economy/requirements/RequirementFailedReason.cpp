/*
 * Turns a failed requirement into text by looking up language keys built from the reason's prefix
 * and a suffix.
 */
#include "economy/requirements/RequirementFailedReason.h"

#include "config/Lang.h"

namespace bramble {

std::string RequirementResult::GetShortReasonString() const { return reason ? reason->GetShortReasonString() : ""; }

std::string RequirementFailedReason::GetText(const std::string& keySuffix) const {
    return Lang::GetString(GetLangPrefix() + keySuffix, GetReplacements());
}

std::string RequirementFailedReason::GetButtonString(int index) const {
    // Index 0 has no number: it gives "Button", while index 2 gives "Button2".
    return GetText(index == 0 ? "Button" : "Button" + std::to_string(index));
}

}  // namespace bramble
