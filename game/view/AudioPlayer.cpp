#include "game/view/AudioPlayer.h"

#include "platform/services/IAudioOutput.h"
#include "platform/services/Services.h"

#include <filesystem>

namespace Kolvar {

void AudioPlayer::Awake() {
    output = Zorva::Services::Current().Audio;
    if (!output || clipsDirectory.empty())
        return;
    pauseClip = Load("pause.wav");
    resumeClip = Load("resume.wav");
    newGameClip = Load("new-game.wav");
    pieceMoveClip = Load("piece-move.wav");
    pieceRotateClip = Load("piece-rotate.wav");
    pieceDropClip = Load("piece-drop.wav");
}

void AudioPlayer::Play(const Zorva::AudioClipPtr& clip) {
    if (output && clip)
        output->PlayOneShot(clip, Volume);
}

Zorva::AudioClipPtr AudioPlayer::Load(const char* fileName) const {
    return output->LoadClip((std::filesystem::path(clipsDirectory) / fileName).string());
}

} // namespace Kolvar
