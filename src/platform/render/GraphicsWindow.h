#pragma once

#include <stdexcept>
#include <string>

struct SDL_Window;

namespace bramble {

/// There is no display, or no OpenGL ES 3.0. The text is one line for the player.
struct GraphicsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An SDL window with its OpenGL ES context, which is current while it lives.
class GraphicsWindow {
public:
    /// Needs no display.
    GraphicsWindow();
    GraphicsWindow(const std::string& title, int width, int height);
    GraphicsWindow(const GraphicsWindow&) = delete;
    GraphicsWindow& operator=(const GraphicsWindow&) = delete;
    ~GraphicsWindow();

    SDL_Window* Handle() const { return window; }

private:
    void Open(const std::string& title, int width, int height, unsigned flags);
    void Close();
    [[noreturn]] void Fail(const std::string& reason);

    SDL_Window* window = nullptr;
    void* context = nullptr;
};

}  // namespace bramble
