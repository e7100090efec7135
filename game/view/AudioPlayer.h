#pragma once

#include "platform/engine/Component.h"
#include "platform/services/AudioClip.h"

#include <string>

namespace Zorva {
class IAudioOutput;
}

namespace Kolvar {

// The game's sound effects, each played once on request through the platform's audio output,
// overlapping what already plays.
class AudioPlayer : public Zorva::Component {
public:
    // Effects play at the app's effect volume.
    static constexpr float Volume = 0.3f;

    // The folder of the clip files ("pause.wav", "resume.wav", "new-game.wav", "piece-move.wav",
    // "piece-rotate.wav", "piece-drop.wav"); read when the player is created.
    std::string clipsDirectory;

    void PlayPauseClip() { Play(pauseClip); }
    void PlayResumeClip() { Play(resumeClip); }
    void PlayNewGameClip() { Play(newGameClip); }
    void PlayPieceMoveClip() { Play(pieceMoveClip); }
    void PlayPieceRotateClip() { Play(pieceRotateClip); }
    void PlayPieceDropClip() { Play(pieceDropClip); }
    void PlayToggleOnClip() { Play(resumeClip); }
    void PlayToggleOffClip() { Play(pauseClip); }

    Zorva::AudioClipPtr pauseClip;
    Zorva::AudioClipPtr resumeClip;
    Zorva::AudioClipPtr newGameClip;
    Zorva::AudioClipPtr pieceMoveClip;
    Zorva::AudioClipPtr pieceRotateClip;
    Zorva::AudioClipPtr pieceDropClip;

protected:
    void Awake() override;

private:
    void Play(const Zorva::AudioClipPtr& clip);
    Zorva::AudioClipPtr Load(const char* fileName) const;

    // The output the clips were loaded by; outputs play only their own clips.
    Zorva::IAudioOutput* output = nullptr;
};

} // namespace Kolvar
