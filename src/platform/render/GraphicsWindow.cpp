/*
 * Opens an SDL window with an OpenGL ES 3.0 context, either hidden without a display or visible
 * for the player. Both constructors start SDL's video subsystem and then share Open. A step that
 * fails ends in Fail, which undoes what was done so far and throws.
 */
#include "platform/render/GraphicsWindow.h"

#include <SDL.h>

namespace bramble {
namespace {

/// SDL falls back on these drivers by itself, and the player would wait for a window that never comes.
bool FellBackToNoDisplay() {
    // Needs the video subsystem to be running, as SDL names no driver before that. A driver that
    // the user chose through SDL_VIDEODRIVER is accepted.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

}  // namespace

GraphicsWindow::GraphicsWindow() {
    // SDL picks its driver during initialisation, so the hint has to come first. The override
    // priority makes it win over the environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // A test must still die of an interrupt.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Off-screen drawing is not available");
    Open("", 16, 16, SDL_WINDOW_HIDDEN);
}

GraphicsWindow::GraphicsWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("There is no display to open a window on");
    if (FellBackToNoDisplay()) {
        SDL_SetError("is DISPLAY or WAYLAND_DISPLAY set?");
        Fail("There is no display to open a window on");
    }
    Open(title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

GraphicsWindow::~GraphicsWindow() { Close(); }

void GraphicsWindow::Open(const std::string& title, int width, int height, unsigned flags) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | flags);
    if (window) context = SDL_GL_CreateContext(window);
    // Without a window the context stays null too, so this one check covers both failures.
    if (!context) Fail("OpenGL ES 3.0 is not available");
}

void GraphicsWindow::Close() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GraphicsWindow::Fail(const std::string& reason) {
    // The error text is taken before Close, whose SDL calls could replace it. Close is called here
    // because a destructor does not run when its constructor throws.
    const std::string text = reason + " (" + SDL_GetError() + ")";
    Close();
    throw GraphicsError(text);
}

}  // namespace bramble
