#pragma once

#include "entities/tickets/AccountIssueTicketRequestEntity.h"
#include "entities/tickets/AccountTicketItemEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Zorva {

class Button;
class GameObject;
class Text;

// What the rows of both sections share: the ticket they show and what they keep of it, the title,
// the date line, the scanned label and the share button, and the buttons that need the service,
// interactable exactly while the app is online.
class AccountTicketPreFabScript : public Component {
public:
    AccountTicketItemEntityPtr MyTicketItem;
    int MyTicketId = 0;
    std::vector<int> BenefitIds;
    std::vector<int> ReservationTypeIds;
    bool RequiresReservation = false;
    bool SelectDateFirst = false;
    // The quantity to get, reserve or share; nothing here changes it.
    int MySelectedQtyToReserve = 1;

    Ref<Text> _title;
    Ref<Text> _date;
    Ref<GameObject> _scannedLabel;
    Ref<Button> _shareButton;

    virtual void SetTicketInfo(const AccountTicketItemEntityPtr& ticket);
    virtual void OnShareClicked() = 0;

    // One request per unit of the chosen quantity, each paid by the next benefit id, without a
    // reservation; none when the entry has fewer benefit ids than that.
    std::vector<AccountIssueTicketRequestEntity> BuildIssueRequests() const;
    bool HasBenefitsForQuantity() const;

protected:
    void Awake() override;
    // Wires the share button.
    void Start() override;
    // The buttons that need the service, for the network state.
    virtual void ShowNetworkState(bool online);
    static bool IsOnline();
};

} // namespace Zorva
