#pragma once

#include <functional>

namespace Zorva {

enum class NavigationLayerTypeEnum { Top = 0, Main = 10, Sub1 = 20, ExternalView = 30, OneWay = 40 };

// One entry of the back-button stack; the action may be empty.
struct BackActionEntity {
    NavigationLayerTypeEnum LayerType = NavigationLayerTypeEnum::Top;
    std::function<void()> Action;
};

} // namespace Zorva
