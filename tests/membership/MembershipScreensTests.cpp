// The membership contents in the main scene, driven in this process: what the cards and the profile
// show for incomplete or unusual stored records, the guest services buttons, and the unregistration
// when the service cannot be told.
#include "core/ApplicationManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/account/ContactEntity.h"
#include "entities/account/MembershipEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "membership/InitMasterSoundForThisAudioSourceScript.h"
#include "membership/MembershipContents.h"
#include "platform/engine/GameObject.h"
#include "platform/services/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Text.h"
#include "tests/mainview/MainSceneWorld.h"

#include <gtest/gtest.h>

using namespace Zorva;
using namespace Zorva::Testing;

namespace {

// These paths end in a slash so that a child's name can follow. The tests wrap them in std::string
// first, because two character pointers cannot be added.
constexpr const char* Card = "HomeCards/MemberCard/";
constexpr const char* Panel = "HomeCards/MembershipPanel/";
constexpr const char* Account = "Overlay/ProfileTabView/Content/Profile/AccountCard/";

// Each test stores its records through Show or straight into the preferences, drives the real
// scene, and reads the result from the labels by path.
struct MembershipScreens : MainSceneWorld {
    void SetUp() override {
        texts.LoadFolder(std::string(ZORVA_SOURCE_DIR) + "/assets/localisation");
        // A setting downloaded at start-up; the calls tab's buttons read theirs as the main scene starts.
        store.Set("GuestServicesPhoneNumber", "+1 (555) 010-4200");
        MainSceneWorld::SetUp();
        GoHome();
    }
    MainSceneContents Contents() const override { return MembershipContents(); }

    // A missing key gives back the default handed in, so a result other than the marker means that
    // something is stored.
    bool Stored(const char* key) const {
        return manager->GetPreference<std::string>(key, "(absent)") != "(absent)";
    }
    // An object without a Text gives "(no text)", which cannot be mistaken for the empty label
    // that some tests expect.
    std::string TextOf(const std::string& path) {
        Text* text = Object(path).GetComponent<Text>();
        return text ? text->GetText() : "(no text)";
    }
    // Stores the records, then the profile event redraws the screens from them.
    void Show(std::shared_ptr<AccountEntity> account, std::vector<ContactEntity> contacts,
              std::shared_ptr<MembershipEntity> membership, int status) {
        // All four records are overwritten, null ones included, so a second Show in the same test
        // keeps nothing of the first under these keys.
        manager->SetPreference("Account", account);
        manager->SetPreference("Contacts", contacts);
        manager->SetPreference("Membership", membership);
        manager->SetPreference("MembershipStatus", status);
        controller->GetProfile();
        runtime.Advance(0.1);
    }
    // ContactId ties the account to the Person and MemberOf entries with the same number. The
    // account's own Id, 10, is none of the contact ids used in these tests (1 to 3), so mixing the
    // two up would find nobody.
    static std::shared_ptr<AccountEntity> AccountOf(int contactId) {
        auto account = std::make_shared<AccountEntity>();
        account->Id = 10;
        account->Username = "mary@mail.example";
        account->ContactId = contactId;
        return account;
    }
    // A null prefix has to be skipped, since a string cannot be built from a null pointer; the
    // contact then keeps its default.
    static ContactEntity Person(int id, const char* first, const char* last, const char* prefix = nullptr) {
        ContactEntity contact;
        contact.ContactId = id;
        contact.FirstName = first;
        contact.LastName = last;
        if (prefix)
            contact.Prefix = prefix;
        contact.Email = "mary@mail.example";
        return contact;
    }
    // serviceStatus goes into the record itself and is separate from the stored "MembershipStatus"
    // that Show writes. The two may disagree: the lapsed test ends with 1 in the record and 0
    // stored.
    static std::shared_ptr<MembershipEntity> MembershipOf(std::vector<MemberEntity> members,
                                                          DateTime expiration, int serviceStatus = 0) {
        auto membership = std::make_shared<MembershipEntity>();
        membership->MemberNumber = "4711";
        membership->Members = std::move(members);
        membership->ExpirationDate = expiration;
        membership->MembershipStatus = serviceStatus;
        membership->MembershipType = std::make_shared<MembershipTypeEntity>();
        membership->MembershipType->MembershipTypeId = 3;
        membership->MembershipType->Description = "Family - Premium";
        return membership;
    }
    static MemberEntity MemberOf(int contactId, int type, const char* barcode = nullptr) {
        MemberEntity member;
        member.ContactId = contactId;
        member.MemberType = type;
        if (barcode)
            member.Barcode = barcode;
        return member;
    }
};

TEST_F(MembershipScreens, TheMemberCardBreaksADoubleBarrelledNameAndAsksForItsCode128) {
    // The fake keeps the requests made while the scene started. Without clearing them, the last
    // request could be an old one.
    fakes.Barcodes.Requests.clear();
    Show(AccountOf(1), {Person(1, "Mary", "Smith-Jones", "Dr.")},
         MembershipOf({MemberOf(1, 0, "QVM-1")}, DateTime::Today().AddDays(30)), 0);
    EXPECT_TRUE(Shown(std::string(Card) + "MemberName"));
    EXPECT_FALSE(Shown("HomeCards/GuestCard"));
    // The member card leaves out the prefix "Dr.", unlike the guest card in the lapsed test.
    EXPECT_EQ(TextOf(std::string(Card) + "MemberName"), "Mary\nSmith-Jones");
    EXPECT_EQ(TextOf(std::string(Card) + "MemberType"), "Premium");
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(fakes.Barcodes.Requests.empty());
    EXPECT_EQ(fakes.Barcodes.Requests.back().Asked.Text, "QVM-1");
    EXPECT_EQ(fakes.Barcodes.Requests.back().Asked.Symbology, BarcodeSymbology::Code128);
    // The membership's status on the service names the status; the stored one decides the card.
    EXPECT_EQ(TextOf(std::string(Account) + "AccountMembershipStatus"), "Status: Active");
}

TEST_F(MembershipScreens, MissingRecordsShowWhatIsThereAndFailNothing) {
    fakes.Barcodes.Requests.clear();
    // Active by the stored status, yet no membership and no contact for the account.
    Show(AccountOf(1), {Person(2, "Someone", "Else")}, nullptr, 0);
    // The account points to contact 1 but only contact 2 is stored, so the name stays blank
    // instead of borrowing the other person's.
    EXPECT_EQ(TextOf(std::string(Card) + "MemberName"), "");
    EXPECT_EQ(TextOf(std::string(Card) + "MemberType"), "None");
    EXPECT_EQ(TextOf(std::string(Card) + "MemberFacts/MemberNumber"), "");
    EXPECT_TRUE(fakes.Barcodes.Requests.empty());
    // The labels are read although the panel is hidden, as checked below. The panel writes "N/A"
    // for a missing number where the card leaves its label blank.
    EXPECT_EQ(TextOf(std::string(Panel) + "MembershipNumberRow/MembershipNumber"), "N/A");
    EXPECT_EQ(TextOf(std::string(Panel) + "MembershipExpirationRow/MembershipExpiration"), "N/A");
    EXPECT_FALSE(Shown("HomeCards/MembershipPanel"));
    EXPECT_FALSE(Shown(std::string(Account) + "AccountMembershipType"));

    // Nothing stored at all: the profile block says so.
    Show(nullptr, {}, nullptr, 99);
    EXPECT_TRUE(Shown("HomeCards/GuestCard"));
    EXPECT_EQ(TextOf("HomeCards/GuestCard/GuestName"), "");
    EXPECT_EQ(TextOf(std::string(Account) + "AccountName"), "Cannot find Profile information.");
    EXPECT_EQ(TextOf(std::string(Account) + "AccountEmail"), "");
}

TEST_F(MembershipScreens, ALapsedMembershipIsExpiredOnThePanelAndNamesOnlyItsKnownPeople) {
    const DateTime lastMonth = DateTime::Today().AddMonths(-1);
    // Three members are on the record, but only contacts 1 and 3 are stored below; member 2 has no
    // contact to take a name from.
    auto membership = MembershipOf({MemberOf(1, 0), MemberOf(2, 2), MemberOf(3, 1)}, lastMonth, 1);
    // Status 1 on the service is stored as 80: the guest card shows, with its name broken at the last blank.
    Show(AccountOf(1), {Person(1, "Mary Ann", "Smith-Jones", "Dr."), Person(3, "Tom", "Smith")}, membership,
         80);
    EXPECT_TRUE(Shown("HomeCards/GuestCard"));
    EXPECT_TRUE(Shown("HomeCards/MembershipPanel"));
    // Here the prefix is part of the name, so a break at the first blank would leave "Dr." alone
    // on the first line.
    EXPECT_EQ(TextOf("HomeCards/GuestCard/GuestName"), "Dr. Mary Ann\nSmith-Jones");
    EXPECT_EQ(TextOf(std::string(Panel) + "MembershipExpirationRow/MembershipExpiration"),
              lastMonth.ToString("M/d/yyyy") + " EXPIRED");
    EXPECT_EQ(TextOf(std::string(Account) + "AccountMembershipStatus"), "Status: Lapsed");
    // The people on it are listed for active members only.
    EXPECT_EQ(Object(std::string(Panel) + "NamedMembers").ChildCount(), 0u);

    // The day of expiry itself still counts as valid: with today's date the label loses its "
    // EXPIRED". The record keeps service status 1, so it is the stored 0 that brings up the list
    // of people.
    membership->ExpirationDate = DateTime::Today();
    Show(AccountOf(1), {Person(1, "Mary Ann", "Smith-Jones", "Dr."), Person(3, "Tom", "Smith")}, membership,
         0);
    EXPECT_EQ(TextOf(std::string(Panel) + "MembershipExpirationRow/MembershipExpiration"),
              DateTime::Today().ToString("M/d/yyyy"));
    runtime.Advance(0.1);
    // Members 1 and 3 get a row and member 2 gets none, which makes two. The test stops here on a
    // wrong count, as the next lines look inside a row.
    ASSERT_EQ(Object(std::string(Panel) + "NamedMembers").ChildCount(), 2u);
    EXPECT_EQ(TextOf(std::string(Panel) + "NamedMembers/Member1/Name"), "Tom Smith");
    EXPECT_EQ(TextOf(std::string(Panel) + "NamedMembers/Member1/MemberType"), "Cardholder");
}

TEST_F(MembershipScreens, GuestServicesDialOnlyDigitsAndFallBackWhenNothingIsSet) {
    ASSERT_TRUE(Tap("CallsTabButton"));
    runtime.Advance(0.3);
    const std::string calls = "Overlay/CallsTabView/Content/Calls/";
    // Cleared so that the count and the indexes below cover just these three taps.
    fakes.System.OpenedUrls.clear();
    ASSERT_TRUE(Tap(calls + "CallGuestServicesButton"));
    ASSERT_TRUE(Tap(calls + "CallGuestServicesMemberButton"));
    ASSERT_TRUE(Tap(calls + "EmailGuestServicesButton"));
    ASSERT_EQ(fakes.System.OpenedUrls.size(), 3u);
    // The plus sign, blanks, brackets and dash of "+1 (555) 010-4200" are dropped, and its eleven
    // digits remain.
    EXPECT_EQ(fakes.System.OpenedUrls[0], "tel://15550104200");
    // SetUp stores one phone number, the general one, so this button dials its fallback.
    EXPECT_EQ(fakes.System.OpenedUrls[1], "tel://15550104000");
    // rfind with position 0 tests whether the address starts with this text. The subject after it
    // is left open and printed on a failure.
    EXPECT_EQ(fakes.System.OpenedUrls[2].rfind("mailto:info@museum.example?subject=", 0), 0u)
        << fakes.System.OpenedUrls[2];

    // The help page is for online use only.
    Button* help = Object(calls + "INeedHelpButton").GetComponent<Button>();
    ASSERT_TRUE(help);
    // Raising the event is enough for the button to change; the static NetworkIsOnline flag is
    // left alone here.
    manager->OnNetworkStatusChangeEvent.Raise(false, 0);
    EXPECT_FALSE(help->IsInteractable());
    manager->OnNetworkStatusChangeEvent.Raise(true, 1);
    EXPECT_TRUE(help->IsInteractable());
}

TEST_F(MembershipScreens, OfflineUnregistrationForgetsTheUserAndKeepsTheRest) {
    Show(AccountOf(1), {Person(1, "Mary", "Smith")}, MembershipOf({MemberOf(1, 0)}, DateTime::Today()), 0);
    for (const char* key : {"AccessToken", "Email", "TempEmail"})
        manager->SetPreference(key, std::string("x"));
    manager->SetPreference("MasterAudio", false);
    // The flag is static and outlives the fixture, so it is set back to true once the taps are
    // done.
    ApplicationManagerScript::NetworkIsOnline = false;
    // Starting the scene may already have sent requests, so the later check compares against this
    // count and not against zero.
    const size_t sent = fakes.Http.Sent.size();

    ASSERT_TRUE(Tap("ProfileTabButton"));
    runtime.Advance(0.3);
    ASSERT_TRUE(Tap("UnregisterButton"));
    runtime.Advance(0.1);
    ASSERT_TRUE(Shown("UnregisterConfirmation"));
    // Going back must close the question without unregistering, so the button is tapped a second
    // time to confirm.
    PressBack();
    EXPECT_FALSE(Shown("UnregisterConfirmation"));
    ASSERT_TRUE(Tap("UnregisterButton"));
    runtime.Advance(0.1);
    ASSERT_TRUE(Tap("UnregisterAppButton"));
    runtime.Advance(0.5);
    ApplicationManagerScript::NetworkIsOnline = true;

    EXPECT_EQ(fakes.Http.Sent.size(), sent) << "the service was called while offline";
    for (const char* key : {"AccessToken", "Account", "Contacts", "Membership", "MembershipStatus", "Email"})
        EXPECT_FALSE(Stored(key)) << key;
    EXPECT_TRUE(Stored("TempEmail"));
    // The default is true, so reading false proves that the stored setting survived and was not
    // just missing.
    EXPECT_FALSE(manager->GetPreference<bool>("MasterAudio", true));
    // Unregistering ends by asking the runtime to quit. The request is a state that can be read
    // here, so the test process goes on.
    EXPECT_TRUE(runtime.IsQuitRequested());
}

TEST_F(MembershipScreens, WithoutThisAppsRegistrationNoUpdateIsSent) {
    auto account = AccountOf(1);
    // The account does have a registration, but one of type 0, which is not taken for this app's.
    // A list that merely isn't empty must not be enough.
    AppEntity website;
    website.Id = 7;
    website.Type = 0;
    account->Apps = {website};
    manager->SetPreference("Account", account);
    const size_t sent = fakes.Http.Sent.size();
    bool answered = false;
    // The false result is the one signal to the caller: the callback is not run, not even later
    // with a failure. February 29 is a valid birthday here, as 2000 was a leap year.
    EXPECT_FALSE(controller->UpdateContactBirthday(1, DateTime(2000, 2, 29), [&](auto) { answered = true; }));
    EXPECT_FALSE(controller->UpdateZorvaDetails(false, [&](auto) { answered = true; }));
    runtime.Advance(0.1);
    EXPECT_EQ(fakes.Http.Sent.size(), sent);
    EXPECT_FALSE(answered);
    // A stored null account has to be refused in the same way, not dereferenced.
    manager->SetPreference("Account", std::shared_ptr<AccountEntity>());
    EXPECT_FALSE(controller->UpdateZorvaDetails(true));
}

TEST_F(MembershipScreens, TheStoreAddressEscapesTheTokensButNotTheReturnPath) {
    auto account = AccountOf(1);
    // These characters have a meaning of their own in a query. Escaped, "+" becomes %2B, "/" %2F,
    // "=" %3D, "&" %26 and "#" %23; the percent sign in "z%1" turns into %25, giving "z%251".
    account->Token = "a+b/c=&d#e";
    manager->SetPreference("Account", account);
    manager->SetPreference("AccessToken", std::string("z%1"));
    manager->SetPreference("LoginToOnlineStoreUrl", std::string("https://store.example/login"));
    // The return path keeps its slash and "#" as they are. It has to stay last, because whatever
    // follows a "#" belongs to the fragment and no longer to the query.
    EXPECT_EQ(controller->OnlineStoreUrl("/memberships#renew-or-upgrade-your-membership"),
              "https://store.example/login?inapp=1&AccountToken=a%2Bb%2Fc%3D%26d%23e&ZorvaToken=z%251"
              "&ReturnUrl=/memberships#renew-or-upgrade-your-membership");
    // A path of nothing but blanks and tabs counts as none, and the whole ReturnUrl parameter is
    // left out.
    EXPECT_EQ(controller->OnlineStoreUrl(" \t"),
              "https://store.example/login?inapp=1&AccountToken=a%2Bb%2Fc%3D%26d%23e&ZorvaToken=z%251");
}

TEST_F(MembershipScreens, SoundSourcesStartMutedWithTheSwitchOffAndFollowItAtOnce) {
    // Stored before the source exists, because the script takes its first mute state from this
    // setting.
    manager->SetPreference("MasterAudio", false);
    auto& music = runtime.CreateObject("Music");
    auto& source = music.AddComponent<AudioSource>();
    music.AddComponent<InitMasterSoundForThisAudioSourceScript>();
    runtime.Advance(0.1);
    EXPECT_TRUE(source.IsMuted());

    ASSERT_TRUE(Tap("ProfileTabButton"));
    runtime.Advance(0.3);
    const std::string toggle =
        "Overlay/ProfileTabView/Content/Profile/SettingsCard/SoundSetting/SoundSwitch/";
    // The switch read the setting when the main scene started, before it was turned off here.
    ASSERT_TRUE(Object(toggle + "Toggle").GetComponent<Switch>()->IsOn());
    // The source is muted already while the switch still stands on, so this tap brings the two
    // into line; the tap on the other label then shows a real change.
    ASSERT_TRUE(Tap(toggle + "OffLabel"));
    EXPECT_TRUE(source.IsMuted());
    ASSERT_TRUE(Tap(toggle + "OnLabel"));
    // No time is advanced between the tap and this check, so the source has to follow within the
    // tap itself.
    EXPECT_FALSE(source.IsMuted());
    EXPECT_TRUE(manager->GetPreference<bool>("MasterAudio", false));
}

} // namespace
