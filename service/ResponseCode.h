#pragma once

namespace Zorva::Service {

// `ResponseCode` of the answers, as the service writes it. The app keeps its own enumeration of the
// sign-in numbers; the service does not share it, so an end-to-end test sees an app that reads a code
// wrongly instead of both ends agreeing on the mistake. The app gives the ticket answers' codes no
// meaning: their numbers are the service's own (30 and up).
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
    // The tickets answers.
    TicketNotFound = 30,          // no ticket of the account has that barcode
    BenefitNotAvailable = 31,     // the benefit is unknown, another account's, or spent
    ReservationNotAvailable = 32, // the time slot is unknown, full, not on sale, or of another type
    NothingToIssue = 33,          // no issue request
    NothingToShare = 34,          // no ticket named
    TicketNotShareable = 35,      // not the account's, not issued, used or sent already
    InvalidDestination = 36,      // neither an e-mail address nor a phone number of 10 digits
};

} // namespace Zorva::Service
