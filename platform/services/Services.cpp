/*
 * Holds the one Services object of the process, built when first asked for.
 */
#include "platform/services/Services.h"

namespace Zorva {

Services& Services::Current() {
    static Services services;
    return services;
}

} // namespace Zorva
