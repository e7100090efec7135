// The vCard reader on small cards: what it takes from each, and which cards it skips.
#include "platform/desktop/contacts/VcardReader.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

using Strings = std::vector<std::string>;

// Feeds card texts to VcardReader::Read and compares the contacts and skipped cards it returns. A
// table row gives a text, the contacts expected in order and how many cards are skipped, and one
// parameterised test checks every row field by field. The two separate tests cover the wording of
// the skip messages and the limits on line length and on values per card.
struct CardCase {
    const char* Name;
    std::string Text;
    std::vector<AddressBookContact> Contacts;
    // Rows that leave this out still assert something: that no card was skipped.
    size_t Skipped = 0;
};

class VcardCards : public ::testing::TestWithParam<CardCase> {};

TEST_P(VcardCards, ReadAsExpected) {
    const CardCase& c = GetParam();
    VcardReader::Result result = VcardReader::Read(c.Text);
    // Must stop the test on a mismatch, because the loop indexes both lists by the expected size.
    ASSERT_EQ(result.Contacts.size(), c.Contacts.size());
    for (size_t i = 0; i < c.Contacts.size(); ++i) {
        const AddressBookContact& got = result.Contacts[i];
        const AddressBookContact& want = c.Contacts[i];
        EXPECT_EQ(got.FirstName, want.FirstName) << i;
        EXPECT_EQ(got.LastName, want.LastName) << i;
        EXPECT_EQ(got.PhoneNumbers, want.PhoneNumbers) << i;
        EXPECT_EQ(got.EmailAddresses, want.EmailAddresses) << i;
    }
    // Only the count is compared; the messages are printed on failure to show which cards were
    // refused.
    EXPECT_EQ(result.Skipped.size(), c.Skipped) << ::testing::PrintToString(result.Skipped);
}

// N holds the family name first, so "Lima;Ana" becomes first name Ana, last name Lima. A line
// starting with a blank or tab continues the one before: "mail.exa" and " mple" join to
// mail.example. In quoted-printable a final "=" does the same, so "In=" and "=C3=A9s" give "In",
// the bytes C3 A9, then "s". The row of broken cards expects 5: the four kinds its comment lists,
// plus the END that follows the empty card and closes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, VcardCards,
    ::testing::Values(
        CardCase{
            "Version3WithSeveralNumbersAndAddresses",
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana Lima\r\nN:Lima;Ana;;;\r\nTEL;TYPE=CELL:+1 303 555 0199\r\n"
            "TEL;TYPE=WORK:(720) 555-0147\r\nEMAIL;TYPE=INTERNET:ana@mail.example\r\n"
            "item1.EMAIL:ana.lima@work.example\r\nEND:VCARD\r\n",
            {{"Ana",
              "Lima",
              {"+1 303 555 0199", "(720) 555-0147"},
              {"ana@mail.example", "ana.lima@work.example"}}}},
        CardCase{"Version4WithTelUrisAndFoldedLines",
                 "BEGIN:VCARD\nVERSION:4.0\nFN:Tomas "
                 "Berg\nN:Berg;Tomas;;;\nTEL;VALUE=uri;TYPE=cell:tel:+1-212-555-0123\n"
                 "EMAIL:tomas.berg@mail.exa\n mple\nNOTE:a long note that goes\n\ton and on\nEND:VCARD\n",
                 {{"Tomas", "Berg", {"+1-212-555-0123"}, {"tomas.berg@mail.example"}}}},
        CardCase{
            "NoNTakesTheFormattedNameSplitAtItsLastBlank",
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Maria de la Cruz\r\nEMAIL:maria@mail.example\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cher\r\nEND:VCARD\r\n",
            {{"Maria de la", "Cruz", {}, {"maria@mail.example"}}, {"Cher", "", {}, {}}}},
        CardCase{"QuotedPrintableUtf8AndSoftLineBreaks",
                 "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Mu=C3=B1oz;In=\r\n="
                 "C3=A9s\r\n"
                 "TEL;CELL:2125550123\r\nEND:VCARD\r\n",
                 {{"In\xC3\xA9s", "Mu\xC3\xB1oz", {"2125550123"}, {}}}},
        CardCase{"EscapesAndLatin1",
                 "BEGIN:VCARD\nVERSION:3.0\nN;CHARSET=ISO-8859-1:M\xFCller;J\xFCrgen\nFN:J\\, M\nEND:VCARD\n",
                 {{"J\xC3\xBCrgen", "M\xC3\xBCller", {}, {}}}},
        CardCase{
            "BrokenCardsAreSkippedTheOthersKept",
            // no END, then a line without a colon, then invalid UTF-8, then an empty card, then a good one
            "BEGIN:VCARD\nN:Open;Never\nBEGIN:VCARD\nN:Bad;Line\nthis line has no value\nEND:VCARD\n"
            "BEGIN:VCARD\nN:Bad\xFF;Bytes\nEND:VCARD\nBEGIN:VCARD\nVERSION:3.0\nEND:VCARD\nEND:VCARD\n"
            "BEGIN:VCARD\nN:Good;Card\nEMAIL:good@mail.example\nEND:VCARD\n",
            {{"Card", "Good", {}, {"good@mail.example"}}},
            5},
        CardCase{"EmptyValuesAreDropped",
                 "BEGIN:VCARD\nN:Diallo;Amara\nTEL:\nEMAIL: \nTEL:+1 (303) 555-0100\nEND:VCARD\n",
                 {{"Amara", "Diallo", {"+1 (303) 555-0100"}, {}}}},
        CardCase{"NothingButNoise", "hello\r\nworld", {}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(VcardReader, SkippedCardsAreNamedByNumberNeverByContent) {
    VcardReader::Result result = VcardReader::Read(
        "BEGIN:VCARD\nN:Okafor;Maya\nEND:VCARD\nBEGIN:VCARD\nN:Secret;Person\nTEL:303\xFF\nEND:VCARD\n");
    ASSERT_EQ(result.Skipped.size(), 1u);
    // Cards are counted from 1 and good ones count too: the first card was read, so the bad one is
    // number 2. The message names the property but not its value.
    EXPECT_EQ(result.Skipped[0], "card 2: TEL is not UTF-8");
    EXPECT_EQ(result.Contacts.size(), 1u);
}

TEST(VcardReader, AnOverlongLineOrTooManyValuesMakesTheCardMalformed) {
    // The NOTE value alone is 10 bytes over the limit. The name before it is well formed, yet the
    // whole card is lost, even though a note fills none of the contact fields compared in these
    // tests.
    std::string longLine =
        "BEGIN:VCARD\nN:Long;Line\nNOTE:" + std::string(VcardReader::MaxLineBytes + 10, 'x') +
        "\nEND:VCARD\n";
    EXPECT_TRUE(VcardReader::Read(longLine).Contacts.empty());
    std::string many = "BEGIN:VCARD\nN:Many;Numbers\n";
    // The <= makes one number more than MaxValuesPerCard, the smallest count that must fail.
    for (size_t i = 0; i <= VcardReader::MaxValuesPerCard; ++i)
        many += "TEL:" + std::to_string(3035550000 + i) + "\n";
    many += "END:VCARD\n";
    VcardReader::Result result = VcardReader::Read(many);
    // Going over the limit drops the card as a whole; the list of numbers is not cut short.
    EXPECT_TRUE(result.Contacts.empty());
    EXPECT_EQ(result.Skipped, (Strings{"card 1: too many values"}));
}

} // namespace
