/*
 * Plays one clip at a time: SetTrigger selects and restarts it, and Update advances it by frame
 * time until progress reaches 1.
 */
#include "platform/ui/Animator.h"

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

#include <algorithm>

namespace Zorva {

void Animator::AddClip(const std::string& trigger, Clip clip) {
    _clips[trigger] = std::move(clip);
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = _clips.find(trigger);
    // An unknown trigger leaves a clip that is already playing untouched.
    if (it == _clips.end()) {
        Log::Warning("Animator on " + Owner().Path() + " has no trigger '" + trigger + "'");
        return;
    }
    _current = trigger;
    _elapsed = 0;
    _playing = true;
    SetUpdatePace(UpdatePace::EveryFrame);
    if (it->second.Apply)
        it->second.Apply(0);
}

void Animator::Update() {
    if (!_playing)
        return;
    auto& clip = _clips[_current];
    _elapsed += GetRuntime().DeltaTime();
    // With a duration of 0.3, 0.15 s gives 0.5; a duration of 0 finishes in the first update.
    float progress = clip.Duration > 0 ? std::min(1.0f, _elapsed / clip.Duration) : 1.0f;
    if (clip.Apply)
        clip.Apply(progress);
    if (progress >= 1.0f) {
        // Cleared before the event, so a clip triggered by a handler is not stopped again.
        _playing = false;
        SetUpdatePace(UpdatePace::OnChange);
        OnClipFinished.Raise(_current);
    }
}

} // namespace Zorva
