/*
 * Pins what becomes of references, wrapped callbacks, event handlers and application-wide state
 * when the object behind them ends. Thing plays the owner: destroying or expiring it has to empty
 * each Ref to it and silence what was registered in its name. The event tests go further and
 * change the event, or destroy it, from inside its own handlers.
 */
#include "foundation/AppWide.h"
#include "foundation/Event.h"
#include "foundation/Guarded.h"
#include "foundation/Ref.h"

namespace bramble {
namespace {

using testing::ElementsAre;

// The using-declaration lets a test expire a Thing that still exists.
struct Thing : Tracked {
    using Tracked::Expire;
    int value = 0;
};

TEST(Ref, ReadsAsEmptyAndThrowsOnceItsObjectIsGone) {
    auto thing = std::make_unique<Thing>();
    const Ref<Thing> ref = thing.get();
    // A Ref converts to one of a const base, and the converted one must turn empty together with
    // the first.
    const Ref<const Tracked> asBase = ref;
    ref->value = 3;
    EXPECT_EQ(thing->value, 3);
    EXPECT_TRUE(ref == thing.get());

    thing.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(asBase);
    EXPECT_THROW(ref->value = 4, std::logic_error);
}

TEST(Ref, FollowsTheObjectAndNotItsValue) {
    auto original = std::make_unique<Thing>();
    const Ref<Thing> toOriginal = *original;
    Thing copy = *original;
    const Ref<Thing> toCopy = copy;
    // Assignment copies the value but not the identity: copy keeps its own references, and the end
    // of original empties only toOriginal.
    copy = *original;
    original.reset();
    EXPECT_FALSE(toOriginal);
    EXPECT_TRUE(toCopy);

    // Expiry is final. It empties the existing Ref, and one made afterwards is empty too, though
    // copy itself is still alive.
    copy.Expire();
    EXPECT_FALSE(toCopy);
    EXPECT_FALSE(Ref<Thing>(copy));
}

TEST(Guarded, DropsACallThatComesAfterItsOwner) {
    auto owner = std::make_unique<Thing>();
    int total = 0;
    const std::function<void(int)> callback = Guarded(owner.get(), [&total](int amount) { total += amount; });
    callback(2);
    owner.reset();
    // The owner is checked at each call, so this one is dropped and the total stays 2 instead of
    // becoming 7.
    callback(5);
    EXPECT_EQ(total, 2);
}

TEST(Event, HandlersMayChangeTheListWhileItIsRaised) {
    Event<int> event;
    Thing first;
    Thing unsubscribed;
    auto destroyed = std::make_unique<Thing>();
    std::vector<std::string> calls;

    // The first handler removes itself and a later one, destroys the owner of a third and adds a
    // new one, all during the raise. Those removed or orphaned are skipped at once, while the
    // added one waits for the next raise.
    event.Add(&first, [&](int value) {
        calls.push_back("first " + std::to_string(value));
        event.Remove(&first);
        event.Remove(&unsubscribed);
        destroyed.reset();
        event.Add(&first, [&] { calls.emplace_back("added"); });
    });
    event.Add(&unsubscribed, [&] { calls.emplace_back("unsubscribed"); });
    event.Add(destroyed.get(), [&] { calls.emplace_back("destroyed"); });
    const Subscription last = event.AddUnowned([&] { calls.emplace_back("last"); });

    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first 1", "last"));
    event.Remove(last);
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first 1", "last", "added"));
}

TEST(Event, AHandlerMayDestroyTheEventAndRaiseItAgain) {
    auto event = std::make_unique<Event<int>>();
    std::vector<int> seen;
    // At depth 0 this handler raises 1, and at depth 1 it destroys the event. Both raises still
    // finish their lists, the inner one first, so the second handler records 1 and then 0.
    event->AddUnowned([&](int depth) { depth == 0 ? event->Raise(1) : event.reset(); });
    event->AddUnowned([&](int depth) { seen.push_back(depth); });
    event->Raise(0);
    EXPECT_THAT(seen, ElementsAre(1, 0));
}

TEST(Event, FreesTheHandlersOfDeadOwners) {
    Event<> event;
    const auto captured = std::make_shared<int>();
    for (int i = 0; i < 100; ++i) {
        const Thing passing;
        event.Add(&passing, [captured] {});
    }
    // One count is the local itself, so at most one of the hundred dead handlers may still hold
    // its capture.
    EXPECT_LE(captured.use_count(), 2);
    EXPECT_FALSE(event.HasHandlers());
}

// The letter makes each Witness a type of its own, so AppWide keeps a separate one for each.
template <char Name>
struct Witness {
    std::string* ends = nullptr;
    ~Witness() {
        if (ends) *ends += Name;
    }
};

TEST(Application, EndsItsStateInReverseOrderAfterTheHooksAndStartsAfresh) {
    std::string ends;
    {
        const Application application;
        AppWide<Witness<'a'>>::Get().ends = &ends;
        Application::AtShutdown([&ends] { ends += "hook "; });
        AppWide<Witness<'b'>>::Get().ends = &ends;
    }
    // The hook runs first, then b ends before a because it was created later. Find then gives
    // null, as nothing of the ended application remains.
    EXPECT_EQ(ends, "hook ba");
    EXPECT_EQ(AppWide<Witness<'a'>>::Find(), nullptr);
}

}  // namespace
}  // namespace bramble
