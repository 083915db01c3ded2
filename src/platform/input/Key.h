#pragma once

namespace bramble {

/// A key of the keyboard. The left and right modifier keys count as one.
enum class Key {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, Backspace, Delete, Tab, Space,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    Shift, Control, Alt,
    Plus, Minus, Comma, Period, Slash, BackQuote, LeftBracket, RightBracket,
    Other,
    // clang-format on
};

inline constexpr int keyCount = static_cast<int>(Key::Other) + 1;

}  // namespace bramble
