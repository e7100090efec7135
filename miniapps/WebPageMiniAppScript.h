#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Zorva {

class Button;

// A drawer icon that opens a web page of the institution in the browser instead of a mini-app. The
// page's address is the string preference named by _urlPreferenceName; without one the icon hides.
class WebPageMiniAppScript : public Component {
public:
    Ref<Button> _myMiniAppButton;
    std::string _urlPreferenceName;
    std::string _url;

    void OnMiniAppButtonClicked();

protected:
    void Start() override;
};

} // namespace Zorva
