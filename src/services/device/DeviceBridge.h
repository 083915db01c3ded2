#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/Presenter.h"

namespace bramble {

/// The way to a phone's own services: a method of a named handler. The desktop has none, and says so.
class DeviceBridge {
public:
    using Value = std::variant<std::monostate, bool, int, std::string, std::vector<int>>;

    static DeviceBridge& Get() { return Presenter<DeviceBridge>(); }
    virtual ~DeviceBridge() = default;

    /// Nothing if the service is unavailable.
    virtual std::optional<Value> Call(const std::string& /*handler*/, const std::string& /*method*/,
                                      const std::vector<Value>& /*arguments*/ = {}) {
        return std::nullopt;
    }
};

struct DeviceHelper {
    /// May be empty.
    static std::string GetCountryCode();
    /// The device's language, named in English.
    static std::string GetLanguageName();
};

struct AndroidImmersive {
    static void EnableImmersive();
};

struct NoBackupUtil {
    /// Keeps a file that can be fetched again out of the device's backups, where it has any.
    static void SetDoNotBackup(const std::filesystem::path& path);
};

/// The system's share sheet.
class ITolvariShare {
public:
    virtual ~ITolvariShare() = default;
    virtual void ShareText(const std::string& message) = 0;
    virtual void ShareText(const std::string& subject, const std::string& message) = 0;
};

struct TolvariShare {
    static ITolvariShare& Instance();
};

}  // namespace bramble
