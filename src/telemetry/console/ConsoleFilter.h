#pragma once

#include "telemetry/logs/DvLogger.h"

namespace bramble {

/// Which lines the debug console lists.
struct ConsoleFilter {
    bool Shows(const ConsoleLog& log) const;
    /// A tap on a channel adds or removes it; removing the last shows all again.
    void Toggle(const std::string& channel);
    bool IsMarked(const std::string& channel) const;

    ConsoleLevel viewingLevel = ConsoleLevel::Debug;
    /// Empty for every channel.
    std::vector<std::string> viewingChannels;
    /// In lower case.
    std::string searchTerm;
};

/// The text without the log store's rich-text tags.
std::string WithoutMarkup(const std::string& message);

}  // namespace bramble
