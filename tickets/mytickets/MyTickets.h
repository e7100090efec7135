#pragma once

#include "entities/tickets/AccountIssueTicketRequestEntity.h"
#include "entities/tickets/AccountTicketItemEntity.h"
#include "mainview/InitialisableView.h"
#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"
#include "platform/time/DateTime.h"
#include "tickets/mytickets/TicketScreenRequests.h"

#include <functional>
#include <memory>
#include <vector>

namespace Zorva {

class AccountTicketsContainerScript;
class Button;
class Canvas;
class GameObject;
class ReserveTicketContainerScript;
class ShareTicketSelectDestinationScript;
struct AccountTicketsResponseEntity;
struct AvailableReservationsResponseEntity;
struct LoadEventPayload;
struct ReservationCallbacks;
struct ShareCallbacks;
struct ShareTicketResponseEntity;
struct SharedTicketDestinationEntity;

using UpdateAccountTicketsEventType = Event<std::shared_ptr<AccountTicketsResponseEntity>>;

// The controller of the "MyTickets" scene: opening and leaving, the refresh of the account's
// tickets that both sections hear through OnUpdateAccountTicketsEvent, the loading indicator, and
// what rows ask for (issue, reserve first, share).
class MyTickets : public Component, public Singleton<MyTickets>, public InitialisableView {
public:
    static constexpr const char* SceneName = "MyTickets";
    static constexpr int OpenSortingOrder = 50;

    Ref<GameObject> _loadingIndicator;
    Ref<AccountTicketsContainerScript> _ticketsContainer;
    Ref<Button> _backButton;
    Ref<Canvas> _myCanvas;

    UpdateAccountTicketsEventType OnUpdateAccountTicketsEvent;

    // Opens the reservation container (reserve, then issue or share); wired by the screen that has it.
    std::function<void(const ReservationRequest&)> OpenReservation;
    // Opens the share screen on the tickets; wired by the screen that has it.
    std::function<void(std::vector<AccountTicketItemEntityPtr>)> OpenShareScreen;

    using TicketsHandler = std::function<void(std::shared_ptr<AccountTicketsResponseEntity>)>;
    using SlotsHandler = std::function<void(std::shared_ptr<AvailableReservationsResponseEntity>)>;
    using ShareHandler = std::function<void(std::shared_ptr<ShareTicketResponseEntity>)>;

    // Points OpenReservation and OpenShareScreen at the scene's reservation container and share
    // screen, whose calls come back to this screen.
    void UseOverlays(ReserveTicketContainerScript& reservation, ShareTicketSelectDestinationScript& share);

    // The opening steps; runs once for the scene (a later call only lowers the main loading view).
    void InitView() override;

    // Asks for the account's tickets. A record that arrives is stored under "AccountTickets" and
    // raised on OnUpdateAccountTicketsEvent (invokeUpdateEvent) or handed to function alone. When
    // none arrives the stored record stays, the stored one is raised in its place (nothing when none
    // is stored), and function hears null. Gives whether an answer is to come.
    bool UpdateAccountTicketsRequested(bool invokeUpdateEvent, TicketsHandler function = {});
    void IssueTicket(const AccountTicketItemEntityPtr& ticketItem,
                     const std::vector<AccountIssueTicketRequestEntity>& issueRequests,
                     bool requiresReservation, bool selectDateFirst,
                     const std::vector<int>& reservationTypeIds);
    void ReserveTicketFromUnissuedTicket(const std::vector<AccountIssueTicketRequestEntity>& issueRequests,
                                         const AccountTicketItemEntityPtr& ticketItem,
                                         const std::vector<int>& reservationTypeIds);
    // The free time slots of the types (forwarded to the main view controller); gives whether an
    // answer is to come.
    bool GatherAvailableReservations(const std::vector<int>& reservationTypeIds, const DateTime& startDate,
                                     const DateTime& endDate, SlotsHandler function);
    void SelectWhoToShareTicket(const AccountTicketItemEntityPtr& ticketItem);
    // Raises the loading indicator and sends the tickets (forwarded to the main view controller); the
    // indicator comes down again at once when no answer is to come.
    bool ShareTickets(const std::vector<int>& ticketIds,
                      const SharedTicketDestinationEntity& ticketDestination, ShareHandler function);
    std::shared_ptr<AccountTicketsResponseEntity> GetAccountTickets() const;
    void GoBackToMainView();

    void ShowLoadingIndicator();
    void HideLoadingIndicator();
    bool IsLoadingIndicatorShown() const;

protected:
    void Awake() override;
    void Start() override;

private:
    ReservationCallbacks ReservationSide();
    ShareCallbacks SharingSide();
    void MainViewLoadEvent(const LoadEventPayload& payload);
    void SetSortingOrder(int order);

    bool _opened = false;
    bool _leaving = false;
};

} // namespace Zorva
