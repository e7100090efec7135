#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva::Service {

// How a faulty operation answers.
enum class FaultKind {
    Unauthorized,  // "401": status 401, empty body
    ServerError,   // "500": status 500, empty body
    EmptyBody,     // "empty": 200 with nothing in it
    InvalidJson,   // "invalid-json": 200 with text that is not JSON
    WrongTypes,    // "wrong-types": the answer with every member of a type the app cannot read there
    MissingMember, // "missing-member": the answer without one member
    Stall,         // "stall": the answer after a wait
    Trickle,       // "trickle": the answer a few bytes at a time
    HugeBody,      // "huge": the answer followed by white space, far beyond what a client keeps
};

struct ArmedFault {
    FaultKind Kind = FaultKind::ServerError;
    // Calls of the operation still to meet the fault.
    int Calls = 1;
    // How long a stall waits, or a trickle takes.
    std::chrono::milliseconds Duration{2000};
    // The member a missing-member answer leaves out; empty: "ResponseCode", else the answer's first.
    std::string Member;
    std::size_t Bytes = 100u << 20;

    // Whether the operation runs at all: faults that replace its answer leave its state alone.
    bool RunsTheOperation() const;
};

// Faults armed per operation for the next calls, for tests of how the app copes with a failing
// service. Safe to use from several request threads at once.
class FaultSwitchboard {
public:
    static std::optional<FaultKind> KindNamed(std::string_view name);
    static std::string_view NameOf(FaultKind kind);

    // Replaces what was armed for the operation.
    void Arm(const std::string& operation, ArmedFault fault);
    void Disarm(const std::string& operation);
    void Clear();
    // The fault this call of the operation meets, if any; counts the call off.
    std::optional<ArmedFault> Take(const std::string& operation);
    std::vector<std::pair<std::string, ArmedFault>> Armed() const;

private:
    mutable std::mutex _lock;
    std::map<std::string, ArmedFault, std::less<>> _armed;
};

} // namespace Zorva::Service
