/*
 * Keeps the operations in a plain vector searched by exact name, which preserves their order for
 * the settings. Standard lays down names, methods and access with empty handlers; SetHandler then
 * attaches the code that serves each one. The two static result makers give handlers their usual
 * answers.
 */
#include "service/OperationTable.h"

namespace Zorva::Service {

OperationResult OperationResult::Json(std::string body) {
    return OperationResult{200, std::move(body), "application/json; charset=utf-8"};
}

// The content type stays empty along with the body, unlike Json, which sets status 200 and a JSON
// type.
OperationResult OperationResult::Empty(int status) {
    return OperationResult{status, {}, {}};
}

// An operation of the same name is replaced where it stands, handler included, so names stay
// unique and the order does not change. A new name goes to the end.
void OperationTable::Add(Operation operation) {
    for (Operation& existing : _operations) {
        if (existing.Name == operation.Name) {
            existing = std::move(operation);
            return;
        }
    }
    _operations.push_back(std::move(operation));
}

// Changes the handler alone; method, access and listing stay as added. A false result means the
// name was not found and nothing was stored.
bool OperationTable::SetHandler(std::string_view name, OperationHandler handler) {
    for (Operation& existing : _operations) {
        if (existing.Name == name) {
            existing.Handler = std::move(handler);
            return true;
        }
    }
    return false;
}

const Operation* OperationTable::Find(std::string_view name) const {
    for (const Operation& operation : _operations) {
        if (operation.Name == name) {
            // The pointer leads into the vector, so a later Add of a new name may move the
            // elements and leave it dangling.
            return &operation;
        }
    }
    return nullptr;
}

OperationTable OperationTable::Standard() {
    struct Entry {
        const char* Name;
        OperationMethod Method;
        OperationAccess Access;
    };
    constexpr auto Post = OperationMethod::Post;
    constexpr auto Key = OperationAccess::ServiceKey;
    const Entry entries[] = {
        {"LoginByZorvaToken", Post, Key},
        {"RequestValidationCodeOptions", Post, Key},
        {"SendValidationCode", Post, Key},
        {"VerifyValidationCode", Post, Key},
        {"UpdateZorvaDetails", Post, Key},
        {"GetEngagementApps", Post, Key},
        // Tour definitions come from the e-content service: a GET of "<address>/?appId=N", no code.
        {"GetTourData", OperationMethod::Get, OperationAccess::Open},
        {"GetInAppMessages", Post, Key},
        {"UpdateMuseumContact", Post, Key},
        {"PelnorFeed", Post, Key},
        {"GetMyAccountTickets", Post, Key},
        {"CheckIfTicketHasBeenScanned", Post, Key},
        {"IssueAccountTickets", Post, Key},
        {"GatherAvailableReservations", Post, Key},
        {"ShareAccountTickets", Post, Key},
        {"GatherMyMembershipInfo", Post, Key},
        {"GetAccountBadges", Post, Key},
        {"AddAccountBadge", Post, Key},
        {"RemoveAccountBadges", Post, Key},
        {"GetBarcodeBySku", Post, Key},
        {"AddEngagementEvents", Post, Key},
    };
    OperationTable table;
    // Not listed in the settings, because the settings are what this call returns: the app has to
    // know its address beforehand.
    table.Add({"InitialZorvaData", Post, OperationAccess::InitialAccessCode, false, {}});
    for (const Entry& entry : entries) {
        table.Add({entry.Name, entry.Method, entry.Access, true, {}});
    }
    return table;
}

} // namespace Zorva::Service
