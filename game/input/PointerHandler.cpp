/*
 * Turns each pointer press into a raised event without its data.
 */
#include "game/input/PointerHandler.h"

namespace Kolvar {

void PointerHandler::OnPointerDown(const Zorva::PointerEventData&) {
    onPointerDown.Raise();
}

} // namespace Kolvar
