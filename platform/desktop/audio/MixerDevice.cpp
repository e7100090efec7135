/*
 * Opens the sound device for all its holders and hands out mixer channels. Acquire keeps just a
 * weak pointer, so the last holder's release closes the device and a later call opens it anew. An
 * entry in the channel table outlives its sound, which is why the queries match the owner and also
 * ask Mix_Playing. Claim only reserves: the caller must start its sound before the next claim, or
 * the same channel may be given again.
 */
#include "platform/desktop/audio/MixerDevice.h"

#include "platform/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>

namespace Zorva {

namespace {

constexpr int Frequency = 44100;
constexpr int Channels = 2;
constexpr int ChunkSamples = 1024;
constexpr int FirstChannelCount = 16;
constexpr int MaximumChannelCount = 64;

} // namespace

std::shared_ptr<MixerDevice> MixerDevice::Acquire() {
    static std::weak_ptr<MixerDevice> shared;
    if (auto device = shared.lock())
        return device;
    // The constructor is private, out of reach for std::make_shared.
    std::shared_ptr<MixerDevice> device(new MixerDevice());
    shared = device;
    return device;
}

MixerDevice::MixerDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio output unavailable, sounds are off: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, Channels, ChunkSamples) != 0) {
        Log::Warning(std::string("Audio output unavailable, sounds are off: ") + Mix_GetError());
        // Undone here because the destructor does nothing while _isOpen is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _channels.resize(size_t(Mix_AllocateChannels(FirstChannelCount)));
    _isOpen = true;
}

MixerDevice::~MixerDevice() {
    if (!_isOpen)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerDevice::Claim(const void* owner, bool isMusic, int volume) {
    if (!_isOpen)
        return -1;
    int channel = -1;
    for (int i = 0; i < int(_channels.size()); ++i) {
        if (!Mix_Playing(i)) {
            channel = i;
            break;
        }
    }
    // Doubles the channels, 16 to 32 to 64, and takes the first new one, whose number is the old
    // count.
    if (channel < 0 && int(_channels.size()) < MaximumChannelCount) {
        channel = int(_channels.size());
        _channels.resize(size_t(Mix_AllocateChannels(std::min(MaximumChannelCount, channel * 2))));
    }
    // Also catches a mixer that allocated no more channels than before.
    if (channel < 0 || channel >= int(_channels.size()))
        return -1;
    _channels[size_t(channel)] = {owner, isMusic, volume};
    return channel;
}

bool MixerDevice::IsPlayingFor(int channel, const void* owner, bool isMusic) const {
    if (!_isOpen || channel < 0 || channel >= int(_channels.size()))
        return false;
    const ChannelUse& use = _channels[size_t(channel)];
    return use.Owner == owner && use.IsMusic == isMusic && Mix_Playing(channel);
}

void MixerDevice::ForEachPlaying(const void* owner, const std::function<void(int, ChannelUse&)>& fn) {
    if (!_isOpen)
        return;
    for (int i = 0; i < int(_channels.size()); ++i) {
        if (_channels[size_t(i)].Owner == owner && Mix_Playing(i))
            fn(i, _channels[size_t(i)]);
    }
}

} // namespace Zorva
