// The automation script: every line either parses into words or gives a reason; the words of a
// parsed line, quoted again, parse back to the same words; every number a command takes is
// finite and within its range or refused; and a script run by the real runner (on an empty
// runtime, for a few frames) fails, when it does, with "line N (text): reason".
#include "FuzzCheck.h"
#include "app/ScriptRunner.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ScriptLine.h"
#include "platform/engine/ScriptNumber.h"
#include "platform/ui/EventSystem.h"

#include <cctype>
#include <cmath>
#include <string>

using namespace Zorva;
using Zorva::Fuzz::Printable;

namespace {

std::string Quote(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out + "\"";
}

void CheckLine(int number, std::string_view text) {
    std::string error;
    auto line = ScriptLine::Parse(number, text, error);
    if (!line)
        return;
    ZORVA_FUZZ_CHECK(error.empty() && !line->Words.empty() && line->Number == number && line->Text == text,
                     "a parsed line lost its number or text: " + Printable(text));
    std::string quoted;
    for (const auto& word : line->Words)
        quoted += Quote(word) + " ";
    auto again = ScriptLine::Parse(number, quoted, error);
    ZORVA_FUZZ_CHECK(again && again->Words == line->Words,
                     "quoted words parse differently: " + Printable(quoted));

    for (const auto& word : line->Words) {
        std::string why;
        double seconds = -1;
        if (ScriptNumber::ReadSeconds(word, "SECONDS", seconds, why))
            ZORVA_FUZZ_CHECK(std::isfinite(seconds) && seconds >= 0 && seconds <= ScriptNumber::MaxSeconds,
                             "seconds taken out of range: " + Printable(word));
        else
            ZORVA_FUZZ_CHECK(why.find(word) != std::string::npos, "the reason does not quote the number");
        double x = 0;
        if (ScriptNumber::ReadCoordinate(word, "X", x, why))
            ZORVA_FUZZ_CHECK(std::isfinite(x) && std::fabs(x) <= ScriptNumber::MaxCoordinate,
                             "coordinate taken out of range: " + Printable(word));
        int frames = -1;
        if (ScriptNumber::ReadWhole(word, "N", 0, ScriptNumber::MaxFrames, frames, why))
            ZORVA_FUZZ_CHECK(frames >= 0 && frames <= ScriptNumber::MaxFrames,
                             "frame count taken out of range: " + Printable(word));
    }
}

void RunScript(std::string_view text) {
    Runtime runtime;
    EventSystem events(runtime);
    ScriptRunner script(runtime, events, nullptr, "");
    // Nothing leaves the process: these commands would write files or logs.
    for (const char* name : {"dump", "screenshot", "log"})
        script.Register(name, name, [](const ScriptLine&) { return ScriptRunner::Result::Ok(); });
    std::string error;
    if (!script.LoadText(text, "fuzz.zs", error)) {
        ZORVA_FUZZ_CHECK(error.rfind("fuzz.zs:", 0) == 0, "the error names no line: " + Printable(error));
        return;
    }
    for (int frame = 0; frame < 20 && script.GetState() == ScriptRunner::State::Running; ++frame) {
        script.BeforeFrame();
        runtime.Step(1.0 / 60);
    }
    if (script.GetState() == ScriptRunner::State::Failed) {
        const std::string& failure = script.FailureMessage();
        ZORVA_FUZZ_CHECK(failure.rfind("line ", 0) == 0 && failure.find("): ") != std::string::npos,
                         "failure without its line: " + Printable(failure));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int number = 0;
    for (std::string_view rest = text; !rest.empty();) {
        size_t end = rest.find('\n');
        CheckLine(++number, rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    RunScript(text);
    return 0;
}
