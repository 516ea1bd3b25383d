// Paths: what the user types becomes what the host opens.  The old program
// lived on a file system where case did not matter; users still type names
// that way, so every lookup falls back to a case-insensitive match.
#include <dirent.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/host.h"

namespace host {
namespace {

bool same_letters(const std::string &a, const std::string &b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string join(const std::string &dir, const std::string &name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The names in a directory, hidden ones included, sorted so that a choice
// between several case-insensitive matches is always the same one.
std::vector<std::string> directory_names(const std::string &dir) {
    std::vector<std::string> names;
    DIR *d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return names;
    while (const dirent *e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// The entry of dir that is name, exactly or else case-insensitively; "" when
// there is none.
std::string find_in_directory(const std::string &dir, const std::string &name) {
    if (file_exists(join(dir, name))) return name;
    for (const std::string &candidate : directory_names(dir))
        if (same_letters(candidate, name)) return candidate;
    return {};
}

std::string home_directory() {
    if (const char *home = std::getenv("HOME"); home && *home) return home;
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string expand_home(const std::string &typed) {
    if (typed == "~") return home_directory();
    if (typed.rfind("~/", 0) == 0) return join(home_directory(), typed.substr(2));
    return typed;
}

std::vector<std::string> split_components(const std::string &path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// A wildcard match in the manner of the old directory search: ? is any one
// character, * any run, letters match in either case, and a trailing ".*"
// also matches a name without any extension.
bool wildcard_match(const char *pat, const char *name) {
    for (;; ++pat, ++name) {
        if (*pat == '*') {
            while (*pat == '*') ++pat;
            if (!*pat) return true;
            for (; *name; ++name)
                if (wildcard_match(pat, name)) return true;
            return wildcard_match(pat, name);
        }
        if (!*name) return !*pat || std::strcmp(pat, ".*") == 0;
        if (!*pat) return false;
        if (*pat != '?' && std::tolower(static_cast<unsigned char>(*pat)) !=
                               std::tolower(static_cast<unsigned char>(*name)))
            return false;
    }
}

bool is_executable_file(const std::string &path) {
    return is_regular_file(path) && access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> path_directories() {
    std::vector<std::string> dirs;
    const char *path = std::getenv("PATH");
    if (!path) return dirs;
    std::string entry;
    for (const char *p = path;; ++p) {
        if (*p == ':' || *p == 0) {
            dirs.push_back(entry.empty() ? "." : entry);
            entry.clear();
            if (!*p) break;
        } else {
            entry += *p;
        }
    }
    return dirs;
}

// The first directory of dirs holding a file of that name, in any case.
std::string search_directories(const std::vector<std::string> &dirs, const std::string &name) {
    for (const std::string &dir : dirs) {
        if (dir.empty()) continue;
        std::string found = find_in_directory(dir, name);
        if (!found.empty() && is_regular_file(join(dir, found))) return join(dir, found);
    }
    return {};
}

// The PATH directories, without the entries that name the current one.
std::vector<std::string> path_directories_elsewhere() {
    std::vector<std::string> dirs;
    for (std::string &dir : path_directories())
        if (dir != ".") dirs.push_back(dir);
    return dirs;
}

bool same_entry(const std::string &a, const std::string &b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

std::string resolve_path(const std::string &typed) {
    const std::string expanded = expand_home(typed);
    if (expanded.empty() || file_exists(expanded)) return expanded;

    const std::vector<std::string> parts = split_components(expanded);
    std::string resolved = expanded[0] == '/' ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string &part = parts[i];
        if (part.empty()) continue;  // leading, doubled or trailing slash
        const bool last = i + 1 == parts.size();
        std::string found = (part == "." || part == "..") ? part : find_in_directory(resolved, part);
        if (found.empty()) {
            // A file about to be created keeps the spelling it was typed
            // with; a missing directory on the way means there is nothing
            // to resolve.
            if (!last) return expanded;
            found = part;
        }
        resolved = join(resolved, found);
    }
    if (expanded.back() == '/' && !resolved.empty() && resolved.back() != '/') resolved += '/';
    return resolved;
}

std::string searchpath(const std::string &name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) {
        std::string path = resolve_path(name);
        return is_regular_file(path) ? path : std::string();
    }
    std::vector<std::string> dirs{current_directory()};
    for (std::string &dir : path_directories()) dirs.push_back(dir == "." ? current_directory() : dir);
    return search_directories(dirs, name);
}

std::string find_on_path(const std::string &name) {
    if (name.empty() || name.find('/') != std::string::npos) return {};
    return search_directories(path_directories_elsewhere(), name);
}

std::string find_program(const std::string &name) {
    if (name.find('/') != std::string::npos) return is_executable_file(name) ? name : std::string();
    for (const std::string &dir : path_directories_elsewhere()) {
        std::string path = join(dir, name);
        if (is_executable_file(path)) return path;
    }
    return {};
}

bool file_exists(const std::string &path) {
    struct stat st;
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

bool is_regular_file(const std::string &path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_directory(const std::string &path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string current_directory() {
    std::vector<char> buf(256);
    for (;;) {
        if (getcwd(buf.data(), buf.size())) return buf.data();
        if (errno != ERANGE) return {};
        buf.resize(buf.size() * 2);
    }
}

bool change_directory(const std::string &path) { return !path.empty() && chdir(path.c_str()) == 0; }

std::string directory_part(const std::string &pattern) {
    std::size_t slash = pattern.rfind('/');
    if (slash == std::string::npos) return {};
    return pattern.substr(0, slash + 1);
}

bool has_suffix(const std::string &name, const char *suffix) {
    const std::size_t n = std::strlen(suffix);
    return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, suffix) == 0;
}

std::vector<std::string> list_files(const std::string &pattern) {
    std::string dir = directory_part(pattern);
    const std::string tail = pattern.substr(dir.size());
    const char *wildcard = tail.empty() ? "*" : tail.c_str();
    std::string search_dir = dir.empty() ? "." : resolve_path(dir);

    std::vector<std::string> names;
    DIR *d = opendir(search_dir.c_str());
    if (!d) return names;
    while (const dirent *e = readdir(d)) {
        if (e->d_name[0] == '.') continue;  // hidden files, "." and ".."
        if (!wildcard_match(wildcard, e->d_name)) continue;
        if (is_regular_file(join(search_dir, e->d_name))) names.emplace_back(e->d_name);
    }
    closedir(d);
    return names;
}

std::vector<std::string> list_folders(const std::string &directory, std::string *error) {
    const std::string dir = directory.empty() ? "." : resolve_path(directory);
    std::vector<std::string> names;
    DIR *d = opendir(dir.c_str());
    if (error) *error = d ? "" : std::strerror(errno);
    if (!d) return names;
    // The root is its own parent.
    if (!same_entry(dir, join(dir, ".."))) names.emplace_back("..");
    while (const dirent *e = readdir(d)) {
        if (e->d_name[0] == '.') continue;  // hidden folders, "." and ".."
        if (is_directory(join(dir, e->d_name))) names.emplace_back(e->d_name);
    }
    closedir(d);
    return names;
}

}  // namespace host
