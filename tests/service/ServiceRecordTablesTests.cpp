/*
 * Checks that account records survive the trip from seed to database and back, and that bad input
 * at either end is refused with a message that tells where the problem is. One test reads the
 * database a running test service left behind, one damages a fresh database through a raw SQLite
 * connection, and one feeds faulty seed texts to the parser. The messages are compared by content,
 * so their wording is part of what is tested.
 */
#include "service/AccountStore.h"
#include "service/RecordTables.h"
#include "service/SeedData.h"
#include "service/ServiceStore.h"
#include "tests/service/TestService.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace Zorva::Testing {
namespace {

using namespace Service;

TEST(ServiceRecordTables, StoredAccountsReadBackAsSeeded) {
    TestService service;
    // The service is stopped before its database file is opened a second time, so the test reads
    // what was left on disk and not the state of a live service.
    service.Stop();
    std::string error;
    auto accounts = AccountStore::Open(service.StateDir() / "zorva-service.db", error);
    ASSERT_TRUE(accounts) << error;
    const std::vector<AccountRecord>& seeded = service.Seed().Institutions.front().Accounts;
    // The count guards the loop below, which would pass without checking anything if the seed had
    // no accounts.
    ASSERT_EQ(seeded.size(), 5u);
    for (const AccountRecord& account : seeded) {
        SCOPED_TRACE(account.Username);
        // Whole records are compared, so a field that is lost or altered in storage fails here.
        // Both lookups must lead to the same record.
        EXPECT_EQ(accounts->FindAccount(account.InstitutionId, account.Id), account);
        EXPECT_EQ(accounts->FindByUsername(account.InstitutionId, account.Username), account);
    }
}

TEST(ServiceRecordTables, ADatabaseLackingADeclaredColumnIsRefused) {
    const std::filesystem::path dir = TestService::MakeTempDir();
    const std::filesystem::path file = dir / "zorva-service.db";
    std::string error;
    // Opening the store creates the file with its tables. The result is not kept, since only the
    // file is needed.
    ASSERT_TRUE(ServiceStore::Open(file, error)) << error;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The untouched schema has to match first; otherwise the refusal further down would not prove
    // that the dropped column caused it.
    EXPECT_TRUE(RecordTables::MatchSchema(db, error)) << error;
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE phones DROP COLUMN digits", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(RecordTables::MatchSchema(db, error));
    EXPECT_NE(error.find("table phones"), std::string::npos) << error;
    sqlite3_close(db);
    // The same damage must also stop the normal way of opening the store, with the missing column
    // named in the error.
    EXPECT_FALSE(AccountStore::Open(file, error));
    EXPECT_NE(error.find("digits"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST(ServiceRecordTables, SeedProblemsNameTheRecordAndTheMember) {
    // Wraps a fragment into a complete seed with one account. The fragment continues the account
    // object after ContactId 11, so it must start with a member name, and it needs a contact 11 to
    // be the account holder.
    auto seed = [](const std::string& account) {
        return R"({"Institutions": [{"AppClientId": 46, "Name": "Q", "InitialAccessCode": "i",
                   "ServiceKey": "k", "KeyShift": 3, "Accounts": [{"Id": 1, "Username": "a@b.example",
                   "ContactId": 11, )" +
               account + "}]}]}";
    };
    struct Case {
        std::string Text;
        const char* Problem;
    };
    // A record is named by its own id once that id is usable, as in "phone 5". When the id itself
    // is the problem, the record around it is named instead: PhoneId 0 is reported as "contact 11
    // phone". The number "12" has two digits where seven are required.
    const Case cases[] = {
        {R"({"Institutions": [{"AppClientId": 46, "Name": "Q", "InitialAccessCode": "i", "ServiceKey": "k"}]})",
         R"(institution 46: "KeyShift" must be a whole number from 0)"},
        {seed(R"("Contacts": [{"ContactId": 11, "Phones": [{"PhoneId": 0}]}])"),
         R"(contact 11 phone: "PhoneId" must be positive)"},
        {seed(
             R"("Contacts": [{"ContactId": 11, "Phones": [{"PhoneId": 5, "PhoneType": 1, "PhoneNumber": "12"}]}])"),
         R"(phone 5: "PhoneNumber" must have at least 7 digits)"},
        {seed(
             R"("Contacts": [{"ContactId": 11, "Addresses": [{"AddressId": 11, "AddressType": 0, "City": 4}]}])"),
         R"(address 11: "City" must be a string)"},
        {seed(R"("Contacts": [{"ContactId": 11}], "Membership": {"Id": 3, "MemberNumber": "7",
                 "MembershipType": {"MembershipTypeId": 0}})"),
         R"(membership 3 type: "MembershipTypeId" must be positive)"},
        {seed(R"("Contacts": [{"ContactId": 11}], "Membership": {"Id": 3, "MemberNumber": "7",
                 "Members": [{"MemberType": 0, "ContactId": 11, "Roles": {}}]})"),
         R"(membership 3 member: "Roles" must be an array)"},
        {seed(R"("Contacts": [{"ContactId": 11}, {"ContactId": 11}])"),
         R"(account 1 contact: "ContactId" 11 is used twice)"},
    };
    for (const Case& c : cases) {
        SeedData data;
        std::string problem;
        EXPECT_FALSE(SeedData::Parse(c.Text, data, problem));
        // The full text is compared, so a problem found in another record or member than the
        // expected one fails the test even though the seed is rejected.
        EXPECT_EQ(problem, c.Problem);
    }
}

} // namespace
} // namespace Zorva::Testing
