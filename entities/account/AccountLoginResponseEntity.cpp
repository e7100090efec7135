/*
 * Builds the one-line log summary of a sign-in answer from left to right, putting a fixed phrase
 * where the membership or ZorvaDetail is absent, and instantiates the answer's JSON codec.
 */
#include "entities/account/AccountLoginResponseEntity.h"

#include "entities/account/LogDigestText.h"
#include "platform/json/Json.h"

namespace Zorva {

std::string AccountLoginResponseEntity::LogDigest() const {
    using namespace LogDigestText;
    std::string digest =
        "ResponseCode " + std::to_string(ResponseCode) + "; " + Count(Accounts.size(), "account");
    for (const auto& account : Accounts) {
        // An element of Accounts may be null, so it is tested before Id and Apps are read.
        digest +=
            account ? " (Id " + std::to_string(account->Id) + ", " + Count(account->Apps.size(), "app") + ")"
                    : " (null)";
    }
    digest += "; " + Count(Contacts.size(), "contact");
    // The first contact opens the bracket, and the line after the loop closes it only if there was
    // one: ids 7 and 9 give "2 contacts (ContactId 7, 9); ".
    for (size_t i = 0; i < Contacts.size(); ++i)
        digest += (i == 0 ? " (ContactId " : ", ") + std::to_string(Contacts[i].ContactId);
    digest += Contacts.empty() ? "; " : "); ";
    if (Membership) {
        digest += "membership Id " + std::to_string(Membership->Id) + " (status " +
                  std::to_string(Membership->MembershipStatus) + ", " +
                  Count(Membership->Members.size(), "member") + ")";
    } else {
        digest += "no membership";
    }
    digest += "; access token " + std::string(Presence(AccessToken));
    digest += ZorvaDetail ? "; ZorvaDetail Id " + std::to_string(ZorvaDetail->Id) : "; no ZorvaDetail";
    return digest;
}

template struct JsonCodec<AccountLoginResponseEntity>;

} // namespace Zorva
