// The switch, the string list view, the drop-down and the date picker, driven by taps.
#include "ControlsWorld.h"
#include "platform/i18n/Localisation.h"
#include "platform/time/FixedWallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/StringListView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Text.h"
#include "platform/ui/widgets/Controls.h"
#include "platform/ui/widgets/DatePicker.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace Zorva;

namespace {

// Puts a column with spacing and padding on the canvas for the controls, with the app's real texts
// loaded. Taps go through the event system, so a control that is covered or disabled cannot be
// reached by them.
struct ControlsTest : ControlsWorld {
    Localisation texts;
    GameObject& column = Ui::MakeFill(canvas.Owner(), "Column");

    void SetUp() override {
        texts.LoadFolder((std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation").string());
        Localisation::SetCurrent(&texts);
        Ui::MakeColumn(column, 20, Padding::All(50));
    }
    // The current localisation is a pointer to a member of this fixture, so it must be cleared
    // before the fixture goes, or it would point at a destroyed object.
    void TearDown() override { Localisation::SetCurrent(nullptr); }

    void TapObject(const GameObject& object) {
        Vector2 p;
        // A failed ASSERT in a helper returns from the helper only. The test is marked as failed
        // but goes on without the tap.
        ASSERT_TRUE(events.FindTapPoint(object, p)) << object.Path() << " cannot be tapped";
        Tap(p);
    }
    void TapPath(const std::string& path) {
        GameObject* object = canvas.Owner().Find(path);
        ASSERT_NE(object, nullptr) << path;
        TapObject(*object);
    }
};

TEST_F(ControlsTest, TheSwitchSlidesAndSaysOnAndOff) {
    Switch& toggle = Widgets::MakeSwitch(column, "Sections", "Controls Today", "Controls Upcoming");
    std::vector<std::string> heard;
    toggle.OnTurnedOn.Subscribe([&] { heard.push_back("on"); });
    toggle.OnTurnedOff.Subscribe([&] { heard.push_back("off"); });
    Step();
    // Looks the label up on each call, so it gives the colour of that moment. The label of the
    // current side has the active ink.
    auto ink = [&](const char* label) {
        return column.Find(std::string("Sections/") + label)->GetComponent<Text>()->GetColor();
    };
    EXPECT_EQ(ink("OffLabel"), toggle.ActiveInk);
    EXPECT_EQ(ink("OnLabel"), toggle.InactiveInk);
    // Taken while the switch is off, to compare with the knob's place after the slide.
    float offX = toggle.Knob->Transform().WorldRect().x;

    TapPath("Column/Sections/Toggle");
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(heard, std::vector<std::string>{"on"});
    // The state and the event change at once with the tap and do not wait for the knob. A tap runs
    // three frames, too few for the slide to end.
    EXPECT_LT(toggle.KnobPlace(), 1); // still sliding
    Step(12);
    EXPECT_EQ(toggle.KnobPlace(), 1);
    EXPECT_GT(toggle.Knob->Transform().WorldRect().x, offX + 50);
    EXPECT_EQ(toggle.Track->GetColor(), toggle.OnColor);
    EXPECT_EQ(ink("OnLabel"), toggle.ActiveInk);

    // A tap on a label turns it to that side; on the side it is on already, nothing is heard.
    TapPath("Column/Sections/OnLabel");
    TapPath("Column/Sections/OffLabel");
    EXPECT_FALSE(toggle.IsOn());
    // The switch is on again, but the list of events still holds two. The flip after it therefore
    // turns it off and adds a second "off".
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "off"}));
    toggle.Flip();
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "off", "off"}));
}

TEST_F(ControlsTest, TheStringListSelectsWhatIsTapped) {
    StringListView& list = Widgets::MakeStringList(column, "Destinations");
    std::vector<std::string> items;
    for (int i = 0; i < 300; ++i)
        items.push_back("visitor" + std::to_string(i) + "@mail.example");
    list.SetItems(items);
    std::vector<int> picked;
    list.OnItemSelected.Subscribe([&](int index) { picked.push_back(index); });
    Step();
    // 300 items share fewer than 20 rows. Rows are reused while scrolling, so whatever marks a row
    // must be set anew for the item it shows.
    EXPECT_LT(list.List().RowsMade(), 20);
    // Rows are named after the item they show, not after their place on the screen, so the same
    // kind of path works after scrolling.
    TapPath("Column/Destinations/Content/Row2");
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(list.SelectedIndex(), 2);
    EXPECT_TRUE(list.List().ShownRow(2)->Owner().Find("Check")->ActiveSelf());
    EXPECT_FALSE(list.List().ShownRow(1)->Owner().Find("Check")->ActiveSelf());
    // Cleared by code: nothing is heard, the mark goes.
    list.ClearSelection();
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_FALSE(list.List().ShownRow(2)->Owner().Find("Check")->ActiveSelf());
    // Far down the list, a reused row shows its own item.
    list.List().ScrollToItem(250);
    Step();
    TapPath("Column/Destinations/Content/Row251");
    EXPECT_EQ(picked.back(), 251);
    EXPECT_EQ(list.List().ShownRow(251)->Owner().Find("Label")->GetComponent<Text>()->GetText(),
              "visitor251@mail.example");
    // Fewer items than the selection: none.
    list.SetItems({"a", "b"});
    EXPECT_EQ(list.SelectedIndex(), -1);
}

TEST_F(ControlsTest, TheDropDownOpensOverTheScreenAndClosesOnAPickOrOutside) {
    Dropdown& times = Widgets::MakeDropdown(column, "ShowTimes");
    times.SetOptions({"Choose a time", "10:00 AM", "11:30 AM", "1:00 PM"});
    std::vector<int> changes;
    times.OnValueChanged.Subscribe([&](int index) { changes.push_back(index); });
    Step();
    EXPECT_EQ(times.Value(), 0);
    EXPECT_EQ(times.Caption->GetText(), "Choose a time");

    TapPath("Column/ShowTimes");
    ASSERT_TRUE(times.IsOpen());
    // The open list hangs directly under the canvas and not under the button, so it can lie over
    // the rest of the screen.
    GameObject* popup = canvas.Owner().Find("DropdownList");
    ASSERT_NE(popup, nullptr);
    // The list is below the button, as wide as it.
    Rect button = times.Owner().Transform().WorldRect();
    Rect panel = popup->Find("Panel")->Transform().WorldRect();
    // World y grows upwards and a rectangle's y is its lower edge, so the panel's top edge has to
    // be below the button's bottom edge.
    EXPECT_LT(panel.y + panel.height, button.y);
    EXPECT_EQ(panel.width, button.width);
    TapPath("DropdownList/Panel/Options/Content/Row2");
    EXPECT_FALSE(times.IsOpen());
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(times.Caption->GetText(), "11:30 AM");

    // The same option again: closed, nothing changed.
    TapPath("Column/ShowTimes");
    TapPath("DropdownList/Panel/Options/Content/Row2");
    EXPECT_FALSE(times.IsOpen());
    // A tap outside: closed, nothing picked, and the tap reached nothing below.
    TapPath("Column/ShowTimes");
    ASSERT_TRUE(times.IsOpen());
    Tap({540, 100});
    EXPECT_FALSE(times.IsOpen());
    EXPECT_EQ(changes, std::vector<int>{2});

    times.SetInteractable(false);
    Vector2 p;
    // Asked directly, because TapObject would fail the test when there is no point to tap.
    EXPECT_FALSE(events.FindTapPoint(times.Owner(), p));
}

// Fixes the clock to the afternoon of 5 March 2025, so today, the days shut as past and the first
// month shown are the same on each run.
struct DatePickerTest : ControlsTest {
    std::shared_ptr<FixedWallClock> clock = std::make_shared<FixedWallClock>(DateTime(2025, 3, 5, 15, 0, 0));
    DatePicker* picker = nullptr;
    std::vector<DateTime> picked;

    void SetUp() override {
        // The base comes first, since the picker needs its column and texts. The clock is replaced
        // before the first frame runs.
        ControlsTest::SetUp();
        picker = &Widgets::MakeDatePicker(column, "Picker");
        picker->Clock = clock;
        picker->OnDaySelected.Subscribe([this](DateTime d) { picked.push_back(d); });
        Step();
    }
    // Found by name on each call, so the cell belongs to the month shown at that moment.
    GameObject* Day(int day) { return column.Find("Picker/Days/Day" + std::to_string(day)); }
    std::string TitleText() { return picker->Title->GetText(); }
};

TEST_F(DatePickerTest, TheMonthOfTodayWithTodayMarkedAndThePastShut) {
    EXPECT_EQ(TitleText(), "March 2025");
    // March 2025 begins on a Saturday: the first row holds six blanks and the 1st.
    EXPECT_EQ(picker->Days[6]->Owner().Name(), "Day1");
    EXPECT_EQ(picker->Days[0]->Owner().Name(), "Blank0");
    ASSERT_NE(Day(31), nullptr);
    EXPECT_TRUE(Day(5)->Find("TodayDot")->ActiveSelf());
    EXPECT_FALSE(Day(6)->Find("TodayDot")->ActiveSelf());
    EXPECT_FALSE(Day(4)->GetComponent<Button>()->IsInteractable());
    EXPECT_TRUE(Day(5)->GetComponent<Button>()->IsInteractable());
    EXPECT_EQ(column.Find("Picker/Weekdays/Weekday0")->GetComponent<Text>()->GetText(), "Su");

    // Tapped by its position, since TapObject insists on a point that reaches the object, and a
    // shut day need not have one.
    Tap(Day(4)->Transform().WorldRect().Center());
    EXPECT_TRUE(picked.empty());
    TapObject(*Day(18));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], DateTime(2025, 3, 18));
    EXPECT_TRUE(Day(18)->Find("Mark")->ActiveSelf());
    EXPECT_EQ(*picker->SelectedDay(), DateTime(2025, 3, 18));

    // No way back before today's month; forward across the year.
    picker->PreviousMonth();
    // The call is ignored in the month of today, so the picker still shows March.
    EXPECT_EQ(picker->ShownMonth(), 3);
    // Ten months on from March 2025 is January 2026, which takes the title over the change of
    // year.
    for (int i = 0; i < 10; ++i)
        TapPath("Column/Picker/Header/NextMonth");
    EXPECT_EQ(TitleText(), "January 2026");
    EXPECT_TRUE(column.Find("Picker/Header/PreviousMonth")->GetComponent<Button>()->IsInteractable());
    // The title and the weekday names follow the language at once, without a frame in between.
    texts.SetLanguage("Spanish");
    EXPECT_EQ(TitleText(), "enero de 2026");
    EXPECT_EQ(column.Find("Picker/Weekdays/Weekday3")->GetComponent<Text>()->GetText(), "Mi");
}

TEST_F(DatePickerTest, SelectingByCodeIsATapAndClearingAndDisablingAreHeardByNoOne) {
    EXPECT_TRUE(picker->SelectDay(picker->Today()));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], DateTime(2025, 3, 5));
    // A day before today is refused with false and is not reported, the same limit that shuts its
    // button.
    EXPECT_FALSE(picker->SelectDay(DateTime(2025, 3, 4)));
    // A day of another month shows that month.
    EXPECT_TRUE(picker->SelectDay(DateTime(2025, 7, 14, 18, 30, 0)));
    // The time of day is dropped: 18:30 on 14 July is reported as the start of that day.
    EXPECT_EQ(picked.back(), DateTime(2025, 7, 14));
    EXPECT_EQ(TitleText(), "July 2025");
    picker->ClearSelection();
    EXPECT_FALSE(picker->SelectedDay());
    EXPECT_FALSE(Day(14)->Find("Mark")->ActiveSelf());

    picker->SetInteractable(false);
    Vector2 p;
    EXPECT_FALSE(events.FindTapPoint(*Day(20), p));
    EXPECT_FALSE(picker->SelectDay(DateTime(2025, 7, 20)));
    picker->SetInteractable(true);
    // Allowed because the clock still says March, so all of July lies ahead.
    TapObject(*Day(20));
    // The three are 5 March, 14 July and 20 July. The clearing and the refused selections added
    // nothing.
    EXPECT_EQ(picked.size(), 3u);

    // Midnight passes: the next time it shows, today has moved on.
    clock->SetUtcNow(DateTime(2025, 7, 21, 9, 0, 0));
    // Hiding and showing the picker makes it read the clock again. The 20th, just picked by a tap,
    // is now in the past and shut.
    picker->Owner().SetActive(false);
    picker->Owner().SetActive(true);
    EXPECT_FALSE(Day(20)->GetComponent<Button>()->IsInteractable());
    EXPECT_TRUE(Day(21)->Find("TodayDot")->ActiveSelf());
}

} // namespace
