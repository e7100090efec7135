/*
 * Covers the parts that sign-in is made of, called directly without a server: who may read the
 * outbox, which phone digits are shown and accepted, tokens and hashes, the names and status in
 * the answer, and the accounts in the seed. The phone tests belong together, because the digits
 * that are revealed are also the ones accepted as a destination. The seed tests parse small texts
 * written here and then the demo seed from the source tree, whose accounts are inspected with the
 * same phone functions.
 */
#include "service/OutboxPage.h"
#include "service/PhoneDestinations.h"
#include "service/SecretToken.h"
#include "service/SeedData.h"
#include "service/SignInAnswer.h"

#include <gtest/gtest.h>
#include <set>

namespace Zorva::Testing {
namespace {

using namespace Service;

// The address must be one of a few exact spellings, including IPv4 loopback mapped into IPv6.
// Another 127 address, a trailing space or an empty address is refused.
TEST(ServiceOutbox, OnlyLoopbackPeersMayReadIt) {
    struct Case {
        const char* Address;
        bool Allowed;
    };
    const Case cases[] = {
        {"127.0.0.1", true},   {"::1", true},         {"::ffff:127.0.0.1", true}, {"192.168.1.20", false},
        {"10.0.0.1", false},   {"127.0.0.10", false}, {"::ffff:10.0.0.1", false}, {"", false},
        {"127.0.0.1 ", false}, {"0.0.0.0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutboxPage::IsLoopbackPeer(c.Address), c.Allowed) << "\"" << c.Address << "\"";
    }
}

// Derives the digits with the same function the lookup code offers, so the formatted number and
// its digits cannot disagree in the tests.
PhoneRecord Phone(int id, const char* number, bool texts) {
    return {id, 1, number, texts, PhoneDestinations::Digits(number)};
}

TEST(ServicePhoneDestinations, RevealsLastDigitsThatTellTheNumbersApart) {
    const std::vector<PhoneRecord> phones = {
        Phone(1, "(612) 555-0147", true),  Phone(2, "(651) 444-0147", true), // same last four as the first
        Phone(3, "(612) 555-0190", false),                                   // no texts: never revealed
        Phone(4, "612.555.0147", true),                                      // the first number again
        Phone(5, "(952) 555-0176", true),
    };
    // Four digits are shown unless they are ambiguous. 6125550147 and 6514440147 share 0147, so
    // both grow by one digit, to 50147 and 40147. Phone 4 has the same digits as phone 1 and adds
    // no entry, which leaves phones 1, 2 and 5.
    const auto revealed = PhoneDestinations::Reveal(phones);
    ASSERT_EQ(revealed.size(), 3u);
    EXPECT_EQ(revealed[0].LastDigits, "50147");
    EXPECT_EQ(revealed[1].LastDigits, "40147");
    EXPECT_EQ(revealed[2].LastDigits, "0176");
    // The mask keeps the punctuation of the number and hides the digits that are not revealed.
    EXPECT_EQ(revealed[2].Shown, "(###) ###-0176");
    EXPECT_EQ(revealed[2].PhoneId, 5);

    struct Case {
        const char* Destination;
        PhoneDestinations::Match Match;
        int PhoneId;
    };
    using M = PhoneDestinations::Match;
    // A destination may be a full number, with or without +1, or enough last digits to pick one
    // phone. 0147 fits two different numbers and finds neither, and 176 is shorter than four
    // digits. The phone without texts is reported as such only for its full number; its last four
    // digits, 0190, are answered as if unknown, so they give nothing away.
    const Case cases[] = {
        {"0176", M::Found, 5},
        {"9525550176", M::Found, 5},
        {"(952) 555-0176", M::Found, 5},
        {"50147", M::Found, 1},
        {"4440147", M::Found, 2},
        {"0147", M::NotOnAccount, 0},
        {"+1 612 555 0147", M::Found, 1},
        {"0133", M::NotOnAccount, 0},
        {"+1 (612) 555-0190", M::NotTextCapable, 0},
        {"6125550190", M::NotTextCapable, 0},
        {"0190", M::NotOnAccount, 0},
        {"176", M::NotOnAccount, 0},
        {"", M::NotOnAccount, 0},
        {"1234567890", M::NotOnAccount, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Destination);
        const PhoneRecord* found = nullptr;
        EXPECT_EQ(PhoneDestinations::Find(phones, c.Destination, &found), c.Match);
        // The phones above have ids from 1 to 5, so 0 stands for no phone found.
        EXPECT_EQ(found ? found->PhoneId : 0, c.PhoneId);
    }
}

TEST(ServiceSecretToken, TokensAndCodesAreRandomAndOfTheirForm) {
    std::set<std::string> tokens, codes;
    for (int i = 0; i < 200; ++i) {
        const std::string token = SecretToken::NewToken();
        // 43 characters is the length of 32 bytes in base64 without padding: 256 bits at 6 bits
        // per character, rounded up.
        ASSERT_EQ(token.size(), 43u);
        EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        tokens.insert(token);
        const std::string code = SecretToken::NewValidationCode();
        ASSERT_EQ(code.size(), 6u);
        EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
        codes.insert(code);
    }
    EXPECT_EQ(tokens.size(), 200u);
    // Codes are drawn from only a million values, so a repeat among 200 is unlikely but possible.
    // A few are tolerated here, whereas tokens must all differ.
    EXPECT_GT(codes.size(), 190u);

    // Padding is left out, so one byte gives two characters and two bytes give three. The bytes fb
    // ff split into 62, 63 and 60, which are "-", "_" and "8"; the first two are where the URL
    // alphabet differs from plain base64.
    EXPECT_EQ(SecretToken::Base64Url(""), "");
    EXPECT_EQ(SecretToken::Base64Url("f"), "Zg");
    EXPECT_EQ(SecretToken::Base64Url("fo"), "Zm8");
    EXPECT_EQ(SecretToken::Base64Url("foo"), "Zm9v");
    EXPECT_EQ(SecretToken::Base64Url("\xfb\xff"), "-_8");

    const std::string hash = SecretToken::Hash("abc");
    // The hash is the 32 raw bytes, not 64 hexadecimal digits.
    ASSERT_EQ(hash.size(), 32u);
    EXPECT_EQ(static_cast<unsigned char>(hash[0]), 0xba); // SHA-256("abc") = ba7816bf...
    EXPECT_TRUE(SecretToken::HashesEqual(hash, SecretToken::Hash("abc")));
    EXPECT_FALSE(SecretToken::HashesEqual(hash, SecretToken::Hash("abd")));
    // Two empty hashes count as different, so a hash that was never set cannot match another one.
    EXPECT_FALSE(SecretToken::HashesEqual("", ""));
    // The code is hashed together with the first argument, so the same six digits give different
    // hashes under different tokens.
    EXPECT_NE(SecretToken::HashCode(hash, "123456"),
              SecretToken::HashCode(SecretToken::Hash("abd"), "123456"));
}

TEST(ServiceSignInAnswer, NamesLeaveOutBlankPrefixesAndSuffixes) {
    struct Case {
        std::optional<std::string> Prefix, First, Last, Suffix;
        const char* FullName;
        const char* WithPrefixSuffix;
    };
    // A prefix or suffix that is absent, empty or only spaces disappears together with its
    // separating space. First and last name are always joined by a space, even when one is
    // missing, hence "Maya " and " Okafor".
    const Case cases[] = {
        {"Dr.", "Maya", "Okafor", "PhD", "Maya Okafor", "Dr. Maya Okafor PhD"},
        {"   ", "Maya", "Okafor", std::nullopt, "Maya Okafor", "Maya Okafor"},
        {std::nullopt, "Maya", std::nullopt, " ", "Maya ", "Maya "},
        {"", std::nullopt, "Okafor", "Jr.", " Okafor", " Okafor Jr."},
    };
    for (const Case& c : cases) {
        ContactRecord contact;
        contact.Prefix = c.Prefix;
        contact.FirstName = c.First;
        contact.LastName = c.Last;
        contact.Suffix = c.Suffix;
        EXPECT_EQ(SignInAnswer::FullName(contact), c.FullName);
        EXPECT_EQ(SignInAnswer::FullNameWithPrefixSuffix(contact), c.WithPrefixSuffix);
    }
    MembershipRecord membership;
    membership.ExpirationDate = "2030-06-30";
    // The expiration date is still a valid day: the status stays 0 on 2030-06-30 and becomes 80
    // from the day after.
    EXPECT_EQ(SignInAnswer::ReportedStatus(membership, "2030-06-30"), 0);
    EXPECT_EQ(SignInAnswer::ReportedStatus(membership, "2030-07-01"), 80);
    membership.MembershipStatus = 1;
    EXPECT_EQ(SignInAnswer::ReportedStatus(membership, "2031-01-01"), 1) << "other statuses stay as they are";
}

// Takes the entire value of Accounts, not just the contents of the list, so a case can also pass
// something that is not a list.
std::string SeedWith(const std::string& accounts) {
    return R"({"Institutions": [{"AppClientId": 46, "Name": "Q", "InitialAccessCode": "i", "ServiceKey": "k",
               "KeyShift": 3, "Accounts": )" +
           accounts + "}]}";
}

TEST(ServiceSeedAccounts, ReadsAccountsAndRejectsOnesThatCannotServe) {
    const std::string good = R"([{"Id": 1, "Username": "a@b.example", "ContactId": 12, "MemberNumber": 7,
        "Contacts": [{"ContactId": 11, "FirstName": "Other"},
                     {"ContactId": 12, "FirstName": "Holder", "Birthday": "2000-02-29",
                      "Phones": [{"PhoneId": 5, "PhoneType": 1, "PhoneNumber": "(612) 555-0147", "AcceptsTexts": true}]}],
        "Membership": {"Id": 3, "MemberNumber": "7", "MembershipStatus": 0, "ExpirationDate": "2030-06-30",
                       "MembershipType": {"MembershipTypeId": 2, "MembershipAttendanceLimit": 2},
                       "Members": [{"MemberType": 0, "ContactId": 12, "Roles": [{"Role": 1}]}]}}])";
    SeedData seed;
    std::string error;
    ASSERT_TRUE(SeedData::Parse(SeedWith(good), seed, error)) << error;
    const AccountRecord& account = seed.Institutions.at(0).Accounts.at(0);
    // The account text does not name its institution; the id comes from the AppClientId of the
    // institution around it.
    EXPECT_EQ(account.InstitutionId, 46);
    // The holder, contact 12, is second in the seed text and must be moved to the front, so that
    // code can take the first contact as the holder.
    EXPECT_EQ(account.Contacts.at(0).ContactId, 12) << "the holder comes first";
    EXPECT_EQ(account.Contacts.at(0).Phones.at(0).Digits, "6125550147");
    // Roles are kept as JSON text in compact form, without the spaces of the seed.
    EXPECT_EQ(account.Membership->Members.at(0).RolesJson, R"([{"Role":1}])");

    struct Case {
        const char* Name;
        std::string Accounts;
        const char* Problem;
    };
    // Contact ids and user names must be unique across accounts, and user names are compared
    // without regard to case. Contact 99 is a member without being one of the account's contacts,
    // and 2023 has no February 29.
    const Case cases[] = {
        {"holder not among the contacts", R"([{"Id": 1, "Username": "a@b.example", "ContactId": 9,
            "Contacts": [{"ContactId": 11}]}])",
         "ContactId"},
        {"contact id used twice",
         R"([{"Id": 1, "Username": "a@b.example", "ContactId": 11, "Contacts": [{"ContactId": 11}]},
            {"Id": 2, "Username": "c@d.example", "ContactId": 11, "Contacts": [{"ContactId": 11}]}])",
         "used twice"},
        {"user name twice, another case",
         R"([{"Id": 1, "Username": "a@b.example", "ContactId": 11, "Contacts": [{"ContactId": 11}]},
            {"Id": 2, "Username": "A@B.example", "ContactId": 12, "Contacts": [{"ContactId": 12}]}])",
         "used twice"},
        {"not an e-mail",
         R"([{"Id": 1, "Username": "ab", "ContactId": 11, "Contacts": [{"ContactId": 11}]}])", "e-mail"},
        {"no such day", R"([{"Id": 1, "Username": "a@b.example", "ContactId": 11,
            "Contacts": [{"ContactId": 11, "Birthday": "2023-02-29"}]}])",
         "Birthday"},
        {"card app seeded",
         R"([{"Id": 1, "Username": "a@b.example", "ContactId": 11, "Apps": [{"Id": 4, "Type": 1}],
            "Contacts": [{"ContactId": 11}]}])",
         "Type"},
        {"member of another account",
         R"([{"Id": 1, "Username": "a@b.example", "ContactId": 11, "Contacts": [{"ContactId": 11}],
            "Membership": {"Id": 3, "MemberNumber": "7", "MembershipStatus": 0, "ExpirationDate": "2030-06-30",
            "MembershipType": {"MembershipTypeId": 2, "MembershipAttendanceLimit": 2},
            "Members": [{"MemberType": 0, "ContactId": 99}]}}])",
         "ContactId"},
        {"membership without a level",
         R"([{"Id": 1, "Username": "a@b.example", "ContactId": 11, "Contacts": [{"ContactId": 11}],
            "Membership": {"Id": 3, "MemberNumber": "7", "MembershipStatus": 0, "ExpirationDate": "2030-06-30"}}])",
         "MembershipType"},
        {"phone without digits",
         R"([{"Id": 1, "Username": "a@b.example", "ContactId": 11, "Contacts": [{"ContactId": 11,
            "Phones": [{"PhoneId": 5, "PhoneType": 1, "PhoneNumber": "call me", "AcceptsTexts": true}]}]}])",
         "PhoneNumber"},
        {"accounts not a list", R"({"Id": 1})", "Accounts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SeedData rejected;
        std::string problem;
        EXPECT_FALSE(SeedData::Parse(SeedWith(c.Accounts), rejected, problem));
        // Only a part of the message is required, enough to show that the seed was refused for the
        // intended reason.
        EXPECT_NE(problem.find(c.Problem), std::string::npos) << problem;
    }
}

TEST(ServiceSeedAccounts, DemoSeedHasTheAccountsTheDemoNeeds) {
    SeedData seed;
    std::string error;
    ASSERT_TRUE(
        SeedData::Load(std::filesystem::path(ZORVA_SOURCE_DIR) / "service/seed/demo.json", seed, error))
        << error;
    const auto& accounts = seed.Institutions.at(0).Accounts;
    bool active = false, expired = false, guest = false, twoTextPhones = false, addOn = false;
    for (const AccountRecord& a : accounts) {
        // An account without a membership counts as a guest, and testing this first lets the other
        // branches read the membership. Dates written as year, month and day sort as text in
        // calendar order, so plain string comparison works. A membership ending between 2025 and
        // 2030 counts as neither active nor expired.
        if (!a.Membership) {
            guest = true;
        } else if (a.Membership->ExpirationDate >= "2030-01-01" && a.Membership->MembershipStatus == 0) {
            active = a.Contacts.size() >= 3;
            for (const MemberRecord& m : a.Membership->Members) {
                addOn |= m.MemberType == 2;
            }
        } else if (a.Membership->ExpirationDate < "2025-01-01") {
            expired = true;
        }
        // Counts revealed destinations and not phone records, so a number listed twice or one
        // without texts does not help to reach two.
        twoTextPhones |= PhoneDestinations::Reveal(PhoneDestinations::OfAccountHolder(a)).size() == 2;
    }
    EXPECT_TRUE(active && addOn && expired && guest && twoTextPhones);
}

} // namespace
} // namespace Zorva::Testing
