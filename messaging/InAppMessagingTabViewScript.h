#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"

namespace Zorva {

class Button;
class GameObject;
class InAppMessageListHolderScript;
class InAppMessageViewerScript;
class MainViewTopBarTabViewScript;
enum class MessageStatus;
struct InAppMessageEntity;

// The content of the messages tab: the inbox list, the viewer of one message and the undo button.
// It keeps the local statuses (read, deleted) and refreshes the inbox when the tab opens or closes,
// the viewer closes and a message is deleted.
class InAppMessagingTabViewScript : public Component, public Singleton<InAppMessagingTabViewScript> {
public:
    Ref<GameObject> _myMessageShortViewHolder;
    Ref<GameObject> _myMessageViewer;
    Ref<Button> _myUnDeleteMessageButton;

    void RefreshInAppMessages();
    void BuildMessageShortView();
    void CloseMessageViewer();
    void InAppMessageSelectedToView(const InAppMessageEntity& message);
    void DeleteInAppMessage(const InAppMessageEntity& message);
    void SetMessageStatus(const InAppMessageEntity& message, MessageStatus status);
    // Undoes the last status given (read or deleted): that message shows as unread again.
    void UndeleteLastMessage();
    void OnUpdateToggleState(bool open);
    void ActivateMe() { BuildMessageShortView(); }
    void DeactivateMe() { CloseMessageViewer(); }

protected:
    void Awake() override;
    void Start() override;

private:
    InAppMessageListHolderScript* List() const;
    InAppMessageViewerScript* Viewer() const;
    // One try of the undo; a stale last entry is dropped and the undo tried once more.
    void UndeleteLastMessage(bool retry);
};

} // namespace Zorva
