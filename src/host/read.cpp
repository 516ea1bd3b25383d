// Reading the files the program is given.
#include <fstream>

#include "host/host.h"

namespace host {

bool read_file_head(const std::string &path, std::size_t limit, std::string *bytes) {
    if (!is_regular_file(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->resize(limit + 1);
    in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    if (in.bad()) return false;
    bytes->resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

}  // namespace host
