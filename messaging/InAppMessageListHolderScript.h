#pragma once

#include "entities/messaging/InAppMessageEntity.h"
#include "entities/messaging/InAppMessageStatusMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"
#include "platform/ui/widgets/PullToRefresh.h"

#include <string>
#include <vector>

namespace Zorva {

class GameObject;
class RecyclingScrollList;
class ScrollListRow;

// The inbox: a recycling list of one row per message that is not deleted, under the pull-to-refresh
// tip. Pulled down and let go, it asks the tab for a new download.
class InAppMessageListHolderScript : public Component, public Singleton<InAppMessageListHolderScript> {
public:
    // The row templates, by name: a message, and the refresh tip.
    std::string _myInAppMessageShortViewPreFab = "Message";
    std::string _myDragToRefreshNotificationPreFab = PullToRefresh::TipTemplate;
    static constexpr float _mLoadingTipItemHeight = PullToRefresh::TipHeight;
    // Shown instead of rows while the inbox is empty.
    Ref<GameObject> _myEmptyInboxNote;

    // Shows the messages, with the statuses of the map written into them, less the deleted ones.
    void UpdateInAppMessageList(std::vector<InAppMessageEntity> inAppMessages,
                                const InAppMessageStatusMap& messageStatuses);
    // The row of message `index` of those shown (no row past the end).
    ScrollListRow* OnGetItemByIndex(RecyclingScrollList& list, int index);
    void ViewMessageSelected(const InAppMessageEntity& message);
    void DeleteMessageSelected(const InAppMessageEntity& message);
    void CallDragToUpdateService();

    const std::vector<InAppMessageEntity>& ShownMessages() const { return _inAppMessagesDataList; }
    LoadingTipStatus TipStatus() const;

protected:
    void Awake() override;
    void Start() override;

private:
    PullToRefresh& Pull();

    Ref<PullToRefresh> _pull;
    std::vector<InAppMessageEntity> _inAppMessagesDataList;
};

} // namespace Zorva
