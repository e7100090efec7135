#pragma once

#include "platform/services/AudioClip.h"

#include <string>

namespace Zorva {
class IAudioOutput;
}

namespace Kolvar {

// The background tune: one looping clip on the platform's audio output, loaded when it first
// plays. Stops the tune when it goes, so the music ends with the game's scene.
class MusicSource {
public:
    MusicSource(Zorva::IAudioOutput& output, std::string clipPath);
    MusicSource(const MusicSource&) = delete;
    MusicSource& operator=(const MusicSource&) = delete;
    ~MusicSource();

    // Starts the loop, or stops it; nothing when it is already so.
    void SetPlaying(bool playing);
    bool IsPlaying() const { return isPlaying; }

private:
    Zorva::IAudioOutput& output;
    std::string clipPath;
    Zorva::AudioClipPtr clip;
    // A clip that failed to load is not tried again (its failure was logged once).
    bool loadTried = false;
    bool isPlaying = false;
};

} // namespace Kolvar
