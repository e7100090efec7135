#pragma once

#include "platform/json/JsonFields.h"

#include <tuple>

namespace Zorva {

// A relation of a contact to another contact. The member is spelled "RealationshipType" on the wire
// and in the stored form; the numbers carry no names in the app.
struct RelationshipEntity {
    int Id = 0;
    int RealationshipType = 0;
    int ContactId = 0; // the related contact

    static constexpr auto JsonFields() {
        return std::tuple{Field("Id", &RelationshipEntity::Id),
                          Field("RealationshipType", &RelationshipEntity::RealationshipType),
                          Field("ContactId", &RelationshipEntity::ContactId)};
    }
};

} // namespace Zorva
