/*
 * Runs a pager with one page per ticket that has a barcode, and keeps a counter such as "2/5" in
 * step with it. SetScannableTicketsInfo rebuilds the pages and picks the current one; from then on
 * the pager's change event drives PageChanged, which hides the codes on the page being left and
 * shows them on the new one. ActivateDeactivateMe(1) should come before SetScannableTicketsInfo:
 * with no ticket to show, the latter hides the view and drops the back action, and opening
 * afterwards would leave an empty view on screen.
 */
#include "tickets/scan/ScannableTicketsViewScript.h"

#include "core/ApplicationManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/PagedView.h"
#include "platform/ui/Text.h"
#include "tickets/mytickets/MyTickets.h"
#include "tickets/scan/AccountTicketScannablePreFabScript.h"

#include <string>

namespace Zorva {

namespace {

// Gives null both for a null page and for a page without the component, so callers need one check.
AccountTicketScannablePreFabScript* TicketOf(PagedViewPage* page) {
    return page ? page->Owner().GetComponent<AccountTicketScannablePreFabScript>() : nullptr;
}

} // namespace

void ScannableTicketsViewScript::Start() {
    Wire();
}

// Reached from Start and from SetScannableTicketsInfo, whichever runs first. The flag keeps the
// handlers from being subscribed twice, which would make one tap on next move two pages.
void ScannableTicketsViewScript::Wire() {
    if (_wired)
        return;
    _wired = true;
    if (Button* background = _backgroundButton.Get())
        background->OnClick.Subscribe(this, [this] { CloseMe(); });
    if (Button* next = _nextButton.Get())
        next->OnClick.Subscribe(this, [this] {
            if (PagedView* pages = _pagedView.Get())
                pages->NextPage();
        });
    if (Button* previous = _previousButton.Get())
        previous->OnClick.Subscribe(this, [this] {
            if (PagedView* pages = _pagedView.Get())
                pages->PreviousPage();
        });
    if (PagedView* pages = _pagedView.Get())
        pages->OnPageChanged.Subscribe(
            this, [this](PagedViewPage* now, PagedViewPage* before) { PageChanged(now, before); });
}

void ScannableTicketsViewScript::ActivateDeactivateMe(int activateDeactivate) {
    if (activateDeactivate == 1) {
        // The back action holds a Ref because the manager may keep it longer than this view lives.
        if (auto* manager = ApplicationManagerScript::Instance())
            manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay,
                                         [self = Ref<ScannableTicketsViewScript>(this)] {
                                             if (ScannableTicketsViewScript* view = self.Get())
                                                 view->CloseMe();
                                         });
        Owner().SetActive(true);
        return;
    }
    if (MyTickets* screen = MyTickets::Instance())
        screen->UpdateAccountTicketsRequested(true);
    Owner().SetActive(false);
}

void ScannableTicketsViewScript::SetScannableTicketsInfo(
    const std::vector<AccountTicketItemEntityPtr>& scannableTicketsList, int viewTicketId) {
    Wire();
    _scannableTickets = scannableTicketsList;
    PagedView* pages = _pagedView.Get();
    if (!pages)
        return;
    pages->RemoveAllPages();
    // The position counts added pages, not list entries. With tickets A without a barcode, B and
    // C, and C tapped, B takes page 0 and C page 1, so the counter reads "2/2". An id that is not
    // found leaves the first page current; if an id occurs twice, the later page wins.
    int position = 0;
    int added = 0;
    for (const auto& ticket : _scannableTickets) {
        if (!ticket || ticket->Barcode.IsEmpty())
            continue;
        PagedViewPage& page = pages->AddPage(ticket->TicketTitle);
        page.Owner().SetName("TicketPage" + std::to_string(ticket->TicketId));
        if (auto* script = page.Owner().GetComponent<AccountTicketScannablePreFabScript>())
            script->SetTicketInfo(ticket);
        if (ticket->TicketId == viewTicketId)
            position = added;
        ++added;
    }
    if (added == 0) {
        // No page to make current: the view does not stay open.
        Log::Info("MyTickets: no ticket with a barcode to show");
        ShowCounter(0);
        // Removes the back action that opening the view installed. This path hides the view
        // directly, so unlike CloseMe it does not ask MyTickets for a refresh.
        if (auto* manager = ApplicationManagerScript::Instance())
            manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, nullptr);
        Owner().SetActive(false);
        return;
    }
    pages->DefaultPageIndex = position;
    pages->SetCurrentPage(position);
    ShowCounter(position + 1);
}

// Drops the back action and the pages first, then lets ActivateDeactivateMe request fresh tickets
// and hide the view.
void ScannableTicketsViewScript::CloseMe() {
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, nullptr);
    _scannableTickets.clear();
    if (PagedView* pages = _pagedView.Get())
        pages->RemoveAllPages();
    ActivateDeactivateMe(0);
}

void ScannableTicketsViewScript::PageChanged(PagedViewPage* now, PagedViewPage* before) {
    if (PagedView* pages = _pagedView.Get())
        ShowCounter(pages->CurrentPageNumber());
    // Either page may be null, and a change to the same page must not hide what is about to be
    // shown. The old page is hidden before the new one is drawn.
    if (before && before != now) {
        if (auto* ticket = TicketOf(before))
            ticket->SetScanView(true);
    }
    if (auto* ticket = TicketOf(now))
        ticket->SetScanView(false);
}

// Takes a number that starts at 1; zero or less, or a pager without pages, blanks the text.
void ScannableTicketsViewScript::ShowCounter(int number) {
    Text* counter = _pageCounter.Get();
    if (!counter)
        return;
    PagedView* pages = _pagedView.Get();
    if (number <= 0 || !pages || pages->PageCount() == 0) {
        LocalizedText::ShowPlain(*counter, "");
        return;
    }
    LocalizedText::ShowPlain(*counter, std::to_string(number) + "/" + std::to_string(pages->PageCount()));
}

} // namespace Zorva
