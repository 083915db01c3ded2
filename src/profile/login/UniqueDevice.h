#pragma once

#include <optional>
#include <string>

namespace bramble {

class OrvelBackup;

/// Who this device is to the server. The identity token opens the player's account, so it is kept out of the
/// preferences, in a file that only its owner can read, and is never logged.
struct UniqueDevice {
    static const std::string& Id();
    /// Absent when neither we nor the platform have ever stored one.
    static std::optional<std::string> GetOrvel();
    static void SetOrvel(const std::string& token);
    static OrvelBackup& getJavaOrvel();
    /// Each server environment has its own token. Only the developer login changes this.
    static std::string& environment();
};

}  // namespace bramble
