#pragma once

namespace Zorva {

// What an operation does while the app is offline (the application manager's NetworkIsOnline is
// false), before it looks at its preconditions.
enum class OfflineRule {
    Call,          // nothing special: the call is made, and fails or succeeds on its own
    ServeStored,   // the record stored under StoredKey goes to the handler (null when none), no call
    HandNewRecord, // a new default record goes to the handler, no call
    DoNothing,     // no call and no answer
};

// What an operation does when its preconditions are not met, or no call can be made. No call is
// made either way.
enum class UnmetRule {
    NoAnswer,   // the handler is not called
    NullAnswer, // the handler gets null
};

// One operation of the cloud functions service, as the main view controller calls it (see
// MainViewManagerScript::CallOperation). Declared once per operation in its feature's source:
//
//     constexpr CloudOperation UpdateAccountTicketsCall{.ProgressTag = "UpdateAccountTickets",
//                                                       .UrlPreference = "GetMyAccountTickets",
//                                                       .Offline = OfflineRule::ServeStored,
//                                                       .StoredKey = "AccountTickets"};
struct CloudOperation {
    const char* ProgressTag = "";
    const char* UrlPreference = ""; // the preference that holds the operation's URL
    OfflineRule Offline = OfflineRule::Call;
    const char* StoredKey = ""; // the preference OfflineRule::ServeStored hands over
    UnmetRule Unmet = UnmetRule::NoAnswer;
};

} // namespace Zorva
