#pragma once

#include <memory>

#include "foundation/AppWide.h"

namespace bramble {

template <class Interface>
struct PresenterSlot {
    std::unique_ptr<Interface> presenter;
};

/// How rules ask for something to be shown: `Presenter<ClanPresenter>().ShowClan(clan)`.
/// Until one is installed the interface itself serves, whose methods show nothing, so rules run without a screen.
template <class Interface>
Interface& Presenter() {
    auto& presenter = AppWide<PresenterSlot<Interface>>::Get().presenter;
    if (!presenter) presenter = std::make_unique<Interface>();
    return *presenter;
}

/// `InstallPresenter<ClanPresenter, ClanScreens>()`: start-up installs the real one, a test one that records.
template <class Interface, class Implementation, class... Args>
Implementation& InstallPresenter(Args&&... args) {
    auto presenter = std::make_unique<Implementation>(std::forward<Args>(args)...);
    Implementation& installed = *presenter;
    AppWide<PresenterSlot<Interface>>::Get().presenter = std::move(presenter);
    return installed;
}

}  // namespace bramble
