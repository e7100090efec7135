/*
 * Turns an operation's answer into the faulty one. Kinds that replace the answer return at once
 * and drop the real one, and kinds that act during sending pass it through. The two that change
 * members parse the body, edit it and write it back into the same result.
 */
#include "service/FaultyAnswer.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

using Json = nlohmann::ordered_json;

// A value no reader of the member's own type takes, and that carries none of the member's value (a
// token must not travel on in another form).
Json OfAnotherType(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string:
    case Json::value_t::array:
    case Json::value_t::null:
        return Json::object();
    case Json::value_t::object:
        return Json::array();
    case Json::value_t::boolean:
        return "neither";
    // Numbers of all three JSON kinds (signed, unsigned, floating) end here.
    default:
        return "not a number";
    }
}

} // namespace

OperationResult FaultyAnswer::Make(const ArmedFault& fault, OperationResult real) {
    switch (fault.Kind) {
    case FaultKind::Unauthorized:
        return OperationResult::Empty(401);
    case FaultKind::ServerError:
        return OperationResult::Empty(500);
    case FaultKind::EmptyBody:
        return OperationResult::Json("");
    case FaultKind::InvalidJson:
        return OperationResult::Json(CutOffJson);
    case FaultKind::WrongTypes:
    case FaultKind::MissingMember:
        break;
    case FaultKind::Stall:
    case FaultKind::Trickle:
    case FaultKind::HugeBody:
        return real;
    }
    // With exceptions off, a body that is not JSON gives a discarded value, which the next check
    // catches.
    Json answer = Json::parse(real.Body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object() || answer.empty()) {
        return real;
    }
    if (fault.Kind == FaultKind::WrongTypes) {
        for (auto& [name, value] : answer.items()) {
            value = OfAnotherType(value);
        }
    } else {
        // The ordered JSON type keeps members as sent, so the fallback is the first in the text. A
        // named member that the answer lacks erases nothing.
        std::string member = fault.Member;
        if (member.empty()) {
            member = answer.contains("ResponseCode") ? "ResponseCode" : answer.begin().key();
        }
        answer.erase(member);
    }
    // Only the body changes; the status and the other fields of the real result stay.
    real.Body = answer.dump();
    return real;
}

} // namespace Zorva::Service
