/*
 * Builds the file under a temporary name in the target's own folder, syncs it, and only then gives
 * it the real name, so the name never points at partial content. The folder is synced last,
 * because the new entry is stored there and not in the file. The observer is told after each step.
 * Failures surface as exceptions, while a name that is already taken gives false.
 */
#ifndef _WIN32

#include "platform/files/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace nelvo {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

void note(const DurableFileObserver& observe, DurableFileStep step) {
    if (observe) {
        observe(step);
    }
}

// A write may take only part of the bytes: if 6 of 10 are taken, the next pass sends the other 4.
// An interrupted call is repeated, and empty input succeeds without a write.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Without a hard link (some network and FAT file systems) the name is taken by a rename after a
// last look, which only a racing first start could defeat.
bool publish(const std::string& temporary, const std::filesystem::path& path) {
    // A hard link fails when the target exists, whereas a rename would silently replace it.
    if (::link(temporary.c_str(), path.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return true;
    }
    const int error = errno;
    if (error == EEXIST) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV) {
        struct stat existing {};
        if (::stat(path.c_str(), &existing) == 0) {
            ::unlink(temporary.c_str());
            return false;
        }
        if (::rename(temporary.c_str(), path.c_str()) == 0) {
            return true;
        }
    }
    // Saved before unlink can overwrite errno; it holds the rename's error, or the link's when no
    // rename was tried.
    const int renameError = errno;
    ::unlink(temporary.c_str());
    fail("cannot create", path, renameError);
}

}  // namespace

bool createFileDurably(const std::filesystem::path& path, std::string_view bytes,
                       const DurableFileObserver& observe) {
    // mkstemp replaces the X characters in this buffer, so afterwards it holds the real name.
    std::string temporary = path.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        fail("cannot create a temporary file for", path, errno);
    }
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes);
    // Taken at once, because close and unlink below may change errno.
    int error = ok ? 0 : errno;
    if (ok) {
        note(observe, DurableFileStep::WroteTemporary);
        ok = ::fsync(fd) == 0;
        error = ok ? 0 : errno;
    }
    ::close(fd);
    if (!ok) {
        ::unlink(temporary.c_str());
        fail("cannot write", path, error);
    }
    note(observe, DurableFileStep::SyncedTemporary);
    if (!publish(temporary, path)) {
        return false;
    }
    note(observe, DurableFileStep::Published);
    // A bare file name has no parent part, so its folder is the current directory.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd < 0 || ::fsync(folderFd) != 0) {
        const int folderError = errno;
        if (folderFd >= 0) {
            ::close(folderFd);
        }
        fail("cannot flush the folder of", path, folderError);
    }
    ::close(folderFd);
    note(observe, DurableFileStep::SyncedFolder);
    return true;
}

}  // namespace nelvo

#endif
