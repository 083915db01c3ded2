/*
 * Turns content text into integers and logs what cannot be used, so that bad content does not stop
 * the caller.
 */
#include "config/ContentLookup.h"

#include "foundation/Logger.h"

namespace bramble {

std::vector<int> ParseContentIntegers(const std::string& text) {
    try {
        // One malformed item loses the whole list, including the numbers before it.
        return StringUtils::SplitToIntByComma(text);
    } catch (const FormatError&) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR, "Not a list of integers: " + text);
        return {};
    }
}

void WarnOfUnknownMember(const std::string& text, std::string_view enumName) {
    Logger::WarnCh(LogChannels::Config, "The value '" + text + "' was not a valid type for enum '" +
                                            std::string(enumName) + "' so it was ignored.");
}

}  // namespace bramble
