/*
 * Turns a queue of raw input events into the state that one frame sees. Events from `InputFeed`
 * are only appended to the queue; `BeginFrame` then clears what the last frame reported and
 * applies them in order until one has to wait. `Input` polls that same application-wide state, so
 * its answers stay the same until the next `BeginFrame`, except that `SwallowPointer` hides the
 * pointer for the rest of the frame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <optional>
#include <utility>

#include "foundation/AppWide.h"
#include "platform/input/InputFeed.h"

namespace bramble {
namespace {

struct InputEvent {
    enum class Kind { Press, Move, Release, Wheel, PressKey, ReleaseKey, Text };

    Kind kind = Kind::Move;
    int finger = 0;
    Vector2 amount = {};
    Keystroke stroke = {};
};
using Kind = InputEvent::Kind;
using Keys = std::bitset<keyCount>;

std::size_t Bit(Key key) { return static_cast<std::size_t>(key); }

struct InputState {
    // The last frame's leftovers go before new events are applied, because `Apply` decides by the
    // phases, `down`, `up` and `keystrokes` whether an event must wait. A touch that ended is
    // dropped here, one frame after it was reported. What stays queued is tried again next frame,
    // ahead of anything newer.
    void BeginFrame() {
        std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
        for (Touch& touch : touches) touch = {touch.finger, touch.position, {}, TouchPhase::Stationary};
        if (touches.empty()) primaryFinger.reset();
        if (!FindPrimary() && !touches.empty()) primaryFinger = touches.front().finger;
        wheel = 0;
        pointerSwallowed = false;
        down.reset();
        up.reset();
        keystrokes.clear();
        while (!queue.empty() && Apply(queue.front())) queue.pop_front();
    }

    Touch* Find(int finger) {
        const auto found = std::find_if(touches.begin(), touches.end(), [&](auto& t) { return t.finger == finger; });
        return found == touches.end() ? nullptr : &*found;
    }
    Touch* FindPrimary() { return primaryFinger ? Find(*primaryFinger) : nullptr; }
    const Touch* VisiblePrimary() { return pointerSwallowed ? nullptr : FindPrimary(); }

    // False leaves the event for the next frame, as it would hide a change that this frame has to see.
    bool Apply(const InputEvent& event) {
        const std::size_t key = Bit(event.stroke.key);
        switch (event.kind) {
            case Kind::Press:
            case Kind::Move:
            case Kind::Release: return ApplyPointer(event);
            case Kind::Wheel: wheel += event.amount.y; break;
            case Kind::Text: keystrokes.push_back(event.stroke); break;
            case Kind::PressKey:
                // Press, release and press of one key in a single batch take three frames: `down`,
                // then `up`, then `down` again.
                if (up[key]) return false;
                // A press of a key that is already held is a repeat: it adds a keystroke but does
                // not set `down` again.
                if (!held[key]) down[key] = held[key] = true;
                keystrokes.push_back(event.stroke);
                break;
            case Kind::ReleaseKey:
                // A modifier stays down for the frame of the key that it modifies.
                if (down[key] || (IsModifier(event.stroke.key) && !keystrokes.empty())) return false;
                // Releasing a key that was not held reports nothing, since `up` copies `held`
                // before that is cleared.
                up[key] = held[key];
                held[key] = false;
                break;
        }
        return true;
    }

    static bool IsModifier(Key key) { return key == Key::Shift || key == Key::Control || key == Key::Alt; }

    // A finger that began or ended this frame takes no further event until the next, so a queued
    // press, move and release show as Began in one frame and Ended in the following one. A press
    // for a finger that is already down acts as a move.
    bool ApplyPointer(const InputEvent& event) {
        Touch* touch = Find(event.finger);
        if (touch && (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended)) return false;
        if (touch) {
            // Moves within a frame add up: from x 10 to 14 and then to 20 gives 4 + 6 = 10.
            touch->delta += event.amount - touch->position;
            touch->position = event.amount;
            if (touch->delta != Vector2::Zero()) touch->phase = TouchPhase::Moved;
            if (event.kind == Kind::Release) touch->phase = TouchPhase::Ended;
        } else if (event.kind == Kind::Press) {
            touches.push_back({event.finger, event.amount, {}, TouchPhase::Began});
            if (!primaryFinger) primaryFinger = event.finger;
        }
        // With no primary finger, any event moves the pointer, which is how a hovering mouse is
        // followed. Once there is one, the other fingers leave it alone.
        if (!primaryFinger || primaryFinger == event.finger) pointer = event.amount;
        return true;
    }

    std::deque<InputEvent> queue;
    std::vector<Touch> touches;
    std::optional<int> primaryFinger;  // When it lifts, the oldest finger left takes over without a new press.
    Vector2 pointer{-1, -1};
    float wheel = 0;
    bool pointerSwallowed = false;
    bool typing = false;
    Keys down, held, up;
    std::vector<Keystroke> keystrokes;

    std::string ownClipboard;
    std::function<std::string()> readClipboard = [this] { return ownClipboard; };
    std::function<void(const std::string&)> writeClipboard = [this](const std::string& text) { ownClipboard = text; };
};

InputState& State() { return AppWide<InputState>::Get(); }

void Queue(InputEvent event) { State().queue.push_back(std::move(event)); }

bool PrimaryIs(TouchPhase phase) {
    const Touch* touch = State().VisiblePrimary();
    return touch && touch->phase == phase;
}

}  // namespace

bool Input::PointerDown() { return PrimaryIs(TouchPhase::Began); }
bool Input::PointerHeld() { return State().VisiblePrimary() && !PointerUp(); }
bool Input::PointerUp() { return PrimaryIs(TouchPhase::Ended); }

Vector2 Input::PointerPosition() {
    // `FindPrimary` ignores swallowing, so a swallowed pointer still has a position. With no
    // finger down, this is the last place where the pointer was seen.
    const Touch* touch = State().FindPrimary();
    return touch ? touch->position : State().pointer;
}

const std::vector<Touch>& Input::Touches() {
    static const std::vector<Touch> none;
    return State().pointerSwallowed ? none : State().touches;
}

float Input::Wheel() { return State().pointerSwallowed ? 0 : State().wheel; }

bool Input::KeyDown(Key key) { return !State().typing && Typing::KeyDown(key); }
bool Input::KeyHeld(Key key) { return !State().typing && Typing::KeyHeld(key); }
bool Input::KeyUp(Key key) { return !State().typing && State().up[Bit(key)]; }
// Keys count here even while a text field is typing, unlike in `KeyHeld`.
bool Input::AnyKey() { return State().held.any() || !State().touches.empty(); }
bool Input::AnyKeyDown() { return State().down.any() || PointerDown(); }

std::string Input::Clipboard() { return State().readClipboard(); }
void Input::SetClipboard(const std::string& text) { State().writeClipboard(text); }

bool Input::Typing::KeyDown(Key key) { return State().down[Bit(key)]; }
bool Input::Typing::KeyHeld(Key key) { return State().held[Bit(key)]; }
const std::vector<Keystroke>& Input::Typing::Keystrokes() { return State().keystrokes; }

void InputFeed::Press(Vector2 position, int finger) { Queue({Kind::Press, finger, position}); }
void InputFeed::Move(Vector2 position, int finger) { Queue({Kind::Move, finger, position}); }
void InputFeed::Release(Vector2 position, int finger) { Queue({Kind::Release, finger, position}); }
void InputFeed::Wheel(float amount) { Queue({Kind::Wheel, 0, {0, amount}}); }
void InputFeed::PressKey(Key key) { Queue({Kind::PressKey, 0, {}, {key, {}}}); }
void InputFeed::ReleaseKey(Key key) { Queue({Kind::ReleaseKey, 0, {}, {key, {}}}); }
void InputFeed::Type(std::string text) { Queue({Kind::Text, 0, {}, {Key::Other, std::move(text)}}); }
bool InputFeed::HasPending() { return !State().queue.empty(); }

void InputFeed::UseClipboard(std::function<std::string()> read, std::function<void(const std::string&)> write) {
    // Both are called without a check, and an empty `std::function` throws when called.
    State().readClipboard = std::move(read);
    State().writeClipboard = std::move(write);
}

void InputFeed::BeginFrame(bool typing) {
    State().typing = typing;
    State().BeginFrame();
}

// The next `BeginFrame` clears this, so it has to be called after the one of the frame that it is
// meant for.
void InputFeed::SwallowPointer() { State().pointerSwallowed = true; }

}  // namespace bramble
