#pragma once

#include "mainview/MainSceneContents.h"

namespace Zorva {

// Puts the history into a tab of the main scene: its opening button at the end of the tab's column
// (before the device's withdrawal, which stays last) and its panel over the whole tab.
void AddTicketHistory(MainSceneContents& contents, TabsEnum tab);

} // namespace Zorva
