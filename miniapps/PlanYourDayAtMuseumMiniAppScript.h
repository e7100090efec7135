#pragma once

#include "miniapps/WebPageMiniAppScript.h"

namespace Zorva {

// The day planner's drawer icon: the institution's plan-your-day page.
class PlanYourDayAtMuseumMiniAppScript : public WebPageMiniAppScript {};

} // namespace Zorva
