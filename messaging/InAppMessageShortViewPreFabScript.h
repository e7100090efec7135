#pragma once

#include "entities/messaging/InAppMessageEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class Button;
class GameObject;
class Text;

// One row of the inbox: the message's title and date, bold while unread, a tap to read it and a
// button to delete it.
class InAppMessageShortViewPreFabScript : public Component {
public:
    Ref<Text> _myMessageTitle;
    Ref<Text> _myMessageDate;
    Ref<Button> _myDeleteButton;
    Ref<Button> _mySelectMessageButton;
    // The sign of an unread message beside the title.
    Ref<GameObject> _myUnreadMark;
    InAppMessageEntity _myMessageDetail;

    void SetMessageShortViewDetails(const InAppMessageEntity& message);
    void OnMessageSelected();
    void OnDeleteMessageSelected();

protected:
    void Start() override;
};

// Builds the inside of an inbox row (the list's "Message" template).
void BuildInAppMessageRow(GameObject& row);

} // namespace Zorva
