#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class Button;

// The online store's drawer icon: the store, signed in with the account.
class OnlineShoppingMiniAppScript : public Component {
public:
    Ref<Button> _myMiniAppButton;

    void OnMiniAppButtonClicked();

protected:
    void Start() override;
};

} // namespace Zorva
