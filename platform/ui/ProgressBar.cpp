/*
 * Clamps a value to 0 to 1 and stretches the fill object's right anchor to that share of its
 * parent.
 */
#include "platform/ui/ProgressBar.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Zorva {

void ProgressBar::SetValue(float value) {
    _value = std::clamp(value, 0.0f, 1.0f);
    if (GameObject* fill = Fill.Get()) {
        fill->Transform().Set({0, 0}, {_value, 1}, fill->Transform().Pivot(), {0, 0}, {0, 0});
    }
}

} // namespace Zorva
