/*
 * Supplies the settings key of the general address; the base class opens the mail.
 */
#pragma once

#include "membership/GuestServicesContactScript.h"

namespace Zorva {

// Mails guest services.
class EmailGuestServicesScript : public GuestServicesEmailScript {
public:
    EmailGuestServicesScript() : GuestServicesEmailScript("GuestServiceEmail") {}
};

} // namespace Zorva
