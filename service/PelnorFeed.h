#pragma once

#include "service/OperationTable.h"

#include <optional>
#include <span>
#include <string>

namespace Zorva::Service {

class AccountStore;

// One issue of the member publication.
struct PublicationIssue {
    int Number = 0;
    const char* Title = "";
};

// The member publication: {"Email"} of a member's account gives its issues with their cover pictures,
// the document's address and the viewer page the service serves (/site/pelnor-viewer?issue=N).
// Accounts without a membership get an empty list.
class PelnorFeed {
public:
    explicit PelnorFeed(const AccountStore& accounts);

    static std::span<const PublicationIssue> Issues();
    static std::string CoverName(int issue);
    // The viewer page of an issue; says whether the member's token came with it, never shows it.
    static std::optional<std::string> ViewerPage(const std::string& museum,
                                                 const std::map<std::string, std::string>& query);

    OperationResult operator()(const OperationRequest& request) const;

private:
    const AccountStore& _accounts;
};

} // namespace Zorva::Service
