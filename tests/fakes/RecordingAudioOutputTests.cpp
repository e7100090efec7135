/*
 * Checks that the recording audio output keeps a log of what would have been heard. A test plays
 * clips while stepping a runtime, then reads the entries back in call order with their volume and
 * time. The time comes from the frame clock by default, or from a function given to the
 * constructor.
 */
#include "platform/engine/Runtime.h"
#include "platform/fakes/RecordingAudioOutput.h"

#include <gtest/gtest.h>

namespace Zorva {
namespace {

TEST(RecordingAudioOutput, RecordsWhatWouldHaveSoundedWithVolumeAndFrameTime) {
    Runtime runtime;
    RecordingAudioOutput output;
    AudioClipPtr click = RecordingAudioOutput::MakeClip("button_click");
    AudioClipPtr hooray = RecordingAudioOutput::MakeClip("hooray");

    runtime.Step(0.25);
    output.PlayOneShot(click, 0.3f);
    // Volumes are clamped to 0..1: 1.7 is recorded as 1 and the -1 below as 0, still as a play.
    output.PlayOneShot(hooray, 1.7f);
    runtime.Step(0.25);
    output.SetMuted(true);
    output.PlayOneShot(click, 0.3f);
    output.PlayMusic(hooray, true);
    output.SetMuted(false);
    output.PlayOneShot(nullptr, 0.3f);
    output.PlayOneShot(click, -1.0f);

    const auto& plays = output.Plays();
    // Six calls leave four entries: the one-shot played while muted and the null clip are dropped,
    // but music started while muted is recorded.
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[0].ClipName, "button_click");
    EXPECT_FLOAT_EQ(plays[0].Volume, 0.3f);
    EXPECT_DOUBLE_EQ(plays[0].Time, 0.25);
    EXPECT_FLOAT_EQ(plays[1].Volume, 1.0f);
    EXPECT_EQ(plays[2].Kind, RecordingAudioOutput::PlayKind::Music);
    EXPECT_TRUE(plays[2].Loop);
    EXPECT_DOUBLE_EQ(plays[2].Time, 0.5);
    EXPECT_FLOAT_EQ(plays[3].Volume, 0.0f);
    EXPECT_EQ(output.OneShotNames(), (std::vector<std::string>{"button_click", "hooray", "button_click"}));
    EXPECT_EQ(output.Music(), hooray);
    output.StopMusic();
    EXPECT_FALSE(output.Music());
}

TEST(RecordingAudioOutput, LoadsClipsOfExistingFilesOnlyAndTakesAnInjectedClock) {
    RecordingAudioOutput output([] { return 42.0; });
    EXPECT_FALSE(output.LoadClip("/nonexistent/folder/beep.wav"));
    // Loading needs an existing file, not audio data, so a text file will do; the clip is named
    // after it without folder or extension.
    AudioClipPtr clip = output.LoadClip(std::string(ZORVA_SOURCE_DIR) + "/CMakeLists.txt");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "CMakeLists");
    output.PlayOneShot(clip, 0.3f);
    ASSERT_EQ(output.Plays().size(), 1u);
    EXPECT_DOUBLE_EQ(output.Plays()[0].Time, 42.0);
}

} // namespace
} // namespace Zorva
