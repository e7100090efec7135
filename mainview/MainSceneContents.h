#pragma once

#include "mainview/MainViewEnums.h"

#include <functional>
#include <map>

namespace Zorva {

class GameObject;

// What the features put into the screens of the main scene. The shell makes an empty place for each
// and hands it to the feature's builder, which fills it; a place without a builder stays empty.
struct MainSceneContents {
    using Builder = std::function<void(GameObject& place)>;

    // The content of a tab of the overlay: its panel's "Content", under the panel's title.
    std::map<TabsEnum, Builder> Tabs;
    // The top of the home menu ("HomeCards"), a column between the welcome and the menu rows.
    Builder HomeTop;
};

} // namespace Zorva
