/*
 * Keeps one armed fault per operation name in a map and hands it out call by call. Arm puts an
 * entry in or replaces it, Take gives the current call a copy and counts the entry down, and the
 * last call removes it. The methods that touch the map hold the same mutex for their whole body,
 * so two request threads cannot both take the last call.
 */
#include "service/FaultSwitchboard.h"

namespace Zorva::Service {

namespace {

constexpr std::pair<FaultKind, std::string_view> Names[] = {
    {FaultKind::Unauthorized, "401"},
    {FaultKind::ServerError, "500"},
    {FaultKind::EmptyBody, "empty"},
    {FaultKind::InvalidJson, "invalid-json"},
    {FaultKind::WrongTypes, "wrong-types"},
    {FaultKind::MissingMember, "missing-member"},
    {FaultKind::Stall, "stall"},
    {FaultKind::Trickle, "trickle"},
    {FaultKind::HugeBody, "huge"},
};

} // namespace

// A kind not listed here runs the operation, so a new kind that replaces the whole answer must be
// added, or its calls would still change the operation's state.
bool ArmedFault::RunsTheOperation() const {
    switch (Kind) {
    case FaultKind::Unauthorized:
    case FaultKind::ServerError:
    case FaultKind::EmptyBody:
    case FaultKind::InvalidJson:
        return false;
    default:
        return true;
    }
}

std::optional<FaultKind> FaultSwitchboard::KindNamed(std::string_view name) {
    for (const auto& [kind, text] : Names) {
        if (text == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view FaultSwitchboard::NameOf(FaultKind kind) {
    for (const auto& [known, text] : Names) {
        if (known == kind) {
            return text;
        }
    }
    return "?";
}

void FaultSwitchboard::Arm(const std::string& operation, ArmedFault fault) {
    std::lock_guard guard(_lock);
    _armed[operation] = std::move(fault);
}

void FaultSwitchboard::Disarm(const std::string& operation) {
    std::lock_guard guard(_lock);
    _armed.erase(operation);
}

void FaultSwitchboard::Clear() {
    std::lock_guard guard(_lock);
    _armed.clear();
}

// Armed with 2 calls, the first Take returns a copy with 1 left, the second returns 0 left and
// erases the entry, and the third finds nothing.
std::optional<ArmedFault> FaultSwitchboard::Take(const std::string& operation) {
    std::lock_guard guard(_lock);
    auto it = _armed.find(operation);
    if (it == _armed.end()) {
        return std::nullopt;
    }
    // Copied first, because the erase below would leave the iterator dangling.
    ArmedFault fault = it->second;
    if (--it->second.Calls <= 0) {
        _armed.erase(it);
    }
    fault.Calls -= 1; // what is left after this call
    return fault;
}

std::vector<std::pair<std::string, ArmedFault>> FaultSwitchboard::Armed() const {
    std::lock_guard guard(_lock);
    return {_armed.begin(), _armed.end()};
}

} // namespace Zorva::Service
