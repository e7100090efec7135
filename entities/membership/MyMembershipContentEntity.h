/*
 * Carries the texts, picture references and page links of a membership level between JSON and the
 * app. The struct holds plain nullable strings and no logic; JsonFields pairs each of them with
 * its JSON name, and the codecs declared at the end work from that table. The same names serve the
 * service's answer and the cached copy, so renaming one affects both.
 */
#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <tuple>
#include <vector>

namespace Zorva {

// What the service tells about one membership level: its title and descriptions, pictures and the
// pages where one joins or renews.
struct MyMembershipContentEntity {
    NullableString MembershipLevelType;
    NullableString MembershipLevelTitle;
    NullableString MembershipLevelDescription;
    NullableString MembershipLevelBenefitsDescription;
    NullableString MembershipLevelDiscountsDescription;
    NullableString MembershipLevelDiscountsImage;
    NullableString MembershipLevelFreeTicketsDescription;
    NullableString MembershipLevelSpecialAccessDescription;
    // The name has "Benefits" in it where the matching description above does not; the JSON name
    // is spelled the same way, so keep both as they are.
    NullableString MembershipLevelBenefitsSpecialAccessImage;
    NullableString MembershipLevelEventsAndProgramsAccessDescription;
    NullableString MembershipLevelEventsAndProgramsAccessImage;
    NullableString MembershipLevelJoinUrl;
    NullableString MembershipLevelRenewUrl;

    static constexpr auto JsonFields() {
        using E = MyMembershipContentEntity;
        // A new member needs its own entry here as well, since the codec learns of members only
        // through this tuple.
        return std::tuple{
            Field("MembershipLevelType", &E::MembershipLevelType),
            Field("MembershipLevelTitle", &E::MembershipLevelTitle),
            Field("MembershipLevelDescription", &E::MembershipLevelDescription),
            Field("MembershipLevelBenefitsDescription", &E::MembershipLevelBenefitsDescription),
            Field("MembershipLevelDiscountsDescription", &E::MembershipLevelDiscountsDescription),
            Field("MembershipLevelDiscountsImage", &E::MembershipLevelDiscountsImage),
            Field("MembershipLevelFreeTicketsDescription", &E::MembershipLevelFreeTicketsDescription),
            Field("MembershipLevelSpecialAccessDescription", &E::MembershipLevelSpecialAccessDescription),
            Field("MembershipLevelBenefitsSpecialAccessImage", &E::MembershipLevelBenefitsSpecialAccessImage),
            Field("MembershipLevelEventsAndProgramsAccessDescription",
                  &E::MembershipLevelEventsAndProgramsAccessDescription),
            Field("MembershipLevelEventsAndProgramsAccessImage",
                  &E::MembershipLevelEventsAndProgramsAccessImage),
            Field("MembershipLevelJoinUrl", &E::MembershipLevelJoinUrl),
            Field("MembershipLevelRenewUrl", &E::MembershipLevelRenewUrl)};
    }
};

// Read and written through these codecs, instantiated once in MyMembershipContentEntity.cpp. The list
// is what the service answers and what is cached under "AboutMyMembershipInfo".
extern template struct JsonCodec<MyMembershipContentEntity>;
// Including this header is enough to use the codecs; their code is linked in from the .cpp file.
extern template struct JsonCodec<std::vector<MyMembershipContentEntity>>;

} // namespace Zorva
