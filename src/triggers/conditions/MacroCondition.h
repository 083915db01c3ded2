#pragma once

#include <string_view>

#include "triggers/conditions/Conditions.h"

namespace bramble {

/// The condition language, which feature flags, offers, news and contests use as well as the tutorial:
///
///     level:5, !inalliance || alliancelevel:2
///
/// A comma is "and", "||" is "or" and binds tighter, "!" negates. Both lists are read from last to first and stop as
/// soon as they are decided. The tests are in ConditionTests.cpp. Without a profile, one that needs it is false.
class MacroCondition final : public Condition {
public:
    static const MacroCondition Shared;

    bool IsConditionMet(TriggerTemplate& trigger, UserProfile& profile) const override;

    /// An empty line is true.
    static bool TestMultiLineMacro(UserProfile* profile, std::string_view macroline);
    static bool TestOrMacro(UserProfile* profile, std::string_view macroline);
    static bool TestSingleMacro(UserProfile* profile, std::string_view macro);
};

}  // namespace bramble
