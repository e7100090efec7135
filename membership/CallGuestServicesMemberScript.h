#pragma once

#include "membership/GuestServicesContactScript.h"

namespace Zorva {

// Phones the members' line of guest services.
class CallGuestServicesMemberScript : public GuestServicesPhoneScript {
public:
    CallGuestServicesMemberScript() : GuestServicesPhoneScript("GuestServicesMemberPhoneNumber") {}
};

} // namespace Zorva
