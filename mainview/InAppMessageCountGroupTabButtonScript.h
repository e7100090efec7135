#pragma once

#include "entities/messaging/InAppMessageEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Zorva {

class GameObject;

// The unread-message badge of a tab button: hidden without unread messages, otherwise it shows the
// count, with the new-message alert when the count grows while the badge is on screen.
class InAppMessageCountGroupTabButtonScript : public Component {
public:
    // The badge object; its text child shows the count.
    Ref<GameObject> _myMessageCountObject;

    void UpdateMessageCountBadge(const std::vector<InAppMessageEntity>& inAppMessages,
                                 int unreadMessageCount);

protected:
    void Start() override;
};

} // namespace Zorva
