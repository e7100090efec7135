/*
 * Arms, disarms and lists the faults that operations are told to answer with. Arm checks the whole
 * request before it touches the switchboard, so a refused one changes nothing and leaves the log
 * line alone. Both arming and disarming answer with the list as it stands afterwards.
 */
#include "service/FaultAdminPage.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

using Json = nlohmann::ordered_json;

OperationResult Refuse(const std::string& reason) {
    return OperationResult{400, reason + "\n", "text/plain; charset=utf-8"};
}

} // namespace

OperationResult FaultAdminPage::Arm(FaultSwitchboard& faults, const OperationTable& operations,
                                    const std::string& body, std::string& logLine,
                                    std::span<const std::string_view> others) {
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test catches.
    const Json request = Json::parse(body, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        return Refuse("the body must be a JSON object");
    }
    // Gives null both for an absent member and for one that is not a string. The pointer leads
    // into `request`, so it is valid only while that lives.
    const auto text = [&request](const char* name) -> const std::string* {
        auto it = request.find(name);
        return it != request.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    const std::string* operation = text("Operation");
    // Names in `others` are accepted besides those in the operation table.
    if (!operation || (!operations.Find(*operation) &&
                       std::find(others.begin(), others.end(), *operation) == others.end())) {
        return Refuse("\"Operation\" must name an operation of the service");
    }
    const std::string* name = text("Fault");
    // Handled before the fault kinds are looked up, because it removes a fault instead of naming
    // one. The optional members are not looked at in this case.
    if (name && *name == "none") {
        faults.Disarm(*operation);
        logLine = "Fault disarmed: " + *operation;
        return List(faults);
    }
    const std::optional<FaultKind> kind = name ? FaultSwitchboard::KindNamed(*name) : std::nullopt;
    if (!kind) {
        return Refuse("\"Fault\" must be one of 401, 500, empty, invalid-json, wrong-types, missing-member, "
                      "stall, trickle, huge, none");
    }
    // Members the request leaves out keep the defaults of ArmedFault.
    ArmedFault fault;
    fault.Kind = *kind;
    if (auto calls = request.find("Calls"); calls != request.end()) {
        // The range is tested on the JSON value, before it is narrowed to int, so a huge number is
        // refused and not cut down to one that fits. A fraction such as 2.5 is no integer and is
        // refused too.
        if (!calls->is_number_integer() || *calls < 1 || *calls > MaxCalls) {
            return Refuse("\"Calls\" must be a whole number from 1 to " + std::to_string(MaxCalls));
        }
        fault.Calls = calls->get<int>();
    }
    if (auto seconds = request.find("Seconds"); seconds != request.end()) {
        // Anything but a number becomes NaN, so the one range test below refuses it as well.
        const double value = seconds->is_number() ? seconds->get<double>() : NAN;
        if (!std::isfinite(value) || value <= 0 || value > MaxSeconds) {
            return Refuse("\"Seconds\" must be a number above 0 and at most 60");
        }
        // Seconds may be fractional and are kept as whole milliseconds: 0.25 becomes 250.
        fault.Duration = std::chrono::milliseconds(static_cast<long long>(std::llround(value * 1000)));
    }
    if (auto member = request.find("Member"); member != request.end()) {
        if (!member->is_string()) {
            return Refuse("\"Member\" must be a string");
        }
        fault.Member = member->get<std::string>();
    }
    if (auto bytes = request.find("Bytes"); bytes != request.end()) {
        // The parser stores whole numbers without a minus sign as unsigned, so this type test
        // already refuses negatives and fractions.
        if (!bytes->is_number_unsigned() || *bytes < 1 || *bytes > (1u << 30)) {
            return Refuse("\"Bytes\" must be a whole number from 1 to 1073741824");
        }
        fault.Bytes = bytes->get<std::size_t>();
    }
    // Written before the fault is moved into the switchboard, since its contents cannot be relied
    // on after that.
    logLine = "Fault armed: " + *operation + " answers " + std::string(FaultSwitchboard::NameOf(fault.Kind)) +
              " for its next " + std::to_string(fault.Calls) + (fault.Calls == 1 ? " call" : " calls");
    faults.Arm(*operation, std::move(fault));
    return List(faults);
}

OperationResult FaultAdminPage::List(const FaultSwitchboard& faults) {
    Json list = Json::array();
    for (const auto& [operation, fault] : faults.Armed()) {
        // The count is made a double before dividing, which keeps the fraction: 1500 ms is listed
        // as 1.5, where integer division would give 1.
        list.push_back({{"Operation", operation},
                        {"Fault", FaultSwitchboard::NameOf(fault.Kind)},
                        {"Calls", fault.Calls},
                        {"Seconds", static_cast<double>(fault.Duration.count()) / 1000}});
    }
    return OperationResult::Json(list.dump());
}

} // namespace Zorva::Service
