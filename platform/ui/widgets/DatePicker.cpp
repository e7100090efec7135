/*
 * Shows one month as a grid of day buttons and lets the user pick a day from today on. The shown
 * year and month, the selected day and the interactable flag are the state; the methods that
 * change the month or the selection then call Refresh, which redraws title, arrow and cells from
 * it. Taps go through CellDate to SelectDay, which raises OnDaySelected. MakeDatePicker builds the
 * objects and hands the parts to the component, which must have them before Start subscribes to
 * them.
 */
#include "platform/ui/widgets/DatePicker.h"

#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/time/IWallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"

namespace Zorva {

namespace {

constexpr const char* MonthTerms[12] = {
    "DatePicker Month January", "DatePicker Month February", "DatePicker Month March",
    "DatePicker Month April",   "DatePicker Month May",      "DatePicker Month June",
    "DatePicker Month July",    "DatePicker Month August",   "DatePicker Month September",
    "DatePicker Month October", "DatePicker Month November", "DatePicker Month December"};
// Sunday comes first because CellDate puts the weekday numbered 0 in the first column; the two
// orders have to match.
constexpr const char* WeekdayTerms[7] = {"DatePicker Weekday Sunday",   "DatePicker Weekday Monday",
                                         "DatePicker Weekday Tuesday",  "DatePicker Weekday Wednesday",
                                         "DatePicker Weekday Thursday", "DatePicker Weekday Friday",
                                         "DatePicker Weekday Saturday"};

constexpr Vector2 CellSize{124, 100};
constexpr float MarkSize = 90;
constexpr float HeaderHeight = 120;
constexpr float WeekdayHeight = 64;
constexpr float DisabledAlpha = 0.45f;

// Without a current Localisation the term itself is shown.
std::string Translated(std::string_view term) {
    Localisation* texts = Localisation::Current();
    return texts ? texts->GetTranslation(term) : std::string(term);
}

// The search goes on behind the inserted value, so a value that contains the placeholder is not
// replaced again and can't loop. The placeholder must not be empty.
std::string Replaced(std::string text, std::string_view placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

// Reads the given Clock, or the device's if there is none. The kind is set to Unspecified, as
// SelectDay does with its day, so that both are compared as plain dates.
DateTime DatePicker::Today() const {
    const IWallClock& clock = Clock ? *Clock : *IWallClock::Device();
    return DateTime::SpecifyKind(DateTime::Today(clock), DateTimeKind::Unspecified);
}

// Sets a first month so that a Refresh before Start has one to draw; Refresh gives up while the
// month is 0.
void DatePicker::Awake() {
    DateTime today = Today();
    _year = today.Year();
    _month = today.Month();
}

void DatePicker::Start() {
    // The clock and the parts are given after it is made: today's month by that clock, unless a month
    // was asked for meanwhile.
    if (!_monthChosen) {
        DateTime today = Today();
        _year = today.Year();
        _month = today.Month();
    }
    if (Previous)
        Previous->OnClick.Subscribe(this, [this] { PreviousMonth(); });
    if (Next)
        Next->OnClick.Subscribe(this, [this] { NextMonth(); });
    // The subscriptions hold a cell number, not a date. The date is worked out at the tap, so they
    // stay right when the month changes.
    for (int cell = 0; cell < Cells; ++cell) {
        if (Days[size_t(cell)])
            Days[size_t(cell)]->OnClick.Subscribe(this, [this, cell] { Tapped(cell); });
    }
    if (Localisation* texts = Localisation::Current())
        texts->OnLanguageChanged.Subscribe(this, [this] { Refresh(); });
    Refresh();
}

void DatePicker::OnEnable() {
    // Today may have moved on while it was away.
    Refresh();
}

// A month outside 1 to 12 is ignored and the shown one stays. Past months are accepted here; it is
// PreviousMonth that stops at today's month. The flag set here keeps Start from going back to the
// current month.
void DatePicker::ShowMonth(int year, int month) {
    if (month < 1 || month > 12)
        return;
    _year = year;
    _month = month;
    _monthChosen = true;
    Refresh();
}

void DatePicker::NextMonth() {
    _month == 12 ? ShowMonth(_year + 1, 1) : ShowMonth(_year, _month + 1);
}

void DatePicker::PreviousMonth() {
    DateTime today = Today();
    // Every day before today's month is in the past.
    if (_year * 12 + _month <= today.Year() * 12 + today.Month())
        return;
    _month == 1 ? ShowMonth(_year - 1, 12) : ShowMonth(_year, _month - 1);
}

// Drops the time of day, then refuses a day before today, or any day while the picker is not
// interactable; today itself is allowed. The view moves to the chosen day's month. State and cells
// are updated before the event is raised, so a handler sees the new selection. Choosing the same
// day again raises it again.
bool DatePicker::SelectDay(const DateTime& day) {
    DateTime date = DateTime::SpecifyKind(day.Date(), DateTimeKind::Unspecified);
    if (!_interactable || date < Today())
        return false;
    _selected = date;
    _year = date.Year();
    _month = date.Month();
    _monthChosen = true;
    Refresh();
    OnDaySelected.Raise(date);
    return true;
}

// Leaves the shown month as it is and raises no event.
void DatePicker::ClearSelection() {
    _selected.reset();
    Refresh();
}

// The group dims the picker and turns off its controls, while the stored flag makes SelectDay
// refuse calls from code as well. The CanvasGroup is added on first use.
void DatePicker::SetInteractable(bool interactable) {
    _interactable = interactable;
    auto* group = Owner().GetComponent<CanvasGroup>();
    if (!group)
        group = &Owner().AddComponent<CanvasGroup>();
    group->SetAlpha(interactable ? 1.0f : DisabledAlpha);
    group->SetInteractable(interactable);
}

// Counts from the first of the month, less its weekday. If the 1st is a Wednesday (3), cell 3 is
// the 1st and cell 0 the Sunday three days earlier, in the month before.
DateTime DatePicker::CellDate(int cell) const {
    DateTime first(_year, _month, 1);
    return first.AddDays(double(cell - int(first.DayOfWeek())));
}

void DatePicker::Tapped(int cell) {
    SelectDay(CellDate(cell));
}

void DatePicker::Refresh() {
    if (_month == 0)
        return;
    DateTime today = Today();
    if (Text* title = Title.Get()) {
        // The title's composer captures copies of the year and month, so it can run later without
        // reaching into the picker.
        int year = _year, month = _month;
        LocalizedText::ShowComposed(*title, [year, month] {
            std::string text = Translated("DatePicker Title");
            text = Replaced(std::move(text), "{Month}", Translated(MonthTerms[month - 1]));
            return Replaced(std::move(text), "{Year}", std::to_string(year));
        });
    }
    // The same test as in PreviousMonth, so the arrow is disabled just when a call would do
    // nothing.
    if (Previous)
        Previous->SetInteractable(_year * 12 + _month > today.Year() * 12 + today.Month());
    for (int cell = 0; cell < Cells; ++cell) {
        Button* button = Days[size_t(cell)].Get();
        if (!button)
            continue;
        GameObject& object = button->Owner();
        DateTime date = CellDate(cell);
        // Cells before the 1st and after the last day fall in neighbouring months and are drawn
        // blank. Comparing the month alone is enough, as the grid covers far less than a year.
        bool inMonth = date.Month() == _month;
        bool past = date < today;
        bool selected = inMonth && _selected && *_selected == date;
        bool isToday = inMonth && date == today;
        // Names follow the shown month, so the same cell can be "Day14" now and "Day11" after a
        // change. Code that needs a fixed cell should go by its index in Days.
        object.SetName(inMonth ? "Day" + std::to_string(date.Day()) : "Blank" + std::to_string(cell));
        button->SetInteractable(inMonth && !past);
        if (GameObject* label = object.Find("Label")) {
            auto* text = label->GetComponent<Text>();
            text->SetText(inMonth ? std::to_string(date.Day()) : "");
            // The order decides: a selected day is white even if it is today or has gone by since
            // it was picked.
            text->SetColor(selected  ? Color::White()
                           : isToday ? Theme::Accent
                           : past    ? Theme::Placeholder
                                     : Theme::Ink);
            text->SetWeight(selected || isToday ? FontWeight::Bold : FontWeight::Regular);
        }
        if (GameObject* mark = object.Find("Mark"))
            mark->SetActive(selected);
        // The dot gives way to the mark when today is the selected day.
        if (GameObject* dot = object.Find("TodayDot"))
            dot->SetActive(isToday && !selected);
    }
}

namespace Widgets {

DatePicker& MakeDatePicker(GameObject& parent, std::string name) {
    auto& object = parent.CreateChild(std::move(name));
    Ui::MakeColumn(object, 8, {}, Alignment::UpperCenter);
    // Header 120, weekdays 64, six rows of 100 and the two gaps of 8 between the three parts: 800
    // in all.
    Ui::LayoutOf(object).SetPreferredHeight(HeaderHeight + WeekdayHeight + 6 * CellSize.y + 2 * 8);

    auto& header = object.CreateChild("Header");
    Ui::LayoutOf(header).SetPreferredHeight(HeaderHeight);
    Ui::MakeRow(header, 0, {}, Alignment::MiddleCenter).SetStretchChildren(false);
    auto makeArrow = [&](const char* arrowName, char32_t icon) -> Button& {
        auto& arrow = Ui::MakeObject(header, arrowName, {0.5f, 0.5f}, {0, 0}, {104, 104});
        Ui::LayoutOf(arrow).SetPreferredSize({104, 104});
        return Ui::MakeIconButton(arrow, icon, Theme::SoftFace, Theme::Night, 72);
    };
    Button& previous = makeArrow("PreviousMonth", Icons::ChevronLeft);
    auto& title = Ui::MakeText(header.CreateChild("Title"), "",
                               Theme::SectionTitle.WithAlign(Alignment::MiddleCenter).WithSize(48));
    title.SetWrap(false);
    // The title takes the width the two arrows leave, which pushes them to the ends of the header.
    Ui::LayoutOf(title.Owner()).SetFlexibleWidth(1);
    Ui::LayoutOf(title.Owner()).SetPreferredHeight(HeaderHeight);
    Button& next = makeArrow("NextMonth", Icons::ChevronRight);

    auto& weekdays = object.CreateChild("Weekdays");
    // As wide as the day grid below, 7 times 124, so each weekday stands over its column.
    Ui::LayoutOf(weekdays).SetPreferredSize({7 * CellSize.x, WeekdayHeight});
    auto& weekdayGrid = weekdays.AddComponent<GridLayout>();
    weekdayGrid.SetCellSize({CellSize.x, WeekdayHeight});
    weekdayGrid.SetColumnCount(7);
    std::array<Ref<Text>, 7> weekdayTexts;
    for (int d = 0; d < 7; ++d) {
        auto& text =
            Ui::MakeText(weekdays.CreateChild("Weekday" + std::to_string(d)), "",
                         Theme::Caption.WithAlign(Alignment::MiddleCenter).WithWeight(FontWeight::SemiBold));
        LocalizedText::ShowTerm(text, WeekdayTerms[d]);
        weekdayTexts[size_t(d)] = &text;
    }

    auto& days = object.CreateChild("Days");
    // Six rows cover the longest case: 31 days from a Saturday start in cell 6 and end in cell 36,
    // in the sixth row.
    Ui::LayoutOf(days).SetPreferredSize({7 * CellSize.x, 6 * CellSize.y});
    auto& grid = days.AddComponent<GridLayout>();
    grid.SetCellSize(CellSize);
    grid.SetColumnCount(7);
    std::array<Ref<Button>, DatePicker::Cells> buttons;
    for (int cell = 0; cell < DatePicker::Cells; ++cell) {
        auto& day = days.CreateChild("Blank" + std::to_string(cell));
        auto& face = Ui::MakeImage(day, Color::Clear());
        auto& button = day.AddComponent<Button>();
        button.TargetGraphic = &face;
        button.DisabledTint = Color::White(); // past days show by their ink
        // Made before the label because siblings draw in order: the number has to come out on top
        // of the disc.
        auto& mark = Ui::MakeObject(day, "Mark", {0.5f, 0.5f}, {0, 0}, {MarkSize, MarkSize});
        Ui::MakeImage(mark, Theme::Accent, MarkSize / 2).SetRaycastTarget(false);
        auto& dot = Ui::MakeObject(day, "TodayDot", {0.5f, 0}, {0, 8}, {12, 12});
        Ui::MakeImage(dot, Theme::Accent, 6).SetRaycastTarget(false);
        Ui::MakeText(Ui::MakeFill(day, "Label"), "",
                     Theme::Body.WithAlign(Alignment::MiddleCenter).WithSize(42))
            .SetWrap(false);
        buttons[size_t(cell)] = &button;
    }

    // Title, arrows and cells are assigned after the component is added, so Awake can't rely on
    // them; Start and Refresh check each before use.
    auto& picker = object.AddComponent<DatePicker>();
    picker.Title = &title;
    picker.Previous = &previous;
    picker.Next = &next;
    picker.Weekdays = weekdayTexts;
    picker.Days = buttons;
    return picker;
}

} // namespace Widgets
} // namespace Zorva
