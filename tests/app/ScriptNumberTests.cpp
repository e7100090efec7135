// The automation refuses numbers that are not finite or out of a command's range, with the line
// and the reason, before anything runs.
#include "app/ScriptRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ScriptNumber.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// Feeds numeric arguments to script commands and checks which are refused and with what wording.
// RunLine gives each line its own runtime and runner, steps a few frames and returns the state and
// failure as an Outcome. The last test calls the ScriptNumber readers directly, for the range ends
// and spellings that need no script.
struct Outcome {
    ScriptRunner::State State;
    std::string Failure;
};

// Runs a one-line script for a few frames.
Outcome RunLine(const std::string& text) {
    Runtime runtime;
    EventSystem events(runtime);
    ScriptRunner script(runtime, events, nullptr, "");
    std::string error;
    EXPECT_TRUE(script.LoadText(text, "test.zs", error)) << error;
    // Three frames of 1/60 s make 0.05 s, so a longer wait may still be Running when the loop
    // ends.
    for (int frame = 0; frame < 3 && script.GetState() == ScriptRunner::State::Running; ++frame) {
        script.BeforeFrame();
        runtime.Step(1.0 / 60);
    }
    return {script.GetState(), script.FailureMessage()};
}

TEST(ScriptNumbers, RefusesNumbersThatAreNotFiniteOrOutOfRange) {
    struct Case {
        const char* Line;
        const char* Reason;
    };
    // Where a line has several arguments, the ones before the bad one are valid, so the reason
    // must name the right parameter: "drag Thing 1 2 inf" complains about SECONDS, not DX.
    const Case cases[] = {
        {"frames nan", "N must be a whole number from 0 to 1000000, not 'nan'"},
        {"frames inf", "N must be a whole number from 0 to 1000000, not 'inf'"},
        {"frames -1", "N must be a whole number from 0 to 1000000, not '-1'"},
        {"frames 1e30", "N must be a whole number from 0 to 1000000, not '1e30'"},
        {"frames 2.5", "N must be a whole number from 0 to 1000000, not '2.5'"},
        {"frames 0x10", "N must be a whole number from 0 to 1000000, not '0x10'"},
        {"frames 3abc", "N must be a whole number from 0 to 1000000, not '3abc'"},
        {"wait NaN", "SECONDS must be a number from 0 to 86400, not 'NaN'"},
        {"wait infinity", "SECONDS must be a number from 0 to 86400, not 'infinity'"},
        {"wait -0.5", "SECONDS must be a number from 0 to 86400, not '-0.5'"},
        {"wait 86400.5", "SECONDS must be a number from 0 to 86400, not '86400.5'"},
        {"advance -inf", "SECONDS must be a number from 0 to 86400, not '-inf'"},
        {"advance 1e309", "SECONDS must be a number from 0 to 86400, not '1e309'"},
        {"advance -3", "SECONDS must be a number from 0 to 86400, not '-3'"},
        {"advance \"\"", "SECONDS must be a number from 0 to 86400, not ''"},
        {"wait-active Thing nan", "TIMEOUT-SECONDS must be a number from 0 to 86400, not 'nan'"},
        {"wait-inactive Thing -1", "TIMEOUT-SECONDS must be a number from 0 to 86400, not '-1'"},
        {"wait-log hello 1e9", "TIMEOUT-SECONDS must be a number from 0 to 86400, not '1e9'"},
        {"drag Thing 1 2 inf", "SECONDS must be a number from 0 to 86400, not 'inf'"},
        {"drag Thing nan 2", "DX must be a number from -100000 to 100000, not 'nan'"},
        {"tap-at 10 1e300", "Y must be a number from -100000 to 100000, not '1e300'"},
        {"frames", "usage: frames N"},
    };
    for (const auto& c : cases) {
        Outcome run = RunLine(c.Line);
        EXPECT_EQ(run.State, ScriptRunner::State::Failed) << c.Line;
        EXPECT_EQ(run.Failure, std::string("line 1 (") + c.Line + "): " + c.Reason);
    }
}

TEST(ScriptNumbers, TakesNumbersWithinTheRange) {
    // Whole numbers are judged by value rather than spelling: "frames 1e0" passes where "frames
    // 2.5" is refused.
    for (const char* line : {"frames 0", "frames 2", "frames 1e0", "wait 0", "advance 0.05", "advance +0.02",
                             "wait-log \"\" 1", "wait-inactive Thing 1.5", "tap-at -20.5 3E2"}) {
        Outcome run = RunLine(line);
        // Only Failed is ruled out, because "wait-inactive Thing 1.5" need not have finished
        // within the 0.05 s that RunLine steps.
        EXPECT_NE(run.State, ScriptRunner::State::Failed) << line << ": " << run.Failure;
    }
}

TEST(ScriptNumbers, WholeNumbersAndRangeEnds) {
    std::string why;
    // Starts outside the permitted range, so a successful read has to overwrite it.
    int n = -1;
    EXPECT_TRUE(ScriptNumber::ReadWhole("1000000", "N", 0, ScriptNumber::MaxFrames, n, why));
    EXPECT_EQ(n, 1000000);
    EXPECT_FALSE(ScriptNumber::ReadWhole("1000001", "N", 0, ScriptNumber::MaxFrames, n, why));
    EXPECT_EQ(n, 1000000) << "a refused number leaves the output alone";
    double seconds = -1;
    EXPECT_TRUE(ScriptNumber::ReadSeconds("-0", "SECONDS", seconds, why));
    // -0.0 compares equal to 0.0 and so passes the range check; only the sign bit shows that it
    // was turned into a plain zero.
    EXPECT_FALSE(std::signbit(seconds));
    // The text must be a plain decimal number from end to end. A bare strtod would skip the space
    // in " 1" and read "0x1p3" as 8.
    for (const char* bad : {"", " 1", "1 ", "+-1", "++1", "1e", ".", "-", "0x1p3", "1,5"})
        EXPECT_FALSE(ScriptNumber::ReadSeconds(bad, "SECONDS", seconds, why)) << "'" << bad << "'";
}

} // namespace
