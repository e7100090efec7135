#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace Zorva {

// A control the pointer can press. Its target graphic shows the normal, pressed and disabled looks.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, and not inside a canvas group that blocks interaction.
    bool IsInteractableInHierarchy() const;
    bool IsPressed() const { return _pressed; }

    Ref<Graphic> TargetGraphic;
    Color PressedTint{0.82f, 0.82f, 0.82f, 1};
    Color DisabledTint{1, 1, 1, 0.45f};

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void ApplyTint();

private:
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace Zorva
