/*
 * Runs the ticket screen from opening to leaving. Start leads to InitView, which subscribes to the
 * main view's load events, asks for the tickets and takes over the back action. Issuing, sharing
 * and refreshing go through the main view controller, and the answers this screen handles itself
 * come back through callbacks that hold a Ref, so a late answer finds out when the screen is gone.
 * The reservation and share screens are opened through two function members set by UseOverlays,
 * and they call back through the bundles made by ReservationSide and SharingSide.
 */
#include "tickets/mytickets/MyTickets.h"

#include "core/ApplicationManagerScript.h"
#include "entities/tickets/AccountIssueTicketResponseEntity.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "entities/tickets/AvailableReservationsResponseEntity.h"
#include "entities/tickets/ShareTicketResponseEntity.h"
#include "entities/tickets/SharedTicketDestinationEntity.h"
#include "mainview/LoggedInHomeMenu.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/base/TextCase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "tickets/mytickets/AccountTicketsContainerScript.h"
#include "tickets/reservations/ReservationCallbacks.h"
#include "tickets/reservations/ReserveTicketContainerScript.h"
#include "tickets/sharing/ShareCallbacks.h"
#include "tickets/sharing/ShareTicketSelectDestinationScript.h"

namespace Zorva {

namespace {

// UpdateAccountTicketsRequested writes under this key and GetAccountTickets reads from it. Both
// sides must keep the same value type, a shared pointer to the response entity.
constexpr const char* StoredTicketsKey = "AccountTickets";

// The calls whose end lowers the loading indicator.
bool EndsLoading(const std::string& tag) {
    return EqualsIgnoreCase(tag, "UpdateAccountTickets") || EqualsIgnoreCase(tag, "IssueAccountTickets") ||
           EqualsIgnoreCase(tag, "ShareAccountTickets");
}

} // namespace

void MyTickets::Awake() {
    ClaimInstance();
}

void MyTickets::Start() {
    if (Instance() != this)
        return; // a second copy, on its way out
    InitView();
}

void MyTickets::UseOverlays(ReserveTicketContainerScript& reservation,
                            ShareTicketSelectDestinationScript& share) {
    // The function is a member of this component, so it captures the component directly; a copy
    // kept elsewhere must not outlive it. The container is held by Ref and looked up at each call,
    // so a request made after it is gone is dropped. The mode shrinks to a flag: ReserveThenShare
    // passes true, ReserveThenIssue false.
    OpenReservation = [this, container = Ref<ReserveTicketContainerScript>(&reservation)](
                          const ReservationRequest& request) {
        if (ReserveTicketContainerScript* c = container.Get())
            c->ActivateReserveTicketContainer(
                request.Ticket, request.IssueRequests, request.SelectDateFirst, request.ReservationTypeIds,
                request.Mode == ReservationMode::ReserveThenShare, ReservationSide());
    };
    OpenShareScreen = [this, screen = Ref<ShareTicketSelectDestinationScript>(&share)](
                          std::vector<AccountTicketItemEntityPtr> tickets) {
        if (ShareTicketSelectDestinationScript* s = screen.Get())
            s->SetShareTicketSelectionInfo(std::move(tickets), SharingSide());
    };
}

// The bundle is handed to another screen, which may still hold it when this component is gone,
// hence a Ref in each callback. GatherAvailableReservations then gives false, the same result as
// when no call could be made, so the caller knows not to wait for an answer.
ReservationCallbacks MyTickets::ReservationSide() {
    ReservationCallbacks callbacks;
    callbacks.GatherAvailableReservations =
        [self = Ref<MyTickets>(this)](const std::vector<int>& types, const DateTime& start,
                                      const DateTime& end, ReservationCallbacks::Answer answer) {
            MyTickets* me = self.Get();
            return me && me->GatherAvailableReservations(types, start, end, std::move(answer));
        };
    callbacks.IssueTicket =
        [self = Ref<MyTickets>(this)](const AccountTicketItemEntityPtr& ticket,
                                      const std::vector<AccountIssueTicketRequestEntity>& requests,
                                      bool requiresReservation, bool selectDateFirst,
                                      const std::vector<int>& types) {
            if (MyTickets* me = self.Get())
                me->IssueTicket(ticket, requests, requiresReservation, selectDateFirst, types);
        };
    callbacks.SelectWhoToShareTicket = [self =
                                            Ref<MyTickets>(this)](const AccountTicketItemEntityPtr& ticket) {
        if (MyTickets* me = self.Get())
            me->SelectWhoToShareTicket(ticket);
    };
    return callbacks;
}

// Follows the pattern of ReservationSide: the two requests give false once this screen is gone,
// and going back does nothing.
ShareCallbacks MyTickets::SharingSide() {
    ShareCallbacks callbacks;
    callbacks.UpdateAccountTicketsRequested =
        [self = Ref<MyTickets>(this)](bool invokeUpdateEvent, ShareCallbacks::TicketsAnswer answer) {
            MyTickets* me = self.Get();
            return me && me->UpdateAccountTicketsRequested(invokeUpdateEvent, std::move(answer));
        };
    callbacks.ShareTickets = [self = Ref<MyTickets>(this)](const std::vector<int>& ids,
                                                           const SharedTicketDestinationEntity& destination,
                                                           ShareCallbacks::ShareAnswer answer) {
        MyTickets* me = self.Get();
        return me && me->ShareTickets(ids, destination, std::move(answer));
    };
    callbacks.GoBackToMainView = [self = Ref<MyTickets>(this)] {
        if (MyTickets* me = self.Get())
            me->GoBackToMainView();
    };
    return callbacks;
}

void MyTickets::InitView() {
    auto* controller = MainViewManagerScript::Instance();
    // InitView is public and Start calls it too. Running the steps below twice would subscribe the
    // handlers again and send a second request for the tickets. The flag is set before those
    // steps, so a call made from within one of them also takes this short way out.
    if (_opened) {
        if (controller)
            controller->OnActivateDeactivateLoadingViewEvent.Raise(int(ActiveDeactivateEnum::Deactivate));
        return;
    }
    _opened = true;
    Log::Info("MyTickets InitView");
    if (controller)
        controller->OnMainViewLoadEvent.Subscribe(
            this, [this](const LoadEventPayload& p) { MainViewLoadEvent(p); });
    if (Button* back = _backButton.Get())
        back->OnClick.Subscribe(this, [this] { GoBackToMainView(); });
    if (Scene* active = GetRuntime().Scenes().GetActiveScene())
        MainViewManagerScript::CurrentActiveSceneName = active->Name();
    // Asked for after the subscriptions above, so the load events of this request are already
    // heard. The result is not used: with no controller there is no refresh, and the screen still
    // opens.
    UpdateAccountTicketsRequested(true);
    if (controller) {
        controller->ShowMyCardButton(true);
        controller->OnActivateDeactivateLoadingViewEvent.Raise(int(ActiveDeactivateEnum::Deactivate));
    }
    if (AccountTicketsContainerScript* container = _ticketsContainer.Get())
        container->InitContainer();
    // The application manager keeps this action, so it holds a Ref and not the bare pointer. The
    // back button on the screen ends in the same method, and the _leaving flag there absorbs a
    // second request from either.
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::Sub1, [self = Ref<MyTickets>(this)] {
            if (MyTickets* me = self.Get())
                me->GoBackToMainView();
        });
    SetSortingOrder(OpenSortingOrder);
}

// The two ways of delivering the record exclude each other: with invokeUpdateEvent true, function
// is not called even if one is given. If this component is gone when the answer arrives, neither
// happens and nothing is stored.
bool MyTickets::UpdateAccountTicketsRequested(bool invokeUpdateEvent, TicketsHandler function) {
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return false;
    return controller->UpdateAccountTickets(
        [self = Ref<MyTickets>(this), invokeUpdateEvent,
         function = std::move(function)](std::shared_ptr<AccountTicketsResponseEntity> tickets) {
            MyTickets* me = self.Get();
            if (!me)
                return;
            // Lowered whatever the result, so a failed refresh does not leave it up. It comes
            // before the handlers, so one that starts a new call and raises the indicator again is
            // not undone here.
            me->HideLoadingIndicator();
            if (tickets) {
                if (auto* c = MainViewManagerScript::Instance())
                    c->SetPreference(StoredTicketsKey, tickets);
            } else {
                // A failed refresh keeps what is stored: the sections go on showing it.
                Log::Warning("MyTickets: no tickets arrived; the stored tickets stay");
            }
            if (!invokeUpdateEvent) {
                if (function)
                    function(tickets);
                return;
            }
            // Example: the request fails while an earlier record is stored. The null is replaced
            // by that record and the listeners draw it again; on a first run with nothing stored
            // it stays null and no event is raised.
            if (!tickets)
                tickets = me->GetAccountTickets();
            if (tickets)
                me->OnUpdateAccountTicketsEvent.Raise(tickets);
        });
}

void MyTickets::IssueTicket(const AccountTicketItemEntityPtr& ticketItem,
                            const std::vector<AccountIssueTicketRequestEntity>& issueRequests,
                            bool requiresReservation, bool selectDateFirst,
                            const std::vector<int>& reservationTypeIds) {
    // Tested before the requests are looked at, so an empty list still opens the reservation
    // screen. That screen can come back to this method through the callback from ReservationSide,
    // with its own value for requiresReservation.
    if (requiresReservation) {
        ReservationRequest request{ReservationMode::ReserveThenIssue, ticketItem, issueRequests,
                                   selectDateFirst, reservationTypeIds};
        if (!OpenReservation) {
            Log::Warning("MyTickets: no reservation screen to reserve the ticket before issuing it");
            return;
        }
        OpenReservation(request);
        return;
    }
    auto* controller = MainViewManagerScript::Instance();
    // Leaves before the indicator goes up, since with no controller or nothing to issue no answer
    // would follow.
    if (!controller || issueRequests.empty())
        return;
    ShowLoadingIndicator();
    // The content of the answer is ignored: whether or not the issue worked, a refresh follows,
    // and its listeners receive what the account now holds. The answer to that refresh lowers the
    // indicator as well.
    bool answerComing = controller->IssueTicket(
        issueRequests, [self = Ref<MyTickets>(this)](std::shared_ptr<AccountIssueTicketResponseEntity>) {
            if (MyTickets* me = self.Get())
                me->UpdateAccountTicketsRequested(true);
        });
    // No call was made: nothing would ever lower the indicator.
    if (!answerComing)
        HideLoadingIndicator();
}

void MyTickets::ReserveTicketFromUnissuedTicket(
    const std::vector<AccountIssueTicketRequestEntity>& issueRequests,
    const AccountTicketItemEntityPtr& ticketItem, const std::vector<int>& reservationTypeIds) {
    if (!OpenReservation) {
        Log::Warning("MyTickets: no reservation screen to reserve the ticket before sharing it");
        return;
    }
    // A missing ticket gives false for choosing the date first. Otherwise the ticket's own
    // SelectDate decides, unlike in IssueTicket, where the caller passes the choice.
    OpenReservation(ReservationRequest{ReservationMode::ReserveThenShare, ticketItem, issueRequests,
                                       ticketItem && ticketItem->SelectDate, reservationTypeIds});
}

bool MyTickets::GatherAvailableReservations(const std::vector<int>& reservationTypeIds,
                                            const DateTime& startDate, const DateTime& endDate,
                                            SlotsHandler function) {
    // Unlike ShareTickets, this leaves the loading indicator alone, so a caller that wants one
    // shown must see to it.
    auto* controller = MainViewManagerScript::Instance();
    return controller && controller->GatherAvailableReservations(reservationTypeIds, startDate, endDate,
                                                                 std::move(function));
}

bool MyTickets::ShareTickets(const std::vector<int>& ticketIds,
                             const SharedTicketDestinationEntity& ticketDestination, ShareHandler function) {
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return false;
    // Raised before the call, so that an end reported while the call is still running finds it up
    // and can lower it. The answer goes straight to function, which this method does not wrap; the
    // completed "ShareAccountTickets" load event is what lowers the indicator, in
    // MainViewLoadEvent.
    ShowLoadingIndicator();
    bool answerComing = controller->ShareAccountTickets(ticketIds, ticketDestination, std::move(function));
    // No call was made: nothing would ever lower the indicator.
    if (!answerComing)
        HideLoadingIndicator();
    return answerComing;
}

void MyTickets::SelectWhoToShareTicket(const AccountTicketItemEntityPtr& ticketItem) {
    if (!OpenShareScreen) {
        Log::Warning("MyTickets: no share screen to share the ticket");
        return;
    }
    OpenShareScreen({ticketItem});
}

// Null stands both for a missing controller and for nothing stored, so callers must test the
// result.
std::shared_ptr<AccountTicketsResponseEntity> MyTickets::GetAccountTickets() const {
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return nullptr;
    return controller->GetPreference<std::shared_ptr<AccountTicketsResponseEntity>>(StoredTicketsKey,
                                                                                    nullptr);
}

void MyTickets::GoBackToMainView() {
    auto* manager = ApplicationManagerScript::Instance();
    if (!manager || _leaving)
        return;
    // Set once a manager is known, so an attempt without one can be repeated. From then on further
    // requests are dropped; a second one would load the home scene twice.
    _leaving = true;
    Log::Info("MyTickets: back to the home menu");
    // Additive loading keeps this scene in place until the home scene has been dealt with. The
    // order in the callback matters: the canvas drops from 50 to 0, the home menu is set up if its
    // scene is loaded, and the unload comes last because it takes this component with it.
    StartRoutine(manager->LoadScene(MainViewManagerScript::HomeMenuScene, LoadSceneMode::Additive,
                                    [self = Ref<MyTickets>(this)] {
                                        MyTickets* me = self.Get();
                                        if (!me)
                                            return;
                                        me->SetSortingOrder(0);
                                        auto& scenes = me->GetRuntime().Scenes();
                                        if (scenes.IsLoaded(MainViewManagerScript::HomeMenuScene)) {
                                            if (auto* home = LoggedInHomeMenu::Instance())
                                                home->InitView();
                                        }
                                        scenes.UnloadSceneAsync(SceneName);
                                    }));
}

// Nothing counts the callers: one hide undoes several shows, and repeated calls change nothing.
void MyTickets::ShowLoadingIndicator() {
    if (GameObject* indicator = _loadingIndicator.Get(); indicator && !indicator->ActiveSelf())
        indicator->SetActive(true);
}

void MyTickets::HideLoadingIndicator() {
    if (GameObject* indicator = _loadingIndicator.Get(); indicator && indicator->ActiveSelf())
        indicator->SetActive(false);
}

bool MyTickets::IsLoadingIndicatorShown() const {
    GameObject* indicator = _loadingIndicator.Get();
    return indicator && indicator->ActiveSelf();
}

void MyTickets::MainViewLoadEvent(const LoadEventPayload& payload) {
    // Events that do not mark an end are skipped, as are the ends of calls with other tags. Tags
    // match without regard to case, so "shareaccounttickets" counts too.
    if (payload.Complete && EndsLoading(payload.EventTag))
        HideLoadingIndicator();
}

void MyTickets::SetSortingOrder(int order) {
    // A canvas already assigned is kept. Otherwise it is looked up among the parents and
    // remembered for the next change of order; with none found the order stays as it is.
    if (!_myCanvas)
        _myCanvas = Owner().GetComponentInParent<Canvas>();
    if (Canvas* canvas = _myCanvas.Get())
        canvas->SetSortingOrder(order);
}

} // namespace Zorva
