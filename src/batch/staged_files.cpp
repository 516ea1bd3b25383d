/*
 * Gathers a set of outputs in temporary files and leaves the real targets alone until commit().
 * find_or_open() makes an entry in outputs_ on a name's first use, and index_ maps the name to it.
 * A file target gets a temporary file in its own directory; standard output, a device or a pipe
 * gets an unnamed one that is copied out later. Bytes meant for the end wait in a second stream,
 * which close() joins to the first.
 */
#include "staged_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "batch.h"
#include "host/host.h"

namespace batch {
namespace {

std::string problem(const std::string &name, int error) { return shown_name(name) + ": " + std::strerror(error); }

int copy_to(FILE *from, int fd) {
    // The copy works on the descriptor, past stdio, so bytes still in the stream's buffer would be
    // missed without this flush.
    if (std::fflush(from) != 0) return errno;
    return host::copy_whole_file(fileno(from), fd);
}

// What waited for the end goes after the rest.
int join_at_end(FILE *file, FILE *&at_end) {
    if (!at_end) return 0;
    // The file's own buffer is flushed first, or its last bytes would land after the copied ones.
    // Whatever happens, at_end is then closed and cleared, so the destructor does not close it
    // again.
    int error = std::fflush(file) != 0 ? errno : copy_to(at_end, fileno(file));
    std::fclose(at_end);
    at_end = nullptr;
    if (!error && std::fseek(file, 0, SEEK_END) != 0) error = errno;
    return error;
}

// A set's outputs grow by a page or a report entry at a time, tens of
// megabytes in all: written in large blocks, not one call for each.
constexpr std::size_t STAGED_BUFFER = 1 << 18;
constexpr std::size_t WRITTEN_BACK_EVERY = std::size_t{8} << 20;

// setvbuf has to come before any other use of the stream, and the buffer's owner must outlive it.
// A null stream passes straight through, leaving errno for the caller to report.
FILE *buffered(FILE *f, std::unique_ptr<char[]> &buffer) {
    if (!f) return f;
    buffer = std::make_unique_for_overwrite<char[]>(STAGED_BUFFER);
    std::setvbuf(f, buffer.get(), _IOFBF, STAGED_BUFFER);
    return f;
}

FILE *unnamed_stream(std::string *problem_found, std::unique_ptr<char[]> &buffer) {
    const int fd = host::make_unnamed_temp_file(problem_found);
    if (fd < 0) return nullptr;
    FILE *f = buffered(fdopen(fd, "w+b"), buffer);
    if (!f) {
        *problem_found = std::strerror(errno);
        ::close(fd);
    }
    return f;
}

// "p1.txt, p2.txt and 3 more"
std::string named_list(const std::vector<std::string> &names) {
    // Three names read as "a, b and c"; five as "a, b, c and 2 more".
    constexpr std::size_t MOST_NAMED = 3;
    std::string out;
    for (std::size_t k = 0; k < names.size() && k < MOST_NAMED; ++k)
        out += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    if (names.size() > MOST_NAMED) out += " and " + std::to_string(names.size() - MOST_NAMED) + " more";
    return out;
}

}  // namespace

// An output that was put in place has an empty temp by now, so only the leftovers of a failed or
// abandoned set are removed.
staged_files::~staged_files() {
    for (staged &s : outputs_) {
        if (s.file) std::fclose(s.file);
        if (s.at_end) std::fclose(s.at_end);
        if (!s.temp.empty()) host::remove_temp_file(s.temp);
    }
}

std::string staged_files::open(staged &s) {
    std::string why;
    if (s.name == STANDARD_STREAM) {
        s.target = s.name;
    } else {
        const host::write_target t = host::look_at_target(s.name);
        if (!t.problem.empty()) return s.name + ": " + t.problem;
        s.target = t.path;
        // Set while opening, despite its name: it says the temporary file is to take the target's
        // place, not that it has.
        s.renamed = t.kind == host::target_kind::file || t.kind == host::target_kind::new_file;
    }
    if (!s.renamed) {
        s.file = unnamed_stream(&why, s.file_buffer);
        return s.file ? std::string() : shown_name(s.name) + ": " + why;
    }
    const int fd = host::make_temp_file(host::parent_directory(s.target), &s.temp);
    if (fd < 0) {
        const int error = errno;
        s.temp.clear();
        return problem(s.name, error);
    }
    s.file = buffered(fdopen(fd, "w+b"), s.file_buffer);
    if (!s.file) return problem(s.name, errno);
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
    // A set's tens of megabytes go on their way to the disk as they come,
    // so that the sync before the rename waits for little.
    s->unsent += bytes.size();
    // With appends of 3 MiB the third brings the count to 9, past the 8 MiB mark, which starts the
    // writing back and sets the count to 0. Other outputs skip this, as close() does not sync
    // them.
    if (s->renamed && s->unsent >= WRITTEN_BACK_EVERY) {
        host::start_writing_back(fileno(s->file));
        s->unsent = 0;
    }
    return {};
}

std::FILE *staged_files::stream_at_end(const std::string &name, std::string *problem_found) {
    staged *s = find_or_open(name, problem_found);
    if (!s) return nullptr;
    if (!s->at_end) {
        std::string why;
        if (!(s->at_end = unnamed_stream(&why, s->at_end_buffer))) {
            *problem_found = shown_name(name) + ": " + why;
            return nullptr;
        }
    }
    return s->at_end;
}

std::string staged_files::append_at_end(const std::string &name, const std::string &bytes) {
    std::string p;
    std::FILE *later = stream_at_end(name, &p);
    if (!later) return p;
    if (std::fwrite(bytes.data(), 1, bytes.size(), later) != bytes.size()) return problem(name, errno);
    return {};
}

std::FILE *staged_files::stream(const std::string &name, std::string *problem_found) {
    staged *s = find_or_open(name, problem_found);
    return s ? s->file : nullptr;
}

std::string staged_files::close(const std::string &name) {
    const auto at = index_.find(name);
    if (at == index_.end()) return {};
    staged &s = outputs_[at->second];
    // An output already closed counts as done, so commit() can go over all of them again.
    if (!s.file) return {};
    const int joined = join_at_end(s.file, s.at_end);
    if (!s.at_end) s.at_end_buffer.reset();
    if (joined) return problem(name, joined);
    // Still needed: write_stream() copies from this file later, so it stays open.
    if (!s.renamed) return {};
    // The flush comes first because fsync sees only what has left the stdio buffer.
    const bool flushed = std::fflush(s.file) == 0 && fsync(fileno(s.file)) == 0;
    const int error = errno;
    const bool closed = std::fclose(s.file) == 0;
    s.file = nullptr;
    s.file_buffer.reset();
    return flushed && closed ? std::string() : problem(name, error);
}

// A device or pipe with no reader is not waited for; a slow reader is.
std::string staged_files::write_stream(staged &s) {
    if (s.name == STANDARD_STREAM) {
        // Text already printed through stdout must go out before the copy, which writes straight
        // to the descriptor.
        std::fflush(stdout);
        const int error = copy_to(s.file, STDOUT_FILENO);
        return error ? problem(s.name, error) : std::string();
    }
    const int fd = host::open_for_writing_now(s.target);
    if (fd < 0 && errno == ENXIO) return shown_name(s.name) + ": nothing is reading from the pipe";
    if (fd < 0) return problem(s.name, errno);
    int error = copy_to(s.file, fd);
    if (::close(fd) != 0 && !error) error = errno;
    return error ? problem(s.name, error) : std::string();
}

std::string staged_files::put_files_in_place() {
    std::vector<std::string> replaced;
    for (staged &s : outputs_) {
        if (!s.renamed) continue;
        // Earlier replacements are not undone, so a failure names them: with a.txt in place and
        // b.txt failing, the message ends in "a.txt has already been replaced".
        if (const int error = host::put_in_place(s.temp, s.target)) {
            std::string p = problem(s.name, error);
            if (!replaced.empty())
                p += "; " + named_list(replaced) + (replaced.size() == 1 ? " has" : " have") + " already been replaced";
            return p;
        }
        s.temp.clear();
        replaced.push_back(s.name);
    }
    return {};
}

// All closing and syncing is done before any target is touched, so a full disk shows up while the
// old files still stand. Streams go before files, so that a pipe that fails stops the set before a
// file is replaced.
std::string staged_files::commit() {
    for (staged &s : outputs_)
        if (std::string p = close(s.name); !p.empty()) return p;
    for (staged &s : outputs_)
        if (!s.renamed)
            if (std::string p = write_stream(s); !p.empty()) return p;
    return put_files_in_place();
}

}  // namespace batch
