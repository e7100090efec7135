#pragma once

#include "entities/tickets/AccountTicketItemEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class GameObject;
class Image;
class Text;

// One page of the scannable ticket view: the ticket's Code 128 barcode for the door scanner, its
// title and date, and over the show's picture a scanned label checked with the service each time
// the page is shown.
class AccountTicketScannablePreFabScript : public Component {
public:
    static constexpr int BarcodeWidth = 512;
    static constexpr int BarcodeHeight = 256;

    Ref<Text> _title;
    Ref<Text> _scannedVenue;
    Ref<Text> _possibleVenues;
    Ref<Text> _expiration;
    Ref<Text> _date;
    Ref<Text> _time;
    Ref<Image> _barcode;
    Ref<Image> _background;
    Ref<GameObject> _scannedLabel;

    int TicketId = 0;
    AccountTicketItemEntityPtr Ticket;

    void SetTicketInfo(const AccountTicketItemEntityPtr& ticketItem);
    // Hides the barcode and the scanned label, or shows them (drawing the barcode and checking the
    // scan with the service).
    void SetScanView(bool hideBarcode);

    // Builds the inside of a new page (the page template of the view's pager).
    static void BuildPage(GameObject& page);

private:
    void ShowDates();
    void BackgroundLoaded(bool loaded);
};

} // namespace Zorva
