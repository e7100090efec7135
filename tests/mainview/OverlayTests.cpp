/*
 * Checks the overlay that the main scene lays over the others: tab bar and panels, loading view,
 * message banner, header title and unread badge. Tests tap through the event system or raise
 * events on the controller and manager, then read back positions, toggles, texts and recorded
 * sounds. A panel takes 0.05 s to slide, so its position is checked after advancing the runtime by
 * that much. The tests that tap tabs go home first, because the tab bar is hidden before sign-in.
 */
#include "core/ApplicationManagerScript.h"
#include "entities/messaging/InAppMessageEntity.h"
#include "mainview/MainSceneMessageScript.h"
#include "mainview/MainViewManagerScript.h"
#include "mainview/MainViewTopBarTabButtonScript.h"
#include "mainview/MainViewTopBarTabViewScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/mainview/MainSceneWorld.h"

#include <optional>
#include <tuple>

namespace Zorva::Testing {
namespace {

// Anchored positions with y growing upwards: a closed panel waits 3840 units above its open place,
// at y = 3664.
constexpr Vector2 Open{0, -176};
constexpr Vector2 Closed{0, -176 + 3840};

const char* const Panels[] = {"MyCardTabView", "MessagesTabView", "ProfileTabView", "CallsTabView",
                              "NotificationsTabView"};

class OverlayTest : public MainSceneWorld {
protected:
    std::string TextOf(const std::string& name) { return Object(name).GetComponent<Text>()->GetText(); }
    MainViewTopBarTabViewScript& View(const std::string& panel) {
        return *Object(panel).GetComponent<MainViewTopBarTabViewScript>();
    }
    bool ToggleOn(const std::string& button) { return Object(button).GetComponent<Toggle>()->IsOn(); }
};

TEST_F(OverlayTest, BeforeSignInEverythingWaitsHiddenAndTheCoverLiftsOff) {
    // The sign-in check hid the tab bar and showed then hid the loading view.
    EXPECT_FALSE(Shown("TabBar"));
    EXPECT_FALSE(Shown("LoadingView"));
    EXPECT_FALSE(Shown("MessageBanner"));
    EXPECT_FALSE(Shown("CloseMiniAppButton"));
    // ActiveSelf reads the button's own flag. Shown would also be false merely because a parent is
    // hidden, which would prove nothing about the button.
    EXPECT_FALSE(Object("MyCardTabButton").ActiveSelf());
    EXPECT_EQ(TextOf("HeaderTitle"), "Home");
    for (const char* panel : Panels)
        EXPECT_EQ(PanelPosition(panel), Closed) << panel;
    // Uncovered: a tap reaches what lies under the transition.
    EXPECT_EQ(events.Raycast({540, 960})->Owner().Name(), "Background");
}

TEST_F(OverlayTest, TabBarAndLoadingViewFollowTheirEvents) {
    // A value above zero shows the tab bar; zero or less hides it.
    const std::tuple<int, bool> tabs[] = {{1, true}, {0, false}, {2, true}, {-3, false}};
    for (auto [value, shown] : tabs) {
        controller->OnActivateDeactivateOverlayTabsEvent.Raise(value);
        EXPECT_EQ(Shown("TabBar"), shown) << value;
    }
    // Stricter than the tab bar: only 1 shows the loading view, and 2 hides it.
    const std::tuple<int, bool> loading[] = {{1, true}, {0, false}, {1, true}, {2, false}, {-1, false}};
    for (auto [value, shown] : loading) {
        controller->OnActivateDeactivateLoadingViewEvent.Raise(value);
        EXPECT_EQ(Shown("LoadingView"), shown) << value;
    }
    // While it shows, the loading view holds back taps.
    controller->OnActivateDeactivateOverlayTabsEvent.Raise(1);
    // The tab bar was switched on just before, so the failed tap below is due to the loading view
    // and not to a hidden button.
    controller->OnActivateDeactivateLoadingViewEvent.Raise(1);
    EXPECT_FALSE(Tap("ProfileTabButton"));
}

TEST_F(OverlayTest, TappingATabSlidesItsPanelDownAndUpAgain) {
    GoHome();
    bool statusEvent = false;
    std::vector<bool> statuses;
    // Collects what the panel reports about itself: one true for the opening and one false for the
    // closing are expected further down.
    View("MessagesTabView").OnUpdateLocalTabViewToggleStatusEvent.Subscribe([&](bool v) {
        statuses.push_back(v);
        statusEvent = true;
    });
    // Drops the intro that GoHome played, leaving only the sounds of the taps.
    audio.Clear();
    ASSERT_TRUE(Tap("MessagesTabButton"));
    EXPECT_TRUE(ToggleOn("MessagesTabButton"));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
    // Part way down a frame later, in place after the 0.05 s slide.
    runtime.Step(Frame);
    // One frame is about 0.017 s, a third of the slide, so y must lie strictly between 3664 and
    // -176.
    float y = PanelPosition("MessagesTabView").y;
    EXPECT_LT(y, Closed.y);
    EXPECT_GT(y, Open.y);
    runtime.Advance(0.05);
    EXPECT_EQ(PanelPosition("MessagesTabView"), Open);

    ASSERT_TRUE(Tap("MessagesTabButton"));
    runtime.Advance(0.05);
    EXPECT_EQ(PanelPosition("MessagesTabView"), Closed);
    EXPECT_FALSE(ToggleOn("MessagesTabButton"));
    EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
    // The list still holds the single click from opening, because it was not cleared in between.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"}); // closing is silent

    // The panel's own close button switches the tab off as well.
    ASSERT_TRUE(Tap("CallsTabButton"));
    runtime.Advance(0.05);
    // The path picks the close button below this panel, whatever other objects share its name.
    ASSERT_TRUE(Tap("CallsTabView/CloseButton"));
    runtime.Advance(0.05);
    EXPECT_FALSE(ToggleOn("CallsTabButton"));
    EXPECT_EQ(PanelPosition("CallsTabView"), Closed);
}

TEST_F(OverlayTest, TabsOpenAndCloseOnTheirOwnAndTheOneOpenedLastDrawsOnTop) {
    GoHome();
    // The panel hit at a point that every open panel covers.
    auto onTop = [&]() -> std::string {
        Graphic* hit = events.Raycast({540, 700});
        for (const char* panel : Panels) {
            // A hit on something inside the panel counts as the panel too, since the raycast
            // returns the topmost graphic, which may be one of its children.
            if (hit && (&hit->Owner() == &Object(panel) || hit->Owner().IsChildOf(Object(panel))))
                return panel;
        }
        // Also the answer when the ray hits nothing or hits something outside the panels.
        return "none";
    };
    ASSERT_TRUE(Tap("ProfileTabButton"));
    runtime.Advance(0.05);
    ASSERT_TRUE(Tap("CallsTabButton"));
    runtime.Advance(0.05);
    // Opening the second tab must leave the first one open and its toggle on, although it is now
    // covered.
    EXPECT_TRUE(ToggleOn("ProfileTabButton"));
    EXPECT_TRUE(ToggleOn("CallsTabButton"));
    EXPECT_EQ(PanelPosition("ProfileTabView"), Open);
    EXPECT_EQ(PanelPosition("CallsTabView"), Open);
    EXPECT_EQ(onTop(), "CallsTabView");
    // The bar still draws above every panel.
    EXPECT_TRUE(Tap("MessagesTabButton"));
    runtime.Advance(0.05);
    EXPECT_EQ(onTop(), "MessagesTabView");
    ASSERT_TRUE(Tap("MessagesTabButton"));
    runtime.Advance(0.05);
    // With the top panel closed, the one beneath shows again, so the earlier drawing order was
    // kept.
    EXPECT_EQ(onTop(), "CallsTabView");

    // Opened again, a panel comes to the top.
    ASSERT_TRUE(Tap("ProfileTabButton"));
    runtime.Advance(0.05);
    // Profile was still open under Calls, so this tap closed it. Only the next tap opens it afresh
    // and brings it to the top.
    EXPECT_EQ(PanelPosition("ProfileTabView"), Closed);
    EXPECT_EQ(PanelPosition("CallsTabView"), Open);
    ASSERT_TRUE(Tap("ProfileTabButton"));
    runtime.Advance(0.05);
    EXPECT_EQ(onTop(), "ProfileTabView");

    // The back key closes the tab opened last, not the one below it.
    PressBack();
    runtime.Advance(0.05);
    EXPECT_EQ(PanelPosition("ProfileTabView"), Closed);
    EXPECT_EQ(PanelPosition("CallsTabView"), Open);
    EXPECT_EQ(onTop(), "CallsTabView");
    // A quit would mean that the key press had gone past the open tabs to the home menu's own back
    // entry.
    EXPECT_FALSE(runtime.IsQuitRequested());
}

TEST_F(OverlayTest, ATabThatOpensByItselfLeavesTheOneBeingReadOpen) {
    GoHome();
    ASSERT_TRUE(Tap("ProfileTabButton"));
    runtime.Advance(0.05);
    // Opens the panel without a tap and, with these arguments, also starts the fifteen-second
    // auto-close.
    View("NotificationsTabView").ToggleTabViewFromChildren(true, true);
    runtime.Advance(0.05);
    EXPECT_EQ(PanelPosition("NotificationsTabView"), Open);
    EXPECT_EQ(PanelPosition("ProfileTabView"), Open);
    EXPECT_TRUE(ToggleOn("ProfileTabButton"));
    // Together with the 0.05 s already spent this passes the 15 s mark, so only the panel that
    // opened by itself closes.
    runtime.Advance(15);
    EXPECT_EQ(PanelPosition("NotificationsTabView"), Closed);
    EXPECT_EQ(PanelPosition("ProfileTabView"), Open);
}

TEST_F(OverlayTest, BackClosesTheOpenTabButLeavesItsToggleOn) {
    GoHome();
    ASSERT_TRUE(Tap("ProfileTabButton"));
    runtime.Advance(0.05);
    // A reference to the live list, whose last entry is the one that back takes first.
    const auto& entries = manager->BackButtonActions().Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().LayerType, NavigationLayerTypeEnum::OneWay);

    PressBack();
    runtime.Advance(0.05);
    EXPECT_EQ(PanelPosition("ProfileTabView"), Closed);
    // Back moves the panel but not the toggle, so the two disagree until the next tap, as the
    // steps below trace.
    EXPECT_TRUE(ToggleOn("ProfileTabButton"));
    EXPECT_FALSE(runtime.IsQuitRequested());

    // The next tap switches the toggle off (the panel stays closed); the one after opens it.
    ASSERT_TRUE(Tap("ProfileTabButton"));
    runtime.Advance(0.05);
    EXPECT_FALSE(ToggleOn("ProfileTabButton"));
    EXPECT_EQ(PanelPosition("ProfileTabView"), Closed);
    ASSERT_TRUE(Tap("ProfileTabButton"));
    runtime.Advance(0.05);
    EXPECT_EQ(PanelPosition("ProfileTabView"), Open);

    // With the tab closed again, back goes past its empty entry to the home menu's: quit.
    ASSERT_TRUE(Tap("ProfileTabButton"));
    runtime.Advance(0.05);
    PressBack();
    EXPECT_TRUE(runtime.IsQuitRequested());
}

TEST_F(OverlayTest, AutoCloseComesFifteenSecondsAfterEachRequest) {
    GoHome();
    auto& view = View("NotificationsTabView");
    // Compares the exact position, so a panel still sliding counts as not open.
    auto isOpen = [&] { return PanelPosition("NotificationsTabView") == Open; };

    // Later waits are worked out from this moment, because each tap also uses two frames and fixed
    // waits would drift.
    double start = runtime.Time();
    view.ToggleTabViewFromChildren(true, true);
    runtime.Advance(0.1);
    ASSERT_TRUE(isOpen());
    // The visitor closes and reopens the tab in between: the first request still closes it.
    runtime.Advance(4.9);
    ASSERT_TRUE(Tap("NotificationsTabButton"));
    runtime.Advance(3);
    ASSERT_TRUE(Tap("NotificationsTabButton"));
    // The tab was closed at about 5 s and reopened at about 8 s. A timer restarted by the
    // reopening would end near 23 s, so open at 14.9 s and closed at 15.1 s ties the closing to
    // the first request.
    runtime.Advance(start + 14.9 - runtime.Time());
    EXPECT_TRUE(isOpen());
    runtime.Advance(0.2);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(ToggleOn("NotificationsTabButton"));

    // Two requests, two closings: each 15 seconds after its own request.
    start = runtime.Time();
    view.ToggleTabViewFromChildren(true, true);
    runtime.Advance(10);
    view.ToggleTabViewFromChildren(true, true);
    // The requests came at 0 s and 10 s. The first closes the panel at 15 s even though the second
    // is still running.
    runtime.Advance(start + 15.1 - runtime.Time());
    EXPECT_FALSE(isOpen());
    ASSERT_TRUE(Tap("NotificationsTabButton"));
    // Reopened just after 15.1 s, the panel stays until the second request falls due at 25 s: open
    // at 24.9 s, closed by 25.1 s.
    runtime.Advance(start + 24.9 - runtime.Time());
    EXPECT_TRUE(isOpen());
    runtime.Advance(0.2);
    EXPECT_FALSE(isOpen());
}

TEST_F(OverlayTest, BannerShowsTermsOverTheMessageAndClearsOnEmptyText) {
    struct Case {
        const char* Name;
        // Filled in this order: message text, translation terms, whether the visitor can close it.
        SystemWideMessageEntity Message;
        std::optional<std::string> Shown; // none: hidden
    };
    // Terms are joined by line breaks and replace the message even when they translate to nothing.
    // One empty term gives an empty text and hides the banner; two give "\n", which is not empty,
    // so the banner shows.
    const Case cases[] = {
        {"plain message", {"Closed on Monday", {}, false}, "Closed on Monday"},
        {"terms win",
         {"Ignored", {"Offline", "LocalNetwork"}, false},
         "You are offline\nJoin the museum's Wi-Fi"},
        {"unknown term shows its key", {"", {"No Such Term"}, false}, "No Such Term"},
        {"one empty translation", {"Ignored", {"Empty"}, true}, std::nullopt},
        {"nothing at all", {"", {}, true}, std::nullopt},
        {"two empty translations", {"", {"Empty", "Empty"}, false}, "\n"},
    };
    auto& banner = *Object("MessageBanner").GetComponent<MainSceneMessageScript>();
    for (const Case& c : cases) {
        // Each case starts from a visible banner with other text, so hiding has to be a real
        // change and leftovers from the last case cannot pass.
        controller->OnSetMainSceneHeaderMessageEvent.Raise({"Before", {}, true});
        ASSERT_TRUE(Shown("MessageBanner"));
        controller->OnSetMainSceneHeaderMessageEvent.Raise(c.Message);
        EXPECT_EQ(Shown("MessageBanner"), c.Shown.has_value()) << c.Name;
        EXPECT_EQ(TextOf("MessageBanner/Text"), c.Shown.value_or("")) << c.Name;
        if (!c.Shown) {
            // The kept message must be emptied as well, or a later language change would have
            // something to show again.
            EXPECT_TRUE(banner._messageEntity.Message.empty() &&
                        banner._messageEntity.TranslationTerms.empty())
                << c.Name;
        }
    }
    // A null record changes nothing.
    controller->OnSetMainSceneHeaderMessageEvent.Raise({"Kept", {}, false});
    // Called on the banner itself, since the event passes a message and not a pointer.
    banner.SetMessage(nullptr);
    EXPECT_EQ(TextOf("MessageBanner/Text"), "Kept");
}

TEST_F(OverlayTest, OnlyACloseableBannerCanBeClosed) {
    // The manager's system-wide message reaches the banner through the controller.
    manager->OnSystemWideMessageEvent.Raise({"", {"Offline"}, false});
    ASSERT_TRUE(Shown("MessageBanner"));
    EXPECT_FALSE(Object("MessageBanner/CloseButton/Icon").ActiveSelf());
    EXPECT_FALSE(Tap("MessageBanner/CloseButton")); // not a tap target
    // Tap would send nothing here, so TapAt puts a real touch on the button's centre to show that
    // it does not close the banner.
    TapAt(Object("MessageBanner/CloseButton").Transform().WorldRect().Center());
    EXPECT_TRUE(Shown("MessageBanner"));

    manager->OnSystemWideMessageEvent.Raise({"", {"LocalNetwork"}, true});
    // The second message replaces the first, including whether it can be closed.
    EXPECT_TRUE(Object("MessageBanner/CloseButton/Icon").ActiveSelf());
    ASSERT_TRUE(Tap("MessageBanner/CloseButton"));
    EXPECT_FALSE(Shown("MessageBanner"));
    // Closing also switches the icon off, so it cannot linger on a later banner that must stay.
    EXPECT_FALSE(Object("MessageBanner/CloseButton/Icon").ActiveSelf());
}

TEST_F(OverlayTest, BannerFollowsTheLanguage) {
    // The message carries only term keys. The Spanish text cannot be made from the English one on
    // screen, so the banner has to keep the keys.
    controller->OnSetMainSceneHeaderMessageEvent.Raise({"", {"Offline", "LocalNetwork"}, false});
    ASSERT_TRUE(texts.SetLanguage("Spanish"));
    texts.OnLanguageChanged.Raise();
    EXPECT_EQ(TextOf("MessageBanner/Text"), "Sin conexión\nUse la red del museo");
    // Rebuilding the text must not turn a fixed banner into a closeable one.
    EXPECT_FALSE(Object("MessageBanner/CloseButton/Icon").ActiveSelf());
    // A cleared banner stays cleared.
    controller->OnSetMainSceneHeaderMessageEvent.Raise({});
    // A language change rebuilds the text, which must not bring back a banner with nothing to say.
    texts.OnLanguageChanged.Raise();
    EXPECT_FALSE(Shown("MessageBanner"));
}

TEST_F(OverlayTest, HeaderTakesTheTitleAsItIs) {
    EXPECT_EQ(TextOf("HeaderTitle"), "Home");
    controller->OnUpdateHeaderTitleEvent.Raise("Offline");
    EXPECT_EQ(TextOf("HeaderTitle"), "Offline"); // a term key, yet shown untranslated
}

TEST_F(OverlayTest, MyCardButtonShowsForActiveMembersOnly) {
    GoHome();
    EXPECT_FALSE(Shown("MyCardTabButton"));
    // The order matters: a stored status stays for the later rows, so the row without one comes
    // first. Only 0 shows the button, and even then not when the caller asks for it hidden.
    const std::tuple<std::optional<int>, bool, bool> cases[] = {{std::nullopt, true, false},
                                                                {80, true, false},
                                                                {99, true, false},
                                                                {0, true, true},
                                                                {0, false, false}};
    for (auto [status, showMe, shown] : cases) {
        if (status)
            manager->SetPreference("MembershipStatus", *status);
        controller->ShowMyCardButton(showMe);
        // The -1 is only a label in the failure text for the row with no status.
        EXPECT_EQ(Shown("MyCardTabButton"), shown) << status.value_or(-1) << " " << showMe;
    }
    // Once shown, it opens its tab like the others.
    controller->OnShowMyCardButtonEvent.Raise(true);
    // The last row left the button hidden, so this tap also proves that the event shows it again
    // with status 0 still stored.
    ASSERT_TRUE(Tap("MyCardTabButton"));
    runtime.Advance(0.05);
    EXPECT_EQ(PanelPosition("MyCardTabView"), Open);
}

TEST_F(OverlayTest, UnreadBadgeCountsAndAlertsWhenTheCountGrowsOnScreen) {
    GoHome();
    struct Step {
        int Count;
        bool Shown;
        const char* Text;
        bool Alert;
    };
    // Each row starts from the state that the row before left. Going from 3 to 3 or down to 1 is
    // silent, and 1 to 4 alerts. A count of 0 or -2 hides the badge with the text "0", so the
    // final 5 appears from hidden and stays silent.
    const Step steps[] = {
        {2, true, "2", false}, // appearing from hidden: no alert
        {3, true, "3", true},   {3, true, "3", false},   {1, true, "1", false}, {4, true, "4", true},
        {0, false, "0", false}, {-2, false, "0", false}, {5, true, "5", false},
    };
    for (const Step& s : steps) {
        // Cleared for each row, so an alert from an earlier count is not taken for a new one.
        audio.Clear();
        controller->OnInAppMessagesUpdatedEvent.Raise({}, s.Count);
        EXPECT_EQ(Shown("UnreadBadge"), s.Shown) << s.Count;
        EXPECT_EQ(TextOf("UnreadBadge/Count"), s.Text) << s.Count;
        EXPECT_EQ(Sounds(), s.Alert ? std::vector<std::string>{"alert"} : std::vector<std::string>{})
            << s.Count;
    }
    // A count text that does not read as a number only holds back the alert.
    Object("UnreadBadge/Count").GetComponent<Text>()->SetText("many");
    audio.Clear();
    // The badge is visible and last showed 5, so 9 would normally alert. The old count is read
    // back from the text, and "many" gives nothing to compare with.
    controller->OnInAppMessagesUpdatedEvent.Raise({}, 9);
    EXPECT_EQ(TextOf("UnreadBadge/Count"), "9");
    EXPECT_TRUE(Sounds().empty());
    // Not heard while the tab bar is away.
    controller->OnActivateDeactivateOverlayTabsEvent.Raise(0);
    // Going from 9 to 12 would alert on screen, but hiding the tab bar hides the badge with it.
    controller->OnInAppMessagesUpdatedEvent.Raise({}, 12);
    EXPECT_TRUE(Sounds().empty());
}

} // namespace
} // namespace Zorva::Testing
