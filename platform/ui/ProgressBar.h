#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class GameObject;

// A bar that fills from the left: its fill object spans Value (0 to 1) of the bar's width.
class ProgressBar : public Component {
public:
    Ref<GameObject> Fill;

    float Value() const { return _value; }
    void SetValue(float value);

private:
    float _value = 0;
};

} // namespace Zorva
