#pragma once

#include "platform/json/NullableString.h"
#include "platform/time/DateTime.h"

#include <optional>

namespace Zorva {

struct AccountTicketItemEntity;

// The presentation rules every ticket view shares.
namespace TicketPresentation {

// The content's ShowTitle whenever the ticket has content (even when that title is empty), else
// its TicketTitle.
const NullableString& DisplayTitle(const AccountTicketItemEntity& ticket);

// The date a view shows: ReservationStartTime when the ticket is bound to a reservation, else
// TicketExpiration. None when the chosen field has no value: the view hides its date line then.
std::optional<DateTime> Date(const AccountTicketItemEntity& ticket);

} // namespace TicketPresentation
} // namespace Zorva
