#pragma once

#include <atomic>

#include "foundation/Console.h"
#include "telemetry/logs/DvLogger.h"

namespace bramble {

/// The sink that feeds DvLogger. It also listens to the engine's console, and writes the headers of reports.
class DvConsoleLogger : public Loggable, public Tracked {
public:
    void Init() override;
    void Write(const LogCall& call) override;

    static void PrintStackTrace(std::string_view channel);
    static void PrintProfileInfo();

    // These never throw, and never hold the login token.
    static std::string GetHeaderInfo();
    static std::string GetDeviceHeaderInfo();
    static std::string PostFormatter(const std::string& body);
    /// One line as mail text, on the server's clock.
    static std::string Formatter(const ConsoleLog& log);
    /// The battle on screen as text; empty without one.
    static std::string GetReplayString();

private:
    void HandleEngineLog(const ConsoleMessage& message);
    void ConsiderShowingConsole();

    /// Set on whichever thread logs, and acted on in the next frame.
    std::atomic<bool> somethingWentWrong = false;
    bool shownConsoleOnce = false;
};

}  // namespace bramble
