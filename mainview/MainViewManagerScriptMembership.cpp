// The membership and profile operations of the main view controller.
#include "core/SharedToolsScript.h"
#include "core/UrlEncoding.h"
#include "entities/account/AccountEntity.h"
#include "entities/account/ContactEntity.h"
#include "entities/account/MembershipEntity.h"
#include "entities/membership/MyMembershipContentEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/base/TextBlanks.h"
#include "platform/json/ParameterDictionary.h"

namespace Zorva {

namespace {

using MembershipContentList = std::vector<MyMembershipContentEntity>;

// Reads and updates the member's details and builds the signed-in address of the online store. The
// cloud calls go through CallOperation with a lambda that fills the parameters from the stored
// account and returns false when something needed is missing. Membership content that arrives is
// stored under the key this operation names as its StoredKey, so what one call fetched can serve a
// later offline request. The birthday update is a contact update with just two fields set.
constexpr CloudOperation GetMembershipInfoCall{.ProgressTag = "GetMembershipInfo",
                                               .UrlPreference = "GatherMyMembershipInfo",
                                               .Offline = OfflineRule::ServeStored,
                                               .StoredKey = "AboutMyMembershipInfo"};
// Offline the call is made all the same, and fails.
constexpr CloudOperation UpdateContactCall{.ProgressTag = "UpdateContact",
                                           .UrlPreference = "UpdateMuseumContact"};

// What FormatMemberType returns when there is no membership, no type or no description.
constexpr const char* NoLevel = "None";

} // namespace

// Answers 99 when no status is stored. GatherInAppMessageFilterValues reads the same preference
// with 0 as its default, so the two differ before a sign-in has stored a status.
int MainViewManagerScript::GetMembershipStatus() const {
    return GetPreference<int>("MembershipStatus", 99);
}

// Shows just the part after the last hyphen, trimmed: "Family - Gold" gives "Gold". A description
// without a hyphen is returned whole, and one that ends in a hyphen gives an empty text.
std::string MainViewManagerScript::FormatMemberType(const MembershipEntity* membershipInfo) {
    if (!membershipInfo || !membershipInfo->MembershipType ||
        membershipInfo->MembershipType->Description.IsNull())
        return NoLevel;
    const std::string& description = membershipInfo->MembershipType->Description;
    size_t dash = description.rfind('-');
    return TrimBlanks(dash == std::string::npos ? std::string_view(description)
                                                : std::string_view(description).substr(dash + 1));
}

bool MainViewManagerScript::GetMembershipData(AnswerHandler<MembershipContentList> function) {
    // A list that arrives replaces the stored one; a failed call leaves it.
    auto keep = [this, function = std::move(function)](std::shared_ptr<MembershipContentList> list) {
        if (list)
            SetPreference("AboutMyMembershipInfo", list);
        // The list is moved away here, so it has to be stored before this call. The caller also
        // hears a failed call, as null.
        if (function)
            function(std::move(list));
    };
    return CallOperation(
        GetMembershipInfoCall, AnswerHandler<MembershipContentList>(std::move(keep)),
        [this](ParameterDictionary& parameters) {
            auto account = StoredAccount();
            auto membership = GetPreference<std::shared_ptr<MembershipEntity>>("Membership", nullptr);
            if (!account || !membership || account->Username.IsEmpty())
                return false;
            const auto& type = membership->MembershipType;
            // A membership without a type is still sent, with null level fields; a type whose id
            // is 0 or less stops the call.
            if (type && type->MembershipTypeId <= 0)
                return false;
            parameters.Set("Email", account->Username);
            parameters.Set("MembershipLevelType", type ? type->Description : NullableString());
            parameters.Set("MembershipLevelTypeId",
                           type ? std::optional<int>(type->MembershipTypeId) : std::nullopt);
            return true;
        });
}

// Appends its own "?", so the stored address must not carry a query already. Without an account or
// access token the parameters stay in the address with empty values.
std::string MainViewManagerScript::OnlineStoreUrl(const std::string& returnUrl) const {
    auto account = StoredAccount();
    // The tokens are escaped so that one holding "+", "&" or "#" reaches the store whole; the return path
    // is the store's own and goes as it is.
    std::string url = GetPreference<std::string>("LoginToOnlineStoreUrl", "") +
                      "?inapp=1&AccountToken=" + PercentEncode(account ? account->Token.Text() : "") +
                      "&ZorvaToken=" + PercentEncode(GetPreference<std::string>("AccessToken", ""));
    if (!IsBlank(returnUrl))
        url += "&ReturnUrl=" + returnUrl;
    return url;
}

void MainViewManagerScript::LoginToOnlineStore(const std::string& returnUrl) {
    SharedToolsScript::OpenSystemWebBrowser(OnlineStoreUrl(returnUrl));
}

// The lambda takes the contact by reference. BeginOperation runs it before the call starts, while
// the caller's contact still exists.
bool MainViewManagerScript::UpdateContactInfo(const ContactEntity& contact,
                                              AnswerHandler<std::string> handler) {
    return CallOperation(UpdateContactCall, std::move(handler), [&](ParameterDictionary& parameters) {
        auto account = StoredAccount();
        if (!account || account->Username.IsEmpty())
            return false;
        const AppEntity* registration = account->FindZorvaApp();
        // The registration's id goes out as AppId, so an account without one cannot be updated.
        if (!registration) {
            Log::Warning("The signed-in account holds no registration of this app: the contact is not sent");
            return false;
        }
        parameters.Set("Email", account->Username);
        parameters.Set("AppId", std::to_string(registration->Id));
        parameters.Set("MuseumContact", contact);
        return true;
    });
}

bool MainViewManagerScript::UpdateContactBirthday(int contactId, const DateTime& birthday,
                                                  AnswerHandler<std::string> handler) {
    // Everything but the id and the birthday keeps the defaults of a new ContactEntity, and the
    // whole record is sent as MuseumContact.
    ContactEntity contact;
    contact.ContactId = contactId;
    contact.Birthday = birthday;
    return UpdateContactInfo(contact, std::move(handler));
}

} // namespace Zorva
