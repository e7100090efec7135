#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class ServiceStore;

// What the institution tells about a membership level ({"Email", "MembershipLevelType",
// "MembershipLevelTypeId": a whole number or null}): a list with the content of the level of that type
// id, or of every level when the id is null; empty when the institution tells nothing of it. The e-mail
// must be an account of the calling institution, else the list is empty too.
class GatherMyMembershipInfoOperation {
public:
    GatherMyMembershipInfoOperation(const ServiceStore& store, const AccountStore& accounts);

    OperationResult operator()(const OperationRequest& request) const;

private:
    const ServiceStore& _store;
    const AccountStore& _accounts;
};

} // namespace Zorva::Service
