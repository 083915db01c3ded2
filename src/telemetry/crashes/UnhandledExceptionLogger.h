#pragma once

#include <exception>
#include <filesystem>
#include <string>

namespace bramble {

/// Writes what ends the process to "crash.txt", and hands the previous run's crash to the start-up.
class UnhandledExceptionLogger {
public:
    static constexpr char fileName[] = "crash.txt";

    /// The first use takes the crash file of the previous run and starts watching, until the application ends.
    static UnhandledExceptionLogger& Get();
    UnhandledExceptionLogger();
    UnhandledExceptionLogger(const UnhandledExceptionLogger&) = delete;
    UnhandledExceptionLogger& operator=(const UnhandledExceptionLogger&) = delete;
    ~UnhandledExceptionLogger();

    bool HasLog() const { return !lastLog.empty(); }
    const std::string& GetLog() const { return lastLog; }

    /// Runs on the thread that the exception escaped from.
    void ExceptionHandler(const std::string& sender, const std::exception_ptr& error) const;
    /// Leaves a crash file without crashing.
    void TriggerException() const;

private:
    static void OnFatalSignal(int signal);
    void SaveLog(const std::string& text) const;

    const std::filesystem::path fullFilePath;
    std::string lastLog;
    std::terminate_handler previousTerminate;
};

}  // namespace bramble
