// The host layer: files, paths, the printer command and the clock.  It
// knows nothing of puzzles or screens; every failure comes back as a
// message for the caller to show.
#pragma once

#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace host {

// --- paths ------------------------------------------------------------------
// Turns a name typed by the user into the path to open: "~" and "~/" become
// the home directory; when the name does not exist exactly, each component
// is matched case-insensitively in its directory.  Returns the expanded name
// unchanged when nothing matches (so the caller's message can name it).
std::string resolve_path(const std::string &typed);

// Looks for a file in the current directory, then in each PATH directory in
// order; an exact name wins over a case-insensitive match in the same
// directory.  Returns the full path, or "" when not found.
std::string searchpath(const std::string &name);

// A program on PATH only (never the current directory), for commands we
// run: whatever lies in the directory the user happens to be in must not
// run in our name.  A name with a "/" is a path and is taken as it stands.
std::string find_program(const std::string &name);
// A file on PATH only, as searchpath looks (exact name first, then any
// letter case), but never in the current directory.
std::string find_on_path(const std::string &name);

bool file_exists(const std::string &path);      // any kind of entry
bool is_regular_file(const std::string &path);  // following links
bool is_directory(const std::string &path);
std::string current_directory();                 // absolute, "" on failure
bool change_directory(const std::string &path);

// The ordinary files of a directory whose names match a wildcard pattern
// (? and *, case-insensitive), in the order the directory gives them.
// The pattern's directory part, if any, names the directory.
std::vector<std::string> list_files(const std::string &pattern);
// The folders of a directory that a file picker may enter: ".." first
// unless the directory is the root, then its visible subdirectories (links
// to directories too) in the order the directory gives them.  *error, when
// given, gets why the directory cannot be read, "" when it can.
std::vector<std::string> list_folders(const std::string &directory, std::string *error = nullptr);
// The directory that holds a file: "." when the path names none, "/" for
// the root.
std::string parent_directory(const std::string &path);
// The directory part of a pattern or path, with its trailing "/" ("" when
// there is none).
std::string directory_part(const std::string &pattern);
// Whether a name ends in the suffix, in any case (".pdf", ".PDF").
bool has_suffix(const std::string &name, const char *suffix);

// --- installed helpers ------------------------------------------------------
// The folders a file the programs need beside them (lexigrv-preflight, the
// module of the drawn pages) is looked for in, in order: the running
// program's own folder (a build folder), ../libexec/lexigrv from it (an
// installed tree moved whole), and the folder the build installs it in.
std::vector<std::string> helper_folders();
// The path of the first of them that holds the file as an ordinary file,
// or "".
std::string find_helper(const std::string &name);

// --- reading files ----------------------------------------------------------
// Why a path cannot be read as a text file, as the end of a sentence that
// names it ("is a directory, not a text file", "cannot be read:  Permission
// denied"); "" when it can.  Pipes, sockets and devices are refused without
// being opened: a read from one could wait for ever.
std::string text_file_problem(const std::string &path);
// Reads at most limit + 1 bytes of a file, so that a file larger than limit
// is known by its size without reading it all.  False when it is not a
// file (a pipe would make the read wait for ever) or cannot be read.
bool read_file_head(const std::string &path, std::size_t limit, std::string *bytes);

// --- writing files ----------------------------------------------------------
// What a name to write reaches, looked at before anything is written: a
// link is followed to the file it names (a dangling link or a loop is
// refused); a file is replaced, a character device or a named pipe is
// written to as it stands; a directory, a socket or a disk device is
// refused.  A file the user may not write is marked so, to be replaced
// only with the user's consent; an immutable file, a read-only disk or a
// directory that takes no new entries is refused.
enum class target_kind { new_file, file, device, pipe, refused };
struct write_target {
    std::string path;  // the file a link names, else the name itself
    target_kind kind = target_kind::refused;
    bool read_only = false;
    std::string problem;  // why nothing can be written there; "" when it can
};
write_target look_at_target(const std::string &name);

// Writes the bytes to a temporary file in the target's directory and puts
// it in place, so a failure never leaves a half file or harms the old one.
// The target is as look_at_target finds it; a named pipe is refused (a save
// must not wait for a reader), and a read-only file unless the caller has
// the user's consent.  Returns "" on success, else a short message for the
// user.
std::string write_file_atomic(const std::string &path, const std::string &bytes, bool replace_read_only = false);

// The pieces of that, for a writer that stages its own files.
// One name for the file a name reaches, so that two names of one file
// (through "..", a link, an absolute path) compare equal: its device and
// inode where it exists, else the real path of its directory and its name.
std::string file_identity(const std::string &name);
std::string stream_identity(int fd);  // the same for an open descriptor; "" when closed
// Whether two outputs may share it: a character device (/dev/null) or a
// named pipe, which take what comes one after another.
bool is_shared_kind(const std::string &name);
// Puts a finished temporary file, made beside the target, in the target's
// place: an existing file's owner (where we may give it) and mode, without
// the set-id bits, carry over; a file with other names (hard links) is
// rewritten where it stands, so that all of them see the new bytes; a new
// file gets new_file_mode().  Returns 0 or the errno of the failure, with
// the temporary file still there to remove.
int put_in_place(const std::string &temp, const std::string &target);
// The mode a new file gets (0666 less the umask); everything written, or
// the errno of the first failure; and a device or pipe opened for writing
// without waiting for a reader, then put back to waiting on a slow one (-1
// with errno set when it cannot be).
unsigned new_file_mode();
int write_all(int fd, const char *data, std::size_t size);
int open_for_writing_now(const std::string &path);
// Everything in the file `from`, from its start, written to `to` where it
// stands: 0, or the errno of the first failure.
int copy_whole_file(int from, int to);
// Starts the disk writing what the file has been given so far, without
// waiting for it (a hint: nothing fails).
void start_writing_back(int fd);

// --- temporary files --------------------------------------------------------
// A temporary file (DIR/.lexigrv-XXXXXX) that any signal ending the program
// removes first, until it is put in place or removed: the descriptor, or -1
// with errno set.
int make_temp_file(const std::string &dir, std::string *path);
void forget_temp_file(const std::string &path);  // put in place: no longer ours
void remove_temp_file(const std::string &path);
// A temporary file in $TMPDIR (else /tmp) with no name at all, gone when
// its descriptor is closed however the program ends: the descriptor, or -1
// with *problem saying why.
int make_unnamed_temp_file(std::string *problem);
// While one lives, this thread leaves the signals that remove temporary
// files to other threads: made round the start of worker threads (which
// keep the mask), and round every change to the list of files.
class cleanup_signals_held {
public:
    cleanup_signals_held();
    ~cleanup_signals_held();
    cleanup_signals_held(const cleanup_signals_held &) = delete;
    cleanup_signals_held &operator=(const cleanup_signals_held &) = delete;

private:
    sigset_t before_;
};

// --- memory streams -------------------------------------------------------
// What write puts on a stream held in memory; false when none can be had.
bool capture_stream(const std::function<void(std::FILE *)> &write, std::string *bytes);

// --- text conversion --------------------------------------------------------
// Files are UTF-8 on disk; the program's characters are CP437 in memory.
// Characters CP437 cannot hold become '?'; invalid UTF-8 bytes are taken
// as CP437 bytes of the same value so nothing is silently dropped.
std::string utf8_to_cp437(const std::string &utf8);
std::string cp437_to_utf8(const std::string &cp437);

// --- child processes --------------------------------------------------------
// While a child runs, watch (when given) is told its process id, and 0
// once it has ended, so that a program ending on a signal can end it too.
using child_watch = void (*)(int pid);

struct child_options {
    // Fed to its standard input; without it the child shares ours.
    const std::string *input = nullptr;
    // Its output and errors kept off our screen; their first line comes back.
    bool capture_output = false;
    // The terminal's interrupt keys (Ctrl-C, Ctrl-\) are the child's alone
    // while it runs: they must not end this program.
    bool shield_interrupts = false;
    child_watch watch = nullptr;
    // When given, asked every KEEP_WAITING_MS or so while the child runs
    // (and while it is fed); false ends the child and all it started.  The
    // child then runs in a process group of its own, so that a shell's
    // pipeline ends with the shell, and stays off the terminal.
    std::function<bool()> keep_waiting;
};
constexpr int KEEP_WAITING_MS = 40;

struct child_outcome {
    bool forked = false;   // a process was made for it
    bool started = false;  // and the program ran in it
    int start_error = 0;   // errno when it did not
    bool signalled = false;
    int signal = 0;
    int status = 0;  // its exit status; -1 when a signal ended it
    bool stopped = false;  // ended because keep_waiting said so
    std::string first_line;
};

// Runs the program (a path) with the arguments (argv[0] first, as the
// program sees it) and waits for it, as system() would but from an argument
// vector, so that no name or title the user gives can change what is run.
child_outcome run_child(const std::string &program, const std::vector<std::string> &argv,
                        const child_options &options);

// --- printer ----------------------------------------------------------------
// Sends bytes to the standard input of $LEXIGRV_PRINTER (run by /bin/sh) or
// of `lpr` found on PATH.  The command's own output is kept off the screen.
// keep_waiting, when given, is asked as run_child asks it.  Returns "" on
// success, else a message for the user (missing command, non-zero status,
// killed by a signal, ended because keep_waiting said so).
std::string print_bytes(const std::string &bytes, child_watch watch = nullptr,
                        const std::function<bool()> &keep_waiting = nullptr);

// --- seeds ------------------------------------------------------------------
// LEXIGRV_SEED as both programs read it: a number from 0 to LARGEST_SEED is
// the seed; a text that is not a number is none (the clock gives one); a
// number beyond the range is refused, never cut down to fit.
constexpr std::uint64_t LARGEST_SEED = 0xFFFFFFFFu;
struct environment_seed {
    bool given = false;
    std::uint32_t seed = 0;
    std::string problem;  // why it is refused; "" when it is not
};
environment_seed seed_from_environment();

// The seed the puzzle menu uses: LEXIGRV_SEED when it gives one, else the
// low 16 bits of the current time in seconds.
unsigned clock_seed();

}  // namespace host
