/*
 * Checks that the sound effect player sends the right clips to the audio output and obeys the
 * master sound setting. The player takes that setting from the stored preference when it starts
 * and afterwards from an event, which a test raises itself or reaches through the main view
 * controller. The recording output keeps the plays that got through, so a muted effect shows as a
 * missing entry.
 */
#include "CoreWorld.h"
#include "core/ApplicationManagerScript.h"
#include "core/SoundEffectManagerScript.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/fakes/RecordingAudioOutput.h"
#include "tests/support/TestManager.h"

#include <gtest/gtest.h>

using namespace Zorva;
using Zorva::Testing::CoreWorld;

namespace {

struct SoundFixture : ::testing::Test {
    CoreWorld world;
    // Refers into world, so world has to stay declared before it.
    RecordingAudioOutput& output = world.Fakes.Audio;
    ApplicationManagerScript* manager = nullptr;

    void SetUp() override {
        world.Fakes.Assets.Path = std::string(ZORVA_SOURCE_DIR) + "/assets";
        manager = &Testing::CreateTestManager(world.runtime);
    }
    // Loads the clips and runs a frame before handing the player over. A test that needs a stored
    // MasterAudio value has to set it before this call.
    SoundEffectManagerScript& StartPlayer() {
        auto& player = world.runtime.CreateObject("Sounds").AddComponent<SoundEffectManagerScript>();
        player.LoadClips(world.Fakes.Assets.Path);
        world.Frames(1);
        return player;
    }
};

TEST_F(SoundFixture, PlaysEffectsOnceEachAndOverlapping) {
    auto& player = StartPlayer();
    player.PlayButtonClickSound(0.3f);
    player.PlayHooraySound(0.3f); // the same frame: both sound
    ASSERT_EQ(output.OneShotNames(), (std::vector<std::string>{"button-click", "hooray"}));
    EXPECT_FLOAT_EQ(output.Plays()[0].Volume, 0.3f);
}

TEST_F(SoundFixture, FollowsTheMasterSoundSetting) {
    manager->SetPreference("MasterAudio", false);
    auto& player = StartPlayer();
    player.PlayLoginSound(0.3f);
    EXPECT_TRUE(output.Plays().empty());

    Event<bool> masterAudioSet;
    // From here the event decides, overriding the false read from the preference at the start.
    player.ListenToMasterAudio(masterAudioSet);
    masterAudioSet.Raise(true);
    player.PlayLoginSound(0.3f);
    masterAudioSet.Raise(false); // silences later effects without a restart
    player.PlayLogOutSound(0.3f);
    // Three effects were asked for: the first met the stored false, the third the raised false, so
    // one login sound remains.
    EXPECT_EQ(output.OneShotNames(), (std::vector<std::string>{"login"}));
}

TEST_F(SoundFixture, TheMainViewControllersSwitchReachesThePlayer) {
    world.runtime.Scenes().Register("Login", [](Scene&) {}); // where the controller sends nobody signed in
    auto& player = StartPlayer();
    // The controller, created after the player as in the app, hands it its own event.
    auto& controller = world.runtime.CreateObject("MainViewManager").AddComponent<MainViewManagerScript>();
    world.Frames(1);
    controller.OnMasterAudioSetEvent.Raise(false);
    player.PlayButtonClickSound(0.3f);
    EXPECT_TRUE(output.Plays().empty());
    controller.OnMasterAudioSetEvent.Raise(true);
    player.PlayHooraySound(0.3f);
    EXPECT_EQ(output.OneShotNames(), std::vector<std::string>{"hooray"});

    // Gone with its controller: a later controller's switch is the one that counts.
    controller.Owner().Destroy();
    world.Frames(1);
    auto& next = world.runtime.CreateObject("MainViewManager").AddComponent<MainViewManagerScript>();
    world.Frames(1);
    next.OnMasterAudioSetEvent.Raise(false);
    player.PlayHooraySound(0.3f);
    // The one play is the hooray from before the first controller was destroyed; the new
    // controller's false silenced the second.
    EXPECT_EQ(output.Plays().size(), 1u);
}

} // namespace
