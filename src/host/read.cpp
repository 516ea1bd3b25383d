// Reading the files the program is given.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "host/host.h"

namespace host {
namespace {

struct not_a_text_file {
    mode_t type;
    const char *is;
};
constexpr not_a_text_file NOT_TEXT_FILES[] = {
    {S_IFDIR, "is a directory, not a text file"},
    {S_IFIFO, "is a named pipe, not a text file"},
    {S_IFSOCK, "is a socket, not a text file"},
    {S_IFCHR, "is a device, not a text file"},
    {S_IFBLK, "is a device, not a text file"},
};

std::string cannot_be_read(int error) { return std::string("cannot be read:  ") + std::strerror(error); }

}  // namespace

std::string text_file_problem(const std::string &path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return cannot_be_read(errno);
    for (const not_a_text_file &k : NOT_TEXT_FILES)
        if ((st.st_mode & S_IFMT) == k.type) return k.is;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return cannot_be_read(errno);
    close(fd);
    return {};
}

bool read_file_head(const std::string &path, std::size_t limit, std::string *bytes) {
    if (!is_regular_file(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Read a block at a time: a buffer of the whole limit, cleared first,
    // would cost a list of twenty words a megabyte of fresh pages.
    bytes->clear();
    char block[1 << 16];
    while (bytes->size() <= limit) {
        in.read(block, static_cast<std::streamsize>(std::min(sizeof block, limit + 1 - bytes->size())));
        bytes->append(block, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    return !in.bad();
}

}  // namespace host
