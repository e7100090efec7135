// Decoding of the records the app receives and keeps. An input is the name of a record type on
// its first line and JSON after it. JSON that decodes as the record writes back to text that
// decodes again, and writing that gives the same text: decode, write, decode, write is a
// fixpoint. A new record type is one more line in the table.
#include "FuzzCheck.h"
#include "core/ApplicationManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "entities/account/AccountValidationOptionsResponseEntity.h"
#include "entities/account/ContactEntity.h"
#include "entities/account/MembershipEntity.h"
#include "entities/account/ProfileEntity.h"
#include "entities/badges/BadgeEntity.h"
#include "entities/badges/EngagementActivityEvent.h"
#include "entities/engagement/EngagementApp.h"
#include "entities/messaging/InAppMessageEntity.h"
#include "entities/messaging/InAppMessageFilterSettingsEntity.h"
#include "entities/messaging/InAppMessageStatusMap.h"
#include "entities/miniapps/PelnorFeedDataEntity.h"
#include "entities/tickets/AccountIssueTicketRequestEntity.h"
#include "entities/tickets/AccountIssueTicketResponseEntity.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "entities/tickets/AvailableReservationsResponseEntity.h"
#include "entities/tickets/BarcodeBySkuServiceEntity.h"
#include "entities/tickets/CMSKeyLabel.h"
#include "entities/tickets/HasTicketBeenScannedEntity.h"
#include "entities/tickets/ShareTicketResponseEntity.h"
#include "entities/tickets/SharedTicketDestinationEntity.h"
#include "entities/tours/FoundTourItems.h"
#include "entities/tours/TourData.h"
#include "platform/json/Json.h"
#include "platform/time/FixedWallClock.h"

#include <memory>
#include <string_view>
#include <vector>

using namespace Zorva;
using Zorva::Fuzz::Printable;

namespace {

// One template check serves a whole table of record types, each entry pairing a name with its own
// instantiation. An input is split at its first newline, the name is looked up by a linear scan,
// and the rest goes to the matching check, which decodes and encodes twice through FromJson and
// ToJson. The one thing set up beforehand is the device clock, installed before the first input so
// that decoding does not depend on the machine it runs on.
template <typename T>
void CheckFixpoint(std::string_view name, std::string_view text) {
    T first{};
    // A refusal here is no finding, since arbitrary bytes need not be the record. From here on a
    // refusal is one, because the text is the writer's own.
    if (!FromJson(text, first))
        return;
    std::string written = ToJson(first);
    // A fresh object, not first again, so that a member the writer dropped cannot be hidden by a
    // value left from the first decode.
    T second{};
    JsonError error;
    ZORVA_FUZZ_CHECK(FromJson(written, second, &error), std::string(name) +
                                                            ": its own text does not decode (" +
                                                            error.Message + "): " + Printable(written));
    std::string rewritten = ToJson(second);
    // Texts are compared, so T needs no operator==. The input itself is not compared, since JSON
    // spells one value in several ways, such as 1.0 and 1e0. A member missing from both texts goes
    // unnoticed here.
    ZORVA_FUZZ_CHECK(rewritten == written, std::string(name) + " is not a fixpoint:\n" + Printable(written) +
                                               "\n" + Printable(rewritten));
}

// The plain function pointer hides T, which lets records, vectors and shared pointers stand in one
// constexpr table. Check receives the name only for its failure messages.
struct RecordType {
    std::string_view Name;
    void (*Check)(std::string_view name, std::string_view text);
};

// Answers of the service and the records kept in preferences, by the name an input gives.
constexpr RecordType RecordTypes[] = {
    {"SettingsDictionary", &CheckFixpoint<ApplicationManagerScript::SettingsDictionary>},
    {"AccountValidationOptionsResponseEntity", &CheckFixpoint<AccountValidationOptionsResponseEntity>},
    {"AccountLoginResponseEntity", &CheckFixpoint<std::shared_ptr<AccountLoginResponseEntity>>},
    {"ProfileEntity", &CheckFixpoint<ProfileEntity>},
    {"AccountEntity", &CheckFixpoint<std::shared_ptr<AccountEntity>>},
    {"Contacts", &CheckFixpoint<std::vector<ContactEntity>>},
    {"MembershipEntity", &CheckFixpoint<std::shared_ptr<MembershipEntity>>},
    {"AccountTicketsResponseEntity", &CheckFixpoint<std::shared_ptr<AccountTicketsResponseEntity>>},
    {"AccountTicketItemEntity", &CheckFixpoint<std::shared_ptr<AccountTicketItemEntity>>},
    {"HasTicketBeenScannedEntity", &CheckFixpoint<std::shared_ptr<HasTicketBeenScannedEntity>>},
    {"IssueRequests", &CheckFixpoint<std::vector<AccountIssueTicketRequestEntity>>},
    {"AccountIssueTicketResponseEntity", &CheckFixpoint<std::shared_ptr<AccountIssueTicketResponseEntity>>},
    {"BarcodeBySkuServiceEntity", &CheckFixpoint<std::shared_ptr<BarcodeBySkuServiceEntity>>},
    {"CMSKeyLabels", &CheckFixpoint<std::vector<CMSKeyLabel>>},
    {"AvailableReservationsResponseEntity",
     &CheckFixpoint<std::shared_ptr<AvailableReservationsResponseEntity>>},
    {"SharedTicketDestinationEntity", &CheckFixpoint<SharedTicketDestinationEntity>},
    {"ShareTicketResponseEntity", &CheckFixpoint<std::shared_ptr<ShareTicketResponseEntity>>},
    {"TourData", &CheckFixpoint<std::vector<TourData>>},
    {"FoundTourItems", &CheckFixpoint<std::vector<FoundTourItems>>},
    {"BadgeEntity", &CheckFixpoint<std::vector<BadgeEntity>>},
    {"EngagementActivityEvent", &CheckFixpoint<std::vector<EngagementActivityEvent>>},
    {"EngagementApps", &CheckFixpoint<std::vector<EngagementApp>>},
    {"InAppMessages", &CheckFixpoint<std::vector<InAppMessageEntity>>},
    {"InAppMessageStatus", &CheckFixpoint<InAppMessageStatusMap>},
    {"InAppMessageFilterSettings", &CheckFixpoint<InAppMessageFilterSettingsEntity>},
    {"PelnorFeedData", &CheckFixpoint<std::vector<PelnorFeedDataEntity>>},
};

} // namespace

// libFuzzer calls this once, before the first input. The fixed date and zone make a failing input
// fail the same way on another machine.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A zone with summer time and local mean time before 1894, so Local date-times get offsets.
    IWallClock::SetDevice(std::make_shared<FixedWallClock>(DateTime(2025, 3, 5), "Europe/Zurich"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Only the first newline separates, so the JSON may contain more. In "Contacts\n[\n]" the
    // newline is at 8, the name is the 8 bytes before it and the JSON is "[\n]".
    size_t newline = input.find('\n');
    if (newline == std::string_view::npos)
        return 0;
    std::string_view name = input.substr(0, newline);
    // Names match byte for byte, so "Contacts\r" finds nothing and the input passes unchecked.
    // There is no break: two entries with one name would both run.
    for (const auto& type : RecordTypes) {
        if (type.Name == name)
            type.Check(name, input.substr(newline + 1));
    }
    return 0;
}
