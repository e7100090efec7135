#pragma once

#include "platform/engine/Component.h"

namespace Zorva {

// The common ground of mini-app controllers; it has no behaviour.
class MiniAppControlBase : public Component {};

} // namespace Zorva
