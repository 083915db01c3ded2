#pragma once

namespace bramble {

/// Gives every feature's rules their presenter, and the stage what it must know of the game.
void InstallFeatures();

}  // namespace bramble
