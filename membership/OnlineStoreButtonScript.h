#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace Zorva {

// A button that opens the online store, signed in, at a page of its own (the return path).
class OnlineStoreButtonScript : public Component {
public:
    void OnButtonClicked();
    const std::string& ReturnPath() const { return _returnPath; }

protected:
    explicit OnlineStoreButtonScript(std::string returnPath) : _returnPath(std::move(returnPath)) {}
    void Start() override;

private:
    std::string _returnPath;
};

} // namespace Zorva
