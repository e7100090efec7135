#pragma once

#include "platform/engine/Component.h"

namespace Zorva {

// Makes sure the user-report client is configured (with the defaults, on the default platform) when
// it starts, for scenes that send reports without the form.
class UserReportingConfigureOnly : public Component {
protected:
    void Start() override;
};

} // namespace Zorva
