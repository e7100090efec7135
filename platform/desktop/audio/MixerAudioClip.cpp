/*
 * Ties a decoded chunk to the shared device: the destructor body frees the chunk before the
 * _device member lets go, so the mixer is still open then.
 */
#include "platform/desktop/audio/MixerAudioClip.h"

#include "platform/desktop/audio/MixerDevice.h"

#include <SDL_mixer.h>

namespace Zorva {

MixerAudioClip::MixerAudioClip(std::string name, std::shared_ptr<MixerDevice> device, Mix_Chunk* chunk)
    : AudioClip(std::move(name)), _device(std::move(device)), _chunk(chunk) {}

MixerAudioClip::~MixerAudioClip() {
    // Stops the channels still playing it.
    if (_chunk)
        Mix_FreeChunk(_chunk);
}

} // namespace Zorva
