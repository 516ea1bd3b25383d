// Writing the files the program stores.  A write goes to a temporary file
// beside the target and is put in its place only when every byte is safely
// on disk, so a full disk or a missing permission never costs the user the
// old file.  The target is looked at first, the way careful editors do: a
// link is written through to the file it names, a dangling link or a loop
// is refused, and a file the user may not write is replaced only when the
// caller says the user agreed.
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

// What is neither a file, a device nor a pipe cannot take any output.
struct kind_of_entry {
    mode_t type;
    target_kind kind;
    const char *reason;  // why it cannot be written, for the refused kinds
};
constexpr kind_of_entry KINDS[] = {
    {S_IFREG, target_kind::file, nullptr},
    {S_IFCHR, target_kind::device, nullptr},
    {S_IFIFO, target_kind::pipe, "it is a named pipe, not a file"},
    {S_IFDIR, target_kind::refused, "it is a directory"},
    {S_IFSOCK, target_kind::refused, "it is a socket, not a file"},
    {S_IFBLK, target_kind::refused, "it is a disk device, not a file"},
};

constexpr kind_of_entry UNKNOWN_KIND = {0, target_kind::refused, "it is not a file"};

const kind_of_entry &kind_of(mode_t mode) {
    for (const kind_of_entry &k : KINDS)
        if ((mode & S_IFMT) == k.type) return k;
    return UNKNOWN_KIND;
}

std::string readlink_of(const std::string &path) {
    char to[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), to, sizeof to - 1);
    return n < 0 ? std::string() : std::string(to, static_cast<std::size_t>(n));
}

// A link is followed to the file it names; where that leads nowhere, why.
// A link the system makes (/dev/stdout to a pipe) may name no path at all,
// and is then written through as it stands.
std::string followed(const std::string &name, std::string *problem) {
    struct stat st;
    if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
    if (stat(name.c_str(), &st) != 0) {
        if (errno == ELOOP)
            *problem = "it is a link in a loop of links";
        else if (errno == ENOENT)
            *problem = "it is a link to " + readlink_of(name) + ", which does not exist";
        else
            *problem = std::strerror(errno);
        return name;
    }
    char real[PATH_MAX];
    return realpath(name.c_str(), real) ? std::string(real) : name;
}

// A file is replaced by a new one beside it, so its directory must take
// new entries.
std::string directory_problem(const std::string &path) {
    const std::string dir = parent_directory(path);
    if (!is_directory(dir)) return "the directory " + dir + " does not exist";
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return "cannot write in the directory " + dir + ": " + std::strerror(errno);
    return {};
}

void sync_directory(const std::string &dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // best effort: the rename itself has already happened
    ::close(fd);
}

int copy_all(int from, int to) {
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(from, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        if (const int error = write_all(to, buf, static_cast<std::size_t>(n))) return error;
    }
}

// A file with other names (hard links) is rewritten where it stands, so
// that every name sees the new bytes.  The space is taken first, so that a
// full disk fails before the old bytes are touched.  False when the file
// cannot be opened for it: then it is replaced like any other.
bool rewrite_in_place(const std::string &temp, const std::string &target, int *error) {
    const int to = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (to < 0) return false;
    const int from = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    *error = from < 0 || fstat(from, &st) != 0 ? errno : 0;
    if (!*error && st.st_size > 0) {
        const int reserved = posix_fallocate(to, 0, st.st_size);
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) *error = reserved;
    }
    if (!*error) *error = copy_whole_file(from, to);
    if (!*error && ftruncate(to, st.st_size) != 0) *error = errno;
    if (!*error && fsync(to) != 0) *error = errno;
    if (::close(to) != 0 && !*error) *error = errno;
    if (from >= 0) ::close(from);
    if (!*error) remove_temp_file(temp);
    return true;
}

}  // namespace

write_target look_at_target(const std::string &name) {
    write_target t;
    t.path = followed(name, &t.problem);
    if (!t.problem.empty()) {
        t.kind = target_kind::refused;
        return t;
    }
    struct stat st;
    if (stat(t.path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            t.kind = target_kind::refused;
            t.problem = std::strerror(errno);
            return t;
        }
        t.kind = target_kind::new_file;
        t.problem = directory_problem(t.path);
        if (!t.problem.empty()) t.kind = target_kind::refused;
        return t;
    }
    const kind_of_entry &k = kind_of(st.st_mode);
    t.kind = k.kind;
    if (k.kind == target_kind::refused) t.problem = k.reason;
    if (k.kind != target_kind::file) return t;
    if (::access(t.path.c_str(), W_OK) != 0) {
        // Not ours to write, but ours to replace if the user says so; an
        // immutable file or a read-only disk cannot be replaced at all.
        if (errno == EACCES)
            t.read_only = true;
        else if (errno == EPERM)
            t.problem = "the file may not be changed (it is immutable or append-only)";
        else
            t.problem = std::strerror(errno);
    }
    if (t.problem.empty()) t.problem = directory_problem(t.path);
    if (!t.problem.empty()) t.kind = target_kind::refused;
    return t;
}

std::string file_identity(const std::string &name) {
    struct stat st;
    if (stat(name.c_str(), &st) == 0) return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    const std::string dir = parent_directory(name);
    char real[PATH_MAX];
    if (!realpath(dir.c_str(), real)) return name;
    const std::size_t slash = name.rfind('/');
    return std::string(real) + "/" + (slash == std::string::npos ? name : name.substr(slash + 1));
}

std::string stream_identity(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

bool is_shared_kind(const std::string &name) {
    struct stat st;
    return stat(name.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
}

int put_in_place(const std::string &temp, const std::string &target) {
    struct stat old;
    const bool existed = stat(target.c_str(), &old) == 0;
    int error = 0;
    if (existed && old.st_nlink > 1 && rewrite_in_place(temp, target, &error)) return error;
    if (existed) {
        // The owner is kept where we may give the file to them (root, or
        // our own group); the mode is kept without the set-id bits, which
        // belong to the program the old file was, not to what we write.
        if (chown(temp.c_str(), old.st_uid, old.st_gid) != 0 &&
            chown(temp.c_str(), static_cast<uid_t>(-1), old.st_gid) != 0) {
            // the new file stays ours
        }
        if (::chmod(temp.c_str(), old.st_mode & 0777) != 0) return errno;
    } else if (::chmod(temp.c_str(), new_file_mode()) != 0) {
        return errno;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) return errno;
    forget_temp_file(temp);
    sync_directory(parent_directory(target));
    return 0;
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

// Between two files the kernel copies without the bytes passing through
// the program, tens of megabytes at the end of a large set; a pipe, a
// device or an older kernel takes them by reads and writes.
int copy_whole_file(int from, int to) {
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::copy_file_range(from, &at, to, nullptr, std::size_t{1} << 30, 0);
        if (n > 0) continue;
        if (n == 0) return 0;
        if (errno == EINTR) continue;
        const bool not_here = errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                              errno == EBADF || errno == ETXTBSY;
        if (at != 0 || !not_here) return errno;
        break;
    }
    if (::lseek(from, 0, SEEK_SET) < 0) return errno;
    return copy_all(from, to);
}

void start_writing_back(int fd) { ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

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

namespace {

// A character device named as the target (a printer port, /dev/stdout) is
// written to as it stands: there is no old file to protect, and renaming
// over it would replace the device.  The open never waits, so a pipe put
// in the device's place since it was looked at is refused as well.
std::string write_to_device(const std::string &path, const std::string &bytes) {
    const int fd = open_for_writing_now(path);
    if (fd < 0) return failure(path, errno);
    struct stat st;
    const bool device = fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
    if (!device) {
        ::close(fd);
        return refused(path, kind_of(st.st_mode).reason ? kind_of(st.st_mode).reason : "it is not a device");
    }
    int error = write_all(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0 && error == 0) error = errno;
    return error ? failure(path, error) : std::string();
}

std::string replace_atomically(const std::string &path, const std::string &bytes) {
    std::string temp;
    int fd = make_temp_file(parent_directory(path), &temp);
    if (fd < 0) return failure(path, errno);
    int error = write_all(fd, bytes.data(), bytes.size());
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) error = put_in_place(temp, path);
    if (error) {
        remove_temp_file(temp);
        return failure(path, error);
    }
    return {};
}

}  // namespace

std::string write_file_atomic(const std::string &path_given, const std::string &bytes, bool replace_read_only) {
    if (path_given.empty()) return "No file name was given.";
    const write_target t = look_at_target(path_given);
    if (!t.problem.empty()) return refused(path_given, t.problem);
    if (t.read_only && !replace_read_only) return refused(path_given, "it is read-only");
    switch (t.kind) {
    case target_kind::device: return write_to_device(t.path, bytes);
    case target_kind::pipe: return refused(path_given, kind_of(S_IFIFO).reason);
    default: return replace_atomically(t.path, bytes);
    }
}

}  // namespace host
