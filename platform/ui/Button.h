#pragma once

#include "platform/base/Event.h"
#include "platform/ui/Selectable.h"

namespace Zorva {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;
    // Clicks as a tap would, when interactable.
    void Press();
    void OnPointerClick(const PointerEventData& e) override;
};

} // namespace Zorva
