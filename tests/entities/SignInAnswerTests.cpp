/*
 * Reads sample answers of the sign-in and of the validation-options request into records, checks
 * selected members, and writes the records back to JSON. Where a full sample is used, the written
 * text must equal the received text, so the samples follow the writer's member order and spacing.
 * Shorter samples leave members out or set them to null, to fix what a record holds when the
 * service sends nothing for them. The records are used directly, without a store or a manager.
 */
#include "../time/DeviceClockGuard.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "entities/account/AccountValidationOptionsResponseEntity.h"
#include "platform/json/Json.h"
#include "tests/support/ReadRecord.h"

#include <gtest/gtest.h>

namespace Zorva {
namespace {

using Testing::Read;

// A verify-code answer: the profile first, then the outcome.
const char* LoginJson =
    R"({"Contacts":[{"ContactId":30077,"Birthday":null,"Prefix":"","FirstName":"Ada","MiddleName":"",)"
    R"("LastName":"Lovelace","Suffix":"","FullName":"Ada Lovelace","FullNameWithPrefixSuffix":"Ada Lovelace",)"
    R"("Phones":[],"Addresses":[],"Email":"ada.lovelace@example.org","Relationships":[]}],)"
    R"("Accounts":[{"Id":5012,"Username":"ada.lovelace@example.org","Token":"acct-7f3e9b",)"
    R"("Apps":[{"Id":91,"Token":"card-0d2a","Type":1}],"ContactId":30077,"MemberNumber":12345,)"
    R"("HasMembership":true}],)"
    R"("Membership":{"Id":4410,"MemberNumber":"M-0012345","Members":[{"MemberType":0,"ContactId":30077,)"
    R"("Barcode":"41000123450","Roles":[]}],"MembershipType":{"SKU":"MEM-IND-12","MembershipTypeId":1,)"
    R"("MembershipAttendanceLimit":1,"Description":"Individual"},"MembershipStatus":0,)"
    R"("ExpirationDate":"2026-03-31T00:00:00","IsActive":true},)"
    R"("ResponseCode":0,"ResponseMessage":"Validated","AccessToken":"app-93be11",)"
    R"("ZorvaDetail":{"Id":91,"Token":"card-0d2a","DeviceUUID":"5c1e0a9e-2f4b","AppSettings":)"
    R"("{\"InstalledModules\":null}","DeviceNickname":"Ada's phone","AppVersion":"1.4.2 A-318"}})";

// The clock is pinned to 2025-06-30, before the sample membership's expiration on 2026-03-31, so
// the IsActive() check does not depend on the day the test runs.
TEST(AccountLoginResponseEntityTest, RoundTripsTheServiceForm) {
    DeviceClockGuard clock("UTC", DateTime(2025, 6, 30));
    auto answer = Read<AccountLoginResponseEntity>(LoginJson);
    EXPECT_EQ(answer.ResponseCode, 0);
    EXPECT_EQ(answer.ResponseMessage, "Validated");
    EXPECT_EQ(answer.AccessToken, "app-93be11");
    ASSERT_EQ(answer.Accounts.size(), 1u);
    // Accounts are held through pointers that may be null, so the element is checked as well as
    // the count. Contacts are held by value and need just the count.
    ASSERT_TRUE(answer.Accounts[0]);
    EXPECT_EQ(answer.Accounts[0]->Username, "ada.lovelace@example.org");
    ASSERT_EQ(answer.Contacts.size(), 1u);
    EXPECT_EQ(answer.Contacts[0].FullNameWithPrefixSuffix(), "Ada Lovelace");
    ASSERT_TRUE(answer.Membership);
    EXPECT_TRUE(answer.Membership->IsActive());
    ASSERT_TRUE(answer.ZorvaDetail);
    EXPECT_EQ(answer.ZorvaDetail->DeviceUUID, "5c1e0a9e-2f4b");
    // AppSettings is a string whose content happens to be JSON. Reading removes the backslashes of
    // the outer text and leaves the inner JSON unparsed; writing must put them back for the full
    // comparison below to hold.
    EXPECT_EQ(answer.ZorvaDetail->AppSettings, R"({"InstalledModules":null})");
    EXPECT_EQ(ToJson(answer), LoginJson);
}

// Fixes how an answer without a profile looks: null lists read as empty lists, null records as
// null pointers, and an unknown member such as TraceId does not make the read fail. Callers can
// loop over the lists without a null check but must test the pointers.
TEST(AccountLoginResponseEntityTest, RefusalsCarryNoProfile) {
    // A refusal from the service: nothing but the outcome.
    auto refused = Read<AccountLoginResponseEntity>(
        R"({"ResponseCode":8,"ResponseMessage":"Token refused","Contacts":null,"Accounts":null,)"
        R"("Membership":null,"ZorvaDetail":null,"TraceId":"a1"})");
    EXPECT_EQ(refused.ResponseCode, 8);
    EXPECT_TRUE(refused.Contacts.empty());
    EXPECT_TRUE(refused.Accounts.empty());
    EXPECT_EQ(refused.Membership, nullptr);
    EXPECT_EQ(refused.ZorvaDetail, nullptr);

    // A local answer made by the app writes the same way.
    AccountLoginResponseEntity local;
    local.ResponseCode = 8;
    local.ResponseMessage = "Failed to find account or token";
    // Lists that were never filled are written as [] and not as null, so reading a refusal that
    // had null lists and writing it again would not give the same text. The unset AccessToken, a
    // string, is written as null.
    EXPECT_EQ(ToJson(local), R"({"Contacts":[],"Accounts":[],"Membership":null,"ResponseCode":8,)"
                             R"("ResponseMessage":"Failed to find account or token","AccessToken":null,)"
                             R"("ZorvaDetail":null})");

    // A success without accounts reads as such: there is no first account to store.
    auto empty = Read<AccountLoginResponseEntity>(R"({"Accounts":[],"ResponseCode":0,"AccessToken":"t"})");
    // The code alone does not promise an account: here it is 0 while the list is empty, so code
    // that takes the first account has to check the list too.
    EXPECT_EQ(empty.ResponseCode, 0);
    EXPECT_TRUE(empty.Accounts.empty());
    // A null account in the list stays null.
    auto nullAccount = Read<AccountLoginResponseEntity>(R"({"Accounts":[null]})");
    // The null element counts towards the size. A non-empty list therefore does not prove that its
    // first account can be used.
    ASSERT_EQ(nullAccount.Accounts.size(), 1u);
    EXPECT_EQ(nullAccount.Accounts[0], nullptr);
}

// Both phones have PhoneId 0, so the id cannot tell them apart. What separates them is their place
// in the list and the four digits left readable, which UnformattedPhoneNumber repeats.
const char* OptionsJson =
    R"({"HashedPhoneNumbers":[{"PhoneId":0,"PhoneType":1,"PhoneNumber":"(***) ***-4477","AcceptsTexts":true,)"
    R"("UnformattedPhoneNumber":"4477"},{"PhoneId":0,"PhoneType":2,"PhoneNumber":"(***) ***-9031",)"
    R"("AcceptsTexts":true,"UnformattedPhoneNumber":"9031"}],"Email":"ada.lovelace@example.org",)"
    R"("ResponseCode":0,"ResponseMessage":"","AccountToken":"acct-7f3e9b"})";

// Since the ids are equal, the order of the phones carries meaning: the one ending in 4477 must
// stay at index 0 and the one ending in 9031 at index 1. The text comparison would also catch a
// swap.
TEST(AccountValidationOptionsResponseEntityTest, RoundTripsAndKeepsThePhoneOrder) {
    auto options = Read<AccountValidationOptionsResponseEntity>(OptionsJson);
    ASSERT_EQ(options.HashedPhoneNumbers.size(), 2u);
    EXPECT_EQ(options.HashedPhoneNumbers[0].UnformattedPhoneNumber, "4477");
    EXPECT_EQ(options.HashedPhoneNumbers[1].PhoneNumber, "(***) ***-9031");
    EXPECT_EQ(options.AccountToken, "acct-7f3e9b");
    EXPECT_EQ(ToJson(options), OptionsJson);

    // An account that was not found: no phones at all.
    auto missing = Read<AccountValidationOptionsResponseEntity>(
        R"({"HashedPhoneNumbers":null,"ResponseCode":4,"ResponseMessage":"No account"})");
    EXPECT_EQ(missing.ResponseCode, 4);
    EXPECT_TRUE(missing.HashedPhoneNumbers.empty());
    // A record nobody filled has ResponseCode 0, the same number a successful answer carries. Code
    // that builds a failure itself has to set the code; leaving it alone gives a 0.
    EXPECT_EQ(
        ToJson(AccountValidationOptionsResponseEntity{}),
        R"({"HashedPhoneNumbers":[],"Email":null,"ResponseCode":0,"ResponseMessage":null,"AccountToken":null})");
}

} // namespace
} // namespace Zorva
