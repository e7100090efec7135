#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace Kolvar {

// Tells when the pointer goes down on its object (the press, not the click).
class PointerHandler : public Zorva::Component, public Zorva::IPointerDownHandler {
public:
    Zorva::Event<> onPointerDown;

    void OnPointerDown(const Zorva::PointerEventData& e) override;
};

} // namespace Kolvar
