#pragma once

#include <optional>
#include <string>

namespace Zorva::Service {

// What an institution tells about one of its membership levels (the app's "about my membership"
// content). RecordTables declares how it is seeded, stored and sent.
struct MembershipContentRecord {
    // The level it describes: the `MembershipTypeId` of the memberships of that level.
    int MembershipTypeId = 0;
    std::optional<std::string> MembershipLevelType, MembershipLevelTitle, MembershipLevelDescription,
        MembershipLevelBenefitsDescription, MembershipLevelDiscountsDescription,
        MembershipLevelDiscountsImage, MembershipLevelFreeTicketsDescription,
        MembershipLevelSpecialAccessDescription, MembershipLevelBenefitsSpecialAccessImage,
        MembershipLevelEventsAndProgramsAccessDescription, MembershipLevelEventsAndProgramsAccessImage,
        MembershipLevelJoinUrl, MembershipLevelRenewUrl;

    bool operator==(const MembershipContentRecord&) const = default;
};

} // namespace Zorva::Service
