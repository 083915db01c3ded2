#pragma once

namespace bramble {

/// Gives prompts, highlights and macros their screens.
void InstallTriggersScreens();

}  // namespace bramble
