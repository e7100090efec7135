#pragma once

#include "entities/tickets/AccountTicketItemEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Zorva {

class Button;
class PagedView;
class PagedViewPage;
class Text;

// The full-screen view of today's issued tickets, a page each, opened on the tapped ticket. Only the
// current page shows its barcode and scanned label.
class ScannableTicketsViewScript : public Component {
public:
    Ref<Button> _backgroundButton;
    Ref<PagedView> _pagedView;
    Ref<Button> _nextButton;
    Ref<Button> _previousButton;
    Ref<Text> _pageCounter;

    // 1 opens the view; anything else refreshes the tickets and hides it.
    void ActivateDeactivateMe(int activateDeactivate);
    // One page per ticket with a barcode, in list order; the given ticket's page is made current.
    // Without any such ticket there is no page: the view closes and the counter stays empty.
    void SetScannableTicketsInfo(const std::vector<AccountTicketItemEntityPtr>& scannableTicketsList,
                                 int viewTicketId);
    void CloseMe();

    const std::vector<AccountTicketItemEntityPtr>& ShownTickets() const { return _scannableTickets; }

protected:
    void Start() override;

private:
    void Wire();
    void PageChanged(PagedViewPage* now, PagedViewPage* before);
    void ShowCounter(int number);

    std::vector<AccountTicketItemEntityPtr> _scannableTickets;
    bool _wired = false;
};

} // namespace Zorva
