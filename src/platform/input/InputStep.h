#pragma once

namespace bramble {

/// The frame loop's pointer phase: takes this frame's input and hands it to the overlay, the UI and the world.
void StepInput();

}  // namespace bramble
