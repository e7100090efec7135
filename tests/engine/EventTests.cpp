#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Zorva;
using ::testing::ElementsAre;

namespace {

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
    Subscription second;
    e.Subscribe([&] {
        calls.push_back("first");
        e.Unsubscribe(second);
        e.Subscribe([&] { calls.push_back("added"); });
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("first"));
    calls.clear();
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "added")); // the one added in this raise waits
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
    EXPECT_EQ(log.Count("listener broke"), 2u);
}

TEST(Event, OwnedSubscriptionsEndWithTheirComponent) {
    struct Listener : Component {};
    Runtime runtime;
    Event<int> e;
    auto& listener = runtime.CreateObject("L").AddComponent<Listener>();
    int heard = 0;
    e.Subscribe(&listener, [&](int) { ++heard; });
    e.Raise(1);
    listener.Owner().Destroy();
    e.Raise(2); // destroy is deferred: still listening this frame
    runtime.Step(0.016);
    e.Raise(3);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

} // namespace
