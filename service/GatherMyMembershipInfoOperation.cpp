/*
 * Lists what an institution says about its membership levels. Required texts are checked first,
 * then the optional type id, and the content is read only when the e-mail belongs to an account of
 * the caller. Records become JSON items whose addresses are completed for this request.
 */
#include "service/GatherMyMembershipInfoOperation.h"

#include "service/CallerAccount.h"
#include "service/RecordTables.h"
#include "service/RequestFields.h"
#include "service/ServiceStore.h"
#include "service/SettingsDictionary.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

GatherMyMembershipInfoOperation::GatherMyMembershipInfoOperation(const ServiceStore& store,
                                                                 const AccountStore& accounts)
    : _store(store), _accounts(accounts) {}

OperationResult GatherMyMembershipInfoOperation::operator()(const OperationRequest& request) const {
    std::string email, levelType;
    if (!RequestFields::Read(request.Body, {{"Email", &email}, {"MembershipLevelType", &levelType}})) {
        return OperationResult::Empty(400);
    }
    // This parse throws on malformed text, so it has to stay behind the Read check above.
    const nlohmann::json body = nlohmann::json::parse(request.Body);
    std::optional<int> typeId;
    // A missing id and a null one both leave typeId empty, which asks for all levels.
    if (auto it = body.find("MembershipLevelTypeId"); it != body.end() && !it->is_null()) {
        // The range is tested on the wide type before narrowing: 4294967297 would otherwise turn
        // into 1 as an int. 3.0 is refused too, as JSON holds it as a floating number.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > INT32_MAX) {
            return OperationResult::Empty(400);
        }
        typeId = it->get<int>();
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (CallerAccount::ByEmail(_accounts, request.Caller->Id, email)) {
        for (const MembershipContentRecord& content : _store.MembershipContent(request.Caller->Id, typeId)) {
            nlohmann::ordered_json item = RecordTables::MembershipContent().ToWire(content, {});
            // Pages and pictures of the institution's site are given with this service's address.
            for (auto& [name, value] : item.items()) {
                // Visits the item's direct members; a text nested deeper would pass unchanged.
                if (value.is_string()) {
                    value = SettingsDictionary::ExpandBase(value.get<std::string>(), request.BaseUrl);
                }
            }
            list.push_back(std::move(item));
        }
    }
    return OperationResult::Json(list.dump());
}

} // namespace Zorva::Service
