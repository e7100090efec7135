// The in-app messages of the main view controller: the download, the description of the user it
// sends, and the unread count.
#include "core/ApplicationManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/account/ContactEntity.h"
#include "entities/account/MemberTypeEnum.h"
#include "entities/account/MembershipEntity.h"
#include "entities/account/MembershipStatusEnum.h"
#include "entities/messaging/InAppMessageEntity.h"
#include "entities/messaging/InAppMessageFilterSettingsEntity.h"
#include "entities/messaging/InAppMessageStatusMap.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/json/ParameterDictionary.h"

#include <algorithm>

namespace Zorva {

namespace {

// Offline the stored messages are counted without a call (RefreshInAppMessages decides that itself,
// after its own preconditions).
constexpr CloudOperation GetInAppMessagesCall{.ProgressTag = "GetInAppMessages",
                                              .UrlPreference = "GetInAppMessages",
                                              .Offline = OfflineRule::DoNothing};
// RefreshInAppMessages writes this list and RefreshMessageIconCount reads it back, so the count
// also works offline from the last download.
constexpr const char* MessagesKey = "InAppMessages";
// Holds statuses by message id. Having an entry at all is what takes a message out of the unread
// count.
constexpr const char* StatusesKey = "InAppMessageStatus";
constexpr int NoMembership = int(MembershipStatusEnum::None);

} // namespace

// Without an account and token nothing happens and completion is not run. In the other cases it
// runs after the count was refreshed, whether the messages came, failed to come or were counted
// offline, provided the parameters could be sent and the controller still exists.
void MainViewManagerScript::RefreshInAppMessages(std::function<void()> completion) {
    auto account = StoredAccount();
    if (!account || account->Token.IsEmpty())
        return;
    if (!ApplicationManagerScript::NetworkIsOnline) {
        RefreshMessageIconCount();
        if (completion)
            completion();
        return;
    }
    // The answer can arrive after the controller is gone, so the handler holds a Ref and checks it
    // before touching anything.
    Ref<MainViewManagerScript> self(this);
    CallOperation<std::vector<InAppMessageEntity>>(
        GetInAppMessagesCall,
        [self, completion](std::shared_ptr<std::vector<InAppMessageEntity>> messages) {
            MainViewManagerScript* controller = self.Get();
            if (!controller)
                return;
            if (messages) {
                // The statuses as they are now (the visitor may have read a message meanwhile), less
                // those of messages the service no longer sends.
                auto statuses = controller->GetPreference<InAppMessageStatusMap>(StatusesKey, {});
                // Both preferences are written before RefreshMessageIconCount, which reads them
                // from storage and would otherwise count the old list.
                controller->SetPreference(MessagesKey, *messages);
                controller->SetPreference(StatusesKey, StatusesOfReceived(statuses, *messages));
            } else {
                // Nothing arrived: the stored messages and their statuses stay as they are.
                Log::Warning("In-app messages not refreshed: the stored messages are kept");
            }
            controller->RefreshMessageIconCount();
            if (completion)
                completion();
        },
        [&](ParameterDictionary& parameters) {
            parameters.Set("Email", account->Username);
            // Gathered anew for each request, so the filter follows the account and membership
            // stored at that moment.
            parameters.Set("UserParameters", GatherInAppMessageFilterValues());
            return true;
        });
}

// Describes the user for the message request. Without an account and token the filter is returned
// untouched, with its defaults.
InAppMessageFilterSettingsEntity MainViewManagerScript::GatherInAppMessageFilterValues() const {
    InAppMessageFilterSettingsEntity filter;
    auto account = StoredAccount();
    if (!account || account->Token.IsEmpty())
        return filter;
    auto membership = GetPreference<std::shared_ptr<MembershipEntity>>("Membership", nullptr);
    auto contacts = GetPreference<std::vector<ContactEntity>>("Contacts", {});
    int status = GetPreference<int>("MembershipStatus", 0);
    bool hasMembership = status != NoMembership;

    // What is missing from the stored data stays at its default.
    auto holder = std::find_if(contacts.begin(), contacts.end(),
                               [&](const ContactEntity& c) { return c.ContactId == account->ContactId; });
    // The account's own contact is found by ContactId, as the stored list may hold other people
    // too. Without a match, age and postal code stay unset.
    if (holder != contacts.end()) {
        filter.Age = CalculateBirthday(holder->Birthday);
        // Only the first address counts, and the check keeps front() from being called on an empty
        // list.
        if (!holder->Addresses.empty())
            filter.ZipCode = holder->Addresses.front().Postal;
    }
    // The add-on is looked for only when the status says there is a membership and the record is
    // stored as well; one member of that type is enough.
    if (hasMembership && membership) {
        filter.HasAddOn =
            std::any_of(membership->Members.begin(), membership->Members.end(),
                        [](const MemberEntity& m) { return m.MemberType == int(MemberTypeEnum::AddOn); });
    }
    // These fields depend on the record alone. A stored record with the status None still sends
    // its number and expiration date, while IsMember below is false.
    if (membership) {
        filter.MemberExpirationDate = membership->ExpirationDate;
        filter.MemberNumber = membership->MemberNumber;
        if (membership->MembershipType)
            filter.MembershipLevel = membership->MembershipType->Description;
    }
    filter.Email = account->Username;
    filter.AppVersion = GetPreference<std::string>("Version", "");
    filter.IsMember = hasMembership;
    return filter;
}

// Recounts from storage and tells the listeners. With three messages and a status entry for one of
// them, unread is 2; entries for messages not in the list change nothing.
void MainViewManagerScript::RefreshMessageIconCount() {
    auto messages = GetPreference<std::vector<InAppMessageEntity>>(MessagesKey, {});
    auto statuses = GetPreference<InAppMessageStatusMap>(StatusesKey, {});
    int unread = int(std::count_if(messages.begin(), messages.end(), [&](const InAppMessageEntity& m) {
        return !statuses.Contains(m.UmbracoId);
    }));
    OnInAppMessagesUpdatedEvent.Raise(messages, unread);
}

} // namespace Zorva
