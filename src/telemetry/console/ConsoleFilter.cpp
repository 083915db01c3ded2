/*
 * Decides which log lines pass by level, channel and search text, and keeps the channel selection,
 * where an empty list means no restriction.
 */
#include "telemetry/console/ConsoleFilter.h"

#include "foundation/Containers.h"
#include "foundation/StringUtils.h"

namespace bramble {

bool ConsoleFilter::Shows(const ConsoleLog& log) const {
    // Only the message is lowered, so searchTerm must already be in lower case to match.
    return log.level >= viewingLevel && (viewingChannels.empty() || Contains(viewingChannels, log.channel)) &&
           (searchTerm.empty() || StringUtils::ToLower(log.message).find(searchTerm) != std::string::npos);
}

void ConsoleFilter::Toggle(const std::string& channel) {
    if (channel == DvLogger::allChannelsName) return viewingChannels.clear();
    // Erasing nothing means the channel was not selected, so it is added.
    if (std::erase(viewingChannels, channel) == 0) viewingChannels.push_back(channel);
}

bool ConsoleFilter::IsMarked(const std::string& channel) const {
    return viewingChannels.empty() ? channel == DvLogger::allChannelsName : Contains(viewingChannels, channel);
}

std::string WithoutMarkup(const std::string& message) {
    std::string text = message;
    // Only these exact tags are removed; another colour or a lone <b> stays in the text.
    for (const char* tag : {"<i><b>", "</b></i>", "<color=#ff8800ff>", "</color>"})
        text = StringUtils::ReplaceAll(text, tag, "");
    return text;
}

}  // namespace bramble
