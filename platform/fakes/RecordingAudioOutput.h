#pragma once

#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/services/IAudioOutput.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace Zorva {

// An audio output that plays nothing and records every sound it would have played, for tests and
// headless runs. It follows the same rules as a real output: muted one-shots are not played (so not
// recorded), volumes are clamped to 0..1, music is recorded when it starts. It accepts clips made
// by any output.
class RecordingAudioOutput final : public IAudioOutput {
public:
    enum class PlayKind { OneShot, Music };

    struct Play {
        std::string ClipName;
        float Volume = 1;
        // Frame time of the play, in seconds.
        double Time = 0;
        PlayKind Kind = PlayKind::OneShot;
        bool Loop = false;
    };

    // clock gives the time recorded with each play; by default the frame time of the current runtime
    // (0 when there is none).
    explicit RecordingAudioOutput(std::function<double()> clock = {}) : _clock(std::move(clock)) {}

    // A clip named after the file, which must exist (a missing asset shows in headless runs too).
    AudioClipPtr LoadClip(const std::string& path) override {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            Log::Warning("Audio clip not found: " + path);
            return nullptr;
        }
        return MakeClip(std::filesystem::path(path).stem().string());
    }

    // A clip without a file.
    static AudioClipPtr MakeClip(std::string name) {
        return std::make_shared<const AudioClip>(std::move(name));
    }

    void PlayOneShot(const AudioClipPtr& clip, float volume) override {
        if (!clip || _isMuted)
            return;
        _plays.push_back({clip->Name(), std::clamp(volume, 0.0f, 1.0f), Now(), PlayKind::OneShot, false});
        if (LogPlays)
            Log::Info("Sound played: " + clip->Name() + " at volume " +
                      std::to_string(_plays.back().Volume).substr(0, 4));
    }

    // Writes a log line for every one-shot played (headless runs, where scripts wait for them).
    bool LogPlays = false;

    void PlayMusic(const AudioClipPtr& clip, bool loop) override {
        _music = clip;
        if (clip)
            _plays.push_back({clip->Name(), 1.0f, Now(), PlayKind::Music, loop});
    }

    void StopMusic() override { _music.reset(); }
    void SetMuted(bool muted) override { _isMuted = muted; }
    bool IsMuted() const override { return _isMuted; }

    const std::vector<Play>& Plays() const { return _plays; }
    // Names of the one-shots played, in order.
    std::vector<std::string> OneShotNames() const {
        std::vector<std::string> names;
        for (const Play& play : _plays) {
            if (play.Kind == PlayKind::OneShot)
                names.push_back(play.ClipName);
        }
        return names;
    }
    // The music started last and not stopped since (a muted output's music still runs, silently).
    const AudioClipPtr& Music() const { return _music; }
    void Clear() { _plays.clear(); }

private:
    double Now() const {
        if (_clock)
            return _clock();
        Runtime* runtime = Runtime::Current();
        return runtime ? runtime->Time() : 0.0;
    }

    std::function<double()> _clock;
    std::vector<Play> _plays;
    AudioClipPtr _music;
    bool _isMuted = false;
};

} // namespace Zorva
