/*
 * Guards that change the file system, current directory or environment in the constructor and undo
 * it in the destructor. A ChangeDir declared after its TempDir leaves the directory before it is
 * removed.
 */
#include "support/files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {

TempDir::TempDir() {
    char tmpl[] = "/tmp/lexigrv-test-XXXXXX";
    // mkdtemp overwrites the X's in place, so the template must be a writable array.
    const char *p = mkdtemp(tmpl);
    if (!p) std::abort();
    path_ = p;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Without owner rights the entries could not be removed; ec keeps the destructor from
    // throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string &name, const std::string &contents) const {
    std::ofstream out(file(name), std::ios::binary);
    out << contents;
}

std::string TempDir::read(const std::string &name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ChangeDir::ChangeDir(const std::string &path) : old_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

ChangeDir::~ChangeDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
}

EnvVar::EnvVar(const char *name, const char *value) : name_(name) {
    // Copied before setenv can invalidate the pointer; old_ stays empty only if the variable was
    // unset.
    if (const char *old = std::getenv(name)) old_ = old;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

EnvVar::~EnvVar() {
    if (old_)
        setenv(name_.c_str(), old_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

}  // namespace test
