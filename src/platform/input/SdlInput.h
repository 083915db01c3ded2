#pragma once

#include "foundation/Vector.h"

union SDL_Event;

namespace bramble {

/// Passes a window event on to `InputFeed` if it is input. On a dense display the two sizes differ.
void FeedSdlEvent(const SDL_Event& event, Vector2 windowSizeInPoints, Vector2 sizeInPixels);

void UseSdlClipboard();

}  // namespace bramble
