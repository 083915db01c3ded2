#pragma once

#include <string>
#include <string_view>

#include "foundation/ErrorCode.h"

namespace bramble {

/// An error code on its way to the log and to the player.
struct ErrorCodeDetails {
    ErrorCodeDetails(ErrorCode named) : code(static_cast<int>(named)) {}
    explicit ErrorCodeDetails(int number) : code(number) {}

    static ErrorCodeDetails CreateDetails(ErrorCode named) { return named; }
    static ErrorCodeDetails CreateDetails(int number) { return ErrorCodeDetails(number); }

    /// Folds an error text into a stable nine-digit code, which never collides with a named one.
    static int GetHashFromError(std::string_view logString);

    std::string ToString() const;
    std::string GetErrorName() const;
    std::string GetFriendlyText() const;
    const std::string& SetOverrideText(std::string text) { return overrideText = std::move(text); }
    std::string GetOverrideText(std::string fallback) const { return overrideText.empty() ? fallback : overrideText; }

    int code;
    /// The failure may come from damaged installed data.
    bool mayRequireReinstall = false;
    std::string overrideText;
};

/// A value of a log call that the log collector records as a field of its own.
struct NamedErrorParameter {
    static constexpr char SERVER_ERROR_CODE[] = "serverErrorCode";

    std::string ToString() const { return name + "=" + value; }

    std::string name;
    std::string value;
};

}  // namespace bramble
