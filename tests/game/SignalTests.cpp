/*
 * Pins down what a signal does when a handler subscribes or unsubscribes others in the middle of a
 * raise, and when it has no handlers.
 */
#include "game/rules/Signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Kolvar;
using ::testing::ElementsAre;

namespace {

TEST(Signal, RaisesInSubscriptionOrderAndToleratesChangesDuringARaise) {
    Signal<int> signal;
    std::vector<std::string> calls;
    Signal<int>::Token second = 0;
    signal.Subscribe([&](int n) {
        calls.push_back("first " + std::to_string(n));
        // Captured by reference, so at the raise it holds the token assigned further down, not 0.
        signal.Unsubscribe(second);
        signal.Subscribe([&](int m) { calls.push_back("late " + std::to_string(m)); });
    });
    second = signal.Subscribe([&](int n) { calls.push_back("second " + std::to_string(n)); });

    signal.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first 1"));
    EXPECT_EQ(signal.Count(), 2u);

    calls.clear();
    // The first handler adds another late one on this raise as well, but a newcomer waits for the
    // next raise, so "late 2" appears once.
    signal.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first 2", "late 2"));
}

TEST(Signal, RaisingWithoutHandlersIsSafe) {
    Signal<> signal;
    signal.Raise();
    EXPECT_EQ(signal.Count(), 0u);
}

} // namespace
