/*
 * Takes an exclusive flock on a file in the folder and holds it through the open descriptor until
 * destruction.
 */
#include "sandbox/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

namespace bramble::sandbox {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    file = ::open((folder / "sandbox.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) throw std::system_error(errno, std::generic_category(), "cannot write in " + folder.string());
    // LOCK_NB makes flock fail at once when the file is taken, so the user gets a message instead
    // of a wait.
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) return;
    ::close(file);
    throw std::runtime_error("Bramble is already running on " + folder.string() +
                             "; close it, or choose another folder with --data-dir");
}

FolderLock::~FolderLock() { ::close(file); }

}  // namespace bramble::sandbox
