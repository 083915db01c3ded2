#include "foundation/ErrorCodeDetails.h"

#include <cstdint>
#include <cstdlib>

#include "foundation/TextLookup.h"
#include "foundation/Utf16.h"

namespace bramble {
namespace {

int LeadingDigitsOfHash(std::u16string_view text, int limit) {
    std::int64_t digits = std::llabs(Utf16::Hash(text));
    while (digits > limit) digits /= 10;
    return static_cast<int>(digits);
}

}  // namespace

int ErrorCodeDetails::GetHashFromError(std::string_view logString) {
    const std::u16string text = Utf16::FromUtf8(logString);
    return 900'000'000 + 100'000 * LeadingDigitsOfHash(text.substr(0, 10), 999) + LeadingDigitsOfHash(text, 9999);
}

std::string ErrorCodeDetails::ToString() const { return '[' + std::to_string(code) + ']'; }

std::string ErrorCodeDetails::GetErrorName() const {
    if (const auto name = EnumName(static_cast<ErrorCode>(code)); !name.empty()) return std::string(name);
    return code < 0 ? "ServerError" : "UnknownError";
}

std::string ErrorCodeDetails::GetFriendlyText() const {
    if (!overrideText.empty()) return overrideText;
    const std::string number = std::to_string(code);
    std::string ownText = TextLookup::OptionalText((mayRequireReinstall ? "RestartOrReinstall" : "ErrorCode") + number);
    if (!ownText.empty()) return ownText;
    return TextLookup::Text(mayRequireReinstall ? "RestartOrReinstallWithCode" : "FriendlyRestartWithCode",
                            {{"ErrorCode", number}});
}

}  // namespace bramble
