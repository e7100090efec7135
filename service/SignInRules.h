#pragma once

namespace Zorva::Service {

// How long the pieces of a sign-in live.
struct SignInRules {
    // A validation code, from the moment it is sent.
    static constexpr long long CodeLifetimeSeconds = 10 * 60;
    // The token of the validation options, which carries the user through sending and checking codes
    // (also after the app was closed in between).
    static constexpr long long SignInLifetimeSeconds = 24 * 60 * 60;
    // Wrong codes a sent code survives; then it is spent and a new one must be sent.
    static constexpr int MaxWrongCodes = 5;
    // Validation codes that may be sent within an hour to one destination of an account, and to all of
    // an account's destinations together.
    static constexpr long long CodeSendWindowSeconds = 60 * 60;
    static constexpr int MaxCodesPerDestination = 5;
    static constexpr int MaxCodesPerAccount = 10;
    // Messages the outbox keeps.
    static constexpr int OutboxSize = 100;
    // Longest e-mail address and validation code looked at.
    static constexpr unsigned MaxEmailLength = 320;
    static constexpr unsigned MaxCodeLength = 64;
};

} // namespace Zorva::Service
