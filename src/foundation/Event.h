#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/Tracked.h"

namespace bramble {

/// Names one handler of an event, for an owner that has several and removes them one by one.
enum class Subscription : unsigned { None };

/// The part of an event that does not depend on its arguments.
class EventBase {
public:
    EventBase() = default;
    // Listeners subscribed to an object, not to its value, so they follow neither a copy nor an assignment.
    EventBase(const EventBase&) {}
    // Assigning keeps this event's own handlers, which makes assigning to itself harmless.
    EventBase& operator=(const EventBase&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)

    /// Removes every handler of `owner`. A handler removed during a raise is not called any more.
    void Remove(const Tracked* owner);
    void Remove(Subscription subscription);
    void Clear();

    bool HasHandlers() const;
    bool HasHandlerOf(const Tracked* owner) const;

protected:
    struct Slot {
        Lifetime owner;
        Subscription subscription = Subscription::None;
        bool owned = true;
        bool removed = false;

        bool IsLive() const { return !removed && (!owned || owner.IsAlive()); }
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    Subscription Append(std::shared_ptr<Slot> slot, const Tracked* owner, bool owned);

    std::shared_ptr<Slots> slots;

private:
    Slots& EditableSlots();
    void RemoveWhere(const std::function<bool(const Slot&)>& matches);

    unsigned lastSubscription = 0;
};

/// A synchronous signal. Handlers run in the order they were added, over a snapshot, so they may subscribe,
/// unsubscribe and destroy anything, the event included. Raising allocates nothing. Main thread only.
template <class... Args>
class Event : public EventBase {
public:
    /// Calls `handler` for as long as `owner` lives. It takes either the event's arguments or none.
    template <class Handler>
    Subscription Add(const Tracked* owner, Handler handler) {
        return Append(MakeSlot(std::move(handler)), owner, true);
    }

    /// For a handler that captures nothing which could die before the event does.
    template <class Handler>
    Subscription AddUnowned(Handler handler) {
        return Append(MakeSlot(std::move(handler)), nullptr, false);
    }

    void Raise(Args... args) const {
        RaiseThrough([&](const auto& handler) { handler(args...); });
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    /// Leaves each call to `invoke(handler)`, which can for instance catch what one handler throws.
    template <class Invoke>
    void RaiseThrough(Invoke invoke) const {
        if (!slots) return;
        const std::shared_ptr<const Slots> snapshot = slots;
        for (const auto& slot : *snapshot) {
            if (slot->IsLive()) invoke(static_cast<const TypedSlot&>(*slot).handler);
        }
    }

private:
    struct TypedSlot : Slot {
        std::function<void(Args...)> handler;
    };

    template <class Handler>
    static std::shared_ptr<Slot> MakeSlot(Handler handler) {
        auto slot = std::make_shared<TypedSlot>();
        if constexpr (std::is_invocable_v<Handler&, Args...>) {
            slot->handler = std::move(handler);
        } else {
            slot->handler = [handler = std::move(handler)](Args...) mutable { handler(); };
        }
        return slot;
    }
};

}  // namespace bramble
