#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"

#include <functional>
#include <map>
#include <string>

namespace Zorva {

// Plays named clips. A trigger starts the clip registered under its name; a clip applies its
// progress (0 to 1) to the object each frame over its duration.
class Animator : public Component {
public:
    Animator() { SetUpdatePace(UpdatePace::OnChange); } // frames of its own only while a clip plays

    struct Clip {
        float Duration = 0.3f;
        std::function<void(float progress)> Apply;
    };

    void AddClip(const std::string& trigger, Clip clip);
    void SetTrigger(const std::string& trigger);
    bool HasClip(const std::string& trigger) const { return _clips.contains(trigger); }
    const std::string& CurrentClip() const { return _current; }
    bool IsPlaying() const { return _playing; }

    // Raised with the clip's name when it has run to its end.
    Event<const std::string&> OnClipFinished;

protected:
    void Update() override;

private:
    std::map<std::string, Clip> _clips;
    std::string _current;
    float _elapsed = 0;
    bool _playing = false;
};

} // namespace Zorva
