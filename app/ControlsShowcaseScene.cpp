/*
 * Builds one demonstration scene: a header with page arrows over a paged view holding a list, a
 * date and time choice, a string list and barcodes. Build makes the objects and controls, then
 * adds a script component and hands it references to the ones it drives. The script's Start
 * connects their events and fills in the first content; after that, handlers read the controls'
 * present state and rewrite the labels or the list. The Sections switch is shared state: it
 * decides both how many rows the list has and what a row says.
 */
#include "app/ControlsShowcaseScene.h"

#include "core/Terms.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/Localisation.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/services/IBarcodeEncoder.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/PagedView.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/StringListView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Controls.h"
#include "platform/ui/widgets/DatePicker.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/PullToRefresh.h"
#include "platform/ui/widgets/Texts.h"

#include <string>
#include <vector>

namespace Zorva {

namespace {

constexpr const char* SceneName = "ControlsShowcase";
constexpr int TodayCount = 1000;
constexpr int UpcomingCount = 40;
constexpr float RowHeight = 188;
constexpr float RefreshSeconds = 1.2f;
constexpr const char* TicketBarcode = "ZRV-2025-000042";
constexpr const char* MemberCardCode = "https://localhost:47443/member/100042";
// In page order: Build adds a page for each entry and then fills the pages by position, so
// reordering the titles means reordering the blocks in Build as well.
const char* const PageTitles[] = {"Controls VisitsPage", "Controls ReservePage", "Controls SharePage",
                                  "Controls BarcodesPage"};

// A row of the visits list: a disc with an icon, a title over a caption, on a white card.
void BuildVisitRow(GameObject& row) {
    Ui::LayoutOf(row).SetPreferredHeight(RowHeight);
    auto& card = Ui::MakeFill(row, "Card");
    Ui::SetInsets(card, {0, 0, 8, 8});
    Ui::MakeImage(card, Theme::Card, 32).SetRaycastTarget(false);
    // The left inset of 176 keeps the texts clear of the disc, which sits 36 in and is 112 wide.
    Ui::MakeColumn(card, 6, {.Left = 176, .Right = 40}, Alignment::MiddleLeft);
    auto& disc = Ui::MakeObject(card, "IconDisc", {0, 0.5f}, {36, 0}, {112, 112});
    // The card lays out its children as a column; without this the disc would be stacked with the
    // texts.
    Ui::KeepOutOfLayout(disc);
    // A radius of 56 is half the side of 112, which rounds the square into a disc.
    Ui::MakeImage(disc, Theme::SoftFace, 56).SetRaycastTarget(false);
    Ui::MakeIcon(disc, "Icon", {0.5f, 0.5f}, {0, 0}, 80, Icons::Ticket, Theme::Accent);
    // Both texts stay empty in the template. VisitRow finds them by the paths "Card/Title" and
    // "Card/Caption" and uses the result unchecked, so a rename here has to be made there too.
    Widgets::MakeLabel(card, "Title", "", Theme::SectionTitle.WithSize(44));
    Widgets::MakeLabel(card, "Caption", "", Theme::Caption);
}

// The behaviour of the scene. It makes no controls itself: the references below are set by Build,
// and Start uses them without checking, so a new one must be set there before Start runs.
class ControlsShowcaseScript : public Component {
public:
    Ref<PagedView> Pages;
    Ref<Text> Counter;
    Ref<Button> PreviousPage;
    Ref<Button> NextPage;
    // Off shows today's visits, on shows the upcoming ones.
    Ref<Switch> Sections;
    Ref<PullToRefresh> Refresh;
    Ref<DatePicker> Picker;
    Ref<Text> PickedDate;
    // Option 0 is the prompt, so the real times begin at 1.
    Ref<Dropdown> Times;
    Ref<Text> ChosenTime;
    Ref<StringListView> Destinations;
    Ref<Image> Code128;
    Ref<Image> QrCode;

protected:
    void Start() override {
        // ShowCounter is called from this event alone, and Build leaves the counter's text empty.
        // The subscription therefore stands before SetCurrentPage, so that the opening page change
        // can fill it.
        Pages->OnPageChanged.Subscribe(this, [this](PagedViewPage*, PagedViewPage*) { ShowCounter(); });
        PreviousPage->OnClick.Subscribe(this, [this] { Pages->PreviousPage(); });
        NextPage->OnClick.Subscribe(this, [this] { Pages->NextPage(); });
        Pages->SetCurrentPage(Pages->DefaultPageIndex);

        Sections->OnValueChanged.Subscribe(this, [this](bool) { ShowVisits(); });
        // The provider has to be in place before the first ShowVisits below, because the list gets
        // the contents of its rows from it.
        Refresh->SetRowProvider(
            [this](RecyclingScrollList& list, int index) { return VisitRow(list, index); });
        // Nothing is loaded here: after a pull the same items are shown again 1.2 seconds later,
        // and Refreshed then tells the control that the refresh is over.
        Refresh->OnRefreshRequested.Subscribe(this, [this] {
            DelayCall(
                [this] {
                    ShowVisits();
                    Refresh->Refreshed();
                },
                RefreshSeconds);
        });
        // Swiping the list sideways flips the switch, as the tickets screen does.
        Refresh->OnSwipe = [this](SwipeDirection direction) {
            // Left stands for upcoming and any other direction for today. A swipe towards the side
            // already shown changes nothing and returns false; with the switch off, a swipe to the
            // left turns it on and returns true.
            bool toUpcoming = direction == SwipeDirection::Left;
            if (toUpcoming == Sections->IsOn())
                return false;
            Sections->SetIsOn(toUpcoming);
            return true;
        };
        ShowVisits();

        Picker->OnDaySelected.Subscribe(this, [this](DateTime day) { ShowPickedDate(day); });
        // Stands until the first day is selected; ShowPickedDate then replaces it.
        LocalizedText::ShowTerm(*PickedDate, "Controls NoDate");
        // The options must exist before ShowChosenTime below looks up the chosen one by its index.
        ShowTimes();
        Times->OnValueChanged.Subscribe(this, [this](int) { ShowChosenTime(); });
        ShowChosenTime();
        Destinations->SetItems({"maya.okafor@mail.example", "lucas.ferreira@mail.example", "(303) 555-0199",
                                "ines.navarro@mail.example", "+1 720 555 0147", "tomas.berg@mail.example",
                                "amara.diallo@mail.example", "(212) 555-0123"});
        // The drop-down holds plain strings that were translated when the list was made, so a
        // change of language has to build them again. The composed labels are given functions that
        // call Translate instead.
        if (Localisation* texts = Localisation::Current())
            texts->OnLanguageChanged.Subscribe(this, [this] { ShowTimes(); });

        auto& barcodes = GetRuntime().Services().Get<IBarcodeEncoder>();
        // The callbacks capture copies of the references, not this component. The picture is
        // handed over in a callback, and Show looks the image up again at that point.
        Ref<Image> code = Code128, qr = QrCode;
        barcodes.Encode(
            {TicketBarcode, 900, 300, BarcodeSymbology::Code128},
            [code](PicturePtr picture) { Show(code, std::move(picture)); }, LifeTokenOf());
        barcodes.Encode(
            {MemberCardCode, 560, 560, BarcodeSymbology::QrCode},
            [qr](PicturePtr picture) { Show(qr, std::move(picture)); }, LifeTokenOf());
    }

private:
    // Does nothing when the image no longer exists. Build gave the image the card colour; white
    // takes its place along with the picture, so that the card colour does not tint the code.
    static void Show(const Ref<Image>& image, PicturePtr picture) {
        if (Image* target = image.Get()) {
            target->SetSprite(std::move(picture));
            target->SetColor(Color::White());
        }
    }

    // Shows the position as "1/4" and switches off the arrow that has nowhere to go: on the first
    // page the index is 0, so Previous is off, and on the last page 4 < 4 fails, so Next is off.
    void ShowCounter() {
        Counter->SetText(std::to_string(Pages->CurrentPageNumber()) + "/" +
                         std::to_string(Pages->PageCount()));
        PreviousPage->SetInteractable(Pages->CurrentPageIndex() > 0);
        NextPage->SetInteractable(Pages->CurrentPageNumber() < Pages->PageCount());
    }

    // Also has to run after the switch changes, since VisitRow reads the switch only when a row is
    // made.
    void ShowVisits() { Refresh->ShowItems(Sections->IsOn() ? UpcomingCount : TodayCount); }

    // Fills one row from its index alone, so the same index and switch position give the same
    // contents however often the row is made. "Visit" must match the template name given in Build.
    // The composing functions capture copies, so they stay valid after this call returns.
    ScrollListRow* VisitRow(RecyclingScrollList& list, int index) {
        ScrollListRow& row = list.NewRow("Visit");
        bool upcoming = Sections->IsOn();
        int number = index + 1;
        auto* title = row.Owner().Find("Card/Title")->GetComponent<Text>();
        auto* caption = row.Owner().Find("Card/Caption")->GetComponent<Text>();
        LocalizedText::ShowComposed(*title, [number] {
            return ReplacePlaceholder(Translate("Controls RowTitle"), "{Number}", std::to_string(number));
        });
        // Rooms run from 100 to 123 and repeat every 24 rows: index 0 is number 1 in room 101, and
        // index 23 is number 24 in room 100.
        std::string room = std::to_string(100 + number % 24);
        if (upcoming) {
            LocalizedText::ShowComposed(*caption, [room, number] {
                std::string text =
                    ReplacePlaceholder(Translate("Controls RowCaptionUpcoming"), "{Room}", room);
                // Gives 1 to 9 days: number 1 reads 2 days, and number 9 reads 1.
                return ReplacePlaceholder(text, "{Days}", std::to_string(1 + number % 9));
            });
        } else {
            // Only the time is shown, so the date is arbitrary. Hours run from 9 to 17 and minutes
            // step by quarters: number 1 gives "10:15 AM" and number 8 gives "5:00 PM". The
            // remainders keep both parts in range for a row of any number.
            std::string time = DateTime(2025, 1, 1, 9 + number % 9, (number * 15) % 60).ToString("h:mm tt");
            LocalizedText::ShowComposed(*caption, [room, time] {
                std::string text = ReplacePlaceholder(Translate("Controls RowCaptionToday"), "{Room}", room);
                return ReplacePlaceholder(text, "{Time}", time);
            });
        }
        return &row;
    }

    // The date is formatted once, outside the function, so only the sentence around it depends on
    // the language.
    void ShowPickedDate(DateTime day) {
        std::string date = day.ToString("M/d/yyyy");
        LocalizedText::ShowComposed(*PickedDate, [date] {
            return ReplacePlaceholder(Translate("Controls PickedDate"), "{Date}", date);
        });
    }

    // Fills the drop-down with the prompt and eight times half an hour apart: i = 0 gives 10:00, i
    // = 1 gives 10:30 and i = 7 gives 13:30, shown as "1:30 PM".
    void ShowTimes() {
        std::vector<std::string> options{Translate("Controls ChooseTime")};
        for (int i = 0; i < 8; ++i)
            options.push_back(DateTime(2025, 1, 1, 10 + i / 2, (i % 2) * 30).ToString("h:mm tt"));
        // Read before the options are replaced, so that the choice survives a change of language.
        // The options keep their order and number, so the old index still means the same time.
        int value = Times->Value();
        Times->SetOptions(std::move(options));
        // A negative value, meaning no choice, becomes the prompt at 0. The change is made without
        // notice because the chosen time is still the same.
        Times->SetValueWithoutNotify(std::max(0, value));
    }

    // The prompt at 0 is not a time, so it clears the label. Value 3 is the option made with i = 2
    // and shows 11:00 AM.
    void ShowChosenTime() {
        if (Times->Value() <= 0) {
            LocalizedText::ShowPlain(*ChosenTime, "");
            return;
        }
        std::string time = Times->Options()[size_t(Times->Value())];
        LocalizedText::ShowComposed(*ChosenTime, [time] {
            return ReplacePlaceholder(Translate("Controls ChosenTime"), "{Time}", time);
        });
    }
};

GameObject& MakePage(PagedViewPage& page) {
    auto& column = page.Owner();
    Ui::MakeColumn(column, 28, {44, 44, 36, 44});
    return column;
}

// Makes the whole object tree first and the script last, when the controls it needs exist.
// Children are created in the order in which the rows and columns lay them out, so moving a block
// moves it on the screen.
void Build(Scene& scene) {
    auto& canvas = Ui::MakeCanvas(scene, "Canvas").Owner();
    Ui::MakeColumn(canvas);
    Widgets::MakeBackground(canvas, Theme::Paper);

    // The header: the title, and the way through the pages.
    auto& header = canvas.CreateChild("Header");
    Ui::LayoutOf(header).SetPreferredHeight(220);
    Ui::MakeImage(header, Theme::Night);
    Ui::MakeRow(header, 20, {60, 40, 40, 20}, Alignment::MiddleLeft).SetStretchChildren(false);
    auto& title = Widgets::MakeTermText(header, "Title", "Controls Title",
                                        Theme::ScreenTitle.WithSize(72).WithInk(Color::White()));
    // The title takes the width left over, which pushes the arrows and the counter to the far end
    // of the row.
    Ui::LayoutOf(title.Owner()).SetFlexibleWidth(1);
    auto makeArrow = [&](const char* name, char32_t icon) -> Button& {
        auto& object = Ui::MakeObject(header, name, {0.5f, 0.5f}, {0, 0}, {112, 112});
        Ui::LayoutOf(object).SetPreferredSize({112, 112});
        return Ui::MakeIconButton(object, icon, Theme::NightRaised, Color::White(), 76);
    };
    Button& previous = makeArrow("PreviousPage", Icons::ChevronLeft);
    auto& counter = Widgets::MakeLabel(
        header, "PageCounter", "", Theme::Caption.WithInk(Color::White()).WithAlign(Alignment::MiddleCenter));
    Ui::LayoutOf(counter.Owner()).SetPreferredWidth(110);
    Button& next = makeArrow("NextPage", Icons::ChevronRight);

    PagedView& pages = Widgets::MakePagedView(canvas, "Pages");
    for (const char* pageTitle : PageTitles)
        pages.AddPage(Translate(pageTitle));
    // Taken after all pages are added; the blocks below use positions 0 to 3, so PageTitles needs
    // at least four entries.
    std::vector<PagedViewPage*> made = pages.Pages();

    // Visits: the switch over a list of a thousand rows that refreshes when pulled.
    GameObject& visits = MakePage(*made[0]);
    Widgets::MakeSectionTitle(visits, "Heading", PageTitles[0]);
    Switch& sections = Widgets::MakeSwitch(visits, "Sections", "Controls Today", "Controls Upcoming");
    Widgets::MakeTermText(visits, "PullHint", "Controls PullHint", Theme::Hint);
    RecyclingScrollList& list = Widgets::MakeScrollList(visits, "Visits");
    list.SetSpacing(4);
    // The same height that BuildVisitRow gives a row, so the estimate agrees with the rows when
    // they are made.
    list.EstimatedRowHeight = RowHeight;
    list.AddTemplate("Visit", BuildVisitRow);
    // Sits on the list's own object; the script reaches the list through it for rows, swipes and
    // refreshes.
    auto& refresh = list.Owner().AddComponent<PullToRefresh>();

    // Reserve: a date, a show time and where to send the tickets.
    GameObject& reserve = MakePage(*made[1]);
    auto& dateCard = Widgets::MakeCard(reserve, "DateCard", {.Inside = {40, 40, 32, 28}, .Spacing = 8});
    Widgets::MakeSectionTitle(dateCard, "Heading", "Controls PickADate");
    DatePicker& picker = Widgets::MakeDatePicker(dateCard, "Picker");
    auto& picked = Widgets::MakeLabel(dateCard, "PickedDate", "", Theme::Body.WithInk(Theme::Muted));
    auto& timeCard = Widgets::MakeCard(reserve, "TimeCard", {.Inside = {40, 40, 32, 28}, .Spacing = 16});
    Widgets::MakeSectionTitle(timeCard, "Heading", "Controls ShowTime");
    Dropdown& times = Widgets::MakeDropdown(timeCard, "ShowTimes");
    auto& chosen = Widgets::MakeLabel(timeCard, "ChosenTime", "", Theme::Body.WithInk(Theme::Muted));
    // Share: where to send the tickets.
    GameObject& share = MakePage(*made[2]);
    auto& sendCard = Widgets::MakeCard(share, "SendCard", {.Inside = {40, 40, 32, 20}, .Spacing = 8});
    Ui::LayoutOf(sendCard).SetFlexibleHeight(1);
    Widgets::MakeSectionTitle(sendCard, "Heading", "Controls SendTo");
    StringListView& destinations = Widgets::MakeStringList(sendCard, "Destinations");

    // Barcodes: what a door scanner reads off the screen.
    GameObject& codes = MakePage(*made[3]);
    auto& codeCard = Widgets::MakeCard(
        codes, "BarcodeCard", {.Inside = {40, 40, 40, 40}, .Spacing = 24, .Align = Alignment::UpperCenter});
    Ui::LayoutOf(codeCard).SetFlexibleHeight(1);
    Widgets::MakeTermText(codeCard, "Code128Caption", "Controls Code128", Theme::SectionTitle);
    auto& code128 = codeCard.CreateChild("Code128");
    // Matches the height of 300 that Start asks the encoder for; the QR code below does the same
    // with 560.
    Ui::LayoutOf(code128).SetPreferredHeight(300);
    auto& codeImage = Ui::MakeImage(code128, Theme::Card);
    // The layout may give the image another width than the picture has; keeping the aspect stops
    // the bars from being stretched.
    codeImage.SetPreserveAspect(true);
    Widgets::MakeTermText(codeCard, "QrCaption", "Controls QrCode", Theme::SectionTitle);
    auto& qr = codeCard.CreateChild("QrCode");
    Ui::LayoutOf(qr).SetPreferredHeight(560);
    auto& qrImage = Ui::MakeImage(qr, Theme::Card);
    qrImage.SetPreserveAspect(true);
    Widgets::MakeTermText(codeCard, "ScanHint", "Controls ScanHint",
                          Theme::Hint.WithAlign(Alignment::UpperCenter));

    // These references are filled in after the component is added, and Start relies on all of
    // them.
    auto& script = canvas.AddComponent<ControlsShowcaseScript>();
    script.Pages = &pages;
    script.Counter = &counter;
    script.PreviousPage = &previous;
    script.NextPage = &next;
    script.Sections = &sections;
    script.Refresh = &refresh;
    script.Picker = &picker;
    script.PickedDate = &picked;
    script.Times = &times;
    script.ChosenTime = &chosen;
    script.Destinations = &destinations;
    script.Code128 = &codeImage;
    script.QrCode = &qrImage;
}

} // namespace

void RegisterControlsShowcaseScene(SceneManager& scenes) {
    scenes.Register(SceneName, Build);
}

} // namespace Zorva
