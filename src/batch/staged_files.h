// Outputs that appear all at once or not at all.  Each is written, as the
// bytes come, into a temporary file beside its target (or, for standard
// output and devices, in the temporary directory); commit() renames them
// into place, or copies them to the stream, only once everything has
// succeeded.  A run that fails leaves nothing behind.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace batch {

class staged_files {
public:
    staged_files() = default;
    staged_files(const staged_files &) = delete;
    staged_files &operator=(const staged_files &) = delete;
    ~staged_files();

    // Appends to the output of that name ("-" is standard output); an
    // output that is finished may be closed to keep few files open.  Both
    // return "" or a message naming the output.
    std::string append(const std::string &name, const std::string &bytes);
    std::string close(const std::string &name);
    // The output's own stream, for a writer that writes as it goes (a PDF
    // drawn page by page); nullptr with *problem set when it cannot be had.
    std::FILE *stream(const std::string &name, std::string *problem);
    // A stream whose bytes go after everything else the output gets,
    // whenever they come (the answer pages after the puzzles of a set).
    std::FILE *stream_at_end(const std::string &name, std::string *problem);
    // Puts every output in place, in the order first named.
    std::string commit();

private:
    struct staged {
        std::string name;    // as given
        std::string target;  // the file a link names, else name
        std::string temp;    // the temporary file
        FILE *file = nullptr;
        FILE *at_end = nullptr;  // what goes after the rest, unnamed
        bool renamed = false;    // a regular file, renamed into place
    };
    std::string open(staged &s);
    staged *find_or_open(const std::string &name, std::string *problem);
    std::vector<staged> outputs_;
    std::map<std::string, std::size_t> index_;
    bool committed_ = false;
};

}  // namespace batch
