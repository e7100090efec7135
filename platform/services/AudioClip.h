#pragma once

#include <memory>
#include <string>
#include <utility>

namespace Zorva {

// A sound made by an audio output's LoadClip. A real output plays only clips of its own kind.
class AudioClip {
public:
    explicit AudioClip(std::string name) : _name(std::move(name)) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder and extension, e.g. "button_click".
    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Zorva
