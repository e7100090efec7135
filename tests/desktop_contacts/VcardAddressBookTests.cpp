// The desktop address book over a real folder: access follows the folder, answers come on Poll, a
// dead owner gets none, and the log names files and cards but no one's details.
#include "platform/base/Log.h"
#include "platform/desktop/contacts/VcardAddressBook.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// Runs VcardAddressBook against a temporary folder that the fixture creates before each test and
// deletes after it. Write puts card files there, then Read starts a request and drives Poll, where
// the callback runs, and returns what arrived as an Answer. Two tests replace the folder with a
// missing path or a plain file to get the Denied status. The last test needs no folder: it checks
// the default path by changing an environment variable of the whole process and restoring it.
struct AddressBookFolder : ::testing::Test {
    // The test's name is part of the path, so different tests of this fixture run in parallel
    // processes do not delete each other's files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("zorva-contacts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the address book reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    struct Answer {
        int Calls = 0;
        AddressBookAuthorization Status = AddressBookAuthorization::NotDetermined;
        AddressBookContacts Contacts;
    };
    Answer Read(VcardAddressBook& book) {
        Answer answer;
        book.ReadAllContacts([&](AddressBookAuthorization status, AddressBookContacts contacts) {
            ++answer.Calls;
            answer.Status = status;
            answer.Contacts = std::move(contacts);
        });
        EXPECT_EQ(answer.Calls, 0) << "answers come on Poll";
        book.Poll();
        // A second Poll shows that the answer is not repeated: a request left in the queue would
        // raise Calls to 2.
        book.Poll();
        return answer;
    }
};

TEST_F(AddressBookFolder, ReadsEveryCardFileInNameOrderAndLogsSkippedCardsWithoutTheirContent) {
    Write("b.vcf", "BEGIN:VCARD\nN:Berg;Tomas\nTEL:212 555 0123\nEND:VCARD\n");
    // Written second and with an upper-case extension, yet its card must come first. The byte FF
    // never occurs in UTF-8, so this file's second card is dropped and the two files give two
    // contacts.
    Write("a.VCF", "BEGIN:VCARD\nN:Lima;Ana\nEMAIL:ana@mail.example\nEND:VCARD\n"
                   "BEGIN:VCARD\nN:Hidden;Person\nTEL:303\xFF\nEND:VCARD\n");
    Write("notes.txt", "BEGIN:VCARD\nN:Not;Read\nEND:VCARD\n");
    LogCapture log;
    VcardAddressBook book(folder);
    EXPECT_EQ(book.AuthorizationStatus(), AddressBookAuthorization::Authorized);
    Answer answer = Read(book);
    EXPECT_EQ(answer.Calls, 1);
    EXPECT_EQ(answer.Status, AddressBookAuthorization::Authorized);
    ASSERT_TRUE(answer.Contacts);
    ASSERT_EQ(answer.Contacts->size(), 2u);
    EXPECT_EQ((*answer.Contacts)[0].LastName, "Lima");
    EXPECT_EQ((*answer.Contacts)[1].LastName, "Berg");
    EXPECT_TRUE(log.Contains("Address book: skipped card 2: TEL is not UTF-8 of a.VCF"));
    EXPECT_FALSE(log.Contains("Hidden"));
    EXPECT_FALSE(log.Contains("ana@mail.example"));
}

TEST_F(AddressBookFolder, AMissingFolderIsDenied) {
    VcardAddressBook book(folder / "missing");
    EXPECT_EQ(book.AuthorizationStatus(), AddressBookAuthorization::Denied);
    Answer answer = Read(book);
    EXPECT_EQ(answer.Calls, 1);
    EXPECT_EQ(answer.Status, AddressBookAuthorization::Denied);
    // Denied comes with no list at all, not an empty one, so callers have to test Contacts before
    // using it.
    EXPECT_FALSE(answer.Contacts);
}

TEST_F(AddressBookFolder, AFileInPlaceOfTheFolderIsDenied) {
    Write("contacts", "not a folder");
    VcardAddressBook book(folder / "contacts");
    EXPECT_EQ(book.AuthorizationStatus(), AddressBookAuthorization::Denied);
}

TEST_F(AddressBookFolder, AnOwnerThatDiedGetsNoAnswer) {
    VcardAddressBook book(folder);
    auto owner = std::make_shared<LifeToken>();
    int calls = 0;
    book.ReadAllContacts([&](AddressBookAuthorization, AddressBookContacts) { ++calls; }, owner);
    // The owner dies between the request and the Poll, so its token has to be checked at delivery.
    owner->Alive = false;
    book.Poll();
    EXPECT_EQ(calls, 0);
}

TEST(AddressBookDefault, FollowsTheXdgDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string kept = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(VcardAddressBook::DefaultFolder(), std::filesystem::path("/tmp/xdg-data/zorva/contacts"));
    if (old)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
