/*
 * Shows stored messages in the tab together with a separately stored map of their statuses, both
 * read from the main view controller's preferences. Selecting, deleting and undoing go through
 * SetMessageStatus, which rewrites the map, updates the icon count and rebuilds the list. The
 * messages themselves are not changed here: a deletion is just an entry in the map. A refresh asks
 * the controller for messages and rebuilds the list when the callback runs.
 */
#include "messaging/InAppMessagingTabViewScript.h"

#include "core/SoundEffectManagerScript.h"
#include "entities/messaging/InAppMessageEntity.h"
#include "entities/messaging/InAppMessageStatusMap.h"
#include "entities/messaging/MessageStatus.h"
#include "mainview/MainViewManagerScript.h"
#include "mainview/MainViewTopBarTabViewScript.h"
#include "messaging/InAppMessageListHolderScript.h"
#include "messaging/InAppMessageViewerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace Zorva {

namespace {

constexpr const char* MessagesKey = "InAppMessages";
constexpr const char* StatusesKey = "InAppMessageStatus";

} // namespace

void InAppMessagingTabViewScript::Awake() {
    ClaimInstance();
}

void InAppMessagingTabViewScript::Start() {
    // Relies on the claim made in Awake. An instance that did not get the singleton subscribes to
    // nothing and leaves the viewer alone.
    if (Instance() != this)
        return;
    if (auto* tab = Owner().GetComponentInParent<MainViewTopBarTabViewScript>())
        tab->OnUpdateLocalTabViewToggleStatusEvent.Subscribe(
            this, [this](bool open) { OnUpdateToggleState(open); });
    if (Button* undo = _myUnDeleteMessageButton.Get())
        undo->OnClick.Subscribe(this, [this] { UndeleteLastMessage(); });
    // Besides hiding the viewer this requests a refresh, so the first fetch of messages starts
    // here.
    CloseMessageViewer();
}

InAppMessageListHolderScript* InAppMessagingTabViewScript::List() const {
    GameObject* holder = _myMessageShortViewHolder.Get();
    return holder ? holder->GetComponent<InAppMessageListHolderScript>() : nullptr;
}

InAppMessageViewerScript* InAppMessagingTabViewScript::Viewer() const {
    GameObject* viewer = _myMessageViewer.Get();
    return viewer ? viewer->GetComponent<InAppMessageViewerScript>() : nullptr;
}

// Opening only draws what the preferences already hold; closing goes through CloseMessageViewer,
// which also requests a refresh.
void InAppMessagingTabViewScript::OnUpdateToggleState(bool open) {
    if (open)
        BuildMessageShortView();
    else
        CloseMessageViewer();
}

void InAppMessagingTabViewScript::BuildMessageShortView() {
    auto* controller = MainViewManagerScript::Instance();
    InAppMessageListHolderScript* list = List();
    if (!controller || !list)
        return;
    list->UpdateInAppMessageList(controller->GetPreference<std::vector<InAppMessageEntity>>(MessagesKey, {}),
                                 controller->GetPreference<InAppMessageStatusMap>(StatusesKey, {}));
}

void InAppMessagingTabViewScript::RefreshInAppMessages() {
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return;
    // The callback may run after the tab is gone, so it holds a Ref and checks it instead of
    // capturing this.
    Ref<InAppMessagingTabViewScript> self(this);
    controller->RefreshInAppMessages([self] {
        if (InAppMessagingTabViewScript* tab = self.Get())
            tab->BuildMessageShortView();
    });
}

void InAppMessagingTabViewScript::CloseMessageViewer() {
    if (InAppMessageViewerScript* viewer = Viewer())
        viewer->DeactivateMe();
    RefreshInAppMessages();
}

void InAppMessagingTabViewScript::InAppMessageSelectedToView(const InAppMessageEntity& message) {
    SetMessageStatus(message, MessageStatus::Read);
    if (InAppMessageViewerScript* viewer = Viewer())
        viewer->SetupMessageDetails(message);
}

void InAppMessagingTabViewScript::DeleteInAppMessage(const InAppMessageEntity& message) {
    SetMessageStatus(message, MessageStatus::Deleted);
    if (auto* sounds = SoundEffectManagerScript::Instance())
        sounds->PlayDeleteMessageSound(0.3f);
    // The list has already been redrawn from the local statuses; this redraws it again once the
    // refresh answers.
    RefreshInAppMessages();
}

void InAppMessagingTabViewScript::SetMessageStatus(const InAppMessageEntity& message, MessageStatus status) {
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return;
    // The message's entry goes to the end, so that undo takes back the latest change first.
    auto statuses = controller->GetPreference<InAppMessageStatusMap>(StatusesKey, {});
    // Erasing first is what moves an id that already has an entry. With entries 5 and 8 both read,
    // deleting 5 leaves 8, then 5 as deleted, so undo reaches 5 first.
    statuses.Erase(message.UmbracoId);
    // Unread is stored as the absence of an entry, so for that status the erase above is the whole
    // change.
    if (status != MessageStatus::Unread)
        statuses.Set(message.UmbracoId, int(status));
    controller->SetPreference(StatusesKey, statuses);
    controller->RefreshMessageIconCount();
    BuildMessageShortView();
}

void InAppMessagingTabViewScript::UndeleteLastMessage() {
    UndeleteLastMessage(true);
}

void InAppMessagingTabViewScript::UndeleteLastMessage(bool retry) {
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return;
    auto statuses = controller->GetPreference<InAppMessageStatusMap>(StatusesKey, {});
    if (statuses.Empty())
        return;
    // The map is known to hold an entry here, so stepping back from the end is valid and gives the
    // latest change.
    const int id = (statuses.end() - 1)->first;
    if (id <= 0)
        return;
    auto messages = controller->GetPreference<std::vector<InAppMessageEntity>>(MessagesKey, {});
    auto message = std::find_if(messages.begin(), messages.end(),
                                [id](const InAppMessageEntity& m) { return m.UmbracoId == id; });
    if (message != messages.end()) {
        // Setting Unread removes the entry, so the next undo reaches the change before this one.
        SetMessageStatus(*message, MessageStatus::Unread);
        return;
    }
    // The message is no longer stored: its entry goes, and the one before it is undone instead.
    statuses.Erase(id);
    // Saved before the retry, because the second call reads the map afresh. With entries 4, 9 and
    // 12 where 12 is no longer stored, the first call drops 12 and the second undoes 9. If 9 is
    // gone too, it is dropped and the undo stops there, leaving 4.
    controller->SetPreference(StatusesKey, statuses);
    if (retry)
        UndeleteLastMessage(false);
}

} // namespace Zorva
