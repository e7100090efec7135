#pragma once

#include "entities/tickets/AccountIssueTicketRequestEntity.h"
#include "entities/tickets/AccountTicketItemEntity.h"
#include "entities/tickets/AvailableReservationEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"
#include "tickets/reservations/ReservationCallbacks.h"

#include <optional>
#include <string>
#include <vector>

namespace Zorva {

class Button;
class DatePicker;
class GameObject;
class IWallClock;
class ReservationSelectorOptionsHolderScript;
class Text;

// The overlay that reserves a time slot for an entry of the available list: a date to choose first
// (when the entry asks for one), then the free slots with a quantity each; a pick issues the tickets
// at once or hands the reserved entry to the share screen. It starts hidden; back (layer OneWay) and
// its cancel button close it.
class ReserveTicketContainerScript : public Component, public Singleton<ReserveTicketContainerScript> {
public:
    // Slots are searched this far ahead without a date.
    static constexpr int SearchMonths = 12;

    // Builds the overlay over the whole of `parent` (hidden) and gives its script.
    static ReserveTicketContainerScript& Make(GameObject& parent);

    // Opens the container for the entry: `benefitIds` are the issue requests whose BenefitId pays for
    // the tickets (in order); `selectDateFirst` shows the date picker on today; otherwise slots are
    // searched from today for SearchMonths. `cacheReservationData`: reserve-then-share instead of
    // reserve-then-issue. `callbacks` reach the my-tickets screen.
    void ActivateReserveTicketContainer(AccountTicketItemEntityPtr ticketItem,
                                        const std::vector<AccountIssueTicketRequestEntity>& benefitIds,
                                        bool selectDateFirst, std::vector<int> reservationTypeIds,
                                        bool cacheReservationData, ReservationCallbacks callbacks);

    // A row's pick. Nothing happens for a quantity of 0 or more than the tickets being paid for.
    void ReservationsSelected(const std::string& reservationName, int reservationId,
                              std::optional<DateTime> reservationStartTime, int qtyRequested);

    void Close();

    bool IsOpen() const;
    const std::vector<AvailableReservationEntity>& ReceivedSlots() const { return _slots; }
    const std::optional<DateTime>& SelectedDate() const { return _selectedDate; }

    // Today and now come from this clock (the device's when none is set); the picker follows it.
    std::shared_ptr<const IWallClock> Clock;

    Ref<GameObject> DateSelectorPanel, SlotSelectorPanel, NoReservationsMessage;
    Ref<DatePicker> Picker;
    Ref<ReservationSelectorOptionsHolderScript> Options;
    Ref<Button> Cancel;
    Ref<Text> SelectedDateLabel;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Wire();
    void DaySelected(DateTime day);
    void Search(const DateTime& start, const DateTime& end);
    void SearchAnswered(const std::shared_ptr<AvailableReservationsResponseEntity>& answer);
    DateTime Today() const;
    DateTime Now() const;

    std::vector<int> _issuingBenefitIds;
    std::vector<int> _reservationTypeIds;
    std::optional<DateTime> _selectedDate;
    std::vector<AvailableReservationEntity> _slots;
    bool _cacheReservationData = false;
    AccountTicketItemEntityPtr _ticketItem;
    ReservationCallbacks _callbacks;
    bool _wired = false;
};

} // namespace Zorva
