#pragma once

#include "platform/engine/Component.h"

namespace Zorva {

// The main scene's loading view (its own object): shown while a slow step runs, that is when the
// loading view event carries exactly 1, hidden for any other value. It starts hidden.
class MainSceneLoadingViewScript : public Component {
public:
    void OnActivateDeactivateLoadingView(int activate);

protected:
    void Start() override;
};

} // namespace Zorva
