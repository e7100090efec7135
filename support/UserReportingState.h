#pragma once

namespace Zorva {

// Where the report form is, as the reporting component works it out from its report and flags.
enum class UserReportingState {
    Idle = 0,
    CreatingUserReport = 1,
    ShowingForm = 2,
    SubmittingForm = 3,
};

} // namespace Zorva
