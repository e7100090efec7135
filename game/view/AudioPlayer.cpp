/*
 * Loads six clips through the audio output on waking and plays them at one fixed volume.
 */
#include "game/view/AudioPlayer.h"

#include "platform/engine/Runtime.h"
#include "platform/services/IAudioOutput.h"

#include <filesystem>

namespace Kolvar {

void AudioPlayer::Awake() {
    // Set before the early return, so the output is available even when no folder is given.
    output = &GetRuntime().Services().Get<Zorva::IAudioOutput>();
    if (clipsDirectory.empty())
        return;
    pauseClip = Load("pause.wav");
    resumeClip = Load("resume.wav");
    newGameClip = Load("new-game.wav");
    pieceMoveClip = Load("piece-move.wav");
    pieceRotateClip = Load("piece-rotate.wav");
    pieceDropClip = Load("piece-drop.wav");
}

// A null clip is silent, and the output is not touched for it.
void AudioPlayer::Play(const Zorva::AudioClipPtr& clip) {
    if (clip)
        output->PlayOneShot(clip, Volume);
}

Zorva::AudioClipPtr AudioPlayer::Load(const char* fileName) const {
    return output->LoadClip((std::filesystem::path(clipsDirectory) / fileName).string());
}

} // namespace Kolvar
