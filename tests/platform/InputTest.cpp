/*
 * Checks how raw presses, releases and keys turn into the state that a frame sees. Events wait in
 * InputFeed until BeginFrame applies them, so each test feeds first, begins a frame, then asks
 * Input. The feed is shared by the whole program.
 */
#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/InputFeed.h"
#include "platform/input/SdlInput.h"

namespace bramble {
namespace {

TEST(Input, ATapQuickerThanAFrameIsStillSeenGoingDownAndUp) {
    InputFeed::Press({10, 20});
    InputFeed::Release({12, 20});
    // Press and release arrive before the same frame, yet the release is held back to the next
    // one. Until then the position stays at 10, where the press was.
    InputFeed::BeginFrame(false);
    EXPECT_TRUE(Input::PointerDown() && Input::PointerHeld() && !Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{10, 20}));
    InputFeed::BeginFrame(false);
    EXPECT_TRUE(Input::PointerUp() && !Input::PointerHeld());
    InputFeed::BeginFrame(false);
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{12, 20}));
}

TEST(Input, TheFingerLeftOverFromAPinchBecomesThePointerWithoutANewPress) {
    InputFeed::Press({10, 10}, 1);
    InputFeed::Press({90, 90}, 2);
    InputFeed::Release({10, 10}, 1);
    InputFeed::BeginFrame(false);
    EXPECT_EQ(Input::Touches().size(), 2U);
    // Further frames let the delayed release through and hand the pointer to the second finger:
    // held, but not reported as newly down.
    InputFeed::BeginFrame(false);
    InputFeed::BeginFrame(false);
    EXPECT_TRUE(Input::PointerHeld() && !Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{90, 90}));
}

TEST(Input, KeysTypedIntoAFieldAreHiddenFromOtherReaders) {
    InputFeed::PressKey(Key::Backspace);
    InputFeed::PressKey(Key::Backspace);
    // True means that a field is taking the typing: ordinary readers no longer see the key, though
    // AnyKey still does. Both strokes are kept, even within one frame.
    InputFeed::BeginFrame(true);
    EXPECT_FALSE(Input::KeyDown(Key::Backspace));
    EXPECT_TRUE(Input::Typing::KeyDown(Key::Backspace));
    EXPECT_EQ(Input::Typing::Keystrokes().size(), 2U);
    EXPECT_TRUE(Input::AnyKey());
}

TEST(Input, WindowPointsBecomePixelsFromTheBottomLeft) {
    SDL_Event event{};
    event.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 100};
    FeedSdlEvent(event, {800, 400}, {1600, 800});
    InputFeed::BeginFrame(false);
    EXPECT_TRUE(Input::PointerDown());
    // Pixels are twice as dense as window points, and y is turned over: x = 100 * 2, y = 800 - 100
    // * 2.
    EXPECT_EQ(Input::PointerPosition(), (Vector2{200, 600}));
}

}  // namespace
}  // namespace bramble
