/*
 * Supplies the settings key of the general number; the base class does the dialling.
 */
#pragma once

#include "membership/GuestServicesContactScript.h"

namespace Zorva {

// Phones guest services.
class CallGuestServicesScript : public GuestServicesPhoneScript {
public:
    CallGuestServicesScript() : GuestServicesPhoneScript("GuestServicesPhoneNumber") {}
};

} // namespace Zorva
