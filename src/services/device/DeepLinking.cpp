/*
 * Takes the address the game was launched with and extracts the "macro" parameter from its query.
 * The constructor of DeepLinkingAndroid does this by way of ParseUrl, which logs unusable input
 * and leaves it out instead of failing.
 */
#include "services/device/DeepLinking.h"

#include <charconv>

#include "foundation/Containers.h"
#include "foundation/StringUtils.h"
#include "platform/system/Device.h"

namespace bramble {
namespace {

constexpr auto kChannel = LogChannels::DeepLinking;

bool IsAbsolute(std::string_view link) {
    // Without a colon this is the whole link, which the first test below then refuses. A scheme
    // must start with a letter, so "1ab:x" is refused too.
    const std::string scheme = StringUtils::ToLower(link.substr(0, link.find(':')));
    return link.find(':') != std::string_view::npos && !scheme.empty() && scheme[0] >= 'a' && scheme[0] <= 'z' &&
           scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") == std::string::npos;
}

std::string_view QueryOf(std::string_view link) {
    link = link.substr(0, link.find('#'));
    const auto mark = link.find('?');
    return mark == std::string_view::npos ? std::string_view() : link.substr(mark + 1);
}

// A "+" stays, and so does a "%" that two hexadecimal digits do not follow.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = text.data() + i + 1;
        // The length test comes first so that both digits exist before they are read. "%2B"
        // becomes "+", but in "%4g" the parser stops after one digit and the text stays as it is.
        const bool escaped =
            text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
        decoded.push_back(escaped ? static_cast<char>(byte) : text[i]);
        if (escaped) i += 2;
    }
    return decoded;
}

}  // namespace

std::map<std::string, std::string> DeepLinkingParser::ParseUrl(std::string_view link) {
    if (link.empty()) {
        Logger::WarnCh(kChannel, "Couldn't parse deep link as url was null or empty.");
        return {};
    }
    if (!IsAbsolute(link)) {
        Logger::ErrorCh(kChannel, ErrorCode::DEEP_LINKING_ERROR, "Deep link uri was invalid. It has no scheme.");
        return {};
    }

    std::map<std::string, std::string> parameters;
    // Splitting comes before decoding, so "a=x%26y" yields the value "x&y" and not two pieces.
    // Names are not decoded.
    for (const std::string& piece : StringUtils::Split(QueryOf(link), '&')) {
        const auto halves = StringUtils::Split(piece, '=');
        // Drops both "a" and "a=b=c".
        if (halves.size() != 2) {
            // Keeps the first value of a repeated name, as emplace does not overwrite.
            Logger::WarnCh(kChannel, "Incorrect number of parameters found for query param '", piece, "'.");
        } else if (!parameters.emplace(halves[0], PercentDecoded(halves[1])).second) {
            Logger::WarnCh(kChannel, "Uri contained duplicate params for '", halves[0],
                           "'. Duplicates will be ignored.");
        }
    }
    return parameters;
}

DeepLinkingAndroid& DeepLinkingAndroid::GetInstance() { return AppWide<DeepLinkingAndroid>::Get(); }

DeepLinkingAndroid::DeepLinkingAndroid() : LinkData(Device::Get().launchAddress) {
    if (LinkData.empty()) {
        Logger::LogCh(kChannel, "The game was not started from a link.");
        return;
    }
    Logger::LogCh(kChannel, "Obtained raw deep link as: ", LinkData);
    const auto parameters = DeepLinkingParser::ParseUrl(LinkData);
    // Without a "macro" parameter, DeepLink keeps its initial value.
    if (const std::string* macro = FindValue(parameters, "macro")) DeepLink = *macro;
}

}  // namespace bramble
