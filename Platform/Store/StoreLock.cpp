/*
 * Keeps an advisory flock on a file beside the store through one open descriptor, which is the
 * only state. Acquire opens and locks a new descriptor before Release closes the old one, so a
 * failed attempt leaves the earlier lock in place.
 */
#include "Platform/Store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

StoreLock::~StoreLock() { Release(); }

std::filesystem::path StoreLock::PathFor(const std::filesystem::path& storePath) {
    return storePath.string() + ".lock";
}

// Compares device and inode numbers, not names, so a lock file deleted or recreated under the same
// path counts as not held.
bool StoreLock::HoldsFileAt(const std::filesystem::path& lockPath) const {
    struct stat held {};
    struct stat atPath {};
    return descriptor >= 0 && fstat(descriptor, &held) == 0 && stat(lockPath.c_str(), &atPath) == 0 &&
           held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino;
}

StoreLock::Result StoreLock::Acquire(const std::filesystem::path& storePath, std::string& error) {
    const std::filesystem::path lockPath = PathFor(storePath);
    if (HoldsFileAt(lockPath)) return Result::Held;
    const int opened = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (opened < 0) {
        error = "its lock file " + lockPath.string() + " cannot be opened: " + std::strerror(errno);
        return Result::Failed;
    }
    // flock, not fcntl locks: it belongs to this descriptor, so no other open of the file in this
    // process (SQLite's own) can drop it by closing.
    if (flock(opened, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno and the choice below depends on it.
        const int reason = errno;
        close(opened);
        if (reason == EWOULDBLOCK) return Result::HeldElsewhere;
        error = "its lock file " + lockPath.string() + " cannot be locked: " + std::strerror(reason);
        return Result::Failed;
    }
    Release();
    descriptor = opened;
    return Result::Held;
}

void StoreLock::Release() {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
}
