// The whole start-up against the local service, in this process.
#include "CoreWorld.h"
#include "core/ApplicationManagerScript.h"
#include "core/BootloaderScene.h"
#include "core/UrlEncoding.h"
#include "mainview/ZorvaMainScene.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"
#include "service/ServiceKeyCodec.h"
#include "tests/service/TestService.h"

#include <gtest/gtest.h>

using namespace Zorva;
using Zorva::Testing::CoreWorld;
using Zorva::Testing::TestService;

namespace {

// The service starts before each test, while the world is made by Boot, so a test can drop it and
// boot again against the same service. Members are destroyed in reverse order, so the world goes
// before the service it talks to.
struct StartupFixture : ::testing::Test {
    TestService service;
    std::unique_ptr<CoreWorld> world;
    LogCapture log;

    void SetUp() override { ASSERT_TRUE(service.Start()); }

    BuildConfiguration Configuration(const std::string& institute, const std::string& code) {
        BuildConfiguration c;
        c.Environment = {institute, code, "3", "false"};
        c.InitialZorvaDataUrl = service.BaseUrl() + "/api/InitialZorvaData";
        c.FallbackEncodedServiceKey = "unused";
        // Has to be the shift the service encodes with; another one would decode to a different
        // key.
        c.ScramblingShift = service.Demo().KeyShift;
        c.SiteBaseUrl = service.BaseUrl() + "/site/";
        c.CaBundle = service.CaFile().string();
        return c;
    }
    void Boot(const BuildConfiguration& c, std::filesystem::path dataDir = {}) {
        // The new world is built before the old one is released, so a test that boots twice resets
        // world first; otherwise two would exist at the same time.
        world = std::make_unique<CoreWorld>(c.CaBundle, dataDir);
        // Both scenes are registered before the bootloader is loaded, because the start-up moves
        // on to the main scene by name without help from the test.
        RegisterBootloaderScene(world->runtime.Scenes(), c);
        RegisterZorvaMainScene(world->runtime.Scenes());
        world->runtime.Scenes().LoadScene(BootloaderSceneName);
    }
    // Gives the error text if it can be seen, and an empty string if the object is missing or
    // hidden, itself or through a parent. Tests can therefore wait for a non-empty result.
    std::string ShownError() {
        GameObject* text = world->runtime.Scenes().Find("ErrorText");
        return text && text->ActiveInHierarchy() ? text->GetComponent<Text>()->GetText() : "";
    }
    bool InMainScene() { return world->runtime.Scenes().IsLoaded("ZorvaMainScene"); }
};

TEST_F(StartupFixture, ReachesTheMainSceneWithTheSettingsStored) {
    Boot(Configuration("QUAV", service.Demo().InitialAccessCode));
    ASSERT_TRUE(world->RunUntil([&] { return InMainScene(); }));
    EXPECT_FALSE(world->runtime.Scenes().IsLoaded(BootloaderSceneName));
    auto* manager = ApplicationManagerScript::Instance();
    ASSERT_NE(manager, nullptr); // kept across the scene change
    // The service sends the key encoded, so equality here shows it was decoded; the next check
    // shows the decoded form is also what the preferences return.
    EXPECT_EQ(manager->ServiceKey(), service.Demo().ServiceKey);
    EXPECT_EQ(manager->GetPreference<std::string>("AzureServiceKey"), service.Demo().ServiceKey);
    EXPECT_EQ(manager->GetPreference<std::string>("GetMyAccountTickets"),
              service.BaseUrl() + "/api/GetMyAccountTickets");
    // The 3 at the end is the third environment string given in Configuration.
    EXPECT_EQ(manager->GetPreference<std::string>("Version"), "0 D-3");
    EXPECT_TRUE(log.Contains("Starting Scene Loaded"));

    // The settings are written in the order of the start-up, the secrets left out of the listing.
    std::string all = manager->GetAllPreferences();
    // A search backwards from position 0 can match nowhere but at the start, so the result 0 means
    // that the listing begins with this text. The rest is left open.
    EXPECT_EQ(
        all.rfind(
            R"({"AzureInstitute":"QUAV","AppClientId":"46","SupportSecretDrawer":"0","Version":"0 D-3",)"
            R"("LoginByZorvaToken":)",
            0),
        0u)
        << all;
    EXPECT_EQ(all.find("AzureServiceKey"), std::string::npos);

    // No log line carries the initial code, the service key or its encoded form, as they are or
    // as they go in a URL.
    const std::string encoded =
        Service::ServiceKeyCodec::Encode(service.Demo().ServiceKey, service.Demo().KeyShift);
    // These two guards keep the loop below from passing for nothing: an encoded key equal to the
    // plain one would add no check, and an empty log would run none.
    ASSERT_NE(encoded, service.Demo().ServiceKey);
    ASSERT_FALSE(log.Entries().empty());
    for (const auto& entry : log.Entries()) {
        for (const std::string& secret :
             {service.Demo().InitialAccessCode, service.Demo().ServiceKey, encoded,
              PercentEncode(service.Demo().ServiceKey), PercentEncode(encoded)})
            EXPECT_EQ(entry.Text.find(secret), std::string::npos) << entry.Text;
    }
}

TEST_F(StartupFixture, AnUnknownInstitutionStopsWithTheNotConfiguredMessage) {
    Boot(Configuration("Louvre", service.Demo().InitialAccessCode));
    ASSERT_TRUE(world->RunUntil([&] { return !ShownError().empty(); }));
    // "Unknown" is the name the manager gives an institute it does not list, so the message ends
    // in that and not in "Louvre".
    EXPECT_EQ(ShownError(), std::string(ApplicationManagerScript::NotConfiguredMessage) + "Unknown");
    // Extra frames show that the start-up has really stopped and does not go on behind the
    // message.
    world->Frames(30);
    EXPECT_FALSE(InMainScene());
}

TEST_F(StartupFixture, OfflineOrARefusedCallStopsWithTheNoConnectionMessage) {
    // No internet reported at start.
    Boot(Configuration("QUAV", service.Demo().InitialAccessCode));
    // Set before the test runs any frame, so the start-up finds itself offline from the beginning.
    world->SetOnline(false);
    ASSERT_TRUE(world->RunUntil([&] { return !ShownError().empty(); }));
    EXPECT_EQ(ShownError(), ApplicationManagerScript::NoConnectionMessage);

    // Online, but the service refuses the code: nothing is stored, the same message.
    world.reset();
    // The capture belongs to the fixture and outlives the world, so lines of the offline run are
    // removed before the next one is checked.
    log.Clear();
    Boot(Configuration("QUAV", "wrong-code"));
    ASSERT_TRUE(world->RunUntil([&] { return !ShownError().empty(); }));
    EXPECT_EQ(ShownError(), ApplicationManagerScript::NoConnectionMessage);
    EXPECT_TRUE(log.Contains("Failure to call Azure.  Client Error: HTTP/1.1 401"));
    EXPECT_FALSE(log.Contains("wrong-code"));
    // A setting the service would have delivered is absent, so the refused reply left no trace of
    // it in the store.
    EXPECT_FALSE(world->Store->Get("GetMyAccountTickets"));
    world->Frames(30);
    EXPECT_FALSE(InMainScene());
}

TEST_F(StartupFixture, TheStoreKeepsTheSettingsAcrossARestart) {
    // The test makes the folder itself, since it has to outlast the first world and be opened by
    // the second.
    auto dir = TestService::MakeTempDir();
    Boot(Configuration("QUAV", service.Demo().InitialAccessCode), dir);
    ASSERT_TRUE(world->RunUntil([&] { return InMainScene(); }));
    world.reset();
    // This world never loads the bootloader and gets no certificate file, so the values read below
    // come from the folder and not from a new call to the service.
    CoreWorld again("", dir);
    LocalDataAccessScript& prefs = again.runtime.CreateObject("Prefs").AddComponent<LocalDataAccessScript>();
    EXPECT_EQ(prefs.GetPreference<std::string>("AzureServiceKey"), service.Demo().ServiceKey);
    EXPECT_EQ(prefs.GetPreference<std::string>("Release"), "Official");
    std::filesystem::remove_all(dir);
}

} // namespace
