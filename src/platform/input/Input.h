#pragma once

#include <string>
#include <vector>

#include "foundation/Vector.h"
#include "platform/input/Key.h"

namespace bramble {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int finger = 0;
    Vector2 position;
    Vector2 delta;  ///< Since the last frame.
    TouchPhase phase = TouchPhase::Began;
};

/// A piece of typed text or, with no text, a key going down or repeating.
struct Keystroke {
    Key key = Key::Other;
    std::string text;
};

/// This frame's input. Positions are in screen pixels from the bottom left. The mouse is the first finger.
class Input {
public:
    static bool PointerDown();
    static bool PointerHeld();
    static bool PointerUp();
    static Vector2 PointerPosition();
    /// In the order they began. One that ended is listed for that frame.
    static const std::vector<Touch>& Touches();
    /// 0.1 a notch, positive away from the player.
    static float Wheel();

    /// These see nothing of what is typed into a text field.
    static bool KeyDown(Key key);
    static bool KeyHeld(Key key);
    static bool KeyUp(Key key);
    static bool BackPressed() { return KeyDown(Key::Escape); }
    /// Any key or finger.
    static bool AnyKey();
    static bool AnyKeyDown();

    static std::string Clipboard();
    static void SetClipboard(const std::string& text);

    /// The keyboard as the focused text field sees it.
    struct Typing {
        static bool KeyDown(Key key);
        static bool KeyHeld(Key key);
        static const std::vector<Keystroke>& Keystrokes();
    };
};

}  // namespace bramble
