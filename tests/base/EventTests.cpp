/*
 * Checks how Event treats its listeners: their order, changes to the list during a raise,
 * exceptions and owners that die. Listeners record their calls in local variables captured by
 * reference, and the tests compare these right after Raise, which runs the listeners before it
 * returns.
 */
#include "platform/base/Event.h"
#include "platform/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Zorva;
using ::testing::ElementsAre;

namespace {

// Anything with a life token may own subscriptions; components and game objects are two.
struct Owner {
    LifeTokenPtr Token = std::make_shared<LifeToken>();
    const LifeTokenPtr& LifeTokenOf() const { return Token; }
};

TEST(Event, ListenersRunInSubscriptionOrder) {
    Event<int> e;
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_THAT(calls, ElementsAre("a1", "b1"));
}

TEST(Event, RemovalAndAdditionDuringARaise) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference, and filled in only
    // when the second one subscribes.
    Subscription second;
    e.Subscribe([&] {
        calls.push_back("first");
        e.Unsubscribe(second);
        e.Subscribe([&] { calls.push_back("added"); });
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("first"));
    EXPECT_EQ(e.ListenerCount(), 2u); // the first and the added one
    calls.clear();
    // The first listener runs again: it unsubscribes one that is already gone, which must do no
    // harm, and adds another "added", which waits for the next raise.
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "added")); // the one added in this raise waits
}

TEST(Event, RaisingWithoutListenersDoesNothing) {
    Event<> e;
    e.Raise();
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(Event, ListenerMayUnsubscribeItselfAndExceptionsDoNotStopOthers) {
    LogCapture log;
    Event<> e;
    int once = 0, after = 0;
    Subscription self;
    self = e.Subscribe([&] {
        ++once;
        e.Unsubscribe(self);
    });
    e.Subscribe([] { throw std::runtime_error("listener broke"); });
    e.Subscribe([&] { ++after; });
    e.Raise();
    e.Raise();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(after, 2);
    // The throwing listener stays subscribed, so two raises log its error twice.
    EXPECT_EQ(log.Count("listener broke"), 2u);
}

TEST(Event, OwnedSubscriptionsEndWhenTheOwnerDies) {
    Event<int> e;
    Owner owner;
    std::vector<int> heard;
    e.Subscribe(&owner, [&](int v) { heard.push_back(v); });
    e.Subscribe(static_cast<Owner*>(nullptr), [&](int v) { heard.push_back(-v); }); // no owner: stays
    e.Raise(1);
    // Clearing the flag is all that an owner's death means to the event; the next raise then skips
    // and drops the subscription.
    owner.Token->Alive = false;
    e.Raise(2);
    EXPECT_THAT(heard, ElementsAre(1, -1, -2));
    EXPECT_EQ(e.ListenerCount(), 1u);
}

} // namespace
