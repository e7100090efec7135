/*
 * Plays clips on channels of the shared mixer device, each claimed under this output's address so
 * that muting, counting and stopping touch its own sounds. LoadClip decodes a file into a chunk;
 * the play methods take the chunk back out of the clip, claim a channel, set its volume and start
 * it. No one is told when a sound ends: the device asks the mixer whether a channel still plays.
 */
#include "platform/desktop/audio/MixerAudioOutput.h"

#include "platform/base/Log.h"
#include "platform/desktop/audio/MixerAudioClip.h"
#include "platform/desktop/audio/MixerDevice.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace Zorva {

namespace {

// Clamps first, then rounds to the mixer's scale of 0 to 128: 0.5 gives 64.
int MixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Null for a null clip, another kind of clip or one loaded without a device; the play methods take
// it as nothing to play.
Mix_Chunk* ChunkOf(const AudioClipPtr& clip) {
    auto* mixerClip = dynamic_cast<const MixerAudioClip*>(clip.get());
    return mixerClip ? mixerClip->Chunk() : nullptr;
}

} // namespace

MixerAudioOutput::MixerAudioOutput() : _device(MixerDevice::Acquire()) {}

MixerAudioOutput::~MixerAudioOutput() {
    _device->ForEachPlaying(this, [](int channel, MixerDevice::ChannelUse&) { Mix_HaltChannel(channel); });
}

bool MixerAudioOutput::HasDevice() const {
    return _device->IsOpen();
}

AudioClipPtr MixerAudioOutput::LoadClip(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Warning("Audio clip not found: " + path);
        return nullptr;
    }
    std::string name = std::filesystem::path(path).stem().string();
    if (!_device->IsOpen())
        return std::make_shared<MixerAudioClip>(std::move(name), _device, nullptr);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::Warning("Audio clip cannot be read: " + path + ": " + Mix_GetError());
        return nullptr;
    }
    return std::make_shared<MixerAudioClip>(std::move(name), _device, chunk);
}

void MixerAudioOutput::PlayOneShot(const AudioClipPtr& clip, float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    // A one-shot asked for while muted is dropped rather than started at volume 0, so unmuting
    // does not reveal it midway.
    if (!chunk || _isMuted)
        return;
    int level = MixerVolume(volume);
    int channel = _device->Claim(this, false, level);
    if (channel < 0) {
        Log::Debug("Audio: every channel is busy, " + clip->Name() + " not played");
        return;
    }
    // The channel is silent until it plays, so its volume is set first.
    Mix_Volume(channel, level);
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioOutput::PlayMusic(const AudioClipPtr& clip, bool loop) {
    StopMusic();
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk)
        return;
    // Records full volume even while muted, because SetMuted restores the recorded value.
    int channel = _device->Claim(this, true, MIX_MAX_VOLUME);
    if (channel < 0)
        return;
    Mix_Volume(channel, _isMuted ? 0 : MIX_MAX_VOLUME);
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    _musicChannel = channel;
}

void MixerAudioOutput::StopMusic() {
    // The number may be stale: after the music ended, a one-shot may have claimed the same
    // channel, and it must not be halted.
    if (_device->IsPlayingFor(_musicChannel, this, true))
        Mix_HaltChannel(_musicChannel);
    _musicChannel = -1;
}

void MixerAudioOutput::SetMuted(bool muted) {
    _isMuted = muted;
    _device->ForEachPlaying(this, [muted](int channel, MixerDevice::ChannelUse& use) {
        Mix_Volume(channel, muted ? 0 : use.Volume);
    });
}

std::size_t MixerAudioOutput::PlayingCount() const {
    std::size_t count = 0;
    _device->ForEachPlaying(this, [&count](int, MixerDevice::ChannelUse&) { ++count; });
    return count;
}

bool MixerAudioOutput::IsMusicPlaying() const {
    return _device->IsPlayingFor(_musicChannel, this, true);
}

} // namespace Zorva
