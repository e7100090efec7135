#pragma once

#include "service/OperationTable.h"

#include <span>

namespace Zorva::Service {

class AccountStore;

// One mini-app of the app, as the service lists it: its release state (0 release, 1 beta, 2 alpha,
// 3 retired), whether only members may use it, and the scene the app opens for it.
struct EngagementAppEntry {
    int Id = 0;
    int AppId = 0;
    const char* Description = "";
    int Status = 0;
    bool MembersOnly = false;
    const char* SceneName = "";
};

// The engagement apps: {"Email"} of the caller's account gives the catalogue (every mini-app of the app).
class EngagementCatalogue {
public:
    explicit EngagementCatalogue(const AccountStore& accounts);

    static std::span<const EngagementAppEntry> Entries();
    static std::string ToJson();

    OperationResult operator()(const OperationRequest& request) const;

private:
    const AccountStore& _accounts;
};

} // namespace Zorva::Service
