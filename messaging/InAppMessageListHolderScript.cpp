/*
 * Keeps the messages the inbox shows and feeds them to the recycling list by index. The messages
 * tab hands in messages and statuses through UpdateInAppMessageList; rows send taps and deletions
 * back through the holder to the tab, which does the work. The holder changes its own list only
 * when the next update comes.
 */
#include "messaging/InAppMessageListHolderScript.h"

#include "entities/messaging/MessageStatus.h"
#include "messaging/InAppMessageShortViewPreFabScript.h"
#include "messaging/InAppMessagingTabViewScript.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/RecyclingScrollList.h"

namespace Zorva {

void InAppMessageListHolderScript::Awake() {
    ClaimInstance();
}

void InAppMessageListHolderScript::Start() {
    // A holder that did not get the single instance in Awake subscribes to nothing, so a pull or
    // language change is not handled twice.
    if (Instance() != this)
        return;
    // A new language asks the tab for the messages again, as a pull does.
    if (Localisation* texts = Localisation::Current())
        texts->OnLanguageChanged.Subscribe(this, [] {
            if (auto* tab = InAppMessagingTabViewScript::Instance())
                tab->RefreshInAppMessages();
        });
    PullToRefresh& pull = Pull();
    pull.SetRowProvider(
        [this](RecyclingScrollList& list, int index) { return OnGetItemByIndex(list, index); });
    pull.OnRefreshRequested.Subscribe(this, [this] { CallDragToUpdateService(); });
}

// Finds or adds the component at first use, so Start and UpdateInAppMessageList may run in either
// order.
PullToRefresh& InAppMessageListHolderScript::Pull() {
    if (!_pull) {
        auto* pull = Owner().GetComponent<PullToRefresh>();
        _pull = pull ? pull : &Owner().AddComponent<PullToRefresh>();
    }
    return *_pull;
}

LoadingTipStatus InAppMessageListHolderScript::TipStatus() const {
    return _pull ? _pull->Status() : LoadingTipStatus::None;
}

void InAppMessageListHolderScript::UpdateInAppMessageList(std::vector<InAppMessageEntity> inAppMessages,
                                                          const InAppMessageStatusMap& messageStatuses) {
    std::vector<InAppMessageEntity> shown;
    for (InAppMessageEntity& message : inAppMessages) {
        // A status in the map overrides the message's own. Of three messages with one marked
        // Deleted in the map, two are shown, at indexes 0 and 1, and index 2 gets no row.
        if (const int* status = messageStatuses.Find(message.UmbracoId))
            message.MessageStatus = *status;
        if (message.MessageStatus != int(MessageStatus::Deleted))
            shown.push_back(std::move(message));
    }
    // The new data must be in place before ShowItems, as the row provider reads its messages from
    // this list.
    _inAppMessagesDataList = std::move(shown);
    if (GameObject* empty = _myEmptyInboxNote.Get())
        empty->SetActive(_inAppMessagesDataList.empty());
    PullToRefresh& pull = Pull();
    pull.ShowItems(int(_inAppMessagesDataList.size()));
    // A pull was waiting for this data.
    if (pull.Status() == LoadingTipStatus::WaitLoad)
        pull.Refreshed();
}

ScrollListRow* InAppMessageListHolderScript::OnGetItemByIndex(RecyclingScrollList& list, int index) {
    if (index < 0 || index >= int(_inAppMessagesDataList.size()))
        return nullptr;
    ScrollListRow& row = list.NewRow(_myInAppMessageShortViewPreFab);
    // A recycled row may still show another message, so its details are set each time it is handed
    // out.
    if (auto* view = row.Owner().GetComponent<InAppMessageShortViewPreFabScript>())
        view->SetMessageShortViewDetails(_inAppMessagesDataList[size_t(index)]);
    return &row;
}

void InAppMessageListHolderScript::ViewMessageSelected(const InAppMessageEntity& message) {
    if (auto* tab = InAppMessagingTabViewScript::Instance())
        tab->InAppMessageSelectedToView(message);
}

void InAppMessageListHolderScript::DeleteMessageSelected(const InAppMessageEntity& message) {
    if (auto* tab = InAppMessagingTabViewScript::Instance())
        tab->DeleteInAppMessage(message);
}

void InAppMessageListHolderScript::CallDragToUpdateService() {
    if (auto* tab = InAppMessagingTabViewScript::Instance())
        tab->RefreshInAppMessages();
}

} // namespace Zorva
