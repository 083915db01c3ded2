#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Routine.h"

// Developer tools that fetch configuration from a web address. Make them with `std::make_shared`: a request in flight
// keeps its tool alive.

namespace bramble {

struct WebRequest;

struct MaintenanceInfo {
    bool maintenanceMode = false;
    std::string maintenanceMessage;
};

/// Fetches the maintenance notice.
class LoadMaintenanceConfig : public std::enable_shared_from_this<LoadMaintenanceConfig> {
public:
    void Load(std::string url);
    void execute();
    void OnConfigLoadFailed(const std::string& error);

    /// Called once for each load, whatever became of it.
    std::function<void()> OnResult;
    std::string configURL;
    /// Absent after any failure.
    std::optional<bramble::MaintenanceInfo> MaintenanceInfo;

private:
    static Routine WaitForNotice(std::shared_ptr<LoadMaintenanceConfig> self, std::shared_ptr<WebRequest> request);
};

/// Installs a whole content document that is published as JSON.
class ReloadConfigCommand : public std::enable_shared_from_this<ReloadConfigCommand> {
public:
    static constexpr char address[] = "https://files.bramble.example/gameConfig.json";

    void execute();
    /// Blocks until the download ends, and calls neither callback.
    void executeSync();

    std::function<void()> onSuccess;
    std::function<void()> onFail;

private:
    static Routine WaitForDocument(std::shared_ptr<ReloadConfigCommand> self, std::shared_ptr<WebRequest> request);
};

}  // namespace bramble
