#pragma once

#include "entities/tickets/AvailableReservationEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Zorva {

class GameObject;
class RecyclingScrollList;

// The slot list: one row per slot, a multi-time row for a show whose times were folded into it.
class ReservationSelectorOptionsHolderScript : public Component {
public:
    static ReservationSelectorOptionsHolderScript& Make(GameObject& parent);

    // Folds the slots (see ReservationOptions::Fold) and shows them; `maxQtySelectable` bounds every
    // row's quantity. The first fill sets the list up, later ones change its count and refresh it.
    void SetReservationSelectionOptions(const std::vector<AvailableReservationEntity>& reservationOptions,
                                        int maxQtySelectable);

    const std::vector<AvailableReservationEntity>& Shown() const { return _shown; }
    RecyclingScrollList& List() { return *_list; }

private:
    Ref<RecyclingScrollList> _list;
    std::vector<AvailableReservationEntity> _shown;
    int _maxQtySelectable = 0;
};

} // namespace Zorva
