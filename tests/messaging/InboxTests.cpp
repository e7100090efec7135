// The inbox of the messages tab from the stored messages: the unread count, the rows' looks, the
// viewer's link, delete and undo in the status map's order, and the description of the user.
#include "core/ApplicationManagerScript.h"
#include "core/ColorTypes.h"
#include "core/SoundEffectManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/account/ContactEntity.h"
#include "entities/account/MembershipEntity.h"
#include "entities/messaging/InAppMessageEntity.h"
#include "entities/messaging/InAppMessageFilterSettingsEntity.h"
#include "entities/messaging/InAppMessageStatusMap.h"
#include "entities/messaging/MessageStatus.h"
#include "mainview/MainViewManagerScript.h"
#include "messaging/InAppMessageViewerScript.h"
#include "messaging/InAppMessagingTab.h"
#include "messaging/InAppMessagingTabViewScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/mainview/MainSceneWorld.h"

namespace Zorva::Testing {
namespace {

using Statuses = std::vector<std::pair<int, int>>;
// The status map and the messages hold plain ints, so the enum values are converted once here.
constexpr int Read = int(MessageStatus::Read), Deleted = int(MessageStatus::Deleted);

// The messages share one start date, so the order of the rows cannot come from it. An empty link,
// the default, leaves the viewer without its link button.
InAppMessageEntity Message(int id, std::string title, std::string link = "") {
    InAppMessageEntity m;
    m.UmbracoId = id;
    m.MessageTitle = std::move(title);
    m.MessageText = "<p>Body of " + std::to_string(id) + "</p>";
    m.ButtonLink = std::move(link);
    m.ButtonLinkTitle = "Open";
    m.StartDate = DateTime(2025, 3, 5);
    return m;
}

class InboxTest : public MainSceneWorld {
protected:
    void AddSceneParts() override { RegisterInAppMessagingTab(runtime.Scenes()); }
    void SetUp() override {
        MainSceneWorld::SetUp();
        // The clip carries a name so that Sounds() can tell which sound was played.
        sounds->_deleteMessageClip = RecordingAudioOutput::MakeClip("delete");
        auto account = std::make_shared<AccountEntity>();
        account->Username = "maya.okafor@mail.example";
        account->Token = "account-token";
        account->ContactId = 20001;
        manager->SetPreference("Account", account);
        manager->SetPreference("MembershipStatus", 0);
        // Offline the inbox works from what is stored, without a call.
        ApplicationManagerScript::NetworkIsOnline = false;
        // Subscribed before GoHome, so that counts raised while the home screen opens are caught
        // as well. The second argument is the number of unread messages.
        controller->OnInAppMessagesUpdatedEvent.Subscribe(
            [this](const std::vector<InAppMessageEntity>&, int n) { unread = n; });
        GoHome();
    }
    // The flag is static, so it goes back to true for the tests that run afterwards.
    void TearDown() override {
        ApplicationManagerScript::NetworkIsOnline = true;
        MainSceneWorld::TearDown();
    }

    // The order of the pairs matters: they enter the map one after the other, and undo treats the
    // last one as the latest change.
    void Store(std::vector<InAppMessageEntity> messages, const Statuses& statuses) {
        manager->SetPreference("InAppMessages", messages);
        InAppMessageStatusMap map;
        for (auto [id, status] : statuses)
            map.Set(id, status);
        manager->SetPreference("InAppMessageStatus", map);
    }
    // The entries are copied in the map's own order, so comparing with a list checks the order as
    // well as the content.
    Statuses StoredStatuses() {
        Statuses out;
        for (auto [id, status] : manager->GetPreference<InAppMessageStatusMap>("InAppMessageStatus", {}))
            out.emplace_back(id, status);
        return out;
    }
    // The instance is dereferenced without a check, so the tests call OpenTab before they use
    // this.
    InAppMessagingTabViewScript& Tab() { return *InAppMessagingTabViewScript::Instance(); }
    void OpenTab() {
        ASSERT_TRUE(Tap("MessagesTabButton"));
        runtime.Advance(0.5);
    }
    // The rows on screen below the pull-to-refresh tip, by title.
    std::vector<std::string> RowTitles() {
        // Looks at Row1 to Row8 and skips those that are missing or hidden, so a test can see
        // eight messages at most.
        std::vector<std::string> titles;
        for (int i = 1; i <= 8; ++i) {
            GameObject* title = runtime.Scenes().Find(
                "Overlay/MessagesTabView/Content/InboxList/Content/Row" + std::to_string(i) + "/Card/Title");
            if (title && title->ActiveInHierarchy())
                titles.push_back(title->GetComponent<Text>()->GetText());
        }
        return titles;
    }
    Text& RowTitle(int row) {
        return *Object("Overlay/MessagesTabView/Content/InboxList/Content/Row" + std::to_string(row) +
                       "/Card/Title")
                    .GetComponent<Text>();
    }

    // Stays at -1 until the first event, which keeps "not told yet" apart from a count of zero.
    int unread = -1;
};

TEST_F(InboxTest, ReadMessagesLookReadAndOnlyThoseWithoutAStatusCount) {
    // Message 13 says it is deleted itself, but without an entry it counts and is not shown.
    auto deletedByItself = Message(13, "Thirteen");
    deletedByItself.MessageStatus = Deleted;
    Store({Message(10, "Ten"), Message(11, "Eleven"), Message(12, "Twelve"), deletedByItself}, {{11, Read}});
    controller->RefreshMessageIconCount();
    // Messages 10, 12 and 13 have no entry in the map, which makes three; 11 has one and is left
    // out.
    EXPECT_EQ(unread, 3);
    EXPECT_EQ(
        Object("Overlay/TabBar/Tabs/MessagesTabButton/UnreadBadge/Count").GetComponent<Text>()->GetText(),
        "3");
    OpenTab();
    ASSERT_EQ(RowTitles(), (std::vector<std::string>{"Ten", "Eleven", "Twelve"}));
    // Rows count from 1 in the order stored, so row 2 is message 11, the one marked as read.
    for (int row : {1, 2, 3}) {
        const bool read = row == 2;
        EXPECT_EQ(RowTitle(row).GetWeight(), read ? FontWeight::Regular : FontWeight::Bold) << row;
        EXPECT_EQ(RowTitle(row).GetColor(),
                  ColorOf(read ? ColorTypes::ReadNotification : ColorTypes::UnreadNotification))
            << row;
    }
}

TEST_F(InboxTest, DeleteThenUndoTakesBackTheLatestChangeFirst) {
    Store({Message(10, "Ten"), Message(11, "Eleven"), Message(12, "Twelve")}, {{11, Read}});
    OpenTab();
    // Drops whatever was played while the tab opened, so that the list below holds the delete
    // sound alone.
    audio.Clear();
    // The message is built anew, so the tab has to match it to the stored one by its values and
    // not by identity.
    Tab().DeleteInAppMessage(Message(12, "Twelve"));
    runtime.Advance(0.5);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"delete"});
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"Ten", "Eleven"}));
    // Deleting leaves the message stored and adds an entry at the end of the map. Message 10 is
    // then the only one without an entry, hence one unread.
    EXPECT_EQ(StoredStatuses(), (Statuses{{11, Read}, {12, Deleted}}));
    EXPECT_EQ(unread, 1);

    // Takes away the last entry, {12, Deleted}: the row returns and 12 counts as unread again,
    // next to 10.
    ASSERT_TRUE(Tap("UndoButton"));
    runtime.Advance(0.5);
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"Ten", "Eleven", "Twelve"}));
    EXPECT_EQ(StoredStatuses(), (Statuses{{11, Read}}));
    EXPECT_EQ(unread, 2);

    // Undo is not limited to deletions. The entry left is {11, Read}, and removing it makes
    // message 11 unread and bold again.
    ASSERT_TRUE(Tap("UndoButton"));
    runtime.Advance(0.5);
    EXPECT_TRUE(StoredStatuses().empty());
    EXPECT_EQ(unread, 3);
    EXPECT_EQ(RowTitle(2).GetWeight(), FontWeight::Bold);
    // Nothing left to undo.
    ASSERT_TRUE(Tap("UndoButton"));
    EXPECT_TRUE(StoredStatuses().empty());
}

TEST_F(InboxTest, ReadingAgainMovesTheEntryLastAndUndoSkipsStaleEntriesOnce) {
    // 98 and 99 are no longer stored: undo drops 99, tries once more, drops 98 and stops there.
    Store({Message(10, "Ten"), Message(11, "Eleven")},
          {{10, Read}, {11, Read}, {98, Deleted}, {99, Deleted}});
    OpenTab();
    Tab().UndeleteLastMessage();
    EXPECT_EQ(StoredStatuses(), (Statuses{{10, Read}, {11, Read}}));
    // One stale entry: the retry undoes the entry before it.
    Store({Message(10, "Ten"), Message(11, "Eleven")}, {{10, Read}, {11, Read}, {99, Deleted}});
    // 99 is dropped as stale, then the retry reaches 11, which is stored, and removes its entry;
    // 10 is left.
    Tab().UndeleteLastMessage();
    EXPECT_EQ(StoredStatuses(), (Statuses{{10, Read}}));

    // The map starts as {10}. Viewing 11 makes it {10, 11}, and viewing 10 again moves its entry
    // to the end: {11, 10}. The undo below therefore takes back 10, the message viewed last.
    Tab().InAppMessageSelectedToView(Message(11, "Eleven"));
    Tab().InAppMessageSelectedToView(Message(10, "Ten"));
    EXPECT_EQ(StoredStatuses(), (Statuses{{11, Read}, {10, Read}}));
    EXPECT_TRUE(Shown("MessageViewer"));
    EXPECT_EQ(Object("MessageTitle").GetComponent<Text>()->GetText(), "Ten");
    Tab().UndeleteLastMessage();
    EXPECT_EQ(StoredStatuses(), (Statuses{{11, Read}}));
}

TEST_F(InboxTest, TheViewersLinkOpensInTheBrowserExceptADocument) {
    struct Link {
        const char* Url;
        bool Opened;
    };
    OpenTab();
    // The third address also names a document, but with a query behind it, and that one does open.
    for (const Link& link :
         {Link{"https://museum.example/benefits", true}, Link{"https://museum.example/report.pdf", false},
          Link{"https://museum.example/report.pdf?x=1", true}}) {
        // Adds the address to the failure messages, which would otherwise not tell the rounds of
        // the loop apart.
        SCOPED_TRACE(link.Url);
        fakes.System.OpenedUrls.clear();
        // Message 20 is not among stored messages; the viewer works from the one handed to it.
        Tab().InAppMessageSelectedToView(Message(20, "Twenty", link.Url));
        runtime.Step(Frame);
        // The button shows for the document too; what differs is that tapping it opens nothing.
        EXPECT_TRUE(Shown("MessageLinkButton"));
        ASSERT_TRUE(Tap("MessageLinkButton"));
        EXPECT_EQ(fakes.System.OpenedUrls,
                  link.Opened ? std::vector<std::string>{link.Url} : std::vector<std::string>{});
        // The viewer has to be closed so that the next round starts from a hidden one.
        ASSERT_TRUE(Tap("MessageCloseButton"));
        EXPECT_FALSE(Shown("MessageViewer"));
    }
    // Without a link there is no button; the body shows without its tags.
    Tab().InAppMessageSelectedToView(Message(21, "Twenty-one"));
    runtime.Advance(0.2);
    EXPECT_FALSE(Shown("MessageLinkButton"));
}

TEST_F(InboxTest, AStatusStaysOnlyWhileItsMessageIsSent) {
    InAppMessageStatusMap statuses;
    statuses.Set(12, Deleted);
    statuses.Set(11, Read);
    statuses.Set(10, Read);
    // The messages arrive as 10, 12 while the map holds 12, 11, 10. The result is 12, 10: it
    // follows the map, which keeps undo in the right order, and 11 is dropped.
    auto kept = StatusesOfReceived(statuses, {Message(10, "Ten"), Message(12, "Twelve")});
    Statuses order;
    for (auto [id, status] : kept)
        order.emplace_back(id, status);
    EXPECT_EQ(order, (Statuses{{12, Deleted}, {10, Read}}));
    // An empty list of messages leaves no status at all.
    EXPECT_TRUE(StatusesOfReceived(statuses, {}).Empty());
}

TEST_F(InboxTest, AFailedDownloadKeepsTheStoredMessagesAndStillCompletes) {
    // Online, the call reaches no server (the recording client answers with a network error).
    Store({Message(10, "Ten"), Message(11, "Eleven")}, {{11, Read}});
    ApplicationManagerScript::NetworkIsOnline = true;
    manager->SetPreference("GetInAppMessages", std::string("https://127.0.0.1:9/api/GetInAppMessages"));
    bool completed = false;
    controller->RefreshInAppMessages([&] { completed = true; });
    // The callback has to run after a failed call as well, otherwise whoever waits for the refresh
    // would wait for good.
    ASSERT_TRUE(RunUntil([&] { return completed; }));
    EXPECT_EQ(manager->GetPreference<std::vector<InAppMessageEntity>>("InAppMessages", {}).size(), 2u);
    EXPECT_EQ(StoredStatuses(), (Statuses{{11, Read}}));
    // Message 10 has no entry and 11 is read, so the count is still worked out from what is
    // stored.
    EXPECT_EQ(unread, 1);
    // Without a token nothing is asked and nothing completes.
    manager->SetPreference("Account", std::make_shared<AccountEntity>());
    completed = false;
    controller->RefreshInAppMessages([&] { completed = true; });
    // There is no event to wait for when nothing happens, so a fixed time passes before the check.
    runtime.Advance(0.5);
    EXPECT_FALSE(completed);
}

TEST_F(InboxTest, TheUserIsDescribedFromWhatIsStored) {
    // The id equals the ContactId that SetUp gave the account; through it the birthday and postal
    // code are found.
    ContactEntity holder;
    holder.ContactId = 20001;
    holder.Birthday = DateTime(1984, 3, 12);
    holder.Addresses.push_back({});
    holder.Addresses.back().Postal = "55408";
    manager->SetPreference("Contacts", std::vector<ContactEntity>{holder});
    manager->SetPreference("Version", std::string("0.1.0 L-1"));
    auto membership = std::make_shared<MembershipEntity>();
    membership->MemberNumber = "4600123";
    membership->Members.push_back({});
    // A member of type 2 is what makes HasAddOn true below.
    membership->Members.back().MemberType = 2;
    manager->SetPreference("Membership", membership);

    auto filter = controller->GatherInAppMessageFilterValues();
    EXPECT_TRUE(filter.IsMember);
    EXPECT_TRUE(filter.HasAddOn);
    EXPECT_EQ(filter.ZipCode, "55408");
    EXPECT_EQ(filter.MemberNumber, "4600123");
    EXPECT_TRUE(filter.MembershipLevel.IsNull()); // the membership has no type
    EXPECT_EQ(filter.Email, "maya.okafor@mail.example");
    EXPECT_EQ(filter.AppVersion, "0.1.0 L-1");
    // The age depends on the day the test runs, so a lower bound is checked and not an exact
    // number.
    EXPECT_GT(filter.Age, 40);

    // No membership: no add-on, but the stored record still gives its number.
    manager->SetPreference("MembershipStatus", 99);
    // The member of type 2 is still stored, so HasAddOn needs an active status as well.
    filter = controller->GatherInAppMessageFilterValues();
    EXPECT_FALSE(filter.IsMember);
    EXPECT_FALSE(filter.HasAddOn);
    EXPECT_EQ(filter.MemberNumber, "4600123");
    // An absent status reads as an active membership; a contact that is not stored leaves age and code out.
    store.Delete("MembershipStatus");
    manager->SetPreference("Contacts", std::vector<ContactEntity>{});
    filter = controller->GatherInAppMessageFilterValues();
    EXPECT_TRUE(filter.IsMember);
    // An unknown age is 0, while an unknown postal code is null and not an empty text.
    EXPECT_EQ(filter.Age, 0);
    EXPECT_TRUE(filter.ZipCode.IsNull());
}

} // namespace
} // namespace Zorva::Testing
