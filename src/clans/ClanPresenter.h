#pragma once

#include <string>

namespace bramble {

/// What the clan rules ask to have shown, beyond plain dialogs and toasts.
class ClanPresenter {
public:
    virtual ~ClanPresenter() = default;

    /// Greets the player, who has just joined or founded a clan.
    virtual void ShowWelcome() {}
    virtual void CopyToClipboard(const std::string& /*text*/) {}
};

}  // namespace bramble
