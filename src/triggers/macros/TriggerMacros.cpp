/*
 * Turns macro text into lists of commands and runs them by name. ParseMacros tries the JSON form
 * on the whole text and falls back to the text form; Run then looks up the first part of each
 * command in the registry and passes the whole command to what it finds. Deep links take the same
 * path, with a filter on the names in between. The value readers at the end are shared by the
 * macros that take numbers, positions and areas.
 */
#include "triggers/macros/TriggerMacros.h"

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/JsonWrapper.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"

namespace bramble {
namespace {

// Needs a command with at least a name; callers drop empty ones first.
std::string Describe(const MacroCommand& command) { return command[0] + " - " + StringUtils::Join(command, ":"); }

// A null reads as an argument that was left out, or as an empty one when others follow.
std::optional<MacroCommand> ReadJsonCommand(const Json& elements) {
    if (!elements.is_array() && !elements.is_null()) return std::nullopt;
    MacroCommand command;
    std::size_t given = 0;
    for (const Json& element : elements) {
        // A nested array or object rejects the whole document, not just this command.
        if (element.is_structured()) return std::nullopt;
        // Numbers and booleans keep their JSON spelling: 3 becomes "3" and true becomes "true".
        command.push_back(element.is_string() ? element.get<std::string>() : element.is_null() ? "" : element.dump());
        if (!element.is_null()) given = command.size();
    }
    // Cuts trailing nulls: ["pan", "3,4", null] keeps two parts, while ["pan", null, "2"] keeps
    // three with an empty one between.
    command.resize(given);
    return command;
}

std::optional<MacroList> ParseJsonForm(const std::string& text) {
    std::optional<Json> document;
    try {
        document = JsonWrapper::Deserialize<Json>(text, false);
    } catch (const std::exception&) {
        // Not an error: text such as "gohome" is no JSON, and the empty result sends it to the
        // text form.
        return std::nullopt;
    }
    if (!document->is_array() && !document->is_null()) return std::nullopt;
    MacroList commands;
    for (const Json& elements : *document) {
        auto command = ReadJsonCommand(elements);
        if (!command) return std::nullopt;
        commands.push_back(std::move(*command));
    }
    return commands;
}

MacroList ParseTextForm(const std::string& text) {
    MacroList commands;
    for (const std::string& command : StringUtils::SplitBySemicolon(text)) {
        const std::string piece = StringUtils::RemoveBlanks(command);
        // Skips the empty piece that a trailing or doubled semicolon leaves.
        if (!piece.empty()) commands.push_back(StringUtils::SplitByColon(piece));
    }
    return commands;
}

}  // namespace

void TriggerMacros::RegisterMacro(const std::string& name, Macro macro) {
    if (macro) {
        macros[name] = std::move(macro);
    } else {
        macros.erase(name);
    }
}

MacroList TriggerMacros::ParseMacros(const std::string& text) {
    auto commands = ParseJsonForm(text);
    return commands ? std::move(*commands) : ParseTextForm(text);
}

void TriggerMacros::Run(const std::string& text) const {
    Logger::LogCh(LogChannels::Triggers, "Running macro: " + text);
    Run(ParseMacros(text));
}

// By value: a macro may close the story or message that the list came from.
void TriggerMacros::Run(MacroList commands) const {
    for (const MacroCommand& command : commands) RunMacro(command);
}

void TriggerMacros::RunMacro(const MacroCommand& command) const {
    // A null or empty array in the JSON form gives a command without even a name.
    if (command.empty()) return;
    const auto found = macros.find(command[0]);
    if (found == macros.end()) return Logger::WarnCh(LogChannels::Triggers, "Unknown macro: " + Describe(command));
    found->second(command);
}

void TriggerMacros::RunFromDeepLink(const std::string& text) const {
    Logger::LogCh(LogChannels::DeepLinking, "Checking deep link macro: " + text);
    MacroList allowed;
    for (const MacroCommand& command : ParseMacros(text)) {
        if (command.empty()) continue;
        const bool valid = GameManager::gameConfig()->IsValidDeepLinkMacro(command[0]);
        Logger::WarnCh(LogChannels::DeepLinking,
                       (valid ? "Macro valid for deep link: " : "Macro not valid for deep link: ") + Describe(command));
        if (valid) allowed.push_back(command);
    }
    // Runs only after the whole list has been checked, so no macro acts while others are still
    // being sorted out.
    Run(std::move(allowed));
}

float TriggerMacros::optionalFloat(const MacroCommand& command, std::size_t index, float defaultValue) {
    return index < command.size() ? NumberFormat::TryParseFloat(command[index]).value_or(defaultValue) : defaultValue;
}

Vector2 TriggerMacros::GetPositionFromValue(const std::string& text) {
    auto numbers = StringUtils::SplitToFloatByComma(text);
    // Pads with zero or cuts to two numbers: "5" gives 5,0.
    numbers.resize(2);
    return {numbers[0], numbers[1]};
}

TileArea TriggerMacros::GetRectFromValue(const std::string& text) {
    const auto numbers = StringUtils::SplitToIntByComma(text);
    if (numbers.size() < 4 || numbers[2] == 0 || numbers[3] == 0) return {};
    const auto at = [&](std::size_t index) { return static_cast<float>(numbers[index]); };
    // Corners become a size: "2,3,10,12" gives x 2, y 3, width 8 and height 9.
    return {at(0), at(1), at(2) - at(0), at(3) - at(1)};
}

}  // namespace bramble
