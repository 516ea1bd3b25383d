// Outputs that appear all at once or not at all.  Each is written, as the
// bytes come, into a temporary file beside its target (or, for standard
// output, devices and pipes, a nameless one in the temporary directory);
// commit() puts them in place only once everything has succeeded.  A run
// that fails, or is ended by a signal, leaves no temporary file behind.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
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
    // Appends to that stream.
    std::string append_at_end(const std::string &name, const std::string &bytes);
    // Puts every output in place: first what goes to streams, devices and
    // pipes (which may still fail: a pipe with no reader, a full device),
    // then the files, renamed in the order first named.  A file that
    // cannot be put in place after others were is reported with them.
    std::string commit();

private:
    struct staged {
        std::string name;    // as given
        std::string target;  // the file a link names, else name
        std::string temp;    // the temporary file, beside the target; "" for a stream
        FILE *file = nullptr;
        FILE *at_end = nullptr;  // what goes after the rest, unnamed
        bool renamed = false;    // a file, renamed into place
        std::size_t unsent = 0;  // bytes appended since the disk was last sent some
        // The streams' buffers, which they use until they are closed.
        std::unique_ptr<char[]> file_buffer{}, at_end_buffer{};
    };
    std::string open(staged &s);
    std::string write_stream(staged &s);
    std::string put_files_in_place();
    staged *find_or_open(const std::string &name, std::string *problem);
    std::vector<staged> outputs_;
    std::map<std::string, std::size_t> index_;
};

}  // namespace batch
