#include "platform/ui/ProgressBar.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Zorva {

void ProgressBar::SetValue(float value) {
    _value = std::clamp(value, 0.0f, 1.0f);
    if (GameObject* fill = Fill.Get()) {
        auto& t = fill->Transform();
        t.AnchorMin = {0, 0};
        t.AnchorMax = {_value, 1};
        t.SizeDelta = {0, 0};
        t.AnchoredPosition = {0, 0};
    }
}

} // namespace Zorva
