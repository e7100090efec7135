// What the share screen accepts as a destination, how a contact's destination reaches the field, and
// how the contact list orders, finds and shows contacts.
#include "tickets/sharing/ContactChoices.h"
#include "tickets/sharing/ShareDestination.h"

#include <gtest/gtest.h>

using namespace Zorva;
using Kind = ShareDestination::Kind;

namespace {

TEST(ShareDestination, ChecksTheTypedText) {
    struct Case {
        const char* Text;
        Kind Expected;
    };
    // A text without "@" counts as a number when exactly ten digits remain once its punctuation
    // and blanks are ignored. A leading 1 is not forgiven, which makes "1 303 555 0199" eleven
    // digits and invalid. A text with "@" is judged as an address alone, so ten digits before it
    // do not help. Blanks around either kind are accepted.
    const Case cases[] = {
        {"(303) 555-0199", Kind::PhoneNumber},
        {"303-555-019", Kind::Invalid},    // 9 digits
        {"1 303 555 0199", Kind::Invalid}, // 11 digits
        {" 303 555 0199", Kind::PhoneNumber},
        {"ana@mail.example", Kind::Email}, // lower case is upper-cased first
        {"  Ana.Lima+tix@Mail.Example  ", Kind::Email},
        {"@mail.example", Kind::Invalid}, // nothing before the "@"
        {"ana@", Kind::Invalid},
        {"ana@mail", Kind::Invalid},   // no dot in the domain
        {"ana@mail.e", Kind::Invalid}, // a one-letter top-level part
        {"ana@mail.c0m", Kind::Invalid},
        {"ana@@mail.example", Kind::Invalid},
        {"3035550199@", Kind::Invalid}, // an "@" makes it an address
        {"", Kind::Invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareDestination::Check(c.Text), c.Expected) << "'" << c.Text << "'";
}

// Make fills one of the two destination fields and leaves the other null rather than empty, and it
// does not trim. With both names null, FullName is just the blank that separates them.
TEST(ShareDestination, IsSentExactlyAsTypedWithTheNamesLeftNull) {
    SharedTicketDestinationEntity phone = ShareDestination::Make("(303) 555-0199");
    EXPECT_EQ(phone.PhoneNumber, "(303) 555-0199");
    EXPECT_TRUE(phone.Email.IsNull());
    EXPECT_TRUE(phone._firstName.IsNull());
    EXPECT_EQ(phone.FullName(), " ");
    SharedTicketDestinationEntity email = ShareDestination::Make(" Ana@Mail.Example");
    EXPECT_EQ(email.Email, " Ana@Mail.Example");
    EXPECT_TRUE(email.PhoneNumber.IsNull());
}

TEST(ShareDestination, ContactNumbersLoseTheirCountryPrefixesAddressesKeepThem) {
    EXPECT_EQ(ShareDestination::FromContact("+1 303 555 0199"), " 303 555 0199");
    EXPECT_EQ(ShareDestination::FromContact("+011 303 555 0199"), " 303 555 0199");
    EXPECT_EQ(ShareDestination::FromContact("+1+1303-555-0199"), "303-555-0199");
    EXPECT_EQ(ShareDestination::FromContact("john+1@mail.example"), "john+1@mail.example");
    EXPECT_EQ(ShareDestination::Check(ShareDestination::FromContact("+1 303 555 0199")), Kind::PhoneNumber);
}

AddressBookContact Contact(std::string first, std::string last, std::vector<std::string> phones = {},
                           std::vector<std::string> emails = {}) {
    return {std::move(first), std::move(last), std::move(phones), std::move(emails)};
}

// Comparing the shown text lets a test check the order and the row format together.
std::vector<std::string> Rows(const std::vector<AddressBookContact>& contacts) {
    std::vector<std::string> rows;
    for (const auto& c : contacts)
        rows.push_back(ContactChoices::RowText(c));
    return rows;
}

// Deliberately unsorted and uneven: mixed case, a missing first or last name, and contacts without
// a number or an address.
const std::vector<AddressBookContact> Book = {
    Contact("Tomas", "Berg", {"+1 (212) 555-0123"}, {"tomas.berg@mail.example"}),
    Contact("Ana", "lima", {"303 555 0100"}),
    Contact("", "Okafor", {}, {"okafor303@mail.example"}),
    Contact("Bea", "Lima", {}, {"bea@mail.example"}),
    Contact("Cher", ""),
    Contact("Ines", "Navarro", {"(303) 555-0199"}),
    Contact("Ana", "Lima303"),
};

// Case is ignored, so "lima" and "Lima" count as one surname and the first names decide, Ana
// before Bea. Cher has no last name and leads. A row with one name shows it without a comma.
TEST(ContactChoices, SortsByLastThenFirstNameEmptyNamesFirst) {
    EXPECT_EQ(Rows(ContactChoices::Sorted(Book)),
              (std::vector<std::string>{"Cher", "Berg, Tomas", "lima, Ana", "Lima, Bea", "Lima303, Ana",
                                        "Navarro, Ines", "Okafor"}));
}

// Numbers are compared by their digits from the start: "+1 (212) 555-0123" is 12125550123 and
// answers to "1212". Names and addresses take part too, which is how "303" finds Lima303 and
// okafor303. Found contacts come back sorted, but an empty search returns the book in its own
// order.
TEST(ContactChoices, SearchesNamesThenNumbersThenAddressesAndSortsThem) {
    EXPECT_EQ(Rows(ContactChoices::Search(Book, "303")),
              (std::vector<std::string>{"lima, Ana", "Lima303, Ana", "Navarro, Ines", "Okafor"}))
        << "a name, a number starting 303 (digits alone) and an address; (303) 555-0199 starts 303 too";
    EXPECT_EQ(Rows(ContactChoices::Search(Book, "LIM")),
              (std::vector<std::string>{"lima, Ana", "Lima, Bea", "Lima303, Ana"}));
    EXPECT_EQ(Rows(ContactChoices::Search(Book, "1212")), (std::vector<std::string>{"Berg, Tomas"}));
    EXPECT_EQ(Rows(ContactChoices::Search(Book, "mail.example")),
              (std::vector<std::string>{"Berg, Tomas", "Lima, Bea", "Okafor"}));
    EXPECT_EQ(Rows(ContactChoices::Search(Book, "")), Rows(Book)) << "all, in the address book's order";
    EXPECT_TRUE(ContactChoices::Search(Book, "zzz").empty());
}

// The stored number has brackets, a blank and a dash that the typed text lacks; both are reduced
// to the same ten digits.
TEST(ContactChoices, SearchingFindsInesByHerNumber) {
    auto found = ContactChoices::Search(Book, "3035550199");
    EXPECT_EQ(Rows(found), (std::vector<std::string>{"Navarro, Ines"}));
}

// Empty entries are dropped and the rest trimmed, addresses first. The "+1" is still there,
// because taking it off is left to FromContact once a destination has been picked.
TEST(ContactChoices, DestinationsAreAddressesThenNumbersTrimmedAndNonEmpty) {
    AddressBookContact c =
        Contact(" Ana ", " Lima ", {" +1 303 555 0100 ", "", "720 555 0147"}, {"", " ana@mail.example "});
    EXPECT_EQ(ContactChoices::Destinations(c),
              (std::vector<std::string>{"ana@mail.example", "+1 303 555 0100", "720 555 0147"}));
    EXPECT_EQ(ContactChoices::FullName(c), "Ana Lima");
    EXPECT_EQ(ContactChoices::RowText(c), "Lima, Ana");
}

} // namespace
