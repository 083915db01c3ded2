#pragma once

#include <type_traits>
#include <utility>

#include "foundation/Tracked.h"

namespace bramble {

template <class Callback>
struct GuardedCallback {
    Lifetime owner;
    mutable Callback callback;

    template <class... Args>
    requires std::is_invocable_v<Callback&, Args...>
    void operator()(Args&&... args) const {
        if (owner.IsAlive()) callback(std::forward<Args>(args)...);
    }
};

/// Wraps a callback that may come late, such as a server answer or a dialog's button.
/// It does nothing once `owner` is gone. Work that must happen even then belongs in rules, not in a panel.
template <class Callback>
GuardedCallback<Callback> Guarded(const Tracked* owner, Callback callback) {
    return {Lifetime(owner), std::move(callback)};
}

}  // namespace bramble
