#pragma once

namespace bramble {

/// Gives the flow of the application, and the loading of its content, their screens.
void InstallAppScreens();

}  // namespace bramble
