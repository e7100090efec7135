#pragma once

#include "membership/GuestServicesContactScript.h"

namespace Zorva {

// Mails the members' desk of guest services.
class EmailGuestServicesMemberScript : public GuestServicesEmailScript {
public:
    EmailGuestServicesMemberScript() : GuestServicesEmailScript("GuestServiceMemberEmail") {}
};

} // namespace Zorva
