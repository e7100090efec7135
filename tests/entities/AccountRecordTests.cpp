/*
 * Pins the JSON form of the account and contact records in both directions. Most tests read a text
 * into a record, check its members, and write it back for comparison as a string, so member names,
 * their order and the treatment of null are all fixed. Computed members get special attention:
 * they are written out but ignored on reading, because their value follows from other members.
 * Table tests run the membership flag and the name rules through odd input such as null, empty and
 * blank parts.
 */
#include "entities/account/AccountEntity.h"
#include "entities/account/ContactEntity.h"
#include "platform/json/Json.h"
#include "tests/support/ReadRecord.h"

#include <gtest/gtest.h>

namespace Zorva {
namespace {

using Testing::Read;

// Serves as input and as expected output, so it has no spaces and keeps the order in which members
// are written. Its HasMembership must agree with the member number, as the flag is worked out
// again on writing.
const char* AccountJson =
    R"({"Id":5012,"Username":"ada.lovelace@example.org","Token":"acct-7f3e9b",)"
    R"("Apps":[{"Id":88,"Token":"web-41c0","Type":0},{"Id":91,"Token":"card-0d2a","Type":1}],)"
    R"("ContactId":30077,"MemberNumber":12345,"HasMembership":true})";

TEST(AccountEntityTest, RoundTripsTheServiceForm) {
    auto account = Read<AccountEntity>(AccountJson);
    EXPECT_EQ(account.Id, 5012);
    EXPECT_EQ(account.Username, "ada.lovelace@example.org");
    EXPECT_EQ(account.Token, "acct-7f3e9b");
    // Fatal, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(account.Apps.size(), 2u);
    EXPECT_EQ(account.Apps[1].Id, 91);
    EXPECT_EQ(account.Apps[1].Token, "card-0d2a");
    EXPECT_EQ(account.Apps[1].Type, 1);
    EXPECT_EQ(account.ContactId, 30077);
    EXPECT_EQ(account.MemberNumber, 12345);
    // Compared as text, so a reordered or renamed member fails here even if reading would still
    // cope.
    EXPECT_EQ(ToJson(account), AccountJson);
}

// A member number above zero means a membership; missing, null, zero, negative and empty values do
// not. A number in quotes counts like a plain one. The flag is placed before and after the number
// in the rows, since neither order may let the received value through.
TEST(AccountEntityTest, HasMembershipFollowsTheMemberNumberAndIsNeverRead) {
    const struct {
        const char* Json;
        bool Expected;
    } cases[] = {
        {R"({"Id":1})", false},
        {R"({"MemberNumber":null})", false},
        {R"({"MemberNumber":0})", false},
        {R"({"MemberNumber":-4})", false},
        {R"({"MemberNumber":""})", false},
        {R"({"MemberNumber":12345})", true},
        {R"({"MemberNumber":"12345"})", true},
        // The computed member in received JSON is skipped, whatever it says.
        {R"({"MemberNumber":0,"HasMembership":true})", false},
        {R"({"HasMembership":true,"MemberNumber":7})", true},
    };
    for (const auto& c : cases) {
        auto account = Read<AccountEntity>(c.Json);
        EXPECT_EQ(account.HasMembership(), c.Expected) << c.Json;
        std::string written = ToJson(account);
        // Looks for name and value together, so that another boolean in the text cannot satisfy
        // the check.
        EXPECT_NE(written.find(c.Expected ? R"("HasMembership":true)" : R"("HasMembership":false)"),
                  std::string::npos)
            << written;
    }
}

// The two full names are computed on writing, so they have to match the parts given here: the
// middle name is in neither, while prefix and suffix appear in the longer one. The spelling
// RealationshipType is part of the format and has to stay.
const char* ContactJson =
    R"({"ContactId":30077,"Birthday":"1984-07-02T00:00:00","Prefix":"Dr.","FirstName":"Ada",)"
    R"("MiddleName":"Augusta","LastName":"Lovelace","Suffix":"PhD","FullName":"Ada Lovelace",)"
    R"("FullNameWithPrefixSuffix":"Dr. Ada Lovelace PhD",)"
    R"("Phones":[{"PhoneId":601,"PhoneType":1,"PhoneNumber":"(555) 010-4477","AcceptsTexts":true,)"
    R"("UnformattedPhoneNumber":"5550104477"},{"PhoneId":602,"PhoneType":0,"PhoneNumber":"(555) 010-2200",)"
    R"("AcceptsTexts":false,"UnformattedPhoneNumber":"5550102200"}],)"
    R"("Addresses":[{"AddressId":71,"AddressType":2,"IsDefault":true,"Street1":"12 Harbour Road",)"
    R"("Street2":"Apt 4","Street3":"","City":"Portland","State":"OR","Postal":"97201","CountryCode":"US"}],)"
    R"("Email":"ada.lovelace@example.org",)"
    R"("Relationships":[{"Id":9,"RealationshipType":3,"ContactId":30078}]})";

TEST(ContactEntityTest, RoundTripsTheServiceForm) {
    auto contact = Read<ContactEntity>(ContactJson);
    EXPECT_EQ(contact.ContactId, 30077);
    ASSERT_TRUE(contact.Birthday.has_value());
    // The text carries a time of midnight, which equals a date built without one.
    EXPECT_EQ(*contact.Birthday, DateTime(1984, 7, 2));
    EXPECT_EQ(contact.MiddleName, "Augusta");
    ASSERT_EQ(contact.Phones.size(), 2u);
    EXPECT_EQ(contact.Phones[0].PhoneNumber, "(555) 010-4477");
    EXPECT_TRUE(contact.Phones[0].AcceptsTexts);
    EXPECT_EQ(contact.Phones[1].UnformattedPhoneNumber, "5550102200");
    ASSERT_EQ(contact.Addresses.size(), 1u);
    EXPECT_EQ(contact.Addresses[0].Street2, "Apt 4");
    EXPECT_TRUE(contact.Addresses[0].IsDefault);
    EXPECT_EQ(contact.Addresses[0].CountryCode, "US");
    ASSERT_EQ(contact.Relationships.size(), 1u);
    EXPECT_EQ(contact.Relationships[0].RealationshipType, 3);
    EXPECT_EQ(contact.Relationships[0].ContactId, 30078);
    EXPECT_EQ(ToJson(contact), ContactJson);
}

TEST(ContactEntityTest, ComputedNamesAreIgnoredOnRead) {
    auto contact = Read<ContactEntity>(
        R"({"FullName":"Somebody Else","FullNameWithPrefixSuffix":"Sir Somebody Else","FirstName":"Grace",)"
        R"("LastName":"Hopper"})");
    // Both received names are dropped and rebuilt from first and last name. With no prefix or
    // suffix, the two results are equal.
    EXPECT_EQ(contact.FullName(), "Grace Hopper");
    EXPECT_EQ(contact.FullNameWithPrefixSuffix(), "Grace Hopper");
}

TEST(ContactEntityTest, NamesFromPrefixFirstLastAndSuffix) {
    // Parts arrive as the service sends them: absent, null, empty or blank.
    const struct {
        const char* Json;
        // First name, one space, last name, with null or missing parts counted as empty. The space
        // is kept even then, so two missing names give " " and a missing last name leaves a
        // trailing space.
        const char* FullName;
        // The full name with the prefix and a space before it, and a space and the suffix after
        // it. A part made up of blanks is left out with its space, and tabs and the no-break space
        // count as blanks. Other parts are not trimmed: " Dr " plus the joining space gives two
        // spaces before the first name.
        const char* WithPrefixSuffix;
    } cases[] = {
        {R"({"Prefix":"Dr.","FirstName":"Ada","LastName":"Lovelace","Suffix":"PhD"})", "Ada Lovelace",
         "Dr. Ada Lovelace PhD"},
        {R"({"Prefix":"","FirstName":"Ada","LastName":"Lovelace","Suffix":""})", "Ada Lovelace",
         "Ada Lovelace"},
        {R"({"Prefix":null,"FirstName":"Ada","LastName":"Lovelace","Suffix":null})", "Ada Lovelace",
         "Ada Lovelace"},
        {R"({"Prefix":"   ","FirstName":"Ada","LastName":"Lovelace","Suffix":"Jr."})", "Ada Lovelace",
         "Ada Lovelace Jr."},
        {R"({"Prefix":"Ms.","FirstName":"Ada","LastName":"Lovelace","Suffix":" \t"})", "Ada Lovelace",
         "Ms. Ada Lovelace"},
        {"{\"Prefix\":\"\u00a0\",\"FirstName\":\"Ada\",\"LastName\":\"Lovelace\"}", "Ada Lovelace",
         "Ada Lovelace"},
        {R"({"FirstName":"Ada","LastName":null})", "Ada ", "Ada "},
        {R"({"Prefix":"Ms.","FirstName":"Ada"})", "Ada ", "Ms. Ada "},
        {R"({"LastName":"Lovelace","Suffix":"III"})", " Lovelace", " Lovelace III"},
        {R"({})", " ", " "},
        // Prefix and suffix are used as they are, surrounding blanks included.
        {R"({"Prefix":" Dr ","FirstName":"Ada","LastName":"Lovelace"})", "Ada Lovelace", " Dr  Ada Lovelace"},
    };
    for (const auto& c : cases) {
        auto contact = Read<ContactEntity>(c.Json);
        EXPECT_EQ(contact.FullName(), c.FullName) << c.Json;
        EXPECT_EQ(contact.FullNameWithPrefixSuffix(), c.WithPrefixSuffix) << c.Json;
    }
}

TEST(ContactEntityTest, MisspelledRelationshipTypeIsTheOnlyName) {
    auto relation = Read<RelationshipEntity>(R"({"Id":4,"RelationshipType":7,"ContactId":12})");
    // The correct spelling is treated as an unknown member, so its 7 is skipped and the default 0
    // remains, which is also what gets written.
    EXPECT_EQ(relation.RealationshipType, 0);
    EXPECT_EQ(ToJson(relation), R"({"Id":4,"RealationshipType":0,"ContactId":12})");
    // Under the misspelled name the same value does arrive.
    relation = Read<RelationshipEntity>(R"({"Id":4,"RealationshipType":7,"ContactId":12})");
    EXPECT_EQ(relation.RealationshipType, 7);
}

TEST(ContactEntityTest, NullListsReadEmptyAndUnknownOrMissingMembersChangeNothing) {
    auto contact = Read<ContactEntity>(
        R"({"ContactId":8,"Nickname":"Addie","Phones":null,"Addresses":null,"Relationships":null,)"
        R"("Birthday":null,"Extra":{"Nested":[1,2,{"x":null}]},"Email":null})");
    EXPECT_EQ(contact.ContactId, 8);
    EXPECT_TRUE(contact.Phones.empty());
    EXPECT_TRUE(contact.Addresses.empty());
    EXPECT_TRUE(contact.Relationships.empty());
    EXPECT_FALSE(contact.Birthday.has_value());
    // The string type tells null from empty, and an explicit null in the JSON has to stay null.
    EXPECT_TRUE(contact.Email.IsNull());
    // Comparing with a record that was given just the id shows that explicit nulls equal missing
    // members, and that the unknown ones, nested content included, are not carried into the
    // output.
    EXPECT_EQ(ToJson(contact), ToJson(Read<ContactEntity>(R"({"ContactId":8})")));
}

TEST(AccountRecordsTest, NewRecordsStartWithEmptyListsAndNulls) {
    // Strings start null, as the service writes a string it has no value for.
    EXPECT_EQ(ToJson(AccountEntity{}), R"({"Id":0,"Username":null,"Token":null,"Apps":[],"ContactId":0,)"
                                       R"("MemberNumber":null,"HasMembership":false})");
    // The full names are a single space because the separator is written even between two missing
    // names.
    EXPECT_EQ(ToJson(ContactEntity{}),
              R"({"ContactId":0,"Birthday":null,"Prefix":null,"FirstName":null,"MiddleName":null,)"
              R"("LastName":null,"Suffix":null,"FullName":" ","FullNameWithPrefixSuffix":" ","Phones":[],)"
              R"("Addresses":[],"Email":null,"Relationships":[]})");
    EXPECT_EQ(ToJson(PhoneEntity{}), R"({"PhoneId":0,"PhoneType":0,"PhoneNumber":null,"AcceptsTexts":false,)"
                                     R"("UnformattedPhoneNumber":null})");
    EXPECT_EQ(ToJson(AddressEntity{}),
              R"({"AddressId":0,"AddressType":0,"IsDefault":false,"Street1":null,"Street2":null,)"
              R"("Street3":null,"City":null,"State":null,"Postal":null,"CountryCode":null})");
}

} // namespace
} // namespace Zorva
