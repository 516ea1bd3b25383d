// The helpers installed beside the programs, found the same way from a
// build folder and from an installed tree.
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {
namespace {

// The running program's folder: /proc names the program itself, whatever
// name or link it was started by.
std::string own_folder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    return parent_directory(std::string(path, static_cast<std::size_t>(n)));
}

}  // namespace

std::vector<std::string> helper_folders() {
    std::vector<std::string> folders;
    if (const std::string own = own_folder(); !own.empty()) {
        folders.push_back(own);
        folders.push_back(parent_directory(own) + "/libexec/lexigrv");
    }
    folders.emplace_back(LEXIGRV_LIBEXECDIR);
    return folders;
}

std::string find_helper(const std::string &name) {
    for (const std::string &folder : helper_folders())
        if (const std::string path = folder + "/" + name; is_regular_file(path)) return path;
    return {};
}

}  // namespace host
