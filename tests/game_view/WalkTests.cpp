// Runs the automation walk of the game scene in-process, with the real script runner and a
// headless display, the way `zorva --headless --scene RarorAzeDirur --script walk.zs` runs it.
#include "app/ScriptRunner.h"
#include "game/view/GameController.h"
#include "game/view/RarorAzeDirurScene.h"
#include "game/view/Settings.h"
#include "platform/desktop/display/Display.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "platform/ui/EventSystem.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Kolvar;

namespace {

// The script drives the game; the test then checks what it left behind: the files it wrote, the
// state of the game objects, the stored setting and the recorded sounds.
TEST(Walk, TheAutomationWalkPlaysPausesVisitsTheSettingsAndResumes) {
    // Both outlive the runtime.
    Zorva::MemoryKeyValueStore store;
    // The last expectation reads this after the runtime is gone.
    Zorva::RecordingAudioOutput audio;
    {
        // Lives in a scope of its own so that its destructor, and with it the end of the scene,
        // runs before the last expectation.
        Zorva::Runtime runtime;
        Zorva::FakeServices::Install(runtime);
        // Registered after the fakes are installed, so that the scene works with the two instances
        // the test reads from.
        runtime.Services().Register<Zorva::IKeyValueStore>(store);
        runtime.Services().Register<Zorva::IAudioOutput>(audio);
        Zorva::EventSystem events(runtime);
        auto display = Zorva::Display::Create(Zorva::DisplayKind::Headless, 540, 960);
        ASSERT_TRUE(display);
        const std::filesystem::path output = std::filesystem::path(::testing::TempDir()) / "game_view_walk";
        // Files left by an earlier run would satisfy the existence checks below even if this walk
        // wrote nothing.
        std::filesystem::remove_all(output);
        std::filesystem::create_directories(output);
        Zorva::ScriptRunner script(runtime, events, display.get(), output.string());
        std::string error;
        ASSERT_TRUE(script.LoadFile(ZORVA_SOURCE_DIR "/tests/game_view/walk.zs", error)) << error;

        RegisterRarorAzeDirurScene(runtime.Scenes(), ZORVA_GAME_SOUNDS_DIR);
        runtime.Scenes().LoadScene(RarorAzeDirurSceneName);
        // The bound keeps a script that does not end from hanging the test: 20000 frames of 1/60 s
        // are about 333 simulated seconds, after which the state is still Running and the
        // assertion below fails.
        for (int frame = 0; frame < 20000; ++frame) {
            // The script acts first and the frame then processes its input. Once the script has
            // stopped running no further frame is stepped, so the checks see the scene as the
            // script left it.
            script.BeforeFrame();
            if (script.GetState() != Zorva::ScriptRunner::State::Running)
                break;
            runtime.Step(1.0 / 60.0);
        }
        ASSERT_EQ(script.GetState(), Zorva::ScriptRunner::State::Finished) << script.FailureMessage();

        for (const char* shot : {"01-start.png", "02-keys.png", "03-buttons.png", "04-board.png",
                                 "05-paused.png", "06-settings.png", "07-settings-gestures.png",
                                 "08-gestures.png", "09-resumed.png", "ui-tree.json"}) {
            const auto file = output / shot;
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
            // file_size throws on a missing file, which would end the test before the loop had
            // reported the other files.
            if (std::filesystem::exists(file)) {
                EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
            }
        }

        auto* controller = runtime.Scenes().Find("Game")->GetComponent<GameController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->GetGame()->IsPlaying());
        EXPECT_GT(controller->GetGame()->Score.Value, 0);
        EXPECT_GT(controller->GetBoard()->Blocks.size(), 4u); // pieces settled beside the falling one
        const auto sounds = audio.OneShotNames();
        EXPECT_EQ(store.Get(Settings::ScreenButtonsEnabledKey), "1"); // switched off and on again
        for (const char* clip : {"piece-move", "piece-rotate", "piece-drop", "resume", "pause"})
            EXPECT_THAT(sounds, ::testing::Contains(clip));
        ASSERT_TRUE(audio.Music());
        EXPECT_EQ(audio.Music()->Name(), "music");
    }
    EXPECT_FALSE(audio.Music()); // the tune ends with the scene
}

} // namespace
