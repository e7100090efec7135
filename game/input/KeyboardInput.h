#pragma once

#include "game/rules/IPlayerInput.h"
#include "game/rules/PlayerAction.h"
#include "platform/engine/Input.h"

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace Zorva {
class Runtime;
}

namespace Kolvar {

// Arrow keys move and rotate, space drops. The sideways and down arrows repeat while held: once at
// once, again after the repeat delay, then at every repeat interval. A newly pressed repeating key
// takes the repeat over; rotate and drop leave a running repeat as it is.
class KeyboardInput : public IPlayerInput {
public:
    // Seconds of the frame clock.
    using Clock = std::function<double()>;

    // Reads the runtime's keyboard and frame clock.
    explicit KeyboardInput(Zorva::Runtime& runtime);
    // The device and the clock must outlive the input.
    KeyboardInput(const Zorva::Input& device, Clock clock);

    std::optional<PlayerAction> GetPlayerAction() override;
    void Update() override {}
    // Forgets the held key: it does not repeat again until pressed anew.
    void Cancel() override;

    // Makes key the repeating key when it is one of the repeating keys.
    void StartKeyRepeatIfPossible(Zorva::KeyCode key);
    // The first key of actionForKey, in its order, that went down in this frame.
    std::optional<Zorva::KeyCode> GetActionKeyDown() const;
    // The held key's action when its next repeat is due, timing the one after from now.
    std::optional<PlayerAction> GetActionForRepeatedKey();

    std::optional<Zorva::KeyCode> PressedKey() const { return pressedKey; }

    static constexpr std::array<std::pair<Zorva::KeyCode, PlayerAction>, 5> actionForKey = {{
        {Zorva::KeyCode::LeftArrow, PlayerAction::MoveLeft},
        {Zorva::KeyCode::RightArrow, PlayerAction::MoveRight},
        {Zorva::KeyCode::DownArrow, PlayerAction::MoveDown},
        {Zorva::KeyCode::UpArrow, PlayerAction::Rotate},
        {Zorva::KeyCode::Space, PlayerAction::Fall},
    }};
    static constexpr std::array<Zorva::KeyCode, 3> repeatingKeys = {
        Zorva::KeyCode::LeftArrow, Zorva::KeyCode::RightArrow, Zorva::KeyCode::DownArrow};

private:
    static std::optional<PlayerAction> ActionFor(Zorva::KeyCode key);

    const Zorva::Input& device;
    Clock clock;
    std::optional<Zorva::KeyCode> pressedKey;
    double nextRepeatedKeyTime = 0;
};

} // namespace Kolvar
