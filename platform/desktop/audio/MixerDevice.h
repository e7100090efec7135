#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Zorva {

// The sound device, shared by every mixer output and clip: opened when the first one needs it and
// closed when the last one goes. A device that cannot be opened (no sound card, no driver) is logged
// once and stays closed: everything that uses it then plays nothing. It also remembers which output
// started the sound on each mixer channel. Main thread only.
class MixerDevice {
public:
    static std::shared_ptr<MixerDevice> Acquire();
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    bool IsOpen() const { return _isOpen; }

    struct ChannelUse {
        const void* Owner = nullptr;
        bool IsMusic = false;
        int Volume = 0; // 0..128, the mixer's scale
    };

    // A channel that plays nothing, marked as the owner's, or -1 when all channels are busy.
    int Claim(const void* owner, bool isMusic, int volume);
    // The channel plays a sound the owner started (as music when isMusic).
    bool IsPlayingFor(int channel, const void* owner, bool isMusic) const;
    // Calls fn for each channel playing a sound the owner started.
    void ForEachPlaying(const void* owner, const std::function<void(int channel, ChannelUse& use)>& fn);

private:
    MixerDevice();

    bool _isOpen = false;
    std::vector<ChannelUse> _channels;
};

} // namespace Zorva
