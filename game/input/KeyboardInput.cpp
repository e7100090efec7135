/*
 * Turns key state into player actions, at most one per call, for a caller that polls
 * GetPlayerAction. A fresh press is answered at once and may arm a repeat; later calls answer from
 * the held key and its next due time until it is released or Cancel is called.
 */
#include "game/input/KeyboardInput.h"

#include "game/input/Constant.h"
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <utility>

namespace Kolvar {

// The clock keeps a reference to runtime, which must outlive this object.
KeyboardInput::KeyboardInput(Zorva::Runtime& runtime)
    : KeyboardInput(runtime.GetInput(), [&runtime] { return runtime.Time(); }) {}

KeyboardInput::KeyboardInput(const Zorva::Input& device, Clock clock)
    : device(device), clock(std::move(clock)) {}

std::optional<PlayerAction> KeyboardInput::GetPlayerAction() {
    if (auto key = GetActionKeyDown()) {
        StartKeyRepeatIfPossible(*key);
        return ActionFor(*key);
    }
    // Not only "released in this frame": a release in a frame nobody asked about (the game was
    // paused, or another key went down then) must end the repeat too.
    if (pressedKey && !device.GetKey(*pressedKey)) {
        pressedKey.reset();
        return std::nullopt;
    }
    return GetActionForRepeatedKey();
}

void KeyboardInput::Cancel() {
    pressedKey.reset();
}

void KeyboardInput::StartKeyRepeatIfPossible(Zorva::KeyCode key) {
    // A key that doesn't repeat leaves pressedKey alone, so a key held earlier goes on repeating.
    if (std::find(repeatingKeys.begin(), repeatingKeys.end(), key) == repeatingKeys.end())
        return;
    pressedKey = key;
    nextRepeatedKeyTime = clock() + Constant::Input::KeyRepeatDelay;
}

std::optional<Zorva::KeyCode> KeyboardInput::GetActionKeyDown() const {
    for (const auto& [key, action] : actionForKey) {
        if (device.GetKeyDown(key))
            return key;
    }
    return std::nullopt;
}

std::optional<PlayerAction> KeyboardInput::GetActionForRepeatedKey() {
    if (!pressedKey)
        return std::nullopt;
    const double now = clock();
    if (now < nextRepeatedKeyTime)
        return std::nullopt;
    // Counted from now, not from the missed due time, so a late call gives one action and no
    // burst. Pressed at 10.00 and next asked at 10.20, it repeats then and again from 10.27.
    nextRepeatedKeyTime = now + Constant::Input::KeyRepeatInterval;
    return ActionFor(*pressedKey);
}

std::optional<PlayerAction> KeyboardInput::ActionFor(Zorva::KeyCode key) {
    for (const auto& [candidate, action] : actionForKey) {
        if (candidate == key)
            return action;
    }
    return std::nullopt;
}

} // namespace Kolvar
