#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace Zorva {

// The drawer's button: a press opens or closes the drawer; a press held for _triggerTime seconds opens
// the hidden set of icons instead, when the build allows it ("SupportSecretDrawer").
class AppDrawerOpenCloseButtonScript : public Component,
                                       public IPointerDownHandler,
                                       public IPointerUpHandler {
public:
    double _holdTime = 0; // when the button went down (frame time)
    float _triggerTime = 5;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
};

} // namespace Zorva
