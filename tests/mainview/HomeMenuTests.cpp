/*
 * Drives the home menu inside a fully started main scene and checks what reaches the screen, the
 * sound output, the back stack and the picture server. The tests get there through GoHome, then
 * act by taps and controller events while stepping simulated frames themselves. The map tests add
 * a real HTTPS server and an image loader, so their waiting loop also spends real time. The
 * mini-app test swaps the home scene out and back in, and uses raycasts to see which object takes
 * a touch at each stage.
 */
#include "core/ApplicationManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/account/ProfileEntity.h"
#include "mainview/LoggedInHomeMenu.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/desktop/display/Display.h"
#include "platform/desktop/http/CurlHttpService.h"
#include "platform/desktop/image/CachedImageLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Revision.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "tests/desktop_http/TestCertificates.h"
#include "tests/desktop_image/PictureServer.h"
#include "tests/desktop_image/PictureServing.h"
#include "tests/desktop_image/TestPictures.h"
#include "tests/mainview/MainSceneWorld.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace Zorva::Testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class HomeMenuTest : public MainSceneWorld {
protected:
    // Floors count from 1 in the object names: Map(2) looks up "Floor2Map". A missing name makes
    // Object throw, which fails the test.
    Image& Map(int floor) { return *Object("Floor" + std::to_string(floor) + "Map").GetComponent<Image>(); }
    Canvas& CanvasOf(const std::string& root) { return *Object(root).GetComponent<Canvas>(); }
};

TEST_F(HomeMenuTest, OpeningHomeShowsTheTabsAndOffersTheMaps) {
    // Capturing starts before GoHome because the expected lines are written while home opens.
    LogCapture log;
    // Drops whatever set-up recorded, so the exact list checked below holds only sounds made by
    // opening home.
    audio.Clear();
    GoHome();
    EXPECT_TRUE(log.Contains("LoggedInHomeMenu InitView"));
    EXPECT_TRUE(log.Contains("LoggedInHomeMenu UpdateProfileFromRemote"));
    EXPECT_TRUE(log.Contains("LoggedInHomeMenu LoadMaps"));
    EXPECT_FALSE(runtime.Scenes().IsLoaded("Login"));
    EXPECT_TRUE(Shown("TabBar"));
    EXPECT_FALSE(Shown("MyCardTabButton"));
    EXPECT_FALSE(Shown("MyTicketsButton"));
    EXPECT_EQ(CanvasOf("LoggedInHomeMenu").GetSortingOrder(), 50);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"intro"});
    EXPECT_FALSE(MainViewManagerScript::CurrentActiveSceneName.empty());

    EXPECT_FALSE(Shown("MapViewPanel"));
    ASSERT_TRUE(Tap("MapButton"));
    EXPECT_TRUE(Shown("MapViewPanel"));
    ASSERT_TRUE(Tap("CloseMapButton"));
    EXPECT_FALSE(Shown("MapViewPanel"));

    // Home is the bottom of the back stack: back quits.
    PressBack();
    EXPECT_TRUE(runtime.IsQuitRequested());
}

TEST_F(HomeMenuTest, AnIdleHomeScreenAsksForNoFrameAndDrawsNothing) {
    auto display = Display::Create(DisplayKind::Headless, 540, 960);
    ASSERT_NE(display, nullptr);
    GoHome();
    runtime.Advance(1.0); // the intro settles
    // The first Present has a whole screen to draw. It is also the single one that PresentCount
    // reports after the loop.
    EXPECT_TRUE(display->Present());
    // Nothing is due: the app would sleep until input comes.
    EXPECT_EQ(runtime.NextDueTime(), Runtime::Never) << "due: " << runtime.DescribeNextDue();
    // Frames that run anyway change nothing on the screen.
    uint64_t revision = Revision::Current();
    // 120 frames of 1/60 s make two simulated seconds. Each Present must answer false, and the
    // unchanged revision shows that no frame touched anything drawable, even briefly.
    for (int frame = 0; frame < 120; ++frame) {
        runtime.Step(Frame);
        EXPECT_FALSE(display->Present()) << "frame " << frame;
    }
    EXPECT_EQ(Revision::Current(), revision);
    EXPECT_EQ(display->PresentCount(), 1u);

    // A tap that changes something draws once, and the screen is idle again.
    ASSERT_TRUE(Tap("MapButton"));
    EXPECT_TRUE(display->Present());
    runtime.Advance(1.0);
    // The result is left unchecked: this call takes in whatever the past second changed, so that
    // the Present after the next step starts from an up-to-date screen.
    display->Present();
    EXPECT_EQ(runtime.NextDueTime(), Runtime::Never) << "due: " << runtime.DescribeNextDue();
    runtime.Step(Frame);
    EXPECT_FALSE(display->Present());
}

TEST_F(HomeMenuTest, AFailedLoginRefreshKeepsTheStoredLogin) {
    auto account = std::make_shared<AccountEntity>();
    account->Id = 7;
    account->Username = "ada@example.org";
    account->Token = "account-token";
    // A complete stored login has to be in place before GoHome, since the home menu reads it while
    // opening.
    manager->SetPreference("Account", account);
    manager->SetPreference("AccessToken", "app-token");
    manager->SetPreference("MembershipStatus", 0);
    // Online, so the home menu asks the service; no address is configured, so the call fails.
    ApplicationManagerScript::NetworkIsOnline = true;
    std::vector<std::shared_ptr<ProfileEntity>> profiles;
    // Subscribed before GoHome so that an update raised while the scene opens is not missed.
    controller->OnUpdateProfileEvent.Subscribe(
        [&](std::shared_ptr<ProfileEntity> profile, bool) { profiles.push_back(profile); });
    GoHome();
    // The profile event is the sign that the refresh has run its course; checking the preferences
    // earlier could pass before the failure had any effect.
    ASSERT_TRUE(RunUntil([&] { return !profiles.empty(); }));
    EXPECT_EQ(manager->GetPreference<std::string>("AccessToken"), "app-token");
    // The fallback 99 differs from the stored 0, so a wiped preference fails here instead of
    // looking like the old value.
    EXPECT_EQ(manager->GetPreference<int>("MembershipStatus", 99), 0);
    // More than one update may have arrived; the last one is what the screens are left with.
    ASSERT_EQ(profiles.back()->Accounts.size(), 1u);
    ASSERT_TRUE(profiles.back()->Accounts[0]);
    EXPECT_EQ(profiles.back()->Accounts[0]->Username, "ada@example.org");
}

// Floor maps come through the shared tools' picture cache, from a real HTTPS server on loopback.
class HomeMapsTest : public HomeMenuTest {
protected:
    // The certificates are made once and shared through the static pointer, while the server,
    // loader and cache folder are built anew in SetUp.
    static void SetUpTestSuite() { _certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { _certificates.reset(); }

    void SetUp() override {
        MainSceneWorld::SetUp();
        ASSERT_TRUE(_certificates->IsValid()) << "openssl could not make the test certificates";
        _pictures = std::make_unique<PictureServing>(runtime, *_certificates, "zorva-mainview-tests");
        // Borrowed pointers into _pictures, valid until TearDown resets it.
        _server = &_pictures->Server();
        _http = &_pictures->Http();
        _cache = _pictures->Folder();
        ASSERT_TRUE(_server->IsRunning());
        CachedImageLoader::Settings images;
        images.CacheDirectory = _cache / "pictures";
        _loader = std::make_unique<CachedImageLoader>(runtime, *_http, images);
        // Registered after the base set-up but before a test calls GoHome, in time for the menu to
        // load its maps through this loader.
        runtime.Services().Register<IImageLoader>(*_loader);
        // The two pictures differ in size, so Shows can tell which one has arrived from width and
        // height alone.
        _server->Serve("/maps/level1.png", MakePng(80, 40));
        _server->Serve("/maps/level1-new.png", MakePng(30, 60));
    }
    void TearDown() override {
        // The order matters: the scenes go first, then the loader, and last _pictures, which owns
        // the HTTP service that the loader was given by reference.
        MainSceneWorld::TearDown();
        _loader.reset();
        _pictures.reset();
    }
    // The network runs in real time: frames with a short pause.
    bool WaitFor(const std::function<bool()>& condition) {
        // At most 1000 rounds: at least 2 s of real pauses and about 16.7 s of simulated time. The
        // check after the loop catches a condition that came true in the last step.
        for (int i = 0; i < 1000; ++i) {
            if (condition())
                return true;
            runtime.Step(Frame);
            std::this_thread::sleep_for(2ms);
        }
        return condition();
    }
    // An image without a sprite counts as not showing the picture, so this can be polled before
    // anything has loaded.
    static bool Shows(const Image& image, int width, int height) {
        return image.GetSprite() && image.GetSprite()->Width() == width &&
               image.GetSprite()->Height() == height;
    }

    static inline std::unique_ptr<TestCertificates> _certificates;
    std::unique_ptr<PictureServing> _pictures;
    PictureServer* _server = nullptr;
    CurlHttpService* _http = nullptr;
    std::unique_ptr<CachedImageLoader> _loader;
    fs::path _cache;
};

TEST_F(HomeMapsTest, FloorMapsComeFromTheSettingsAndEmptyOrFailedOnesStayAsTheyWere) {
    manager->SetPreference("MuseumMapFloor1URL", _server->Url("/maps/level1.png"));
    manager->SetPreference("MuseumMapFloor2URL", "");
    manager->SetPreference("MuseumMapFloor3URL", _server->Url("/maps/missing.png"));
    GoHome();
    // Floor 1 must be drawn and the missing picture asked for; without the second part, floor 3
    // could look untouched just because its request had not gone out.
    ASSERT_TRUE(
        WaitFor([&] { return Shows(Map(1), 80, 40) && _server->CountRequests("/maps/missing.png") > 0; }));
    // The request count tells only that the server was asked. These frames leave room for the
    // answer to be handled before floor 3 is checked.
    runtime.Advance(0.2);
    EXPECT_TRUE(Map(1).PreservesAspect());
    EXPECT_EQ(Map(2).GetSprite(), nullptr);
    EXPECT_EQ(Map(3).GetSprite(), nullptr);

    // Each time home opens, the maps follow the settings again; an empty address touches nothing.
    auto kept = std::make_shared<const Picture>(4, 4);
    Map(2).SetSprite(kept);
    manager->SetPreference("MuseumMapFloor1URL", _server->Url("/maps/level1-new.png"));
    // Calling InitView again repeats the map loading without leaving the scene.
    LoggedInHomeMenu::Instance()->InitView();
    ASSERT_TRUE(WaitFor([&] { return Shows(Map(1), 30, 60); }));
    // Compares the pointers, so even an equal picture put in its place would fail.
    EXPECT_EQ(Map(2).GetSprite(), kept);
    // The old address was asked for once, by the first opening; the second went straight to the
    // new one.
    EXPECT_EQ(_server->CountRequests("/maps/level1.png"), 1u);
}

TEST_F(HomeMenuTest, AMiniAppTakesTheHomeMenusPlaceBehindTheCoverAndClosesBackToIt) {
    // The background fills the canvas, which gives the raycasts below something of the mini-app to
    // hit.
    runtime.Scenes().Register("TinyApp", [](Scene& scene) {
        auto& root = Ui::MakeCanvas(scene, "TinyApp", 10).Owner();
        Ui::MakeImage(Ui::MakeFill(root, "TinyAppBackground"), Color::White());
    });
    // Status 0 is an active member, which the My Card button needs in order to appear once home is
    // left.
    manager->SetPreference("MembershipStatus", 0);
    GoHome();
    // An id of no drawer icon: the icons register their own mini-apps first.
    controller->RegisterApp("TinyApp", 901, "A tiny mini-app");
    LogCapture log;

    controller->LoadMiniApp(901, std::nullopt);
    runtime.Advance(0.5);
    // Covered: every tap lands on the cover.
    EXPECT_EQ(events.Raycast({540, 960})->Owner().Name(), "TransitionCover");
    // The button still exists, or Object would throw, but the cover keeps a tap from reaching it.
    EXPECT_EQ(events.TapTargetAt(Object("MapButton").Transform().WorldRect().Center()), nullptr);
    // Waits for both halves of the swap, whichever finishes first.
    ASSERT_TRUE(RunUntil([&] {
        return runtime.Scenes().IsLoaded("TinyApp") && !runtime.Scenes().IsLoaded("LoggedInHomeMenu");
    }));
    runtime.Advance(0.5);
    EXPECT_EQ(events.Raycast({540, 960})->Owner().Name(), "TinyAppBackground");
    EXPECT_TRUE(Shown("CloseMiniAppButton"));
    EXPECT_TRUE(Shown("MyCardTabButton")); // an active member, away from home
    EXPECT_TRUE(Shown("TabBar"));

    // The overlay stays usable over the mini-app: a tab opens, and back closes it first.
    ASSERT_TRUE(Tap("MessagesTabButton"));
    runtime.Advance(0.05);
    EXPECT_EQ(PanelPosition("MessagesTabView"), (Vector2{0, -176}));
    PressBack();
    runtime.Advance(0.05);
    // The closed place is 3840 units above the open one: -176 + 3840 = 3664.
    EXPECT_EQ(PanelPosition("MessagesTabView"), (Vector2{0, -176 + 3840}));
    EXPECT_TRUE(runtime.Scenes().IsLoaded("TinyApp"));

    // Forgets the first opening, so the InitView count below covers only the return home.
    log.Clear();
    ASSERT_TRUE(Tap("CloseMiniAppButton"));
    // The button is gone within the tap's own two frames, before the wait for the scene swap
    // begins.
    EXPECT_FALSE(Shown("CloseMiniAppButton"));
    ASSERT_TRUE(RunUntil([&] {
        return runtime.Scenes().IsLoaded("LoggedInHomeMenu") && !runtime.Scenes().IsLoaded("TinyApp");
    }));
    runtime.Advance(1.0);
    EXPECT_EQ(controller->GetActiveMiniApp(), nullptr);
    // Reinitialised twice: by the controller once the scene is there, and by its own start.
    EXPECT_EQ(log.Count("LoggedInHomeMenu InitView"), 2u);
    EXPECT_FALSE(Shown("CloseMiniAppButton"));
    EXPECT_FALSE(Shown("MyCardTabButton"));
    EXPECT_TRUE(Shown("TabBar"));
    EXPECT_EQ(CanvasOf("LoggedInHomeMenu").GetSortingOrder(), 50);
    EXPECT_EQ(CanvasOf("MainViewManager").GetSortingOrder(), 0);
    // Hitting the button itself shows that the cover has lifted and that nothing else lies over
    // the home menu.
    EXPECT_EQ(events.Raycast(Object("MapButton").Transform().WorldRect().Center())->Owner().Name(),
              "MapButton");
    ASSERT_TRUE(Tap("MapButton"));
    EXPECT_TRUE(Shown("MapViewPanel"));
}

} // namespace
} // namespace Zorva::Testing
