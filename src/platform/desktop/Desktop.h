#pragma once

#include <functional>
#include <string>

namespace bramble {

/// A window's size in points, or the room for one.
struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(WindowSize, WindowSize) = default;
};

/// The size that a window first opens at: `wanted`, cut down to the room that the display leaves it once its frame
/// has been taken off, but never below `smallest`.
WindowSize FitWindow(WindowSize wanted, WindowSize room, WindowSize smallest);

/// Installs the stage's back ends for a program with no window: scenes and the device. The caller runs the frames.
void InstallHeadlessBackEnds();

/// Opens the window, installs the desktop's back ends, calls `setUp`, and runs frames until the window is closed or
/// the game quits. Gives the exit code: with no display or no OpenGL it explains in one line and fails.
/// The caller owns the Application.
int RunInWindow(const std::string& title, const std::function<void()>& setUp);

}  // namespace bramble
