/*
 * Lays out and fills one page that shows a ticket's barcode. BuildPage creates the widgets and
 * hands them to a new component. SetTicketInfo then stores the ticket, writes its texts, asks for
 * the show's picture and chooses which dates appear. The barcode is not drawn until
 * SetScanView(false), which can also ask whether the ticket was scanned, so SetTicketInfo has to
 * come first with a ticket. The picture, the barcode image and the scan answer arrive through
 * callbacks that hold Ref handles and do nothing once their target has gone.
 */
#include "tickets/scan/AccountTicketScannablePreFabScript.h"

#include "core/SharedToolsScript.h"
#include "entities/tickets/HasTicketBeenScannedEntity.h"
#include "entities/tickets/TicketPresentation.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/services/IBarcodeEncoder.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Texts.h"
#include "tickets/mytickets/TicketTexts.h"

namespace Zorva {

namespace {

// The page's own ink, and the one it takes over the show's picture.
constexpr Color PageInk = Theme::SoftFace;
// At an alpha of 0.35 the picture lets about two thirds of the face behind it show through.
constexpr Color PictureTint{1, 1, 1, 0.35f};
constexpr float BarcodePlateHeight = 470;

} // namespace

void AccountTicketScannablePreFabScript::BuildPage(GameObject& page) {
    auto& face = Ui::MakeFill(page, "Face", 36);
    Ui::MakeImage(face, Theme::NightRaised, Theme::CardRadius).SetRaycastTarget(false);
    auto& background = Ui::MakeFill(face, "BackgroundImage");
    // Without this the column added below would give the picture a slot among the labels instead
    // of letting it fill the face.
    Ui::KeepOutOfLayout(background);
    auto& picture = Ui::MakeImage(background, Color::White(), Theme::CardRadius);
    picture.SetRaycastTarget(false);
    // Stays hidden until BackgroundLoaded reports success, so a plain white fill does not cover
    // the face while there is no picture.
    background.SetActive(false);
    Ui::MakeColumn(face, 18, {56, 56, 64, 56}, Alignment::UpperCenter);
    auto textStyle = [](const TextStyle& style) {
        return style.WithInk(PageInk).WithAlign(Alignment::MiddleCenter);
    };
    auto& title = Widgets::MakeLabel(face, "Title", "", textStyle(Theme::ScreenTitle));
    auto& date = Widgets::MakeLabel(face, "Date", "", textStyle(Theme::Body));
    auto& time = Widgets::MakeLabel(face, "Time", "", textStyle(Theme::Body));
    auto& expiration = Widgets::MakeLabel(face, "Expiration", "", textStyle(Theme::Body));
    // Black on white, whatever the page shows around it.
    auto& plate = face.CreateChild("BarcodePlate");
    Ui::LayoutOf(plate).SetPreferredHeight(BarcodePlateHeight);
    Ui::MakeImage(plate, Color::White(), 24).SetRaycastTarget(false);
    auto& barcode = Ui::MakeImage(Ui::MakeFill(plate, "Barcode", 20), Color::White());
    // The barcode is requested at 512 by 256, twice as wide as high; keeping that ratio stops the
    // plate's own shape from stretching the bars.
    barcode.SetPreserveAspect(true);
    barcode.SetRaycastTarget(false);
    auto& scanned = face.CreateChild("ScannedLabel");
    Ui::LayoutOf(scanned).SetPreferredHeight(96);
    Ui::MakeImage(scanned, Theme::Accent, 48).SetRaycastTarget(false);
    auto& scannedText = Widgets::MakeTermText(scanned, "Text", "MyTickets Label Scanned",
                                              Theme::ButtonLabel.WithAlign(Alignment::MiddleCenter));
    Ui::SetInsets(scannedText.Owner(), {0, 0, 0, 0});
    scanned.SetActive(false);
    auto& venue = Widgets::MakeLabel(face, "ScannedVenue", "", textStyle(Theme::Caption));
    auto& venues = Widgets::MakeLabel(face, "PossibleVenues", "", textStyle(Theme::Caption));

    // The component comes last because it only collects widgets that already exist. It keeps the
    // picture's Image, and BackgroundLoaded reaches the object to show or hide through that
    // image's owner.
    auto& script = page.AddComponent<AccountTicketScannablePreFabScript>();
    script._title = &title;
    script._date = &date;
    script._time = &time;
    script._expiration = &expiration;
    script._barcode = &barcode;
    script._background = &picture;
    script._scannedLabel = &scanned;
    script._scannedVenue = &venue;
    script._possibleVenues = &venues;
}

// A null ticket is stored too, which makes SetScanView return at once; the id and the texts are
// then left as they were.
void AccountTicketScannablePreFabScript::SetTicketInfo(const AccountTicketItemEntityPtr& ticketItem) {
    Ticket = ticketItem;
    if (!ticketItem)
        return;
    TicketId = ticketItem->TicketId;
    // Takes off the tint of an earlier picture; BackgroundLoaded applies it again once the new one
    // has loaded.
    if (Image* background = _background.Get())
        background->SetColor(Color::White());
    if (Text* title = _title.Get())
        LocalizedText::ShowPlain(*title, ticketItem->TicketTitle);
    if (Text* venue = _scannedVenue.Get())
        LocalizedText::ShowPlain(*venue, ticketItem->ScannedVenue);
    if (Text* venues = _possibleVenues.Get())
        LocalizedText::ShowPlain(*venues, ticketItem->PossibleSingleUseVenuesForUse);
    // The show's content is optional. When present, its title replaces the ticket's own title
    // written above; when absent, that title stays and no picture is requested.
    if (const auto& content = ticketItem->CMSData) {
        if (Text* title = _title.Get())
            LocalizedText::ShowPlain(*title, content->ShowTitle);
        auto* tools = SharedToolsScript::Instance();
        Image* background = _background.Get();
        if (tools && background)
            tools->GetCachedTextureFromUrl(
                content->FullSizeImage, *background, 0, nullptr, nullptr,
                [self = Ref<AccountTicketScannablePreFabScript>(this)](bool loaded) {
                    // The page may be gone by the time the picture arrives, so the Ref is resolved
                    // here and not when the request is made.
                    if (auto* page = self.Get())
                        page->BackgroundLoaded(loaded);
                });
    }
    ShowDates();
}

// On success the texts turn from the page's ink to white, since they now stand over the tinted
// picture. On failure the picture's object is hidden and the text colours are not touched.
void AccountTicketScannablePreFabScript::BackgroundLoaded(bool loaded) {
    Image* background = _background.Get();
    if (!background)
        return;
    background->Owner().SetActive(loaded);
    if (!loaded)
        return;
    background->SetColor(PictureTint);
    for (const Ref<Text>& text : {_title, _expiration, _date, _time, _scannedVenue, _possibleVenues}) {
        if (Text* t = text.Get())
            t->SetColor(Color::White());
    }
}

// Shows either date and time or the expiration, not both, from the one value that
// TicketPresentation::Date gives. It dereferences Ticket without a check, so it must run after
// SetTicketInfo has ruled out null.
void AccountTicketScannablePreFabScript::ShowDates() {
    Text* date = _date.Get();
    Text* time = _time.Get();
    Text* expiration = _expiration.Get();
    auto show = [](Text* text, bool shown) {
        if (text)
            text->Owner().SetActive(shown);
    };
    std::optional<DateTime> when = TicketPresentation::Date(*Ticket);
    if (!when) {
        show(date, false);
        show(time, false);
        show(expiration, false);
        return;
    }
    // The composing functions below capture this copy, so their text does not depend on Ticket
    // staying the same.
    DateTime day = *when;
    bool reserved = Ticket->HasReservationId;
    show(date, reserved);
    show(time, reserved);
    show(expiration, !reserved);
    // A reserved slot on March 5 at 19:30 fills the date with month 3 and day 5, without leading
    // zeros, and the time with 7:30 PM. Without a reservation the same day is shown as the
    // expiration.
    if (reserved) {
        if (date)
            LocalizedText::ShowComposed(*date, [day] {
                return TicketTexts::Fill("MyTickets Today Label ScanViewDate", "{Date}",
                                         day.ToString("M/d/yyyy"));
            });
        if (time)
            LocalizedText::ShowComposed(*time, [day] {
                return TicketTexts::Fill("MyTickets Today Label ScanViewTime", "{Time}",
                                         day.ToString("h:mm tt"));
            });
    } else if (expiration) {
        LocalizedText::ShowComposed(*expiration, [day] {
            return TicketTexts::Fill("MyTickets Today Label ScanViewExpiration", "{Expiration}",
                                     day.ToString("M/d/yyyy"));
        });
    }
}

// Called with false when the page becomes current and with true when it is left. Each call with
// false encodes the barcode again and, unless the ticket is already marked as scanned, asks for
// the scan state again.
void AccountTicketScannablePreFabScript::SetScanView(bool hideBarcode) {
    if (!Ticket)
        return;
    Image* barcode = _barcode.Get();
    GameObject* scanned = _scannedLabel.Get();
    if (hideBarcode) {
        if (barcode)
            barcode->Owner().SetActive(false);
        if (scanned)
            scanned->SetActive(false);
        return;
    }
    const std::string& code = Ticket->Barcode;
    if (barcode) {
        barcode->Owner().SetActive(!code.empty());
        // The result comes through a callback, so the image is held by Ref and the request carries
        // this component's life token. A null picture leaves the sprite as it is.
        if (!code.empty())
            GetRuntime().Services().Get<IBarcodeEncoder>().Encode(
                {code, BarcodeWidth, BarcodeHeight, BarcodeSymbology::Code128},
                [image = Ref<Image>(barcode)](PicturePtr picture) {
                    if (Image* target = image.Get(); target && picture)
                        target->SetSprite(std::move(picture));
                },
                LifeTokenOf());
    }
    if (!scanned)
        return;
    // A ticket already marked as scanned needs no request. Otherwise the label stays hidden until
    // the answer comes.
    scanned->SetActive(Ticket->WasScanned);
    if (Ticket->WasScanned)
        return;
    if (auto* controller = MainViewManagerScript::Instance())
        controller->CheckIfTicketHasBeenScanned(
            code, [label = Ref<GameObject>(scanned)](std::shared_ptr<HasTicketBeenScannedEntity> answer) {
                // No answer counts as not scanned, so the label stays off when the callback
                // receives null.
                if (GameObject* shown = label.Get())
                    shown->SetActive(answer && answer->WasTicketScanned);
            });
}

} // namespace Zorva
