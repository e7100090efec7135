#pragma once

namespace Zorva::Service {

// `ResponseCode` of the sign-in answers, as the service writes it. The app keeps its own enumeration of
// the same numbers; the service does not share it, so an end-to-end test sees an app that reads a code
// wrongly instead of both ends agreeing on the mistake.
enum class ResponseCode : int {
    Success = 0,
    ValidationCodeExpired = 1,
    InvalidValidationCode = 2,
    ValidationRecipientFailed = 3,
    AccountDoesNotExist = 4,
    AccountFailure = 5,
    ValidationCodeFailedToSend = 6,
    PhoneNumberNotOnAccount = 7,
    InvalidZorvaToken = 8,
    UnknownFailure = 20,
};

} // namespace Zorva::Service
