#pragma once

#include "platform/engine/Component.h"

namespace Zorva {

// Marks a mini-app's own close control; it has no behaviour.
class CloseMiniApp : public Component {};

} // namespace Zorva
