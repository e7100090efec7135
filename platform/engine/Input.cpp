/*
 * Turns raw key, text, pointer and wheel events into state that holds for one frame. The event
 * methods only queue; nothing shows until BeginFrame, which is meant to run once at the start of a
 * frame. BeginFrame clears what lasted one frame, keeps held keys and continuing touches, and
 * replays the queue in order. An event that would hide an earlier change is put off and leads the
 * next frame's queue.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Zorva {

namespace {

// The position in the table is the numeric value of the KeyCode, so both must keep the same order:
// "A" stands at index 13 and is KeyCode(13). A key added to one must be added at the same place in
// the other.
constexpr std::array<const char*, 53> KeyNames = {
    "None",       "Escape",    "Return",     "Backspace", "Delete",  "Tab",    "Space",  "LeftArrow",
    "RightArrow", "UpArrow",   "DownArrow",  "Home",      "End",     "A",      "B",      "C",
    "D",          "E",         "F",          "G",         "H",       "I",      "J",      "K",
    "L",          "M",         "N",          "O",         "P",       "Q",      "R",      "S",
    "T",          "U",         "V",          "W",         "X",       "Y",      "Z",      "Alpha0",
    "Alpha1",     "Alpha2",    "Alpha3",     "Alpha4",    "Alpha5",  "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",     "LeftShift", "RightShift", "LeftAlt",   "RightAlt"};

} // namespace

// Case matters in the comparison. "Back" and "Enter" are accepted as second names, but KeyCodeName
// returns "Escape" and "Return" for them. An unknown name gives None.
KeyCode KeyCodeFromName(std::string_view name) {
    for (size_t i = 1; i < KeyNames.size(); ++i) {
        if (name == KeyNames[i])
            return KeyCode(i);
    }
    if (name == "Back")
        return KeyCode::Escape;
    if (name == "Enter")
        return KeyCode::Return;
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    size_t i = size_t(key);
    // A value beyond the table reads as "None" instead of indexing past its end.
    return i < KeyNames.size() ? KeyNames[i] : "None";
}

// Key events leave the finger id at 0, which is also a possible finger; BeginFrame tells them
// apart by the key and the event type.
void Input::PressKey(KeyCode key) {
    _pending.push_back({RawEvent::Kind::KeyDown, key, {}, 0, {}});
}
void Input::ReleaseKey(KeyCode key) {
    _pending.push_back({RawEvent::Kind::KeyUp, key, {}, 0, {}});
}
void Input::TypeText(std::string utf8) {
    _pending.push_back({RawEvent::Kind::Text, KeyCode::None, std::move(utf8), 0, {}});
}
void Input::PointerDown(int id, Vector2 p) {
    _pending.push_back({RawEvent::Kind::PointerDown, KeyCode::None, {}, id, p});
}
void Input::PointerMove(int id, Vector2 p) {
    _pending.push_back({RawEvent::Kind::PointerMove, KeyCode::None, {}, id, p});
}
void Input::PointerUp(int id, Vector2 p) {
    _pending.push_back({RawEvent::Kind::PointerUp, KeyCode::None, {}, id, p});
}

void Input::Wheel(Vector2 position, Vector2 delta) {
    _pending.push_back({RawEvent::Kind::Wheel, KeyCode::None, {}, 0, position, delta});
}

void Input::BeginFrame() {
    // The set of held keys is not cleared here: it carries over until a release is applied.
    _wheel.clear();
    _down.clear();
    _up.clear();
    _downOrder.clear();
    _text.clear();
    // Touches that ended last frame are gone; the rest rest until they move.
    std::erase_if(_touches, [](const Touch& t) {
        return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
    });
    for (auto& t : _touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = {};
    }
    // One state change per key and finger a frame: a key pressed and released between two frames
    // shows as down in this frame and up in the next; a touch that began shows as began before it
    // moves or ends. Later events for the same key or finger wait with it.
    std::vector<RawEvent> deferred;
    // True when an earlier event for this key was put off. Later ones must then queue behind it,
    // or a release could overtake its press.
    auto keyWaits = [&](KeyCode k) {
        return std::any_of(deferred.begin(), deferred.end(),
                           [&](const RawEvent& d) { return d.Key == k && d.Type != RawEvent::Kind::Text; });
    };
    auto fingerWaits = [&](int id) {
        return std::any_of(deferred.begin(), deferred.end(), [&](const RawEvent& d) {
            // The test for no key keeps a waiting key event, whose finger id is 0, from holding up
            // finger 0.
            return d.FingerId == id && d.Key == KeyCode::None && d.Type != RawEvent::Kind::Text;
        });
    };
    for (auto& e : _pending) {
        // Looked up anew for each event, because adding a touch below can invalidate iterators
        // into the list.
        auto touch = std::find_if(_touches.begin(), _touches.end(),
                                  [&](const Touch& t) { return t.FingerId == e.FingerId; });
        switch (e.Type) {
        case RawEvent::Kind::KeyDown:
            // Down, up, down of one key in a single batch takes three frames: the first applies
            // the press, the second the release, and the third the new press, which had to wait
            // because the key was in _up.
            if (keyWaits(e.Key) || _up.contains(int(e.Key)))
                deferred.push_back(e);
            else if (_held.insert(int(e.Key)).second) {
                _down.insert(int(e.Key));
                _downOrder.push_back(e.Key);
            }
            break;
        case RawEvent::Kind::KeyUp:
            if (keyWaits(e.Key) || _down.contains(int(e.Key)))
                deferred.push_back(e);
            else if (_held.erase(int(e.Key)))
                _up.insert(int(e.Key));
            break;
        case RawEvent::Kind::Text:
            _text += e.Text;
            break;
        case RawEvent::Kind::Wheel:
            _wheel.push_back({e.Position, e.Delta});
            break;
        case RawEvent::Kind::PointerDown:
            // A finger lifted and put down again in one batch still has its ended touch in the
            // list, so the new touch starts in the next frame, after the old one is removed.
            if (fingerWaits(e.FingerId) || touch != _touches.end())
                deferred.push_back(e);
            else
                _touches.push_back({e.FingerId, e.Position, {}, TouchPhase::Began});
            break;
        case RawEvent::Kind::PointerMove:
        case RawEvent::Kind::PointerUp:
            // Movement or release without a touch is dropped, such as a pointer moving while not
            // pressed.
            if (touch == _touches.end())
                break;
            // Moves within one frame merge; an end waits for a frame in which the finger did not move.
            if (fingerWaits(e.FingerId) || touch->Phase == TouchPhase::Began ||
                touch->Phase == TouchPhase::Ended ||
                (e.Type == RawEvent::Kind::PointerUp && touch->Phase == TouchPhase::Moved)) {
                deferred.push_back(e);
                break;
            }
            // Must come before the position is overwritten. Merged moves add up: from x 10 to 13
            // and then to 18 gives 3 + 5 = 8.
            touch->DeltaPosition += e.Position - touch->Position;
            touch->Position = e.Position;
            touch->Phase = e.Type == RawEvent::Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Moved;
            break;
        }
    }
    // Replaces the queue with what was put off, in its old order; events arriving later are added
    // behind it.
    _pending = std::move(deferred);
}

} // namespace Zorva
