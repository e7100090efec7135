#pragma once

#include "entities/tickets/AvailableReservationEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>

namespace Zorva {

class Button;
class Dropdown;
class GameObject;
class Image;
class Text;

// One row of the slot list: the show's details, a quantity chooser and, for a single slot, its start
// and a select button; for a show whose times were folded into the row, a drop-down of the times.
// The same component serves both kinds (MultiTime tells them apart).
class SelectableReservationItemPreFabScript : public Component {
public:
    // The row templates of the list.
    static constexpr const char* SingleTemplate = "SingleReservation";
    static constexpr const char* MultiTimeTemplate = "MultiTimeReservation";
    static void BuildSingle(GameObject& row);
    static void BuildMultiTime(GameObject& row);

    // Fills the row for a slot; `listMaximum` is the list's maximum quantity.
    void SetReservation(const AvailableReservationEntity& slot, int listMaximum);

    int QuantitySelected() const { return _qtySelected; }
    int MaxQuantitySelectable() const { return _maxQtySelectable; }

    Ref<Text> Title, Duration, Dates, AgeRange, Start, QtyLine, QtyField;
    Ref<Image> Picture;
    Ref<Button> Increase, Decrease, Select;
    Ref<Dropdown> Times;

protected:
    bool _multiTime = false;

private:
    static void Build(GameObject& row, bool multiTime);
    void ShowQuantity();
    void Picked(int option);

    std::string _reservationName;
    int _reservationId = 0;
    std::optional<DateTime> _startTime;
    std::vector<ReservationIdAndTimeEntity> _times;
    int _qtySelected = 1;
    int _maxQtySelectable = 0;
    bool _wired = false;
};

// The row of a show whose times were folded into it.
class SelectableReservationMultiTimeItemPreFabScript final : public SelectableReservationItemPreFabScript {
public:
    SelectableReservationMultiTimeItemPreFabScript() { _multiTime = true; }
};

} // namespace Zorva
