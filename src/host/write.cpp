// Writing the files the program stores.  A write goes to a temporary file
// beside the target and is renamed over it only when every byte is safely on
// disk, so a full disk or a missing permission never costs the user the old
// file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/host.h"

namespace host {
namespace {

std::string refused(const std::string &path, const std::string &reason) {
    return "Could not write " + path + ":  " + reason + ".";
}

std::string failure(const std::string &path, int error) { return refused(path, std::strerror(error)); }

// What is neither a file nor a device cannot take a save: nothing may be
// reading a named pipe, and opening one for writing would then wait for ever.
struct refused_kind {
    mode_t type;
    const char *reason;
};
constexpr refused_kind REFUSED_KINDS[] = {
    {S_IFDIR, "it is a directory"},
    {S_IFIFO, "it is a named pipe, not a file"},
    {S_IFSOCK, "it is a socket, not a file"},
    {S_IFBLK, "it is a disk device, not a file"},
};

const char *refusal(mode_t mode) {
    for (const refused_kind &kind : REFUSED_KINDS)
        if ((mode & S_IFMT) == kind.type) return kind.reason;
    return nullptr;
}

// A character device named as the target (a printer port, /dev/stdout) is
// written to as it stands: there is no old file to protect, and renaming
// over it would replace the device.  The open never waits, so a pipe put
// in the device's place since it was looked at is refused as well.
std::string write_to_device(const std::string &path, const std::string &bytes) {
    const int fd = open_for_writing_now(path);
    if (fd < 0) return failure(path, errno);
    struct stat st;
    const char *reason = fstat(fd, &st) != 0 ? nullptr : refusal(st.st_mode);
    if (reason) {
        ::close(fd);
        return refused(path, reason);
    }
    int error = write_all(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0 && error == 0) error = errno;
    return error ? failure(path, error) : std::string();
}

void sync_directory(const std::string &dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // best effort: the rename itself has already happened
    ::close(fd);
}

std::string replace_atomically(const std::string &path, const std::string &bytes, const struct stat *old) {
    const std::string dir = parent_directory(path);
    std::string temp = dir + "/.lexigrv-XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return failure(path, errno);

    int error = write_all(fd, bytes.data(), bytes.size());
    if (error == 0) {
        if (old) {
            if (fchown(fd, old->st_uid, old->st_gid) != 0) { /* keep our own ownership */ }
            if (fchmod(fd, old->st_mode & 07777) != 0) error = errno;
        } else if (fchmod(fd, new_file_mode()) != 0) {
            error = errno;
        }
    }
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return failure(path, error);
    }
    sync_directory(dir);
    return {};
}

}  // namespace

std::string link_target(const std::string &path) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (realpath(path.c_str(), real)) return real;
    }
    return path;
}

unsigned new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int write_all(int fd, const char *data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int open_for_writing_now(const std::string &path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::string parent_directory(const std::string &path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string write_file_atomic(const std::string &path_given, const std::string &bytes) {
    if (path_given.empty()) return "No file name was given.";
    // Replace the file a link points to, not the link.
    const std::string path = link_target(path_given);
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        if (const char *reason = refusal(st.st_mode)) return refused(path_given, reason);
        if (!S_ISREG(st.st_mode)) return write_to_device(path, bytes);
        return replace_atomically(path, bytes, &st);
    }
    if (errno != ENOENT) return failure(path_given, errno);
    if (!is_directory(parent_directory(path)))
        return refused(path_given, "the directory " + parent_directory(path) + " does not exist");
    return replace_atomically(path, bytes, nullptr);
}

}  // namespace host
