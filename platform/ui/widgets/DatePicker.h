#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/time/DateTime.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace Zorva {

class Button;
class GameObject;
class IWallClock;
class Text;

// A month of days to pick one from: a title ("March 2025") between previous and next month buttons,
// the initials of the week's days, and a grid of the month's days. Today (from the wall clock) is
// ringed, the chosen day filled; days before today cannot be picked. A pick raises OnDaySelected
// with the day at midnight. Disabled, it is dimmed and takes no taps.
//
// MakeDatePicker builds one; the day buttons are named by their day of the shown month ("Day15"),
// the month buttons "PreviousMonth" and "NextMonth", the title "Title".
class DatePicker : public Component {
public:
    static constexpr int Cells = 42; // six weeks

    // Today comes from this clock; the device's when none is set.
    std::shared_ptr<const IWallClock> Clock;

    // Chooses the day as a tap on it would: shows its month, marks it and raises OnDaySelected. Nothing
    // happens (false) while the picker is disabled or for a day before today.
    bool SelectDay(const DateTime& day);
    void ClearSelection();
    const std::optional<DateTime>& SelectedDay() const { return _selected; }

    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);

    void ShowMonth(int year, int month);
    void NextMonth();
    void PreviousMonth();
    int ShownYear() const { return _year; }
    int ShownMonth() const { return _month; }
    DateTime Today() const;

    Event<DateTime> OnDaySelected;

    // The parts MakeDatePicker made.
    Ref<Text> Title;
    Ref<Button> Previous;
    Ref<Button> Next;
    std::array<Ref<Text>, 7> Weekdays;
    std::array<Ref<Button>, Cells> Days;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void Refresh();
    void Tapped(int cell);
    DateTime CellDate(int cell) const;

    std::optional<DateTime> _selected;
    bool _interactable = true;
    int _year = 0;
    int _month = 0;
    bool _monthChosen = false;
};

namespace Widgets {

DatePicker& MakeDatePicker(GameObject& parent, std::string name);

} // namespace Widgets
} // namespace Zorva
