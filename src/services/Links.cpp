/*
 * Checks and builds addresses before the device is asked to open them. OpenWebPage lets through
 * only what WWWUtils takes for a web address, and OpenMail puts a mailto address together from
 * percent-encoded parts. Both end in Open, which turns a failure into a warning and false.
 */
#include "services/Links.h"

#include "platform/system/Device.h"
#include "services/WWWUtils.h"

namespace bramble::Links {
namespace {

// The address reaches its program as one argument, and the system allows no longer one.
constexpr std::size_t kLongestArgument = 128 * 1024;

bool Open(std::string_view address, const char* what) {
    if (address.size() >= kLongestArgument) {
        Logger::Warn("The ", what, " is too long to be opened: ", address.size(), " bytes");
        return false;
    }
    if (Device::Get().OpenAddress(address)) return true;
    Logger::Warn("No program opened the ", what);
    return false;
}

// Works byte by byte, so a character of two UTF-8 bytes becomes two escapes: "é" gives "%C3%A9".
// The unsigned cast keeps bytes from 80 up from being formatted as negative numbers.
std::string Escaped(std::string_view text, std::string_view alsoPlain = {}) {
    constexpr std::string_view kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.";
    std::string escaped;
    for (const char c : text) {
        const bool plain = kPlain.find(c) != std::string_view::npos || alsoPlain.find(c) != std::string_view::npos;
        escaped += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

}  // namespace

bool OpenWebPage(std::string_view address) {
    if (WWWUtils::IsWebAddress(address)) return Open(address, "link");
    Logger::Warn("Refusing to open '", address, "', which is no web address");
    return false;
}

bool OpenMail(std::string_view recipient, std::string_view subject, std::string_view body) {
    // "@" and "+" stay plain in the recipient only. In the subject and body "&" and "=" are
    // escaped, so their text cannot start another field.
    return Open("mailto:" + Escaped(recipient, "@+") + "?" + URLPart("subject=", subject) + URLPart("&body=", body),
                "mail");
}

std::string URLPart(std::string_view prefix, std::string_view body) {
    return body.empty() ? std::string() : std::string(prefix) + Escaped(body);
}

}  // namespace bramble::Links
