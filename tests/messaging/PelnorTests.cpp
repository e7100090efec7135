// The member publication: the viewer's address, the issue buttons and the network, and a feed that
// does not arrive.
#include "core/ApplicationManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "miniapps/Pelnor.h"
#include "miniapps/PelnorButtonScript.h"
#include "miniapps/PelnorScene.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/mainview/MainSceneWorld.h"

namespace Zorva::Testing {
namespace {

// The token may be null or empty and the number may be absent; the address test below needs these
// told apart.
std::shared_ptr<AccountEntity> Account(NullableString token, std::optional<int> memberNumber) {
    auto account = std::make_shared<AccountEntity>();
    account->Username = "maya.okafor@mail.example";
    account->Token = std::move(token);
    account->MemberNumber = memberNumber;
    return account;
}

TEST(PelnorViewerUrl, TheSourceTokenAndMemberNumberAreAppendedEscaped) {
    struct Case {
        const char* Viewer;
        std::shared_ptr<AccountEntity> Account;
        const char* Expected;
    };
    // The source is joined with "?" or, if the address already has a query as in "issue?n=14",
    // with "&". A null account, a null token and an empty one end the address after
    // "Source=Zorva&", and the member number is left out with them. A missing member number drops
    // just its own parameter.
    const Case cases[] = {
        {"https://v.example/issue", Account("tok", 4600123),
         "https://v.example/issue?Source=Zorva&accounttoken=tok&membernumber=4600123"},
        {"https://v.example/issue?n=14", Account("tok", 4600123),
         "https://v.example/issue?n=14&Source=Zorva&accounttoken=tok&membernumber=4600123"},
        // Characters of a query in a token are escaped.
        {"https://v.example/issue", Account("a+b/c=d&e#f%", 7),
         "https://v.example/issue?Source=Zorva&accounttoken=a%2Bb%2Fc%3Dd%26e%23f%25&membernumber=7"},
        {"https://v.example/issue", Account("", 4600123), "https://v.example/issue?Source=Zorva&"},
        {"https://v.example/issue", Account(nullptr, 4600123), "https://v.example/issue?Source=Zorva&"},
        {"https://v.example/issue", Account("tok", std::nullopt),
         "https://v.example/issue?Source=Zorva&accounttoken=tok"},
        {"https://v.example/issue", nullptr, "https://v.example/issue?Source=Zorva&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PelnorButtonScript::ViewerUrl(c.Viewer, c.Account.get()), c.Expected) << c.Expected;
}

class PelnorTest : public MainSceneWorld {
protected:
    void AddSceneParts() override { RegisterPelnorScene(runtime.Scenes()); }
    void SetUp() override {
        MainSceneWorld::SetUp();
        manager->SetPreference("Account", Account("tok", 4600123));
        manager->SetPreference("MembershipStatus", 0);
        GoHome();
        // Ties the number 300 to the scene's name, which Open relies on when it loads the mini-app
        // by that number.
        controller->RegisterApp(Pelnor::SceneName, 300, "Member magazine");
    }
    // Loading takes several frames, so this waits for the scene and then lets it run a little
    // longer before a test looks at it.
    void Open() {
        controller->LoadMiniApp(300, std::nullopt);
        ASSERT_TRUE(RunUntil([this] { return runtime.Scenes().IsLoaded(Pelnor::SceneName); }));
        runtime.Advance(1);
    }
    // The grid owns its children and these are bare pointers, so the list is fetched again for
    // each use and not kept across a redraw.
    std::vector<GameObject*> Issues() {
        std::vector<GameObject*> issues;
        for (const auto& child : Object("Pelnor/PelnorPanel/Issues/IssueGrid").Children())
            issues.push_back(child.get());
        return issues;
    }
};

TEST_F(PelnorTest, AFeedThatDoesNotArriveSaysSoAndKeepsTheStoredIssues) {
    // The recording client reaches no server.
    manager->SetPreference("PelnorFeed", std::string("https://127.0.0.1:9/api/PelnorFeed"));
    // One issue from an earlier download, with a title and nothing else, to see what a failed feed
    // does to it.
    manager->SetPreference("PelnorFeedData", std::vector<PelnorFeedDataEntity>{{"Old issue", "", "", ""}});
    Open();
    ASSERT_TRUE(RunUntil([this] { return Shown("FeedFailure"); }));
    // The stored issue is not drawn in place of the missing feed, yet it stays stored, as the
    // count of one below shows.
    EXPECT_TRUE(Issues().empty());
    EXPECT_FALSE(Shown("LoadingView"));
    EXPECT_EQ(manager->GetPreference<std::vector<PelnorFeedDataEntity>>("PelnorFeedData", {}).size(), 1u);
    // Its back button closes it as a mini-app.
    ASSERT_TRUE(Tap("PelnorBackButton"));
    // Both conditions are needed: the home scene has to be there and the publication's scene gone.
    ASSERT_TRUE(RunUntil([this] {
        return runtime.Scenes().IsLoaded("LoggedInHomeMenu") && !runtime.Scenes().IsLoaded(Pelnor::SceneName);
    }));
}

TEST_F(PelnorTest, IssueButtonsFollowTheNetworkAndOpenTheViewer) {
    Open();
    // The event is raised by hand in place of a download. Of the two addresses in an entry, the
    // fourth field is the one the button opens, not the document in the third.
    Pelnor::Instance()->OnPelnorDataUpdatedEvent.Raise(
        {{"Spring", "", "https://v.example/14.pdf", "https://v.example/view?issue=14"},
         {"Winter", "", "https://v.example/13.pdf", "https://v.example/view?issue=13"}});
    // The buttons are made from the event within one frame, so this step comes before they are
    // counted.
    runtime.Step(Frame);
    ASSERT_EQ(Issues().size(), 2u);
    EXPECT_EQ(Issues()[1]->Find("Title")->GetComponent<Text>()->GetText(), "Winter");
    // The buttons have to react after they were created from the feed, which is why the network
    // changes only now.
    manager->OnNetworkStatusChangeEvent.Raise(false, 0);
    for (GameObject* issue : Issues())
        EXPECT_FALSE(issue->GetComponent<Button>()->IsInteractable());
    manager->OnNetworkStatusChangeEvent.Raise(true, 2);
    for (GameObject* issue : Issues())
        EXPECT_TRUE(issue->GetComponent<Button>()->IsInteractable());
    fakes.System.OpenedUrls.clear();
    // The handler is called directly instead of through a tap. The viewer's address already has
    // "?issue=14", so the rest is joined with "&".
    Issues()[0]->GetComponent<PelnorButtonScript>()->MyButtonClicked();
    EXPECT_EQ(fakes.System.OpenedUrls,
              std::vector<std::string>{
                  "https://v.example/view?issue=14&Source=Zorva&accounttoken=tok&membernumber=4600123"});
}

} // namespace
} // namespace Zorva::Testing
