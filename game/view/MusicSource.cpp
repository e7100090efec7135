/*
 * Switches one clip on and off on the given output, acting only when the state changes and loading
 * the clip on the first request to play.
 */
#include "game/view/MusicSource.h"

#include "platform/services/IAudioOutput.h"

#include <utility>

namespace Kolvar {

MusicSource::MusicSource(Zorva::IAudioOutput& output, std::string clipPath)
    : output(output), clipPath(std::move(clipPath)) {}

MusicSource::~MusicSource() {
    SetPlaying(false);
}

void MusicSource::SetPlaying(bool playing) {
    if (playing == isPlaying)
        return;
    if (playing) {
        if (!loadTried && !clipPath.empty())
            clip = output.LoadClip(clipPath);
        loadTried = true;
        // isPlaying stays false here, so a later stop request does not reach the output.
        if (!clip)
            return;
        output.PlayMusic(clip, true);
    } else {
        output.StopMusic();
    }
    isPlaying = playing;
}

} // namespace Kolvar
