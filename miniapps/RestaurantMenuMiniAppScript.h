#pragma once

#include "miniapps/WebPageMiniAppScript.h"

namespace Zorva {

// The restaurant's drawer icon: today's menu page.
class RestaurantMenuMiniAppScript : public WebPageMiniAppScript {};

} // namespace Zorva
