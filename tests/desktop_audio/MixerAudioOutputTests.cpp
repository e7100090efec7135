/*
 * Checks the mixer output against SDL's software audio drivers, so no sound hardware is needed.
 * Each test writes a short WAV, picks a driver through the environment and then creates the
 * outputs, since the driver choice has to be in place before a device opens. Most checks ask the
 * output what is playing; the volume check has the disk driver write the mixed samples to a file
 * and measures their peak. Several checks depend on real time, so the clip's length of 60 ms
 * matters.
 */
#include "platform/base/Log.h"
#include "platform/desktop/audio/MixerAudioOutput.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Zorva {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int SampleRate = 44100;
// 0.8 of 32767 is 26213.6, rounded up.
constexpr std::int16_t Amplitude = 26214; // 0.8 of full scale

// Writes the low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 goes
// out as 34 12.
void Put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, std::uint16_t(v & 0xFFFF));
    Put16(out, std::uint16_t(v >> 16));
}

// A 16-bit stereo PCM WAV: a square wave of the given length at 0.8 of full scale.
void WriteWav(const fs::path& path, int milliseconds) {
    // For 60 ms this gives 44100 * 60 / 1000 = 2646 frames, and with two channels of two bytes
    // each, 10584 bytes of data.
    const std::uint32_t frames = std::uint32_t(SampleRate * milliseconds / 1000);
    const std::uint32_t dataBytes = frames * 2 * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk with
    // its header, 8 of the data header, which makes 36, and then the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format fields that follow: PCM, two channels, the sample rate, 176400 bytes
    // per second, 4 bytes per frame and 16 bits per sample. These have to agree with the data
    // written below.
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 2);
    Put32(out, SampleRate);
    Put32(out, SampleRate * 2 * 2);
    Put16(out, 4);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The sign flips every 50 frames, a tone of 441 Hz. Each sample has the full amplitude, so
        // a peak measured over any part of the clip gives the same value.
        std::int16_t s = (i / 50) % 2 ? Amplitude : std::int16_t(-Amplitude);
        Put16(out, std::uint16_t(s));
        Put16(out, std::uint16_t(s));
    }
}

// Polls until the condition holds or the limit has passed, and returns false on a timeout. The
// condition is tested first, so one that already holds returns without sleeping. The steady clock
// keeps the limit right if the system time changes.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 2s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class MixerAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        _folder = fs::temp_directory_path() / ("zorva-audio-tests-" + std::to_string(getpid()));
        fs::create_directories(_folder);
        _wav = _folder / "beep.wav";
        WriteWav(_wav, 60);
        // The dummy driver accepts sound and discards it. Setting it here gives each test the same
        // start, even after one that chose another driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(_folder);
    }

    // Largest sample magnitude written by the disk driver while fn ran with a fresh output.
    int PeakOfDiskRun(const std::function<void(MixerAudioOutput&, const AudioClipPtr&)>& fn) {
        const fs::path raw = _folder / "out.raw";
        // Both variables have to be set before the output below opens the device; the second names
        // the file that receives the mixed samples.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        {
            MixerAudioOutput output;
            EXPECT_TRUE(output.HasDevice());
            AudioClipPtr clip = output.LoadClip(_wav.string());
            EXPECT_TRUE(clip);
            fn(output, clip);
            EXPECT_TRUE(WaitFor([&] { return output.PlayingCount() == 0; }));
            std::this_thread::sleep_for(60ms); // a few more device buffers
        }                                      // the device closes with the last output and clip
        std::ifstream in(raw, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Guards the muted case: an empty file would also give a peak of 0, so there must be
        // samples to judge.
        EXPECT_GT(bytes.size(), 4096u);
        int peak = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // Joins two bytes, low one first, going through unsigned types so that a high byte
            // above 0x7F does not spread its sign. Bytes 66 66 give 26214, and 9A 99 give -26214.
            auto s = std::int16_t(std::uint16_t(std::uint8_t(bytes[i])) |
                                  std::uint16_t(std::uint8_t(bytes[i + 1])) << 8);
            peak = std::max(peak, std::abs(int(s)));
        }
        return peak;
    }

    fs::path _folder;
    fs::path _wav;
};

TEST_F(MixerAudioOutputTest, AOneShotSoundsAtItsVolumeAndNotAtAllWhenMuted) {
    // The mixer scales by volume/128: 0.3 is 38/128 of the clip's 0.8.
    int played = PeakOfDiskRun([](MixerAudioOutput& output, const AudioClipPtr& clip) {
        output.PlayOneShot(clip, 0.3f);
        EXPECT_EQ(output.PlayingCount(), 1u);
    });
    // 0.3 * 128 is 38.4, cut to 38, so the peak is 26214 * 38 / 128 = 7782 in whole numbers.
    EXPECT_EQ(played, Amplitude * 38 / 128);

    int muted = PeakOfDiskRun([](MixerAudioOutput& output, const AudioClipPtr& clip) {
        output.SetMuted(true);
        output.PlayOneShot(clip, 0.3f);
        // A one-shot asked for while muted is not started at all, instead of being played at
        // volume zero.
        EXPECT_EQ(output.PlayingCount(), 0u);
    });
    EXPECT_EQ(muted, 0);
}

TEST_F(MixerAudioOutputTest, OneShotsOverlapAndMutingSilencesOnlyItsOwnOutput) {
    MixerAudioOutput effects;
    MixerAudioOutput ambience;
    ASSERT_TRUE(effects.HasDevice());
    AudioClipPtr clip = effects.LoadClip(_wav.string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "beep");

    effects.PlayOneShot(clip, 0.3f);
    effects.PlayOneShot(clip, 0.3f);
    ambience.PlayOneShot(clip, 1.0f);
    // Counts are kept per output even though both play the same clip. These checks have to run
    // within the clip's 60 ms, before the first sounds end.
    EXPECT_EQ(effects.PlayingCount(), 2u);
    EXPECT_EQ(ambience.PlayingCount(), 1u);

    effects.SetMuted(true);
    EXPECT_TRUE(effects.IsMuted());
    effects.PlayOneShot(clip, 0.3f);
    ambience.PlayOneShot(clip, 0.3f);
    // Muting leaves the two running sounds counted and refuses the third, while the other output
    // goes from 1 to 2.
    EXPECT_EQ(effects.PlayingCount(), 2u) << "no new sound while muted";
    EXPECT_EQ(ambience.PlayingCount(), 2u);
    EXPECT_FALSE(ambience.IsMuted());

    EXPECT_TRUE(WaitFor([&] { return effects.PlayingCount() + ambience.PlayingCount() == 0; }));
    effects.SetMuted(false);
    effects.PlayOneShot(clip, 0.3f);
    // The count is 1, so the sound refused while muted was dropped and not kept for later.
    EXPECT_EQ(effects.PlayingCount(), 1u);
    // A null clip is ignored, so callers may pass on the result of a failed load.
    effects.PlayOneShot(nullptr, 0.3f);
    EXPECT_EQ(effects.PlayingCount(), 1u);
}

TEST_F(MixerAudioOutputTest, MusicLoopsUntilStoppedAndRunsOnSilentlyWhileMuted) {
    MixerAudioOutput output;
    AudioClipPtr clip = output.LoadClip(_wav.string());
    ASSERT_TRUE(clip);
    output.PlayMusic(clip, true);
    EXPECT_TRUE(output.IsMusicPlaying());
    // At 150 ms a 60 ms clip would have ended twice over, so music still playing proves the loop.
    std::this_thread::sleep_for(150ms); // longer than the clip
    EXPECT_TRUE(output.IsMusicPlaying());
    output.SetMuted(true);
    // Unlike a one-shot that is refused, music under way keeps its state while muted and needs no
    // restart afterwards.
    EXPECT_TRUE(output.IsMusicPlaying());
    output.SetMuted(false);
    output.StopMusic();
    EXPECT_FALSE(output.IsMusicPlaying());

    output.PlayMusic(clip, false);
    EXPECT_TRUE(output.IsMusicPlaying());
    EXPECT_TRUE(WaitFor([&] { return !output.IsMusicPlaying(); }));
    // The channel it played on may now carry another sound; stopping the ended music leaves that alone.
    output.PlayOneShot(clip, 0.5f);
    output.StopMusic();
    EXPECT_EQ(output.PlayingCount(), 1u);
}

TEST_F(MixerAudioOutputTest, AMissingSoundDeviceIsLoggedOnceAndPlaysNothing) {
    // No driver has this name, so opening the device fails as it would on a machine without sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        MixerAudioOutput output;
        // A second output meets the same failure, so the count of 1 below shows that the message
        // is shared and not logged per output.
        MixerAudioOutput another;
        EXPECT_FALSE(output.HasDevice());
        AudioClipPtr clip = output.LoadClip(_wav.string());
        ASSERT_TRUE(clip) << "clips still load, so callers keep working";
        EXPECT_EQ(clip->Name(), "beep");
        output.PlayOneShot(clip, 0.3f);
        another.PlayMusic(clip, true);
        output.SetMuted(true);
        output.StopMusic();
        EXPECT_EQ(output.PlayingCount(), 0u);
        EXPECT_FALSE(another.IsMusicPlaying());
        // A missing file gives an empty clip and a log line of its own, apart from the device
        // message.
        EXPECT_FALSE(output.LoadClip((_folder / "missing.wav").string()));
    }
    EXPECT_EQ(log.Count("Audio output unavailable"), 1u);
    EXPECT_TRUE(log.Contains("Audio clip not found"));
}

} // namespace
} // namespace Zorva
