// Commands that features and platform services register with the runtime run from scripts as the
// runner's own do.
#include "app/ScriptRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ScriptCommands.h"
#include "platform/fakes/FakeServices.h"
#include "platform/services/NetworkCommand.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Zorva;

namespace {

// Registers commands on a runtime and runs short scripts against them, checking the failure text
// and the side effects the handlers leave behind. The runtime, its event system and the fake
// services live as long as one test, so commands registered there stay available across several
// Run calls. Each Run makes a fresh ScriptRunner, so line numbers in failures start again at 1.
struct ScriptWorld : ::testing::Test {
    Runtime runtime;
    EventSystem events{runtime};
    FakeServices& fakes = FakeServices::Install(runtime);

    // Runs the script for up to 10 frames; the failure, or "" when it finished.
    std::string Run(const std::string& text) {
        ScriptRunner script(runtime, events, nullptr, "");
        std::string error;
        EXPECT_TRUE(script.LoadText(text, "test.zs", error)) << error;
        for (int frame = 0; frame < 10 && script.GetState() == ScriptRunner::State::Running; ++frame) {
            script.BeforeFrame();
            runtime.Step(1.0 / 60);
        }
        // Ten frames are the whole allowance, so a script still waiting after them fails here.
        EXPECT_NE(script.GetState(), ScriptRunner::State::Running);
        return script.FailureMessage();
    }
};

TEST_F(ScriptWorld, AFeaturesCommandRunsWithItsUsageAndWait) {
    std::vector<std::string> rung;
    auto owner = std::make_shared<LifeToken>();
    runtime.Commands().Register(
        "ring", "ring NAME",
        [&](const ScriptLine& l) {
            // Words counts the command itself, so "ring bell" has two; the bare "usage" is
            // reported as "usage: ring NAME", from the text given at registration.
            if (l.Words.size() != 2)
                return ScriptResult::Fail("usage");
            rung.push_back(l.Words[1]);
            ScriptResult r;
            r.Then.Frames = 2;
            return r;
        },
        owner);
    EXPECT_EQ(Run("ring bell\nring \"front door\"\n"), "");
    EXPECT_EQ(rung, (std::vector<std::string>{"bell", "front door"}));
    EXPECT_EQ(Run("ring\n"), "line 1 (ring): usage: ring NAME");

    // The registration stays in place; clearing the token alone makes the name unknown to the next
    // run.
    owner->Alive = false;
    EXPECT_EQ(Run("ring bell\n"), "line 1 (ring bell): unknown command 'ring'");
}

TEST_F(ScriptWorld, TheShellsOwnCommandsComeFirst) {
    bool featureRan = false;
    runtime.Commands().Register("log", "log TEXT", [&](const ScriptLine&) {
        featureRan = true;
        return ScriptResult::Ok();
    });
    EXPECT_EQ(Run("log hello\n"), "");
    EXPECT_FALSE(featureRan);
}

TEST_F(ScriptWorld, TheNetworkCommandForcesTheReachabilityItWasGiven) {
    RegisterNetworkCommand(runtime.Commands(), fakes.Reachability, nullptr);
    struct Case {
        const char* Mode;
        std::optional<ReachabilityKind> Forced;
    };
    // "auto" comes last on purpose: it follows a forced ViaLocalNetwork, so an empty Forced()
    // shows that the command cleared it.
    for (const Case& c :
         {Case{"carrier", ReachabilityKind::ViaCarrier}, Case{"offline", ReachabilityKind::NotReachable},
          Case{"local", ReachabilityKind::ViaLocalNetwork}, Case{"auto", std::nullopt}}) {
        EXPECT_EQ(Run(std::string("network ") + c.Mode + "\n"), "") << c.Mode;
        EXPECT_EQ(fakes.Reachability.Forced(), c.Forced) << c.Mode;
    }
    EXPECT_EQ(Run("network wifi\n"), "line 1 (network wifi): usage: network offline|carrier|local|auto");
}

} // namespace
