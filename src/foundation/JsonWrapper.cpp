#include "foundation/JsonWrapper.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "foundation/Logger.h"
#include "foundation/StringUtils.h"

namespace bramble {
namespace {

// Copying and writing a document recurse, so hostile nesting would overflow the stack.
constexpr int kMaxDepth = 200;

}  // namespace

std::string JsonWrapper::Dump(const Json& document, JsonSettings settings) {
    return document.dump(settings.PrettyPrint ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

void JsonWrapper::Parse(std::string_view text, Json& document) {
    document = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) throw FormatError("The JSON text is nested too deeply");
        return true;
    });
}

void JsonWrapper::LogFailure(const char* what, std::string_view subject, const std::exception& error) {
    Logger::ErrorCh(LogChannels::Json, ErrorCode::JSON_ERROR, fmt::format("{}{}: {}", what, subject, error.what()));
}

std::vector<int> JsonWrapper::CsvToIntList(std::string csvString) {
    for (const char bracket : {'[', ']'}) {
        if (const auto at = csvString.find(bracket); at != std::string::npos) csvString.erase(at, 1);
    }
    std::vector<int> numbers;
    for (const auto& piece : StringUtils::SplitByComma(csvString)) {
        const auto number = NumberFormat::TryParseInt(piece);
        if (!number) {
            Logger::ErrorCh(LogChannels::Json, ErrorCode::CSV_PARSE_ERROR,
                            fmt::format("Error parsing the string {}", csvString));
            break;
        }
        numbers.push_back(*number);
    }
    return numbers;
}

std::string JsonWrapper::IntListToCsv(const std::vector<int>& intList) {
    return fmt::format("{}", fmt::join(intList, ","));
}

}  // namespace bramble
