#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Zorva {

Color Graphic::EffectiveColor() const {
    Color c = _color * Tint;
    for (const GameObject* o = &Owner(); o; o = o->Parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>())
            c.a *= group->Alpha;
    }
    return c;
}

} // namespace Zorva
