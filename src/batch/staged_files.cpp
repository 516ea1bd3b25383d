#include "staged_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "batch.h"
#include "host/host.h"

namespace batch {
namespace {

std::string problem(const std::string &name, int error) { return shown_name(name) + ": " + std::strerror(error); }

// Only a regular file, or a name not yet taken, is replaced by renaming;
// anything else (standard output, /dev/null) is written to as it stands.
bool renamed_into_place(const std::string &name) {
    if (name == STANDARD_STREAM) return false;
    struct stat st;
    return stat(name.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

int copy_to(FILE *from, int fd) {
    if (std::fseek(from, 0, SEEK_SET) != 0) return errno;
    char buf[1 << 16];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, from)) > 0;)
        if (const int error = host::write_all(fd, buf, n)) return error;
    return std::ferror(from) ? EIO : 0;
}

// What waited for the end goes after the rest.
int join_at_end(FILE *file, FILE *&at_end) {
    if (!at_end) return 0;
    int error = std::fflush(file) != 0 ? errno : copy_to(at_end, fileno(file));
    std::fclose(at_end);
    at_end = nullptr;
    if (!error && std::fseek(file, 0, SEEK_END) != 0) error = errno;
    return error;
}

}  // namespace

staged_files::~staged_files() {
    for (staged &s : outputs_) {
        if (s.file) std::fclose(s.file);
        if (s.at_end) std::fclose(s.at_end);
        if (!committed_ || !s.renamed) ::unlink(s.temp.c_str());
    }
}

std::string staged_files::open(staged &s) {
    // A link is followed, so that the file it names is the one replaced.
    s.target = host::link_target(s.name);
    s.renamed = renamed_into_place(s.target);
    const char *tmpdir = std::getenv("TMPDIR");
    const std::string dir = s.renamed ? host::parent_directory(s.target) : (tmpdir && *tmpdir ? tmpdir : "/tmp");
    s.temp = dir + "/.lexigrv-XXXXXX";
    const int fd = mkostemp(s.temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        s.temp.clear();
        return problem(s.name, error);
    }
    s.file = fdopen(fd, "w+b");
    if (!s.file) {
        const int error = errno;
        ::close(fd);
        return problem(s.name, error);
    }
    return {};
}

staged_files::staged *staged_files::find_or_open(const std::string &name, std::string *problem_found) {
    const auto [at, is_new] = index_.try_emplace(name, outputs_.size());
    if (is_new) {
        outputs_.push_back({name, "", "", nullptr, nullptr, false});
        if (std::string p = open(outputs_.back()); !p.empty()) {
            *problem_found = p;
            return nullptr;
        }
    }
    staged &s = outputs_[at->second];
    if (!s.file) {
        *problem_found = name + ": written after it was finished";
        return nullptr;
    }
    return &s;
}

std::string staged_files::append(const std::string &name, const std::string &bytes) {
    std::string p;
    staged *s = find_or_open(name, &p);
    if (!s) return p;
    if (std::fwrite(bytes.data(), 1, bytes.size(), s->file) != bytes.size()) return problem(name, errno);
    return {};
}

std::FILE *staged_files::stream_at_end(const std::string &name, std::string *problem_found) {
    staged *s = find_or_open(name, problem_found);
    if (!s) return nullptr;
    if (!s->at_end && !(s->at_end = std::tmpfile())) {
        *problem_found = problem(name, errno);
        return nullptr;
    }
    return s->at_end;
}

std::FILE *staged_files::stream(const std::string &name, std::string *problem_found) {
    staged *s = find_or_open(name, problem_found);
    return s ? s->file : nullptr;
}


std::string staged_files::close(const std::string &name) {
    const auto at = index_.find(name);
    if (at == index_.end()) return {};
    staged &s = outputs_[at->second];
    if (!s.file) return {};
    if (const int error = join_at_end(s.file, s.at_end)) return problem(name, error);
    if (!s.renamed) return {};
    const bool flushed = std::fflush(s.file) == 0 && fsync(fileno(s.file)) == 0;
    const int error = errno;
    const bool closed = std::fclose(s.file) == 0;
    s.file = nullptr;
    return flushed && closed ? std::string() : problem(name, error);
}

std::string staged_files::commit() {
    for (staged &s : outputs_)
        if (std::string p = close(s.name); !p.empty()) return p;
    for (staged &s : outputs_) {
        if (!s.renamed) continue;
        struct stat old;
        const bool existed = stat(s.target.c_str(), &old) == 0;
        if (::chmod(s.temp.c_str(), existed ? (old.st_mode & 07777) : host::new_file_mode()) != 0 ||
            ::rename(s.temp.c_str(), s.target.c_str()) != 0)
            return problem(s.name, errno);
    }
    committed_ = true;
    for (staged &s : outputs_) {
        if (s.renamed) continue;
        int error = 0;
        if (s.name == STANDARD_STREAM) {
            std::fflush(stdout);
            error = copy_to(s.file, STDOUT_FILENO);
        } else {
            // A device or pipe with no reader is not waited for; a slow
            // reader is.
            const int fd = host::open_for_writing_now(s.name);
            error = fd < 0 ? errno : copy_to(s.file, fd);
            if (fd >= 0) ::close(fd);
        }
        if (error) return problem(s.name, error);
    }
    return {};
}

}  // namespace batch
