/*
 * Evaluates a condition line in three steps: the line is cut at commas, each item at "||", and
 * each alternative into a name and an argument for RunConditionTest. Negation is applied last, to
 * the answer that comes back.
 */
#include "triggers/conditions/MacroCondition.h"

#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "proto/content/Triggers.pb.h"
#include "triggers/conditions/ConditionTests.h"

namespace bramble {
namespace {

std::vector<std::string> SplitAlternatives(std::string_view item) {
    constexpr std::string_view separator = "||";
    std::vector<std::string> alternatives;
    // Runs once more when `start` equals the size, so "a||" gives "a" and an empty alternative.
    for (std::size_t start = 0; start <= item.size();) {
        const std::size_t end = std::min(item.find(separator, start), item.size());
        alternatives.push_back(StringUtils::Trim(item.substr(start, end - start)));
        start = end + separator.size();
    }
    return alternatives;
}

}  // namespace

const MacroCondition MacroCondition::Shared;

bool MacroCondition::IsConditionMet(TriggerTemplate& trigger, UserProfile& profile) const {
    return TestMultiLineMacro(&profile, trigger.macroCondition);
}

bool MacroCondition::TestMultiLineMacro(UserProfile* profile, std::string_view macroline) {
    const auto items = StringUtils::SplitByComma(macroline);
    return std::all_of(items.rbegin(), items.rend(),
                       [&](const std::string& item) { return TestOrMacro(profile, item); });
}

bool MacroCondition::TestOrMacro(UserProfile* profile, std::string_view macroline) {
    const std::string item = StringUtils::Trim(macroline);
    // Lets a stray or trailing comma pass without effect.
    if (item.empty()) return true;
    const auto alternatives = SplitAlternatives(item);
    return std::any_of(alternatives.rbegin(), alternatives.rend(), [&](const std::string& alternative) {
        // An empty alternative is false, unlike an empty item, so "level:5||" still depends on the
        // level.
        return !alternative.empty() && TestSingleMacro(profile, alternative);
    });
}

bool MacroCondition::TestSingleMacro(UserProfile* profile, std::string_view macro) {
    const auto parts = StringUtils::Split(macro, ':');
    const bool negated = parts[0].starts_with('!');
    const std::string name = parts[0].substr(negated ? 1 : 0);
    // Keeps "lang" (no argument) apart from "lang:" (an empty one), which some tests treat
    // differently.
    const auto answer = RunConditionTest(name, profile, parts.size() > 1 ? std::optional(parts[1]) : std::nullopt);
    if (!answer)
        Logger::WarnCh(LogChannels::Triggers, "Unknown macro condition: " + name + " in " + std::string(macro));
    // Flips the answer when negated. An unknown name counts as false, so with "!" in front it is
    // true, after the warning.
    return answer.value_or(false) != negated;
}

}  // namespace bramble
