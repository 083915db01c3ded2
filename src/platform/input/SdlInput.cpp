/*
 * Translates SDL events into `InputFeed` calls and connects the clipboard to SDL. Positions are
 * scaled to pixels with y counted from the bottom, key codes go through `KeyOf`, and events of
 * other types are ignored. Nothing is kept here between events, so the window's sizes have to come
 * with each one.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <memory>
#include <utility>

#include "platform/input/InputFeed.h"

namespace bramble {
namespace {

constexpr float wheelNotch = 0.1f;

constexpr std::pair<SDL_Keycode, Key> namedKeys[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_TAB, Key::Tab},
    {SDLK_SPACE, Key::Space},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},
    {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt},
    {SDLK_EQUALS, Key::Plus},
    {SDLK_PLUS, Key::Plus},
    {SDLK_KP_PLUS, Key::Plus},
    {SDLK_MINUS, Key::Minus},
    {SDLK_KP_MINUS, Key::Minus},
    {SDLK_COMMA, Key::Comma},
    {SDLK_PERIOD, Key::Period},
    {SDLK_SLASH, Key::Slash},
    {SDLK_BACKQUOTE, Key::BackQuote},
    {SDLK_LEFTBRACKET, Key::LeftBracket},
    {SDLK_RIGHTBRACKET, Key::RightBracket},
};

// Letters, digits and F1 to F12 have consecutive SDL codes in the order of `Key`, so an offset is
// enough: SDLK_c is 2 past SDLK_a and gives Key::C. Other codes are searched for in `namedKeys`.
// Keys without an entry share Key::Other, and with it one bit of the held state.
Key KeyOf(SDL_Keycode code) {
    const auto counted = [code](Key first, SDL_Keycode firstCode) {
        return static_cast<Key>(static_cast<int>(first) + code - firstCode);
    };
    if (code >= SDLK_a && code <= SDLK_z) return counted(Key::A, SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return counted(Key::Digit0, SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return counted(Key::F1, SDLK_F1);
    for (const auto& [named, key] : namedKeys) {
        if (named == code) return key;
    }
    return Key::Other;
}

}  // namespace

void FeedSdlEvent(const SDL_Event& event, Vector2 windowSizeInPoints, Vector2 sizeInPixels) {
    // SDL counts y from the top, hence 1 - y. In a window of 800 x 600 points and 1600 x 1200
    // pixels, the point (200, 150) becomes the fraction (0.25, 0.25) and then the pixel (400,
    // 900).
    const auto fromFraction = [&](float x, float y) { return Vector2::Scale({x, 1 - y}, sizeInPixels); };
    const auto fromPoints = [&](int x, int y) {
        return fromFraction(static_cast<float>(x) / windowSizeInPoints.x, static_cast<float>(y) / windowSizeInPoints.y);
    };
    switch (event.type) {
        // SDL also reports the first finger as a mouse; that echo is left out.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button acts as a finger. The 0 is written out because a function
            // pointer carries no default arguments.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            (event.type == SDL_MOUSEBUTTONDOWN ? InputFeed::Press : InputFeed::Release)(
                fromPoints(event.button.x, event.button.y), 0);
            break;
        case SDL_MOUSEMOTION:
            // Sent with or without a button down, so that the pointer position follows a hovering
            // mouse.
            if (event.motion.which != SDL_TOUCH_MOUSEID) InputFeed::Move(fromPoints(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL: InputFeed::Wheel(event.wheel.preciseY * wheelNotch); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A touchpad's fingers move the mouse; they are not on the screen.
            if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) break;
            const auto feed = event.type == SDL_FINGERDOWN ? InputFeed::Press
                              : event.type == SDL_FINGERUP ? InputFeed::Release
                                                           : InputFeed::Move;
            // Finger 0 is the mouse. The mask keeps 24 bits of SDL's 64-bit id, so adding 1 gives
            // 1 to 16777216, which fits an int.
            feed(fromFraction(event.tfinger.x, event.tfinger.y),
                 1 + static_cast<int>(event.tfinger.fingerId & 0xFFFFFF));
            break;
        }
        // SDL sends this again while a key is held, and the feed takes that as a repeat.
        case SDL_KEYDOWN: InputFeed::PressKey(KeyOf(event.key.keysym.sym)); break;
        case SDL_KEYUP: InputFeed::ReleaseKey(KeyOf(event.key.keysym.sym)); break;
        case SDL_TEXTINPUT: InputFeed::Type(event.text.text); break;
        default: break;
    }
}

void UseSdlClipboard() {
    InputFeed::UseClipboard(
        [] {
            // SDL returns a string that the caller must free with `SDL_free`; the smart pointer
            // does so once the copy is made.
            const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
            return std::string(text ? text.get() : "");
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

}  // namespace bramble
