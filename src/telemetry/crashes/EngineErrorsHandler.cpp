/*
 * Sorts an error text by a series of checks and then logs it, drops it, or logs it and restarts
 * the game. Harmless openings are tested first, then the layer tags in the stack trace, then the
 * table of known signs, and what is left gets a code hashed from its own text. The first check
 * that fits decides, so their order is part of the behaviour.
 */
#include "telemetry/crashes/EngineErrorsHandler.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"

namespace bramble {
namespace {

// The tags that the tween and audio layers put in place of a stack.
constexpr std::string_view kTweenSource = "bramble::Tween";
constexpr std::string_view kAudioSource = "bramble::AudioEvents";

constexpr std::array kHarmlessStarts{"Stale touch detected", "An invalid object handle was used.",
                                     "This command failed because System::init or System::setDriver was not called"};

struct KnownFailure {
    std::string_view sign;
    ErrorCode code;
    const char* reason;
    bool mayRequireReinstall = false;
};

// Searched from the top and case-sensitive: a text with both "Inflate Error" and "compression"
// counts as INFLATE_ERROR, and "Out of memory" does not match the second row.
constexpr KnownFailure kKnownFailures[] = {
    {"Inflate Error", ErrorCode::INFLATE_ERROR, "InflateError", true},
    {"out of memory", ErrorCode::OUT_OF_MEMORY, "OOM"},
    {"std::bad_alloc", ErrorCode::OUT_OF_MEMORY, "OOM"},
    {"compression", ErrorCode::COMPRESSION_ERROR, "CompressionError", true},
    {"[EGL]", ErrorCode::EGL_ERROR, "EGLError"},
};

bool Mentions(std::string_view text, std::string_view sign) { return text.find(sign) != std::string_view::npos; }

void LogAndRestart(ErrorCodeDetails code, bool mayRequireReinstall, const std::string& text,
                   const std::string& reason) {
    Logger::Error(code, text);
    code.mayRequireReinstall = mayRequireReinstall;
    GameManager::instance().RestartDueToError(reason, true, code);
}

void HandleTweenError(const std::string& text) {
    Logger::Error(ErrorCode::TWEEN_ERROR, text);
    // The instance is tested first because the config is reached through GameManager. Without a
    // game, or with the flag on, the log entry is all that happens.
    if (!GameManager::HasInstance() || GameManager::gameConfig()->FeatureEnabled(FeatureFlags::IgnoreTweenErrors))
        return;
    GameManager::instance().RestartDueToError("TweenError", true, ErrorCode::TWEEN_ERROR);
}

}  // namespace

void EngineErrorsHandler::Handle(const std::string& logString, const std::string& stackTrace, ConsoleKind type) {
    if (std::ranges::any_of(kHarmlessStarts,
                            [&logString](const char* start) { return logString.starts_with(start); })) {
        return Logger::Error(ErrorCode::ENGINE_ERROR_NON_FATAL, logString);
    }
    if (Mentions(stackTrace, kTweenSource)) return HandleTweenError(logString);
    // Errors with the audio tag end here without a log entry, while exceptions with it go on to
    // the table below.
    if (Mentions(stackTrace, kAudioSource) && type == ConsoleKind::Error) return;
    for (const KnownFailure& failure : kKnownFailures) {
        if (Mentions(logString, failure.sign))
            return LogAndRestart(failure.code, failure.mayRequireReinstall, logString, failure.reason);
    }

    // The hash covers the message, the kind and the stack, so one message from two stacks can get
    // two codes.
    const std::string full =
        fmt::format("{}\n{}\n{}", logString, type == ConsoleKind::Error ? "Error" : "Exception", stackTrace);
    LogAndRestart(ErrorCodeDetails(ErrorCodeDetails::GetHashFromError(full)), Mentions(logString, "Bad gzip data"),
                  full, "Something Went Wrong: " + logString + "\n" + stackTrace);
}

}  // namespace bramble
