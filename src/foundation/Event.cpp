#include "foundation/Event.h"

#include <algorithm>

namespace bramble {

void EventBase::Remove(const Tracked* owner) {
    RemoveWhere([owner](const Slot& slot) { return slot.owner.Watches(owner); });
}

void EventBase::Remove(Subscription subscription) {
    RemoveWhere([subscription](const Slot& slot) { return slot.subscription == subscription; });
}

void EventBase::Clear() {
    RemoveWhere([](const Slot&) { return true; });
}

bool EventBase::HasHandlers() const {
    return slots && std::any_of(slots->begin(), slots->end(), [](const auto& slot) { return slot->IsLive(); });
}

bool EventBase::HasHandlerOf(const Tracked* owner) const {
    return slots && std::any_of(slots->begin(), slots->end(),
                                [owner](const auto& slot) { return slot->IsLive() && slot->owner.Watches(owner); });
}

Subscription EventBase::Append(std::shared_ptr<Slot> slot, const Tracked* owner, bool owned) {
    // Sweeping here keeps a long-lived event from collecting the handlers of every panel that ever listened.
    RemoveWhere([](const Slot&) { return false; });
    const Subscription subscription{++lastSubscription};
    slot->owner = Lifetime(owner);
    slot->owned = owned;
    slot->subscription = subscription;
    EditableSlots().push_back(std::move(slot));
    return subscription;
}

// A raise in progress shares the list, and must go on seeing it unchanged.
EventBase::Slots& EventBase::EditableSlots() {
    if (!slots) slots = std::make_shared<Slots>();
    if (slots.use_count() > 1) slots = std::make_shared<Slots>(*slots);
    return *slots;
}

void EventBase::RemoveWhere(const std::function<bool(const Slot&)>& matches) {
    if (!slots) return;
    // Freed last, because what a handler captured may touch this event from its destructor.
    Slots dropped;
    for (const auto& slot : *slots) {
        if (slot->IsLive() && !matches(*slot)) continue;
        slot->removed = true;
        dropped.push_back(slot);
    }
    if (!dropped.empty()) std::erase_if(EditableSlots(), [](const auto& slot) { return slot->removed; });
}

}  // namespace bramble
