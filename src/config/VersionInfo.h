#pragma once

#include <optional>
#include <string>

namespace bramble {

/// The running build. An absent version matches no stored one, so the content cache then always counts as outdated.
struct VersionInfo {
    std::optional<std::string> version;
    std::optional<std::string> gitCommit;
};

class LoadVersionConfigCommand {
public:
    /// Reads the "version" resource; both fields are absent when that fails.
    static VersionInfo LoadLocalVersionInfo();
};

}  // namespace bramble
