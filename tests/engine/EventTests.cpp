/*
 * Checks that a subscription owned by a component ends with it: Destroy is deferred, so raises 1
 * and 2 are heard, and by raise 3 the step in between has dropped the listener.
 */
#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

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
