#pragma once

#include <filesystem>

namespace bramble::sandbox {

/// Keeps a second sandbox out of a data folder, where the two would overwrite each other's save. The system lets go of
/// it however the process ends.
class FolderLock {
public:
    /// Makes the folder. Throws, with a text for the user, when it is taken.
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int file;
};

}  // namespace bramble::sandbox
