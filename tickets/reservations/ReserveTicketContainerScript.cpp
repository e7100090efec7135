/*
 * Builds the reservation overlay and takes a reservation from opening to the chosen slot.
 * ActivateReserveTicketContainer stores the entry, benefits and callbacks, then either shows the
 * date picker or searches at once. Answers come to SearchAnswered, which fills the slot list, and
 * a row's pick comes back through ReservationsSelected. That method builds the requests, closes
 * the overlay and only then calls the screen. Close resets the state of the visit, so anything
 * still needed after it must be copied first.
 */
#include "tickets/reservations/ReserveTicketContainerScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/NavigationLayerTypeEnum.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/time/IWallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/DatePicker.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"
#include "tickets/reservations/ReservationOptions.h"
#include "tickets/reservations/ReservationSelectorOptionsHolderScript.h"

namespace Zorva {

namespace {

constexpr Color Shade = Color::FromHex(0x0F141F, 0.55f);

} // namespace

ReserveTicketContainerScript& ReserveTicketContainerScript::Make(GameObject& parent) {
    auto& root = Ui::MakeFill(parent, "ReserveTicketContainer");
    Ui::KeepOutOfLayout(root);
    Widgets::MakeScrim(root, "Shade", Shade);
    // The whole screen: the month grid and a row of slots need its height.
    auto& sheet = Ui::MakeFill(root, "Sheet");
    Ui::MakeImage(sheet, Theme::Paper);
    Ui::MakeColumn(sheet, 16, {36, 36, 24, 24});

    auto& header = sheet.CreateChild("Header");
    Ui::LayoutOf(header).SetPreferredHeight(Theme::TitleHeight);
    Ui::MakeRow(header, 16, {}, Alignment::MiddleLeft).SetStretchChildren(false);
    Text& title = Widgets::MakeTermText(header, "Title", "Reserve Title", Theme::ScreenTitle);
    // The title takes the spare width, which puts the cancel button at the far end of the header.
    Ui::LayoutOf(title.Owner()).SetFlexibleWidth(1);
    Button& cancel = Widgets::MakeSecondaryButton(header, "ReserveCancelButton", "Reserve Cancel");
    Ui::LayoutOf(cancel.Owner()).SetPreferredWidth(260);

    auto& datePanel =
        Widgets::MakeCard(sheet, "DateSelectorPanel", {.Inside = {36, 36, 28, 28}, .Spacing = 8});
    Widgets::MakeSectionTitle(datePanel, "Heading", "Reserve PickADate");
    DatePicker& picker = Widgets::MakeDatePicker(datePanel, "DatePicker");

    auto& slotPanel = sheet.CreateChild("SlotSelectorPanel");
    Ui::LayoutOf(slotPanel).SetFlexibleHeight(1);
    Ui::MakeColumn(slotPanel, 12);
    Text& dateLabel = Widgets::MakeLabel(slotPanel, "SelectedDate", "", Theme::SectionTitle);
    auto& holder = ReservationSelectorOptionsHolderScript::Make(slotPanel);
    Ui::LayoutOf(holder.Owner()).SetFlexibleHeight(1);

    auto& message = Widgets::MakeCard(sheet, "NoReservationsMessage", {.Inside = {36, 36, 28, 28}});
    Widgets::MakeTermText(message, "Text", "Reserve NoReservations", Theme::Body.WithInk(Theme::Muted));

    auto& script = root.AddComponent<ReserveTicketContainerScript>();
    // Reachable at once, also while hidden before its first frame.
    script.ClaimInstance();
    script.DateSelectorPanel = &datePanel;
    script.SlotSelectorPanel = &slotPanel;
    script.NoReservationsMessage = &message;
    script.Picker = &picker;
    script.Options = &holder;
    script.Cancel = &cancel;
    script.SelectedDateLabel = &dateLabel;
    script.Wire();
    // Must come after the references are set, since Close uses the picker, the label and the
    // panels. It also brings the new overlay to the same hidden state as after a visit.
    script.Close();
    return script;
}

void ReserveTicketContainerScript::Awake() {
    ClaimInstance();
}

void ReserveTicketContainerScript::OnDestroy() {
    // Lets go of whatever the screen's functions have captured.
    _callbacks = {};
}

void ReserveTicketContainerScript::Wire() {
    // Called from Make and again on each opening; the flag keeps a click from being handled twice.
    if (_wired)
        return;
    _wired = true;
    Cancel->OnClick.Subscribe(this, [this] { Close(); });
    Picker->OnDaySelected.Subscribe(this, [this](DateTime day) { DaySelected(day); });
}

bool ReserveTicketContainerScript::IsOpen() const {
    return Owner().ActiveSelf();
}

DateTime ReserveTicketContainerScript::Now() const {
    // The clock is read anew at each call, so an overlay left open past midnight compares against
    // the new day.
    return Clock ? DateTime::Now(*Clock) : DateTime::Now();
}

DateTime ReserveTicketContainerScript::Today() const {
    return Clock ? DateTime::Today(*Clock) : DateTime::Today();
}

void ReserveTicketContainerScript::ActivateReserveTicketContainer(
    AccountTicketItemEntityPtr ticketItem, const std::vector<AccountIssueTicketRequestEntity>& benefitIds,
    bool selectDateFirst, std::vector<int> reservationTypeIds, bool cacheReservationData,
    ReservationCallbacks callbacks) {
    Wire();
    _ticketItem = std::move(ticketItem);
    _reservationTypeIds = std::move(reservationTypeIds);
    _cacheReservationData = cacheReservationData;
    _callbacks = std::move(callbacks);
    _issuingBenefitIds.clear();
    // One id per request, in the given order. The count of ids later serves as the largest
    // quantity a row may offer.
    for (const AccountIssueTicketRequestEntity& request : benefitIds)
        _issuingBenefitIds.push_back(request.BenefitId);
    Owner().SetActive(true);
    if (selectDateFirst) {
        // The picker gets the clock before it is asked for its today; otherwise the two could
        // disagree about which day is past.
        Picker->Clock = Clock;
        Picker->SetInteractable(true);
        DateSelectorPanel->SetActive(true);
        Picker->SelectDay(Picker->Today());
    } else {
        DateTime today = Today();
        // Without a date the range runs from today to the same day twelve months on.
        Search(today, today.AddMonths(SearchMonths));
    }
    // While the overlay is open, back on this layer closes it; Close takes the action away again.
    // The token is checked first because the manager may keep the action longer than this
    // component lives.
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, [this, token = LifeTokenOf()] {
            if (token->Alive)
                Close();
        });
}

void ReserveTicketContainerScript::DaySelected(DateTime day) {
    // A past day is settled here without a search: the list is emptied and its panel shown. Today
    // itself is not past and goes on to the search.
    if (day < Today()) {
        Options->SetReservationSelectionOptions({}, 0);
        SlotSelectorPanel->SetActive(true);
        return;
    }
    _selectedDate = day;
    LocalizedText::ShowPlain(*SelectedDateLabel, day.ToString("M/dd/yyyy"));
    // Start and end are the same day, so the search covers just the chosen date.
    Search(day, day);
}

void ReserveTicketContainerScript::Search(const DateTime& start, const DateTime& end) {
    if (!_callbacks.GatherAvailableReservations) {
        Log::Warning("Reservations: no search to ask");
        return;
    }
    _callbacks.GatherAvailableReservations(
        _reservationTypeIds, start, end,
        [this, token = LifeTokenOf()](std::shared_ptr<AvailableReservationsResponseEntity> answer) {
            // The answer may arrive after the component is destroyed, so the token is asked before
            // any member is used.
            if (token->Alive)
                SearchAnswered(answer);
        });
}

void ReserveTicketContainerScript::SearchAnswered(
    const std::shared_ptr<AvailableReservationsResponseEntity>& answer) {
    if (!answer || answer->AvailableReservations.empty()) {
        NoReservationsMessage->SetActive(true);
        return;
    }
    NoReservationsMessage->SetActive(false);
    // Filtered before the holder folds. Of five slots of one show with two off sale, three remain,
    // which is not enough to fold, so each gets its own row.
    _slots = ReservationOptions::OnSale(answer->AvailableReservations, Now());
    // The maximum is the number of benefits: three issue requests allow at most three tickets, and
    // fewer if a slot has fewer places.
    Options->SetReservationSelectionOptions(_slots, int(_issuingBenefitIds.size()));
    SlotSelectorPanel->SetActive(true);
}

void ReserveTicketContainerScript::ReservationsSelected(const std::string& reservationName, int reservationId,
                                                        std::optional<DateTime> reservationStartTime,
                                                        int qtyRequested) {
    // Each ticket needs a benefit of its own to pay for it; nothing to reserve otherwise.
    if (qtyRequested <= 0 || size_t(qtyRequested) > _issuingBenefitIds.size())
        return;
    std::vector<AccountIssueTicketRequestEntity> requests;
    for (int i = 0; i < qtyRequested; ++i) {
        AccountIssueTicketRequestEntity request;
        // Benefits are used from the front. With ids 11, 12 and 13 and a quantity of 2, the
        // requests carry 11 and 12, both with the same reservation id.
        request.BenefitId = _issuingBenefitIds[size_t(i)];
        request.ReservationId = reservationId;
        requests.push_back(request);
    }
    AccountTicketItemEntityPtr ticket = _ticketItem;
    // Called from a copy, because a callback that opens this container again replaces the member,
    // and destroying the container clears it, while the function is still running.
    ReservationCallbacks callbacks = _callbacks;
    // Read before Close, which sets the flag back to false and would turn a share into an issue.
    bool share = _cacheReservationData;
    Close();
    if (share) {
        if (ticket) {
            // Written through the pointer, so the change lands on the entry that was passed in at
            // opening and not on a copy. The benefits are narrowed to those used for this pick.
            ticket->TicketTitle = reservationName;
            ticket->BenefitIds.clear();
            for (const AccountIssueTicketRequestEntity& request : requests)
                ticket->BenefitIds.push_back(request.BenefitId);
            ticket->TicketId = reservationId;
            ticket->Qty = qtyRequested;
            ticket->ReservationStartTime = reservationStartTime;
            ticket->HasReservationId = reservationId > 0;
            ticket->ReservationId = reservationId;
        }
        if (callbacks.SelectWhoToShareTicket)
            callbacks.SelectWhoToShareTicket(ticket);
    } else if (callbacks.IssueTicket) {
        // The slot is already chosen, so the screen is told that neither a reservation nor a date
        // is needed; otherwise it would be asked to start the reservation over.
        callbacks.IssueTicket(ticket, requests, false, false, {});
    }
}

void ReserveTicketContainerScript::Close() {
    // An empty action takes the place of the one set at opening, so back no longer leads to a
    // closed overlay.
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, {});
    _reservationTypeIds.clear();
    _issuingBenefitIds.clear();
    _cacheReservationData = false;
    // The date, its label and the picker's selection are cleared together, so the next visit does
    // not show a day left from this one.
    _selectedDate.reset();
    LocalizedText::ShowPlain(*SelectedDateLabel, "");
    Picker->ClearSelection();
    Picker->SetInteractable(false);
    _slots.clear();
    NoReservationsMessage->SetActive(false);
    DateSelectorPanel->SetActive(false);
    SlotSelectorPanel->SetActive(false);
    Owner().SetActive(false);
}

} // namespace Zorva
