// Events and class-level state resets.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/StaticState.h"

namespace eng {
namespace {

using Calls = std::vector<std::string>;

// Exercises an event type's delivery and lifetime rules: handlers run inside the raise, in
// subscription order, and one stays attached until its Subscription is dropped or the event is
// cleared or destroyed. Several tests change the handler list from within a running handler, the
// case where iteration could go wrong. The StaticState test then shows how class-level events and
// counters are put back through registered callbacks.
TEST(Event, CallsHandlersInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> e;
    Calls calls;
    Subscription a =
        e.subscribe([&](int v, const std::string& s) { calls.push_back("a" + std::to_string(v) + s); });
    Subscription b =
        e.subscribe([&](int v, const std::string& s) { calls.push_back("b" + std::to_string(v) + s); });
    e.raise(1, "x");
    // The call operator is a second way to raise, so its results land in the same list.
    e(2, "y");
    EXPECT_EQ(calls, (Calls{"a1x", "b1x", "a2y", "b2y"}));
    EXPECT_EQ(e.subscriberCount(), 2u);
}

TEST(Event, RaisingWithoutSubscribersDoesNothing) {
    Event<> e;
    EXPECT_FALSE(e.hasSubscribers());
    e.raise();
}

TEST(Event, SubscriptionLeavesTheEventWhenDestroyedOrReset) {
    Event<> e;
    int calls = 0;
    {
        Subscription s = e.subscribe([&] { ++calls; });
        e.raise();
    }
    // The scope has closed, so the subscription's destructor has already removed the handler and
    // the count stays at 1.
    e.raise();
    EXPECT_EQ(calls, 1);
    Subscription s = e.subscribe([&] { ++calls; });
    s.reset();
    e.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(e.hasSubscribers());
}

TEST(Event, MovedSubscriptionKeepsTheHandlerAlive) {
    Event<> e;
    int calls = 0;
    Subscription outer;
    {
        Subscription inner = e.subscribe([&] { ++calls; });
        // The moved-from inner is destroyed at the closing brace and must not take the handler
        // with it.
        outer = std::move(inner);
    }
    e.raise();
    EXPECT_EQ(calls, 1);
    outer = Subscription();
    e.raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, HandlerRemovedDuringARaiseIsNotCalledAfterwards) {
    Event<> e;
    Calls calls;
    // Declared before the first handler so that handler can capture it by reference, and optional
    // because it is filled in later.
    std::optional<Subscription> second;
    Subscription first = e.subscribe([&] {
        calls.push_back("first");
        second.reset();  // e.g. the first handler destroys the object owning the second
    });
    second = e.subscribe([&] { calls.push_back("second"); });
    e.raise();
    EXPECT_EQ(calls, Calls{"first"});
}

TEST(Event, HandlerUnsubscribingItselfDuringItsOwnCallIsSafe) {
    Event<> e;
    int calls = 0;
    auto self = std::make_unique<Subscription>();
    auto big = std::make_shared<std::vector<int>>(1000, 7);  // a capture whose destruction ASan would catch
    *self = e.subscribe([&, big] {
        ++calls;
        EXPECT_EQ(big->at(999), 7);
        self.reset();
        EXPECT_EQ(big->at(999), 7) << "the running handler stays alive until the raise ends";
    });
    // With the test's own reference gone, the handler's captured copy is the sole owner of the
    // vector, so reading it after self.reset() proves the closure still exists.
    big.reset();
    e.raise();
    e.raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, HandlerAddedDuringARaiseIsFirstCalledByTheNextRaise) {
    Event<> e;
    Calls calls;
    std::vector<Subscription> subs;
    subs.push_back(e.subscribe([&] {
        calls.push_back("outer");
        // The size check adds one handler only: in the second raise subs already holds two.
        if (subs.size() == 1) subs.push_back(e.subscribe([&] { calls.push_back("added"); }));
    }));
    e.raise();
    EXPECT_EQ(calls, Calls{"outer"});
    e.raise();
    EXPECT_EQ(calls, (Calls{"outer", "outer", "added"}));
}

TEST(Event, NestedRaiseReachesEveryHandlerOnce) {
    Event<int> e;
    Calls calls;
    Subscription a = e.subscribe([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // raise(1) runs to its end inside handler a, giving a1 and b1, before the outer raise
        // moves on to b0.
        if (depth == 0) e.raise(1);
    });
    Subscription b = e.subscribe([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    e.raise(0);
    EXPECT_EQ(calls, (Calls{"a0", "a1", "b1", "b0"}));
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.subscribe([] {});
        EXPECT_TRUE(s.active());
    }
    // The event went first, so the subscription has to learn of it without touching the dead
    // object.
    EXPECT_FALSE(s.active());
    s.reset();
}

TEST(Event, ClearDropsEveryHandler) {
    Event<> e;
    int calls = 0;
    Subscription s = e.subscribe([&] { ++calls; });
    e.clear();
    e.raise();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.active());
}

TEST(StaticState, ResetAllRunsEveryRegisteredResetInOrder) {
    // The registered lambdas capture nothing and may run after this test returns, so what they
    // touch needs static storage.
    static Calls order;
    static int counter = 5;
    static Event<> classEvent;
    order.clear();
    int before = StaticState::count();
    StaticState::registerReset([] {
        order.push_back("counter");
        counter = 0;
    });
    StaticState::registerReset([] {
        order.push_back("event");
        classEvent.clear();
    });
    EXPECT_EQ(StaticState::count(), before + 2);
    Subscription s = classEvent.subscribe([] {});
    StaticState::resetAll();
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(classEvent.hasSubscribers());
    ASSERT_GE(order.size(), 2u);
    // Repeating the test in one process registers the pair again, so the last two entries are
    // compared, not the whole list.
    EXPECT_EQ(Calls(order.end() - 2, order.end()), (Calls{"counter", "event"}));
}

}  // namespace
}  // namespace eng
