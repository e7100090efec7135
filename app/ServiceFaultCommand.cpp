/*
 * Registers a script command that checks its words, packs them into a JSON object and posts that
 * to the local service. The checks and the origin test come first, so a refused command sends
 * nothing. The runtime is captured by reference and has to outlive the command.
 */
#include "app/ServiceFaultCommand.h"

#include "app/LocalServicePost.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ScriptCommands.h"
#include "platform/json/JsonValue.h"

#include <charconv>
#include <cmath>

namespace Zorva {

namespace {

constexpr const char* Usage = "service-fault OPERATION 401|500|empty|invalid-json|wrong-types|missing-member|"
                              "stall|trickle|huge|none [COUNT] [SECONDS]";
// IsFault accepts these names and no others. Usage spells out the same names by hand, so a new
// fault goes into both.
constexpr const char* Faults[] = {
    "401",   "500",     "empty", "invalid-json", "wrong-types", "missing-member",
    "stall", "trickle", "huge",  "none"};
constexpr int MaxCount = 1000;
constexpr double MaxSeconds = 60;

bool IsFault(const std::string& name) {
    for (const char* fault : Faults) {
        if (name == fault) {
            return true;
        }
    }
    return false;
}

// from_chars may stop early, so reaching the end is part of the test: "3x" reads 3 but stops at
// the x and is refused, as are 0 and 1001.
bool ParseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && out >= 1 && out <= MaxCount;
}

// Fractions such as 0.5 pass. from_chars also reads "inf" and "nan", which are refused here along
// with 0 and 61.
bool ParseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && std::isfinite(out) && out > 0 && out <= MaxSeconds;
}

} // namespace

void RegisterServiceFaultCommand(Runtime& runtime, const std::string& serviceOrigin) {
    runtime.Commands().Register("service-fault", Usage, [&runtime, serviceOrigin](const ScriptLine& l) {
        int count = 1;
        double seconds = 2;
        // The command itself is the first word, so two required arguments make 3 and both optional
        // ones 5. The size tests come first because they guard the indexing.
        if (l.Words.size() < 3 || l.Words.size() > 5 || !IsFault(l.Words[2]) ||
            (l.Words.size() >= 4 && !ParseCount(l.Words[3], count)) ||
            (l.Words.size() == 5 && !ParseSeconds(l.Words[4], seconds)))
            return ScriptResult::Fail("usage");
        if (serviceOrigin.empty())
            return ScriptResult::Fail("no local service configured");

        JsonValue body = JsonValue::MakeObject();
        body.Set("Operation", JsonValue(l.Words[1]));
        body.Set("Fault", JsonValue(l.Words[2]));
        body.Set("Calls", JsonValue(count));
        body.Set("Seconds", JsonValue(seconds));
        return PostToLocalService(runtime, serviceOrigin + "admin/faults", body.ToString(),
                                  "service-fault: the service did not take the fault",
                                  "the local service did not arm the fault");
    });
}

} // namespace Zorva
