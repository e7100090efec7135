// The app drawer of the home menu: which icons the membership, the network and the release channel
// give, what a tap on them opens, and the drawer button's long press.
#include "core/ApplicationManagerScript.h"
#include "core/NetworkStatusEnum.h"
#include "core/SoundEffectManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "mainview/AppDrawerAppPrefabScript.h"
#include "mainview/AppDrawerOpenCloseButtonScript.h"
#include "mainview/AppDrawerScript.h"
#include "mainview/MainViewManagerScript.h"
#include "mainview/OpenAppScript.h"
#include "miniapps/WebLinkDrawerIcons.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"
#include "tests/mainview/MainSceneWorld.h"

#include <algorithm>

namespace Zorva::Testing {
namespace {

// Only the first of these counts as a member below; 80 and 99 are expected to give the same icons.
constexpr int Active = 0, Lapsed = 80, Guest = 99;

// The tests bring up the home menu with HomeAs, then read the drawer through Tiles, Shown and
// RegisteredIds or work it with Press and Tap.
class AppDrawerTest : public MainSceneWorld {
protected:
    void AddSceneParts() override { RegisterWebLinkDrawerIcons(runtime.Scenes()); }
    void SetUp() override {
        MainSceneWorld::SetUp();
        // Stand-ins for the mini-apps' scenes this suite opens.
        for (const char* name : {"RarorAzeDirur", "Pelnor", "ElfTour"})
            runtime.Scenes().Register(name,
                                      [name](Scene& s) { Ui::MakeCanvas(s, std::string(name) + "Root"); });
        manager->SetPreference("PlanYourDayUrl", std::string("https://museum.example/plan"));
        manager->SetPreference("RestaurantMenuUrl", std::string(""));
    }
    void TearDown() override {
        // The network state lives in statics of ApplicationManagerScript and outlasts the fixture,
        // so a test that ended offline would otherwise leave the next one offline.
        SetNetwork(NetworkStatusEnum::OnlineViaLocal);
        MainSceneWorld::TearDown();
    }

    // Sets both statics together so they cannot disagree. It announces nothing: a caller that
    // checks how the icons look follows it with GetProfile, while GetActiveState gives the new
    // answer straight away.
    static void SetNetwork(NetworkStatusEnum kind) {
        ApplicationManagerScript::NetworkIsOnline = kind != NetworkStatusEnum::Offline;
        ApplicationManagerScript::NetworkCarrier = int(kind);
    }
    // Home with that membership status, then the profile announced again on that network.
    void HomeAs(int status, NetworkStatusEnum kind) {
        manager->SetPreference("MembershipStatus", status);
        GoHome();
        // The network changes only after the home menu stands, so GetProfile follows to make the
        // icons judge themselves again, and one frame lets that take effect before anything is
        // read.
        SetNetwork(kind);
        controller->GetProfile();
        runtime.Step(Frame);
    }
    // The default set's tiles now shown, in order; "!" marks one that cannot be tapped.
    std::vector<std::string> Tiles(const std::string& set = "Panel/DefaultApps") {
        std::vector<std::string> shown;
        for (const auto& tile : Object("AppDrawer/" + set).Children()) {
            if (!tile->ActiveSelf())
                continue;
            // A tile without a Button counts as tappable, as there is no flag to say otherwise. A
            // disabled Discounts tile comes back as !Discounts.
            auto* button = tile->GetComponent<Button>();
            shown.push_back((button && !button->IsInteractable() ? "!" : "") + tile->Name());
        }
        return shown;
    }
    std::vector<int> RegisteredIds() {
        std::vector<int> ids;
        for (const auto& app : controller->GetRegisteredApps())
            ids.push_back(app->AppId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    AppDrawerScript& Drawer() { return *AppDrawerScript::Instance(); }
    // A press of the drawer button held that long.
    void Press(double seconds) {
        // The hold is runtime time, not real waiting, and 0.8 s after the release lets the drawer
        // finish moving. The button toggles, so a second Press closes what the first opened.
        auto& button = *Object("AppDrawerButton").GetComponent<AppDrawerOpenCloseButtonScript>();
        button.OnPointerDown({});
        runtime.Advance(seconds);
        button.OnPointerUp({});
        runtime.Advance(0.8);
    }
};

struct AudienceCase {
    const char* Name;
    int Status;
    NetworkStatusEnum Network;
    std::vector<std::string> Tiles;
};

TEST_F(AppDrawerTest, TheIconsShownFollowMembershipAndNetwork) {
    using enum NetworkStatusEnum;
    // The restaurant's address is empty: its icon hides itself whoever looks.
    const std::vector<std::string> always{"ElfTour", "StatesTour", "HugManTour", "Badges", "RarorAzeDirur"};
    // Joins the lists in the order the tiles stand in the drawer, since Tiles is compared element
    // by element. with({}, {}) gives the five common icons plus PlanYourDay and OnlineStore, seven
    // in all; a member's call gives ten.
    auto with = [&](std::vector<std::string> first, std::vector<std::string> last) {
        std::vector<std::string> all = std::move(first);
        all.insert(all.end(), always.begin(), always.end());
        all.insert(all.end(), last.begin(), last.end());
        all.insert(all.end(), {"PlanYourDay", "OnlineStore"});
        return all;
    };
    // Membership decides which icons show, and the network which of them can be tapped. Offline,
    // only Discounts and Pelnor are marked; a guest sees neither, so the guest list is the same
    // offline.
    const AudienceCase cases[] = {
        {"member on Wi-Fi", Active, OnlineViaLocal, with({"Discounts", "Pelnor"}, {"BirthdayReward"})},
        {"member on mobile data", Active, OnlineViaCarrier,
         with({"Discounts", "Pelnor"}, {"BirthdayReward"})},
        {"member offline", Active, Offline, with({"!Discounts", "!Pelnor"}, {"BirthdayReward"})},
        {"lapsed member", Lapsed, OnlineViaLocal, with({}, {})},
        {"guest", Guest, OnlineViaLocal, with({}, {})},
        {"guest offline", Guest, Offline, with({}, {})},
    };
    for (const AudienceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        HomeAs(c.Status, c.Network);
        EXPECT_EQ(Tiles(), c.Tiles);
        // Shown icons register their mini-apps; hidden ones are no longer registered.
        const bool member = c.Status == Active;
        // Ids 50, 300 and 301 come with the three member icons. The network plays no part here, so
        // an icon that is off stays registered, and the two web links add no id: ten tiles, eight
        // ids. Going from member to lapsed within this loop must take the three ids away again.
        std::vector<int> expected = member ? std::vector<int>{50, 100, 101, 102, 103, 201, 300, 301}
                                           : std::vector<int>{100, 101, 102, 103, 201};
        EXPECT_EQ(RegisteredIds(), expected);
        EXPECT_EQ(Shown("AppDrawer/Panel/GuestHint"), !member);
    }
}

TEST_F(AppDrawerTest, FeaturesInBetaOrAlphaShowOnThoseChannelsWithTheirPill) {
    struct Channel {
        const char* Release;
        bool States, HugMan;
    };
    // The name is written statestour here while the tile is StatesTour, so the match must ignore
    // case. A Beta feature shows on Beta and Alpha, an Alpha feature on Alpha only; ElfTour, not
    // listed, shows on all three without a Beta pill.
    manager->SetPreference("Features", std::string(R"({"statestour":"Beta","HugManTour":"Alpha"})"));
    for (const Channel& c :
         {Channel{"Official", false, false}, Channel{"Beta", true, false}, Channel{"Alpha", true, true}}) {
        SCOPED_TRACE(c.Release);
        manager->SetPreference("Release", std::string(c.Release));
        HomeAs(Guest, NetworkStatusEnum::OnlineViaLocal);
        auto tiles = Tiles();
        auto has = [&](const char* name) {
            return std::find(tiles.begin(), tiles.end(), name) != tiles.end();
        };
        EXPECT_EQ(has("StatesTour"), c.States);
        EXPECT_EQ(has("HugManTour"), c.HugMan);
        EXPECT_TRUE(has("ElfTour"));
        if (c.States) {
            EXPECT_TRUE(Shown("StatesTour/BetaPill"));
        }
        if (c.HugMan) {
            EXPECT_TRUE(Shown("HugManTour/AlphaPill"));
        }
        EXPECT_FALSE(Shown("ElfTour/BetaPill"));
    }
}

TEST_F(AppDrawerTest, TheGameOpensFromItsIconAndItsCloseButtonReturnsHome) {
    HomeAs(Active, NetworkStatusEnum::OnlineViaLocal);
    Press(0.2);
    ASSERT_TRUE(Drawer().IsOpen());
    ASSERT_TRUE(Tap("RarorAzeDirur"));
    // The game replaces the home menu, so both conditions are needed: its scene is in and the
    // menu's is out.
    ASSERT_TRUE(RunUntil([this] {
        return runtime.Scenes().IsLoaded("RarorAzeDirur") && !runtime.Scenes().IsLoaded("LoggedInHomeMenu");
    }));
    ASSERT_TRUE(controller->GetActiveMiniApp());
    EXPECT_EQ(controller->GetActiveMiniApp()->AppId, 201);
    runtime.Advance(1);
    ASSERT_TRUE(Tap("CloseMiniAppButton"));
    ASSERT_TRUE(RunUntil([this] {
        return runtime.Scenes().IsLoaded("LoggedInHomeMenu") && !runtime.Scenes().IsLoaded("RarorAzeDirur");
    }));
    EXPECT_FALSE(controller->GetActiveMiniApp());
}

TEST_F(AppDrawerTest, AnIconThatCannotBeTappedOpensNothingWhateverButtonCarriesTheTap) {
    HomeAs(Active, NetworkStatusEnum::Offline);
    Press(0.2);
    // Offline, the publication needs the network: its own button is off.
    EXPECT_FALSE(Tap("Pelnor"));
    // A tap target apart from the icon's button still asks the icon, which refuses.
    auto& icon = *Object("Pelnor").GetComponent<AppDrawerAppPrefabScript>();
    // Capturing starts after the failed tap, so the message can only come from the direct call
    // below.
    LogCapture log;
    icon.OnAppIconClicked();
    // Loading a scene takes time, so the wait gives a wrongly started one the chance to appear
    // before the check.
    runtime.Advance(1);
    EXPECT_TRUE(log.Contains("Mini app 300 not opened: state 1"));
    EXPECT_FALSE(runtime.Scenes().IsLoaded("Pelnor"));

    // An icon shown to all that no one may tap.
    icon._whenAmIActive = AppActivateTriggerEnum::DoesNotHaveActiveMembershipShowApp;
    // Back online, so the network is no reason to refuse and the trigger set above is what
    // remains. Member and guest get the same answer, which shows that it does not hang on the
    // status.
    SetNetwork(NetworkStatusEnum::OnlineViaLocal);
    for (int status : {Active, Guest}) {
        manager->SetPreference("MembershipStatus", status);
        controller->GetProfile();
        EXPECT_TRUE(Shown("Pelnor"));
        EXPECT_EQ(icon.GetActiveState(), AppActiveStateEnum::NoninteractableRequiresMembership);
        EXPECT_TRUE(Shown("Pelnor/StateBadge"));
        icon.OnAppIconClicked();
        runtime.Advance(1);
        EXPECT_FALSE(runtime.Scenes().IsLoaded("Pelnor"));
    }
}

TEST_F(AppDrawerTest, TheNetworkRuleOfEachRequirement) {
    using enum NetworkStatusEnum;
    using enum AppOnlineRequirementTriggerEnum;
    using State = AppActiveStateEnum;
    struct Row {
        AppOnlineRequirementTriggerEnum Need;
        State Local, Carrier, None;
    };
    // A refusal names what is needed, not what the present network is: RequiresOnlineWireless
    // gives the same state on mobile data as offline.
    const Row rows[] = {
        {DoesNotMatter, State::Interactable, State::Interactable, State::Interactable},
        {RequiresAnyOnline, State::Interactable, State::Interactable, State::NoninteractableOnlineRequired},
        {RequiresOnlineWireless, State::Interactable, State::NoninteractableOnlineWirelessRequired,
         State::NoninteractableOnlineWirelessRequired},
        {RequiresOnlineCarrier, State::NoninteractableOnlineCarrierRequired, State::Interactable,
         State::NoninteractableOnlineCarrierRequired},
        {RequiresOffline, State::NoninteractableOfflineRequired, State::NoninteractableOfflineRequired,
         State::Interactable},
    };
    HomeAs(Active, OnlineViaLocal);
    auto& icon = *Object("ElfTour").GetComponent<AppDrawerAppPrefabScript>();
    for (const Row& row : rows) {
        // The icon works out its state on each call from this field and the network statics, so no
        // new announcement is needed between steps.
        icon._onlineRequirement = row.Need;
        SetNetwork(OnlineViaLocal);
        EXPECT_EQ(icon.GetActiveState(), row.Local) << int(row.Need);
        SetNetwork(OnlineViaCarrier);
        EXPECT_EQ(icon.GetActiveState(), row.Carrier) << int(row.Need);
        SetNetwork(Offline);
        EXPECT_EQ(icon.GetActiveState(), row.None) << int(row.Need);
    }
}

TEST_F(AppDrawerTest, AFiveSecondPressOpensTheHiddenSetWhereTheSettingsAllowIt) {
    HomeAs(Active, NetworkStatusEnum::OnlineViaLocal);
    struct PressCase {
        bool Supported;
        double Seconds;
        bool Secret;
    };
    // The bound is inclusive: 4.9 s opens the default set, 5.0 s the hidden one. Where the setting
    // is off, a long press still opens the drawer, on the default set.
    for (const PressCase& c : {PressCase{true, 4.9, false}, PressCase{true, 5.0, true},
                               PressCase{true, 7, true}, PressCase{false, 5.0, false}}) {
        SCOPED_TRACE(std::to_string(c.Seconds) + (c.Supported ? " supported" : " not supported"));
        manager->SetPreference("SupportSecretDrawer", c.Supported);
        LogCapture log;
        Press(c.Seconds);
        EXPECT_TRUE(Drawer().IsOpen());
        EXPECT_EQ(Shown("AppDrawer/Panel/SecretApps"), c.Secret);
        EXPECT_EQ(Shown("AppDrawer/Panel/DefaultApps"), !c.Secret);
        EXPECT_TRUE(
            log.Contains(std::string("Secret Drawer is Supported: ") + (c.Supported ? "true" : "false")));
        // Releasing the button again closes the drawer, back on the default set.
        Press(0.1);
        EXPECT_FALSE(Drawer().IsOpen());
        EXPECT_TRUE(Shown("AppDrawer/Panel/DefaultApps") ||
                    !Object("AppDrawer/Panel/SecretApps").ActiveSelf());
        EXPECT_FALSE(Object("AppDrawer/Panel/SecretApps").ActiveSelf());
    }
    // On the museum's Wi-Fi the hidden tour can be tapped; on mobile data it is shown but off.
    Press(5.0);
    EXPECT_EQ(Tiles("Panel/SecretApps"), std::vector<std::string>{"BehindTheScenesTour"});
    SetNetwork(NetworkStatusEnum::OnlineViaCarrier);
    // SetNetwork alone tells the icons nothing; the announcement makes them set their buttons for
    // the new network.
    controller->GetProfile();
    EXPECT_EQ(Tiles("Panel/SecretApps"), std::vector<std::string>{"!BehindTheScenesTour"});
}

TEST_F(AppDrawerTest, TheDrawerRisesByItsHeightBehindItsBackgroundAndFallsBack) {
    HomeAs(Active, NetworkStatusEnum::OnlineViaLocal);
    sounds->_slideOutTransitionClip = RecordingAudioOutput::MakeClip("slide");
    // Drops whatever sounded on the way home, so that Sounds holds just what the drawer plays.
    audio.Clear();
    auto& drawer = Drawer();
    EXPECT_EQ(drawer.Transform().AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_FALSE(Shown("CloseDrawerBackground"));
    Press(0.2); // and 0.8 s more
    // The slide up is over within the 0.8 s that Press waits after the release; the way down is
    // given 0.5 s.
    EXPECT_EQ(drawer.Transform().AnchoredPosition(), (Vector2{0, drawer._activatedHeight}));
    EXPECT_TRUE(Shown("CloseDrawerBackground"));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"slide"});
    EXPECT_FLOAT_EQ(audio.Plays().back().Volume, 0.3f);
    // A tap beside the drawer closes it.
    ASSERT_TRUE(Tap("CloseDrawerBackground"));
    runtime.Advance(0.5);
    EXPECT_FALSE(drawer.IsOpen());
    EXPECT_EQ(drawer.Transform().AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_FALSE(Shown("CloseDrawerBackground"));
}

TEST_F(AppDrawerTest, APlainLauncherLoadsItsSceneOverTheHomeMenuWithoutRegisteringIt) {
    HomeAs(Active, NetworkStatusEnum::OnlineViaLocal);
    auto& icon =
        Ui::MakeObject(Object("AppDrawer/Panel/DefaultApps"), "Launcher", {0, 1}, {0, 0}, {100, 100});
    auto& launcher = icon.AddComponent<OpenAppScript>();
    launcher._appSceneName = "ElfTour";
    launcher._iconButton = &Ui::MakeButton(icon, "Go", Color::White(), Color::Black());
    runtime.Step(Frame);
    // Taken before the click as the baseline: launching must leave the registered ids as they
    // were.
    const auto registered = RegisteredIds();
    launcher._iconButton->OnClick.Raise();
    ASSERT_TRUE(RunUntil([this] { return runtime.Scenes().IsLoaded("ElfTour"); }));
    // Still loaded, unlike when the game opens from its icon: the launcher puts its scene on top.
    EXPECT_TRUE(runtime.Scenes().IsLoaded("LoggedInHomeMenu"));
    EXPECT_EQ(RegisteredIds(), registered);
    EXPECT_FALSE(controller->GetActiveMiniApp());
}

TEST_F(AppDrawerTest, TheWebLinkIconsOpenTheirPagesAndCloseTheDrawer) {
    auto account = std::make_shared<AccountEntity>();
    // Both tokens hold characters with a meaning in a URL, so the expected address shows them
    // escaped: + as %2B, / as %2F and & as %26. A bare & would cut ZorvaToken short at z.
    account->Token = "a+b/c";
    manager->SetPreference("Account", account);
    manager->SetPreference("AccessToken", std::string("z&z"));
    manager->SetPreference("LoginToOnlineStoreUrl", std::string("https://store.example/login"));
    HomeAs(Guest, NetworkStatusEnum::OnlineViaLocal);
    struct Link {
        const char* Icon;
        std::vector<std::string> Opened;
        std::vector<std::string> Events;
    };
    // The plan page gets no tokens and records no event, though an account is set; the store gets
    // both tokens and one event.
    const Link links[] = {
        {"PlanYourDay", {"https://museum.example/plan"}, {}},
        {"OnlineStore",
         {"https://store.example/login?inapp=1&AccountToken=a%2Bb%2Fc&ZorvaToken=z%26z"},
         {"store: Premium"}},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.Icon);
        fakes.System.OpenedUrls.clear();
        fakes.Analytics.Events.clear();
        Press(0.2);
        ASSERT_TRUE(Drawer().IsOpen());
        ASSERT_TRUE(Tap(link.Icon));
        runtime.Advance(0.8);
        EXPECT_EQ(fakes.System.OpenedUrls, link.Opened);
        EXPECT_EQ(fakes.Analytics.Events, link.Events);
        // The next round depends on this too: Press toggles, and on a drawer left open it would
        // close it.
        EXPECT_FALSE(Drawer().IsOpen());
    }
}

} // namespace
} // namespace Zorva::Testing
