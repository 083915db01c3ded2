#pragma once

#include <functional>
#include <string>

#include "foundation/Vector.h"
#include "platform/input/Key.h"

namespace bramble {

/// Where input comes from: the window feeds it, and so do tests. Events wait in order until a frame takes them.
/// A press and its release never fall into one frame, however close together they came.
class InputFeed {
public:
    static void Press(Vector2 position, int finger = 0);
    static void Move(Vector2 position, int finger = 0);
    static void Release(Vector2 position, int finger = 0);
    static void Wheel(float amount);
    /// For a key that is already down, a repeat.
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    static void Type(std::string text);
    static bool HasPending();

    /// Without one, the clipboard is the program's own.
    static void UseClipboard(std::function<std::string()> read, std::function<void(const std::string&)> write);

    /// Takes this frame's events. With `typing`, keys are hidden from everybody but the text field.
    static void BeginFrame(bool typing);
    /// Hides this frame's pointer from polling: the developer overlay has used it.
    static void SwallowPointer();
};

}  // namespace bramble
