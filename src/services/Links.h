#pragma once

#include <string>
#include <string_view>

/// Hands addresses to the system's browser and mail program. A failure is logged, and gives false.
namespace bramble::Links {

/// For any address that came from content or from other people: only http and https are opened.
bool OpenWebPage(std::string_view address);
bool OpenMail(std::string_view recipient, std::string_view subject, std::string_view body);

/// `prefix` and the percent-encoded `body`; nothing at all for an empty body.
std::string URLPart(std::string_view prefix, std::string_view body);

}  // namespace bramble::Links
