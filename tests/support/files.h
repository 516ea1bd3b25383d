// Files, folders and the environment for one test: what every suite may
// use, whatever layer it tests.
#pragma once

#include <optional>
#include <string>

namespace test {

// A private temporary directory, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }
    void write(const std::string &name, const std::string &contents) const;
    std::string read(const std::string &name) const;

private:
    std::string path_;
};

// Makes a directory current for the lifetime of the object.
class ChangeDir {
public:
    explicit ChangeDir(const std::string &path);
    ~ChangeDir();

private:
    std::string old_;
};

// Sets (or, with no value, unsets) an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char *name, const char *value);
    EnvVar(const char *name, const std::optional<std::string> &value)
        : EnvVar(name, value ? value->c_str() : nullptr) {}
    ~EnvVar();
    EnvVar(const EnvVar &) = delete;
    EnvVar &operator=(const EnvVar &) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace test
