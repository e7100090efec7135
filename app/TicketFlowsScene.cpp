/*
 * Builds a screen of menu rows that open the ticket overlays. A tap on a reserve or share row asks
 * the main view controller for the account's tickets, picks the first one that fits and hands it
 * to the overlay together with a set of callbacks. The overlay does its later work through those
 * callbacks, which look up the controller or the share screen at the time of each call and keep no
 * pointer to either. Without a controller these taps do nothing.
 */
#include "app/TicketFlowsScene.h"

#include "entities/tickets/AccountIssueTicketResponseEntity.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "entities/tickets/AvailableReservationsResponseEntity.h"
#include "mainview/MainViewEnums.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"
#include "tickets/history/TicketHistoryViewScript.h"
#include "tickets/history/ViewPurchaseHistoryButtonScript.h"
#include "tickets/reservations/ReserveTicketContainerScript.h"
#include "tickets/sharing/ShareTicketSelectDestinationScript.h"

namespace Zorva {

namespace {

constexpr const char* SceneName = "TicketFlows";

// Opens the overlays for the account's entries and answers their calls as the tickets screen does.
class TicketFlowsScript : public Component {
public:
    Ref<Button> Reserve, ReserveAndShare, Share;

protected:
    // Both reserve rows take the same path and differ only in the share flag passed on to the
    // reservation container.
    void Start() override {
        Reserve->OnClick.Subscribe(this,
                                   [this] { WithTickets([this](auto t) { OpenReservation(*t, false); }); });
        ReserveAndShare->OnClick.Subscribe(
            this, [this] { WithTickets([this](auto t) { OpenReservation(*t, true); }); });
        Share->OnClick.Subscribe(this, [this] { WithTickets([this](auto t) { OpenShare(*t); }); });
    }

private:
    static MainViewManagerScript* Controller() { return MainViewManagerScript::Instance(); }

    // Fetches the tickets anew for each tap and runs the given step once they are there. An answer
    // without tickets ends the tap silently.
    void WithTickets(std::function<void(std::shared_ptr<AccountTicketsResponseEntity>)> then) {
        auto* controller = Controller();
        if (!controller)
            return;
        // The answer can come after this component is gone, and the step captures the component.
        // The life token is therefore tested before the step is called.
        controller->UpdateAccountTickets([then, token = LifeTokenOf()](auto tickets) {
            if (token->Alive && tickets)
                then(tickets);
        });
    }

    // Opens the container for the first entry that fits and then stops looking. It returns even
    // when there is no container, so the log line at the end means that no entry fitted, not that
    // the overlay was absent.
    void OpenReservation(const AccountTicketsResponseEntity& tickets, bool share) {
        for (const AccountTicketItemEntityPtr& ticket : tickets.TicketsReservable) {
            // The type id is dereferenced further down and the requests are made from the
            // benefits, so an entry that lacks either is passed over.
            if (!ticket || !ticket->RequiresReservation || !ticket->ReservationTypeId ||
                ticket->BenefitIds.empty())
                continue;
            // One request goes out for each benefit, with only its id filled in: benefits 7 and 9
            // give two requests, in that order.
            std::vector<AccountIssueTicketRequestEntity> requests;
            for (int benefit : ticket->BenefitIds) {
                AccountIssueTicketRequestEntity request;
                request.BenefitId = benefit;
                requests.push_back(request);
            }
            if (auto* container = ReserveTicketContainerScript::Instance())
                container->ActivateReserveTicketContainer(ticket, requests, ticket->SelectDate,
                                                          {*ticket->ReservationTypeId}, share,
                                                          ReservationSide());
            return;
        }
        Log::Info("Ticket flows: no entry to reserve");
    }

    // Takes the first ticket that has a barcode and was neither scanned nor sent. As with
    // reservations, the log line is written only if no ticket fits.
    void OpenShare(const AccountTicketsResponseEntity& tickets) {
        // Available tickets are searched before those in use, so one in use is picked only when no
        // available one fits.
        for (const auto* list : {&tickets.TicketsAvailable, &tickets.TicketsInUse})
            for (const AccountTicketItemEntityPtr& ticket : *list)
                if (ticket && !ticket->Barcode.IsEmpty() && !ticket->WasScanned && !ticket->WasSent) {
                    // This writes through the pointer, so the entry in the fetched answer itself
                    // changes, and the share screen receives that same entry.
                    ticket->Qty = 1;
                    if (auto* screen = ShareTicketSelectDestinationScript::Instance())
                        screen->SetShareTicketSelectionInfo({ticket}, SharingSide());
                    return;
                }
        Log::Info("Ticket flows: no ticket to share");
    }

    // The callbacks capture nothing of this component, so the container can still call them after
    // the component is gone.
    static ReservationCallbacks ReservationSide() {
        ReservationCallbacks callbacks;
        callbacks.GatherAvailableReservations = [](const std::vector<int>& types, const DateTime& start,
                                                   const DateTime& end, ReservationCallbacks::Answer answer) {
            // Without a controller the result is false and the answer is not called, so the caller
            // has to act on the result.
            auto* controller = Controller();
            return controller &&
                   controller->GatherAvailableReservations(types, start, end, std::move(answer));
        };
        // Only the requests are used; the ticket, both flags and the list of ids are ignored.
        callbacks.IssueTicket = [](const AccountTicketItemEntityPtr&,
                                   const std::vector<AccountIssueTicketRequestEntity>& requests, bool, bool,
                                   const std::vector<int>&) {
            auto* controller = Controller();
            if (!controller)
                return;
            // Raised with 1 before the call, so that an answer arriving during the call still
            // comes after it. The matching 0 comes from the answer, or straight away when
            // IssueTicket returns false; without that second case the loading view would get no 0
            // after a refused call.
            controller->OnActivateDeactivateLoadingViewEvent.Raise(1);
            if (!controller->IssueTicket(requests, [](auto) {
                    // Looked up again, because the controller may have gone while the call was
                    // under way. What the answer holds is not examined here.
                    if (auto* c = Controller())
                        c->OnActivateDeactivateLoadingViewEvent.Raise(0);
                }))
                controller->OnActivateDeactivateLoadingViewEvent.Raise(0);
        };
        // Leads from the reservation container to the share screen, with the same callbacks that
        // the plain share row hands over.
        callbacks.SelectWhoToShareTicket = [](const AccountTicketItemEntityPtr& ticket) {
            if (auto* screen = ShareTicketSelectDestinationScript::Instance())
                screen->SetShareTicketSelectionInfo({ticket}, SharingSide());
        };
        return callbacks;
    }

    // Used by both ways into the share screen. Like the reservation callbacks, these capture
    // nothing of the component, and they return false when there is no controller.
    static ShareCallbacks SharingSide() {
        ShareCallbacks callbacks;
        callbacks.UpdateAccountTicketsRequested = [](bool, ShareCallbacks::TicketsAnswer answer) {
            auto* controller = Controller();
            // The caller may pass an empty answer, so it is tested before the call. Unlike
            // WithTickets, this passes on an answer without tickets, and the share screen has to
            // cope with it.
            return controller && controller->UpdateAccountTickets([answer](auto tickets) {
                if (answer)
                    answer(tickets);
            });
        };
        callbacks.ShareTickets = [](const std::vector<int>& ids,
                                    const SharedTicketDestinationEntity& destination,
                                    ShareCallbacks::ShareAnswer answer) {
            auto* controller = Controller();
            return controller && controller->ShareAccountTickets(ids, destination, std::move(answer));
        };
        return callbacks;
    }
};

// Puts the overlays on the same canvas as the rows. The script holds no references to them and
// finds them through their Instance() functions, so a missing overlay shows only as a tap that
// opens nothing.
void Build(Scene& scene) {
    auto& canvas = Ui::MakeSafeAreaCanvas(scene, "TicketFlowsCanvas", 50).Owner();
    Ui::MakeColumn(canvas, 28, {44, 44, 60, 44});
    Widgets::MakeBackground(canvas, Theme::Paper);
    Widgets::MakeTermText(canvas, "Title", "TicketFlows Title", Theme::ScreenTitle.WithSize(72));
    Widgets::MakeTermText(canvas, "Hint", "TicketFlows Hint", Theme::Hint);
    Button& reserve = Widgets::MakeMenuRow(canvas, "ReserveShowButton", Icons::Event, "TicketFlows Reserve",
                                           "TicketFlows ReserveCaption");
    Button& reserveAndShare =
        Widgets::MakeMenuRow(canvas, "ReserveAndShareButton", Icons::Schedule, "TicketFlows ReserveAndShare",
                             "TicketFlows ReserveAndShareCaption");
    Button& share = Widgets::MakeMenuRow(canvas, "ShareTicketButton", Icons::Mail, "TicketFlows Share",
                                         "TicketFlows ShareCaption");
    ViewPurchaseHistoryButtonScript::Make(canvas);
    // An empty object that takes the spare height, so the rows keep together at the top of the
    // column.
    auto& gap = canvas.CreateChild("Gap");
    Ui::LayoutOf(gap).SetFlexibleHeight(1);

    ReserveTicketContainerScript::Make(canvas);
    ShareTicketSelectDestinationScript::Make(canvas);
    TicketHistoryViewScript::Make(canvas, TabsEnum::MyCard);

    // The rows are connected when the script starts, so its three references have to be set by
    // then.
    auto& script = canvas.AddComponent<TicketFlowsScript>();
    script.Reserve = &reserve;
    script.ReserveAndShare = &reserveAndShare;
    script.Share = &share;
}

} // namespace

void RegisterTicketFlowsScene(SceneManager& scenes) {
    scenes.Register(SceneName, Build);
}

} // namespace Zorva
