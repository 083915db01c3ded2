#pragma once

#include <string>
#include <vector>

namespace bramble {

/// Shows a notification through the session bus. It never waits, and on a desktop with no such service nothing shows.
struct DesktopNotifier {
    static void Show(const std::string& title, const std::string& body);
    /// The program and its arguments, which no shell ever sees.
    static std::vector<std::string> CommandFor(const std::string& title, const std::string& body);
};

}  // namespace bramble
