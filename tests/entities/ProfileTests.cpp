/*
 * Checks that the profile handed out by the manager's GetProfile matches what lies in the
 * key-value store under "Account", "Contacts" and "Membership". A fixture builds the manager over
 * an in-memory store and an in-memory key store. The tests then leave the store empty, fill it
 * through SetPreference as a sign-in would, or write raw entries into it, and call GetProfile to
 * see what comes out. Results are mostly compared as JSON text, so the sample constants must keep
 * the member order, spacing and number forms that ToJson writes.
 */
#include "../time/DeviceClockGuard.h"
#include "core/ApplicationManagerScript.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "platform/json/Json.h"
#include "tests/support/TestManager.h"

#include <gtest/gtest.h>

namespace Zorva {
namespace {

// Member order matters here, because C++ constructs in declaration order and destroys in reverse.
// The runtime must exist before the fakes are installed into it, and store is a reference into
// those fakes. The key store is declared before the runtime, so it is still alive while the
// runtime that was given it is torn down.
struct ProfileFixture : ::testing::Test {
    DeviceClockGuard clock{"UTC", DateTime(2025, 6, 30, 9, 0, 0)};
    std::unique_ptr<SodiumKeyStore> keys = SodiumKeyStore::WithKeyInMemory();
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    MemoryKeyValueStore& store = fakes.Store;
    ApplicationManagerScript* manager = nullptr;

    void SetUp() override {
        // The fixture keeps ownership of the key store and registers the object itself. Tests that
        // seal an entry with keys therefore use the same key as the manager that later opens it.
        runtime.Services().Register<IKeyStore>(*keys);
        manager = &Testing::CreateTestManager(runtime, {"QUAV", "initial-code", "318", "false"});
    }
};

// One contact has a birthday and a prefix, the other a null birthday and a relationship that
// points back to contact 30077, so both the filled and the sparse form pass through the store.
const char* ContactsJson =
    R"([{"ContactId":30077,"Birthday":"1984-07-02T00:00:00","Prefix":"Dr.","FirstName":"Ada","MiddleName":"",)"
    R"("LastName":"Lovelace","Suffix":"","FullName":"Ada Lovelace","FullNameWithPrefixSuffix":"Dr. Ada Lovelace",)"
    R"("Phones":[],"Addresses":[],"Email":"ada.lovelace@example.org","Relationships":[]},)"
    R"({"ContactId":30078,"Birthday":null,"Prefix":"","FirstName":"Byron","MiddleName":"","LastName":"King",)"
    R"("Suffix":"","FullName":"Byron King","FullNameWithPrefixSuffix":"Byron King","Phones":[],"Addresses":[],)"
    R"("Email":"","Relationships":[{"Id":2,"RealationshipType":1,"ContactId":30077}]}])";
// MemberNumber is a bare number here, while the membership below writes its own as text with a
// prefix. The round trip has to keep that difference.
const char* AccountJson =
    R"({"Id":5012,"Username":"ada.lovelace@example.org","Token":"acct-7f3e9b",)"
    R"("Apps":[{"Id":91,"Token":"card-0d2a","Type":1}],"ContactId":30077,"MemberNumber":12345,)"
    R"("HasMembership":true})";
// The expiration date lies nine months after the fixture's clock of 2025-06-30, so the membership
// has not run out at the time the tests see.
const char* MembershipJson =
    R"({"Id":4410,"MemberNumber":"M-0012345","Members":[{"MemberType":0,"ContactId":30077,)"
    R"("Barcode":"41000123450","Roles":[]}],"MembershipType":null,"MembershipStatus":0,)"
    R"("ExpirationDate":"2026-03-31T00:00:00","IsActive":true})";

// With an empty store the account list still has one element, and that element is null. Code that
// uses a profile has to test Accounts[0] for null, since an empty() check on the list would not
// show that nobody is signed in.
TEST_F(ProfileFixture, NobodySignedInGivesOneNullAccountAndNothingElse) {
    auto profile = manager->GetProfile();
    ASSERT_TRUE(profile);
    ASSERT_EQ(profile->Accounts.size(), 1u);
    EXPECT_EQ(profile->Accounts[0], nullptr);
    EXPECT_TRUE(profile->Contacts.empty());
    EXPECT_EQ(profile->Membership, nullptr);
    EXPECT_EQ(ToJson(*profile), R"({"Contacts":[],"Accounts":[null],"Membership":null})");
}

TEST_F(ProfileFixture, AssemblesWhatTheSignInStored) {
    // Stored as the sign-in processing stores the parts of an answer.
    auto answer = FromJsonOr<AccountLoginResponseEntity>(
        std::string(R"({"Contacts":)") + ContactsJson + R"(,"Accounts":[)" + AccountJson +
            R"(],"Membership":)" + MembershipJson + R"(,"ResponseCode":0,"AccessToken":"app-93be11"})",
        {}, "login answer");
    // Accounts[0] is indexed on the next line, so a wrong count has to end the test here.
    ASSERT_EQ(answer.Accounts.size(), 1u);
    // The sign-in answer holds a list of accounts, but a single account is stored. GetProfile
    // wraps it in a list again, which is why the profile text below has one account in brackets.
    // The three key names must be the ones GetProfile reads.
    manager->SetPreference("Account", answer.Accounts[0]);
    manager->SetPreference("Contacts", answer.Contacts);
    manager->SetPreference("Membership", answer.Membership);
    // The account carries tokens: never kept in the clear.
    EXPECT_EQ(store.Get("Account")->find("acct-7f3e9b"), std::string::npos);

    auto profile = manager->GetProfile();
    ASSERT_EQ(profile->Accounts.size(), 1u);
    ASSERT_TRUE(profile->Accounts[0]);
    EXPECT_EQ(profile->Accounts[0]->Token, "acct-7f3e9b");
    ASSERT_EQ(profile->Contacts.size(), 2u);
    EXPECT_EQ(profile->Contacts[0].FullNameWithPrefixSuffix(), "Dr. Ada Lovelace");
    ASSERT_TRUE(profile->Membership);
    EXPECT_TRUE(profile->Membership->IsActive());
    // The expected text is joined from the same three constants, without the answer's ResponseCode
    // and AccessToken: a profile carries just the three parts.
    EXPECT_EQ(ToJson(*profile), std::string(R"({"Contacts":)") + ContactsJson + R"(,"Accounts":[)" +
                                    AccountJson + R"(],"Membership":)" + MembershipJson + "}");

    // Every call makes a new profile: changing one leaves the next as stored.
    profile->Contacts.clear();
    // This writes through the membership pointer. Clearing the contact list alone would not reveal
    // a membership object shared between two profiles, but this change would.
    profile->Membership->MemberNumber = "changed";
    auto again = manager->GetProfile();
    EXPECT_EQ(again->Contacts.size(), 2u);
    EXPECT_EQ(again->Membership->MemberNumber, "M-0012345");
}

// A verify-code answer as the service writes strings it has no value for: null in every record.
const char* NullStringsAnswerJson =
    R"({"Contacts":[{"ContactId":20002,"Birthday":null,"Prefix":null,"FirstName":"Daniel","MiddleName":null,)"
    R"("LastName":"Okafor","Suffix":"Jr.","FullName":"Daniel Okafor","FullNameWithPrefixSuffix":"Daniel Okafor Jr.",)"
    R"("Phones":[{"PhoneId":30003,"PhoneType":1,"PhoneNumber":null,"AcceptsTexts":false,)"
    R"("UnformattedPhoneNumber":null}],"Addresses":[{"AddressId":31002,"AddressType":0,"IsDefault":true,)"
    R"("Street1":"1428 Linden Avenue","Street2":"","Street3":null,"City":null,"State":null,"Postal":null,)"
    R"("CountryCode":null}],"Email":null,"Relationships":[]}],)"
    R"("Accounts":[{"Id":10001,"Username":"dan.okafor@mail.example","Token":"acct-1","Apps":[{"Id":1,)"
    R"("Token":"app-1","Type":1},{"Id":40001,"Token":null,"Type":0}],"ContactId":20002,"MemberNumber":null,)"
    R"("HasMembership":false}],)"
    R"("Membership":{"Id":3,"MemberNumber":null,"Members":[{"MemberType":0,"ContactId":20002,"Barcode":null,)"
    R"("Roles":[{"Role":1,"RoleDescription":null,"ClientApp":0}]}],"MembershipType":{"SKU":null,)"
    R"("MembershipTypeId":1,"MembershipAttendanceLimit":0,"Description":null},"MembershipStatus":0,)"
    R"("ExpirationDate":"2026-03-31T00:00:00","IsActive":true},)"
    R"("ResponseCode":0,"ResponseMessage":null,"AccessToken":"app-1","ZorvaDetail":{"Id":1,"Token":"app-1",)"
    R"("DeviceUUID":null,"AppSettings":null,"DeviceNickname":null,"AppVersion":null}})";

// Null and empty strings must stay apart all the way: from text to record, from record to store,
// and from store to profile. A string type that turned null into "" would change the written text
// and fail the comparisons.
TEST_F(ProfileFixture, NullStringsRoundTripThroughTheStoreToTheSameText) {
    AccountLoginResponseEntity answer;
    JsonError error;
    ASSERT_TRUE(FromJson(NullStringsAnswerJson, answer, &error)) << error.Message;
    // The record is first checked without the store, so a mismatch here points to the JSON reading
    // or writing and not to the preferences.
    EXPECT_EQ(ToJson(answer), NullStringsAnswerJson);
    EXPECT_TRUE(answer.Contacts[0].MiddleName.IsNull());
    EXPECT_EQ(answer.Contacts[0].Addresses[0].Street2, ""); // empty stays empty

    manager->SetPreference("Account", answer.Accounts[0]);
    manager->SetPreference("Contacts", answer.Contacts);
    manager->SetPreference("Membership", answer.Membership);
    auto profile = manager->GetProfile();
    // The original text is parsed into a generic JSON tree, so each stored part can be compared
    // with its own slice of the answer. This relies on ToString giving back the same member order
    // and value forms.
    const JsonValue wire = JsonValue::Parse(NullStringsAnswerJson).Value;
    ASSERT_TRUE(profile->Accounts[0]);
    EXPECT_EQ(ToJson(*profile->Accounts[0]), wire.Find("Accounts")->AsArray()[0].ToString());
    EXPECT_EQ(ToJson(profile->Contacts), wire.Find("Contacts")->ToString());
    ASSERT_TRUE(profile->Membership);
    EXPECT_EQ(ToJson(*profile->Membership), wire.Find("Membership")->ToString());
}

// Covers the ways an entry can fail to give a value: the JSON word null, text that does not parse,
// JSON cut off in the middle, a number where a record belongs, and a missing entry. GetProfile
// answers each with an empty part and still returns a profile.
TEST_F(ProfileFixture, NullOrUnreadableEntriesGiveEmptyParts) {
    const struct {
        const char* Account;
        const char* Contacts;
        const char* Membership;
    } cases[] = {
        {"null", "null", "null"},
        {"{not json", "[{\"ContactId\":", "42"},
    };
    for (const auto& c : cases) {
        // The account text is sealed first so that opening it succeeds and the bad JSON inside is
        // what gets tested. Contacts and membership are stored as plain text and need no sealing.
        store.Set("Account", keys->Seal(c.Account));
        store.Set("Contacts", c.Contacts);
        store.Set("Membership", c.Membership);
        auto profile = manager->GetProfile();
        EXPECT_EQ(ToJson(*profile), R"({"Contacts":[],"Accounts":[null],"Membership":null})") << c.Contacts;
    }

    // Contacts stored without an account or a membership.
    store.Delete("Account");
    // After the loop the store still holds the last bad entries. Deleting these two makes them
    // absent instead of unreadable, and the contacts must still load without them.
    store.Delete("Membership");
    store.Set("Contacts", ContactsJson);
    auto profile = manager->GetProfile();
    EXPECT_EQ(profile->Contacts.size(), 2u);
    EXPECT_EQ(profile->Accounts[0], nullptr);
    EXPECT_EQ(profile->Membership, nullptr);
}

} // namespace
} // namespace Zorva
