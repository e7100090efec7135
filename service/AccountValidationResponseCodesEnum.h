/*
 * Fixes a number for each sign-in outcome, written out so that reordering or inserting names
 * cannot change what an answer means.
 */
#pragma once

namespace Zorva::Service {

// `ResponseCode` of the sign-in answers.
enum class AccountValidationResponseCodesEnum {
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
