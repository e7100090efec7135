/*
 * Answers the app's start-up call with its settings. The body is checked first, then the
 * institution, then the presented code, and a failure ends the call with an empty 400 or 401. Only
 * after that is the dictionary built from the institution, its stored settings, the operation
 * table and the caller's base URL.
 */
#include "service/InitialZorvaDataOperation.h"

#include "service/AccessCode.h"
#include "service/ServiceStore.h"
#include "service/SettingsDictionary.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Zorva::Service {

InitialZorvaDataOperation::InitialZorvaDataOperation(const ServiceStore& store,
                                                     const OperationTable& operations)
    : _store(store), _operations(operations) {}

OperationResult InitialZorvaDataOperation::operator()(const OperationRequest& request) const {
    // With exceptions turned off, malformed JSON comes back as a discarded value, so it ends in
    // the 400 below instead of throwing.
    const nlohmann::json body = nlohmann::json::parse(request.Body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        return OperationResult::Empty(400);
    }
    // The range is tested as long long before narrowing: 4294967342 cut to an int would become 46
    // and select that institution.
    const auto id = body.find("AppClientId");
    if (id == body.end() || !id->is_number_integer() || id->get<long long>() <= 0 ||
        id->get<long long>() > std::numeric_limits<int>::max()) {
        return OperationResult::Empty(400);
    }
    const std::optional<Institution> institution = _store.FindInstitution(id->get<int>());
    if (!institution) {
        return OperationResult::Empty(400);
    }
    // The code opened some institution, but it must be this one's.
    if (!AccessCode::Matches(request.AccessCode, institution->InitialAccessCode)) {
        return OperationResult::Empty(401);
    }
    const auto settings = SettingsDictionary::Build(*institution, _store.Settings(institution->Id),
                                                    _operations, request.BaseUrl);
    return OperationResult::Json(SettingsDictionary::ToJson(settings));
}

} // namespace Zorva::Service
