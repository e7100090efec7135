#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;

// Changes a contact of a registered card app's account ({"Email", "AppId", "MuseumContact": a contact
// record}). The record names the contact by `ContactId`; its `Birthday` (a date-time, of which the day
// is kept) and its texts replace the stored ones where they are not null, so a record that holds only
// the id and the birthday changes the birthday alone. Its lists are not looked at. The next sign-in
// answers the contact as changed. Answers a JSON string that says what became of the request.
class UpdateMuseumContactOperation {
public:
    explicit UpdateMuseumContactOperation(AccountStore& accounts);

    OperationResult operator()(const OperationRequest& request) const;

private:
    AccountStore& _accounts;
};

} // namespace Zorva::Service
