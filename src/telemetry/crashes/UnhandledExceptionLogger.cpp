/*
 * Leaves a report on disk when the process dies, and loads the one from the previous run. The
 * constructor takes the old file and then installs a terminate handler and signal handlers, which
 * the destructor takes out again. An uncaught exception goes through OnTerminate to
 * ExceptionHandler, which builds a full report, logs it and saves it. A fatal signal goes to
 * OnFatalSignal, which writes just a heading and the raw frames to the same file.
 */
#include "telemetry/crashes/UnhandledExceptionLogger.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "foundation/CallStack.h"
#include "foundation/Clock.h"
#include "foundation/TypeName.h"
#include "platform/system/Files.h"
#include "telemetry/logs/EngineLogger.h"
#include "telemetry/support/JiraConnectHandler.h"

namespace bramble {
namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// An exception carries no stack of its own. When nothing catches it, the current one is still that of its throw.
std::string Describe(const std::exception& error, const std::string& stack) {
    std::string text = fmt::format("{}\n{}\n{}\n", error.what(), stack, QualifiedTypeName(typeid(error)));
    try {
        // Throws the nested exception, if there is one, so that the catch can describe it in turn.
        // The empty stack keeps the trace with the outermost error.
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        text += "\n Inner exception:\n" + Describe(inner, "");
    }
    return text;
}

std::string CrashReport(const std::string& sender, const std::exception_ptr& error) {
    const std::string stack = CallStack::Capture().ToString();
    std::string report = "Uncaught Exception:\n";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        report +=
            Describe(known, stack) +
            fmt::format(
                "\n Engine Stack Trace: \n{0}: {1}\n{2}\n Error Details: \nType = {0}\nMessage = {1}\n Data: \n\n",
                QualifiedTypeName(typeid(known)), known.what(), stack);
    } catch (...) {
        report += "Unknown exception\n" + stack;
    }
    return sender.empty() ? report : report + "\n Sender: \n" + sender + "\n";
}

[[noreturn]] void OnTerminate() {
    const auto* logger = AppWide<UnhandledExceptionLogger>::Find();
    // Without a current exception or a logger no report is written here, and abort raises SIGABRT,
    // which OnFatalSignal handles if it is installed.
    if (const auto error = std::current_exception(); error && logger) {
        logger->ExceptionHandler("", error);
        // The signal's bare report must not replace this one.
        std::signal(SIGABRT, SIG_DFL);
    }
    std::abort();
}

// A sanitiser or a debugger that already watches a signal says more than we could.
void ReplaceSignalHandler(void (*expected)(int), void (*handler)(int)) {
    for (const int signal : kFatalSignals) {
        // The constructor replaces just the default handlers, and the destructor just those that
        // are still ours.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == expected) std::signal(signal, handler);
    }
}

}  // namespace

UnhandledExceptionLogger& UnhandledExceptionLogger::Get() { return AppWide<UnhandledExceptionLogger>::Get(); }

// Members are initialised in the order of their declaration: the path must be known before the
// read, and the old log must be in memory before the file is deleted.
UnhandledExceptionLogger::UnhandledExceptionLogger()
    : fullFilePath(Files::DataFolder() / fileName),
      lastLog(Files::Read(fullFilePath).value_or("")),
      previousTerminate(std::set_terminate(OnTerminate)) {
    if (HasLog()) Files::Delete(fullFilePath);
    // The first walk of a stack loads the unwinder, which a signal handler may not do.
    CallStack::Capture();
    ReplaceSignalHandler(SIG_DFL, OnFatalSignal);
}

UnhandledExceptionLogger::~UnhandledExceptionLogger() {
    ReplaceSignalHandler(OnFatalSignal, SIG_DFL);
    std::set_terminate(previousTerminate);
}

void UnhandledExceptionLogger::ExceptionHandler(const std::string& sender, const std::exception_ptr& error) const {
    const std::string report = CrashReport(sender, error);
    EngineLogger::Print(LogLevel::Error, report);
    Logger::ErrorCh("UnhandledException", ErrorCode::UNHANDLED_EXCEPTION, report);
    SaveLog(report + "******START OF LOGS FROM CRASHED SESSION***** \n\n\n" + "\n\n Full Log before Error: \n\n\n" +
            JiraConnectHandler::CreateJiraAttachment() + "\n\n\n" +
            "******END OF LOGS FROM CRASHED SESSION***** \n\n\n");
}

void UnhandledExceptionLogger::TriggerException() const {
    ExceptionHandler("UnhandledExceptionLogger",
                     std::make_exception_ptr(std::runtime_error("Test Crash @ " + Clock::LocalNow().ToString())));
}

// Signal-safe calls only: no allocation, no lock, no log.
void UnhandledExceptionLogger::OnFatalSignal(int signal) {
    const auto* logger = AppWide<UnhandledExceptionLogger>::Find();
    const int file = logger ? ::open(logger->fullFilePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600) : -1;
    char heading[] = "Uncaught Exception:\nFatal signal 00\n";
    // The array ends in two digits, a line break and the terminating zero, so the digits lie 4 and
    // 3 places from its end. Signal 11 gives "11" and signal 6 gives "06".
    heading[sizeof heading - 4] = static_cast<char>('0' + signal / 10);
    heading[sizeof heading - 3] = static_cast<char>('0' + signal % 10);
    if (file >= 0 && ::write(file, heading, sizeof heading - 1) > 0) {
        void* frames[48];
        backtrace_symbols_fd(frames, backtrace(frames, std::size(frames)), file);
    }
    // With the default action back in place, raising the signal again ends the process as if this
    // handler had not been there.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void UnhandledExceptionLogger::SaveLog(const std::string& text) const {
    // When the write fails with a system error, the whole text goes to the engine's log instead.
    try {
        EngineLogger::Print(LogLevel::Log, "Saving log to: " + fullFilePath.string());
        Files::Write(fullFilePath, text);
        EngineLogger::Print(LogLevel::Log, "Saved");
    } catch (const std::system_error&) {
        EngineLogger::Print(LogLevel::Warn, "Failed to save log: " + text);
    }
}

}  // namespace bramble
