#pragma once

namespace Zorva {

// A screen that the home menu prepares once its scene has loaded (My Tickets), found in that scene
// without knowing its class.
class InitialisableView {
public:
    virtual void InitView() = 0;

protected:
    ~InitialisableView() = default;
};

} // namespace Zorva
