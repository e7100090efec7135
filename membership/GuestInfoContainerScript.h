#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace Zorva {

class Button;
class Text;
struct ProfileEntity;

// The guest card: shown to everyone who is not an active member, with their name and a button that
// opens the institution's join page.
class GuestInfoContainerScript : public Component {
public:
    Ref<Text> _myName;
    Ref<Button> _myJoinNowButton;

    void OnProfileUpdated(const std::shared_ptr<ProfileEntity>& profile, bool isActiveMembership);
    void OnJoinNowClicked();

protected:
    void Start() override;

private:
    // Read once, when the card starts.
    std::string _joinUrl;
};

} // namespace Zorva
