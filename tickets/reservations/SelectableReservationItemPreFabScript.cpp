/*
 * Builds the two kinds of slot row and fills them with a slot's data. Build makes the shared
 * parts, then adds a Select button to a single row or a dropdown of times to a multi-time row, and
 * hands the parts to the row's script. The list calls SetReservation each time it gives a row a
 * slot, so every part is set or hidden anew there. A click or a picked time goes to
 * ReserveTicketContainerScript::ReservationsSelected with the quantity held by the row.
 */
#include "tickets/reservations/SelectableReservationItemPreFabScript.h"

#include "core/SharedToolsScript.h"
#include "core/Terms.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Controls.h"
#include "platform/ui/widgets/Texts.h"
#include "tickets/reservations/ReservationOptions.h"
#include "tickets/reservations/ReserveTicketContainerScript.h"

namespace Zorva {

namespace {

constexpr float PictureSize = 180;
constexpr float StepSize = 112;

void ShowOptional(Text& text, const NullableString& value, bool hasContent) {
    // A missing text hides its line, so a reused row does not keep the line of an earlier slot.
    bool shown = hasContent && !value.IsEmpty();
    text.Owner().SetActive(shown);
    if (shown)
        LocalizedText::ShowPlain(text, value);
}

} // namespace

void SelectableReservationItemPreFabScript::BuildSingle(GameObject& row) {
    Build(row, false);
}

void SelectableReservationItemPreFabScript::BuildMultiTime(GameObject& row) {
    Build(row, true);
}

void SelectableReservationItemPreFabScript::Build(GameObject& row, bool multiTime) {
    Ui::MakeColumn(row, 0, {0, 0, 8, 8});
    auto& card = row.CreateChild("Card");
    Ui::MakeImage(card, Theme::Card, Theme::CardRadius).SetRaycastTarget(false);
    Ui::MakeColumn(card, 10, {32, 32, 26, 26});

    auto& head = card.CreateChild("Head");
    Ui::MakeRow(head, 28, {}, Alignment::UpperLeft).SetStretchChildren(false);
    auto& pictureSlot = head.CreateChild("Picture");
    Ui::LayoutOf(pictureSlot).SetPreferredSize({PictureSize, PictureSize});
    Image& picture = Ui::MakeImage(pictureSlot, Theme::SoftFace, 24);
    picture.SetPreserveAspect(true);
    auto& details = head.CreateChild("Details");
    Ui::LayoutOf(details).SetFlexibleWidth(1);
    Ui::MakeColumn(details, 4);
    Text& title = Widgets::MakeLabel(details, "Title", "", Theme::SectionTitle.WithSize(46));
    Text& duration = Widgets::MakeLabel(details, "Duration", "", Theme::Caption);
    Text& dates = Widgets::MakeLabel(details, "AvailabilityDates", "", Theme::Caption);
    Text& ages = Widgets::MakeLabel(details, "AgeRange", "", Theme::Caption);
    Text& start = Widgets::MakeLabel(details, "StartTime", "", Theme::Body.WithInk(Theme::Accent));
    Text& qtyLine = Widgets::MakeLabel(details, "QtyLine", "", Theme::Hint);

    auto& controls = card.CreateChild("Controls");
    Ui::LayoutOf(controls).SetPreferredHeight(StepSize);
    Ui::MakeRow(controls, 16, {}, Alignment::MiddleLeft).SetStretchChildren(false);
    auto makeStep = [&](const char* name, const char* label) -> Button& {
        auto& object = Ui::MakeObject(controls, name, {0.5f, 0.5f}, {0, 0}, {StepSize, StepSize});
        Ui::LayoutOf(object).SetPreferredSize({StepSize, StepSize});
        return Ui::MakeButton(object, label, Theme::SoftFace, Theme::Night);
    };
    Button& decrease = makeStep("Decrease", "\xE2\x88\x92");
    auto& field = controls.CreateChild("QtyField");
    Ui::LayoutOf(field).SetPreferredSize({150, StepSize});
    Ui::MakeImage(field, Theme::FieldFace, 20).SetRaycastTarget(false);
    auto& fieldText = Ui::MakeFill(field, "Text");
    Text& qtyField = Ui::MakeText(fieldText, "1", Theme::FieldText.WithAlign(Alignment::MiddleCenter));
    Button& increase = makeStep("Increase", "+");
    // Takes the spare width between the quantity controls and whatever is added next, which
    // therefore ends up at the right edge. The button or dropdown must be created after it.
    auto& gap = controls.CreateChild("Gap");
    Ui::LayoutOf(gap).SetFlexibleWidth(1);

    auto& script = multiTime ? static_cast<SelectableReservationItemPreFabScript&>(
                                   row.AddComponent<SelectableReservationMultiTimeItemPreFabScript>())
                             : row.AddComponent<SelectableReservationItemPreFabScript>();
    // Just one of Times and Select is set, and the other stays null. SetReservation relies on this
    // when it subscribes.
    if (multiTime) {
        Dropdown& times = Widgets::MakeDropdown(controls, "Times");
        Ui::LayoutOf(times.Owner()).SetPreferredWidth(460);
        script.Times = &times;
    } else {
        Button& select = Widgets::MakePrimaryButton(controls, "Select", "Reserve Select");
        Ui::LayoutOf(select.Owner()).SetPreferredWidth(300);
        script.Select = &select;
    }
    script.Title = &title;
    script.Duration = &duration;
    script.Dates = &dates;
    script.AgeRange = &ages;
    script.Start = &start;
    script.QtyLine = &qtyLine;
    script.QtyField = &qtyField;
    script.Picture = &picture;
    script.Increase = &increase;
    script.Decrease = &decrease;
}

void SelectableReservationItemPreFabScript::SetReservation(const AvailableReservationEntity& slot,
                                                           int listMaximum) {
    // Rows are reused for other slots, so the handlers are attached on the first fill only; a
    // second subscription would count each tap twice. They read the members when clicked and so
    // act on the slot shown at that moment.
    if (!_wired) {
        _wired = true;
        Increase->OnClick.Subscribe(this, [this] {
            // Increase stops at the limit and Decrease at 0. A quantity of 0 can be shown, but
            // ReservationsSelected ignores a pick made with it.
            if (_qtySelected < _maxQtySelectable)
                ++_qtySelected;
            ShowQuantity();
        });
        Decrease->OnClick.Subscribe(this, [this] {
            if (_qtySelected > 0)
                --_qtySelected;
            ShowQuantity();
        });
        if (Select)
            Select->OnClick.Subscribe(this, [this] {
                if (auto* container = ReserveTicketContainerScript::Instance())
                    container->ReservationsSelected(_reservationName, _reservationId, _startTime,
                                                    _qtySelected);
            });
        if (Times)
            Times->OnValueChanged.Subscribe(this, [this](int option) { Picked(option); });
    }
    _reservationName = ReservationOptions::ReservationName(slot);
    _reservationId = slot.ReservationId;
    _startTime = slot.StartDateTime;
    _times = slot.ListOfReservationIdsAndTimes;
    // The limit combines the holder's maximum with the places left: 3 benefits and 2 places give
    // 2.
    _maxQtySelectable = ReservationOptions::MaxQuantity(listMaximum, slot);
    // Each fill starts at 1 again, so a quantity chosen for an earlier slot does not carry over.
    _qtySelected = 1;

    Title->Owner().SetActive(!_reservationName.empty());
    LocalizedText::ShowPlain(*Title, _reservationName);
    bool content = slot.CMSData != nullptr;
    // Arguments are evaluated before ShowOptional looks at its flag, so a slot without content
    // needs another value here; reading CMSData directly would dereference null.
    static const NullableString none;
    ShowOptional(*Duration, content ? slot.CMSData->Duration : none, content);
    ShowOptional(*Dates, content ? slot.CMSData->AvailabilityDates : none, content);
    ShowOptional(*AgeRange, content ? slot.CMSData->AgeRange : none, content);
    // Captured as a number and not through the row, so the text keeps the limit of this fill even
    // if it is composed later.
    int maximum = _maxQtySelectable;
    LocalizedText::ShowComposed(*QtyLine, [maximum] {
        return ReplacePlaceholder(Translate("MyTickets Available Label Qty"), "{Qty}",
                                  std::to_string(maximum));
    });
    ShowQuantity();

    // Either image is enough to show the picture, and the thumbnail is preferred. With neither,
    // the picture is hidden, so that a reused row does not show an earlier slot's image.
    bool picture =
        content && (!slot.CMSData->ThumbnailImage.IsEmpty() || !slot.CMSData->FullSizeImage.IsEmpty());
    Picture->Owner().SetActive(picture);
    if (picture) {
        const std::string& url = slot.CMSData->ThumbnailImage.IsEmpty() ? slot.CMSData->FullSizeImage
                                                                        : slot.CMSData->ThumbnailImage;
        if (auto* tools = SharedToolsScript::Instance())
            tools->GetCachedTextureFromUrl(url, *Picture, 0);
    }

    if (_multiTime) {
        Start->Owner().SetActive(false);
        // The start times are copied for the option builder, which therefore does not depend on
        // the row's members.
        std::vector<DateTime> starts;
        for (const ReservationIdAndTimeEntity& time : _times)
            starts.push_back(time.StartDateTime);
        auto options = [starts] {
            // The first option is the prompt, so time number n of the list stands at option n,
            // while its index in `_times` is n - 1.
            std::vector<std::string> out{
                Translate("MyTickets Available SelectReservation SelectTimeDropdownOption")};
            for (const DateTime& start : starts)
                out.push_back(start.ToString("h:mm tt"));
            return out;
        };
        Times->SetOptions(options());
        // Puts the prompt back after the options change, without raising the event that Picked
        // listens to.
        Times->SetValueWithoutNotify(0);
    } else {
        // The smallest date stands for a slot without a start time, and its line is hidden.
        bool shown = slot.StartDateTime > DateTime::MinValue();
        Start->Owner().SetActive(shown);
        if (shown)
            LocalizedText::ShowPlain(*Start, slot.StartDateTime.ToString("M/d/yy h:mm tt"));
    }
}

void SelectableReservationItemPreFabScript::ShowQuantity() {
    QtyField->SetText(std::to_string(_qtySelected));
}

void SelectableReservationItemPreFabScript::Picked(int option) {
    // Option 0 is the prompt and reserves nothing. With times 10:00, 11:30 and 14:00, option 2
    // gives `_times[1]`, which is 11:30, and option 3 is the last one accepted.
    if (option < 1 || size_t(option) > _times.size())
        return;
    const ReservationIdAndTimeEntity& time = _times[size_t(option - 1)];
    // Picking a time reserves at once, as this kind of row has no Select button, so the quantity
    // has to be set beforehand. The id and start come from the chosen time and not from the slot
    // that heads the folded row.
    if (auto* container = ReserveTicketContainerScript::Instance())
        container->ReservationsSelected(_reservationName, time.ReservationId, time.StartDateTime,
                                        _qtySelected);
}

} // namespace Zorva
