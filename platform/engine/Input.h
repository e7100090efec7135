#pragma once

#include "platform/engine/Math.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace Zorva {

enum class KeyCode {
    None,
    Escape, // the platform's back key
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    // Modifier keys, held with others (the report hotkey is left Shift + left Alt + B).
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
};

// The key's name as the automation writes it ("Escape", "LeftArrow", "A", "Alpha1"); None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    Vector2 Position;      // layout units of the canvas, y up
    Vector2 DeltaPosition; // since the previous frame
    TouchPhase Phase = TouchPhase::Began;
};

// The device state as seen by this frame. The shell (or the automation) feeds raw events between
// frames; BeginFrame turns them into this frame's state.
class Input {
public:
    // Raw events.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void TypeText(std::string utf8);
    void PointerDown(int fingerId, Vector2 position);
    void PointerMove(int fingerId, Vector2 position);
    void PointerUp(int fingerId, Vector2 position);
    // The mouse wheel turned over a point: notches, y > 0 away from the user, x > 0 to the right.
    void Wheel(Vector2 position, Vector2 delta);

    // Called by the runtime at the start of each frame.
    void BeginFrame();

    // This frame's state.
    bool GetKey(KeyCode key) const { return _held.contains(int(key)); }
    bool GetKeyDown(KeyCode key) const { return _down.contains(int(key)); }
    bool GetKeyUp(KeyCode key) const { return _up.contains(int(key)); }
    size_t TouchCount() const { return _touches.size(); }
    const Touch& GetTouch(size_t index) const { return _touches.at(index); }
    const std::vector<Touch>& Touches() const { return _touches; }
    // Text typed since the previous frame, and the keys pressed in order (for text editing).
    const std::string& TextThisFrame() const { return _text; }
    const std::vector<KeyCode>& KeysDownThisFrame() const { return _downOrder; }
    struct WheelTurn {
        Vector2 Position;
        Vector2 Delta;
    };
    // Wheel turns since the previous frame, in order.
    const std::vector<WheelTurn>& WheelThisFrame() const { return _wheel; }

private:
    struct RawEvent {
        enum class Kind { KeyDown, KeyUp, Text, PointerDown, PointerMove, PointerUp, Wheel } Type;
        KeyCode Key = KeyCode::None;
        std::string Text;
        int FingerId = 0;
        Vector2 Position;
        Vector2 Delta{};
    };
    std::vector<RawEvent> _pending;
    std::unordered_set<int> _held, _down, _up;
    std::vector<KeyCode> _downOrder;
    std::string _text;
    std::vector<Touch> _touches;
    std::vector<WheelTurn> _wheel;
};

} // namespace Zorva
