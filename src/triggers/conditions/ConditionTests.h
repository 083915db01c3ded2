#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bramble {

class UserProfile;

/// The answer of one test of the condition language; none when there is no test of that name.
std::optional<bool> RunConditionTest(std::string_view name, UserProfile* profile,
                                     const std::optional<std::string>& argument);

}  // namespace bramble
