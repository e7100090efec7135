#pragma once

#include "platform/services/AudioClip.h"

#include <memory>

struct Mix_Chunk;

namespace Zorva {

class MixerDevice;

// A sound decoded in memory for the mixer. Without a sound device it holds no samples and plays
// nothing. It keeps the device open while it exists.
class MixerAudioClip final : public AudioClip {
public:
    MixerAudioClip(std::string name, std::shared_ptr<MixerDevice> device, Mix_Chunk* chunk);
    ~MixerAudioClip() override;

    Mix_Chunk* Chunk() const { return _chunk; }

private:
    std::shared_ptr<MixerDevice> _device;
    Mix_Chunk* _chunk;
};

} // namespace Zorva
