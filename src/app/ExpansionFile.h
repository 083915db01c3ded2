#pragma once

#include <filesystem>
#include <optional>

#include "foundation/Presenter.h"

namespace bramble {

/// The data that a phone's store delivers apart from the application. The desktop has none, and nowhere to keep one.
class ExpansionFile {
public:
    static ExpansionFile& Get() { return Presenter<ExpansionFile>(); }
    virtual ~ExpansionFile() = default;

    virtual bool IsInstalled() const { return false; }
    virtual std::optional<std::filesystem::path> SavePath() const { return std::nullopt; }
    /// A new file is only read as the application starts. False if it cannot be restarted.
    virtual bool RestartApplication() { return false; }
};

}  // namespace bramble
