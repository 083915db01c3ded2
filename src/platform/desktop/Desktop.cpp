/*
 * Runs the game in a desktop window, or prepares the stage for a program without one. RunInWindow
 * opens the window, installs the back ends, lets the caller set up and hands control to
 * WindowLoop. Each turn of that loop takes the window's events, then waits for the frame's time,
 * runs the stage, draws and swaps; while paused it only takes events. Errors thrown on the way end
 * in one printed line and a failing exit code.
 */
#include "platform/desktop/Desktop.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "foundation/Time.h"
#include "platform/audio/AudioOutput.h"
#include "platform/desktop/CurlWeb.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Gpu.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Stage.h"
#include "platform/system/Preferences.h"

namespace bramble {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kFirstWidth = 1280;
constexpr int kFirstHeight = 720;
constexpr WindowSize kSmallest{kFirstWidth / 2, kFirstHeight / 2};
// After a stall the game slows down for a moment instead of leaping ahead.
constexpr float kLongestFrameSeconds = 1.0f / 3;
constexpr int kPausedPollMilliseconds = 250;

class WindowLoop {
public:
    explicit WindowLoop(SDL_Window* opened) : window(opened) {
        SDL_SetWindowMinimumSize(window, kSmallest.width, kSmallest.height);
        // Fitting comes before measuring, so the stage's first screen size is the one that the
        // window really has.
        FitIntoDisplay();
        SDL_GL_SetSwapInterval(1);
        MeasureWindow();
    }

    void Run() {
        while (!Device::Get().quitRequested) {
            // With no event to fill, SDL leaves what arrives in the queue, and TakeEvents then
            // finds it. The timeout lets the loop look at quitRequested four times a second even
            // when nothing arrives.
            if (paused) SDL_WaitEventTimeout(nullptr, kPausedPollMilliseconds);
            TakeEvents();
            if (paused) continue;
            Stage::Get().RunFrame(WaitForNextFrame());
            Renderer::Get().DrawFrame();
            SDL_GL_SwapWindow(window);
        }
        // Only the pause sends the player's last actions to the server.
        SetPaused(true);
        Stage::Get().NotifyQuit();
        // Saved last, so that changes made by the pause and quit handlers are kept too.
        Preferences::Save();
    }

private:
    // A display smaller than the first size would leave the HUD's sides beyond its edges.
    void FitIntoDisplay() {
        const int display = SDL_GetWindowDisplayIndex(window);
        SDL_Rect usable{};
        if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
        SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
        WindowSize now;
        SDL_GetWindowSize(window, &now.width, &now.height);
        // The borders count against the room, because a window's size leaves them out. On a usable
        // area of 1024 by 768 with a title bar of 30, a window of 1280 by 720 becomes 1024 by 720.
        const WindowSize fitted = FitWindow(now, {usable.w - left - right, usable.h - top - bottom}, kSmallest);
        if (fitted == now) return;
        SDL_SetWindowSize(window, fitted.width, fitted.height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }

    // Points and pixels differ on a high-density display: a window of 1280 by 720 points may have
    // 2560 by 1440 pixels. The stage works in pixels, and events need both sizes to be converted.
    void MeasureWindow() {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        sizeInPoints = {static_cast<float>(width), static_cast<float>(height)};
        SDL_GL_GetDrawableSize(window, &width, &height);
        sizeInPixels = {static_cast<float>(width), static_cast<float>(height)};
        Stage::Get().SetScreenSize(width, height);
    }

    void TakeEvents() {
        // Measured before the events, so that pointer positions are converted with the current
        // size.
        MeasureWindow();
        for (SDL_Event event; SDL_PollEvent(&event);) {
            FeedSdlEvent(event, sizeInPoints, sizeInPixels);
            if (event.type == SDL_QUIT) Device::Get().Quit();
            if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window.event);
        }
    }

    void HandleWindowEvent(int kind) {
        switch (kind) {
            case SDL_WINDOWEVENT_MINIMIZED: return SetPaused(true);
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: return SetPaused(false);
            // Gaining focus also resumes, whereas losing it does not pause: a window that is
            // visible behind another keeps running.
            case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); return Stage::Get().SetApplicationFocused(true);
            case SDL_WINDOWEVENT_FOCUS_LOST: return Stage::Get().SetApplicationFocused(false);
            case SDL_WINDOWEVENT_SIZE_CHANGED: return MeasureWindow();
            default: return;
        }
    }

    void SetPaused(bool nowPaused) {
        // The stage hears only of changes, so a restore followed by a focus gain resumes once, and
        // quitting while minimized does not pause twice.
        if (std::exchange(paused, nowPaused) != nowPaused) Stage::Get().SetApplicationPaused(nowPaused);
    }

    float WaitForNextFrame() {
        // A little short, so that on a display of the same rate the buffer swap sets the pace and no frame is missed.
        const std::chrono::duration<double> period(0.98 / std::max(Time::TargetFrameRate(), 1));
        std::this_thread::sleep_until(lastFrame + period);
        const auto now = SteadyClock::now();
        // The time runs from one wake to the next, so it includes the work of the frame between. A
        // stall of 2 s is reported as a third of a second, and so is a long pause.
        return std::min(std::chrono::duration<float>(now - std::exchange(lastFrame, now)).count(),
                        kLongestFrameSeconds);
    }

    SDL_Window* window;
    Vector2 sizeInPoints;
    Vector2 sizeInPixels;
    SteadyClock::time_point lastFrame = SteadyClock::now();
    bool paused = false;
};

}  // namespace

WindowSize FitWindow(WindowSize wanted, WindowSize room, WindowSize smallest) {
    // The smallest size is applied last and wins over the room: 1280 wanted, 600 free and 640
    // smallest gives 640.
    return {std::max(std::min(wanted.width, room.width), smallest.width),
            std::max(std::min(wanted.height, room.height), smallest.height)};
}

void InstallHeadlessBackEnds() {
    InstallPresenter<Device, StageDevice>();
    Stage::TakeOverScenes();

    // With no window to take it from, the screen's size can be given as WIDTHxHEIGHT.
    const char* size = std::getenv("BRAMBLE_HEADLESS_SCREEN");
    // Both numbers must be read and be positive, or the stage keeps the size it has. Five
    // characters at most are read for each, which keeps them well within an int.
    if (int width = 0, height = 0;
        size && std::sscanf(size, "%5dx%5d", &width, &height) == 2 && width > 0 && height > 0)
        Stage::Get().SetScreenSize(width, height);
}

int RunInWindow(const std::string& title, const std::function<void()>& setUp) {
    try {
        // The window comes first, since the device's graphics details are read from the Gpu once
        // it is open.
        SDL_Window* window = Gpu::OpenWindow(title, kFirstWidth, kFirstHeight).Handle();
        DeviceInfo& device = InstallPresenter<Device, DesktopDevice>().info;
        device.graphicsName = Gpu::Get().Name();
        device.graphicsVendor = Gpu::Get().Vendor();
        InstallPresenter<Web, CurlWeb>();
        Stage::TakeOverScenes();
        UseSdlClipboard();
        UseSdlAudio();
        // Built before setUp, so that the game is set up with the screen size already known.
        WindowLoop loop(window);
        setUp();
        loop.Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", title, error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace bramble
