/*
 * Shows a received message as a toast and holds back repeats of the same text until its expiry has
 * passed.
 */
#include "net/MessageHubs.h"

#include "app/AppPresenter.h"
#include "foundation/Clock.h"
#include "foundation/Presenter.h"

namespace bramble {

void SystemMessageManager::receiveMessage(const std::string& receivedMessage, std::int64_t expiry) {
    if (receivedMessage.empty()) return;
    const std::int64_t now = Clock::UtcNow().ToUnixMs();
    // Expired entries must go first, or their texts could not be shown again. For a text still
    // listed, emplace fails and keeps the earlier expiry.
    std::erase_if(receivedMessages, [now](const auto& entry) { return entry.second <= now; });
    if (receivedMessages.emplace(receivedMessage, expiry).second) Presenter<AppPresenter>().ShowToast(receivedMessage);
}

}  // namespace bramble
