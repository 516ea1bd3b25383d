// lexigrv-make's parts: what they share.
#pragma once

#include <iostream>
#include <string>

#include "lists/stored_list.h"

namespace batch {

constexpr char PROGRAM[] = "lexigrv-make";

constexpr int EXIT_OK = 0;
constexpr int EXIT_BUILD_FAILED = 1;
constexpr int EXIT_USAGE = 2;

constexpr char STANDARD_STREAM[] = "-";
// An output's name as messages give it.
inline std::string shown_name(const std::string &name) {
    return name == STANDARD_STREAM ? std::string("standard output") : name;
}

// What stops the run: the exit status and the message for standard error.
struct failure {
    int status;
    std::string message;
};

[[noreturn]] inline void fail(int status, const std::string &message) { throw failure{status, message}; }

// A message on standard error.  Messages quote arguments, file names and
// lines of files, so none reaches the terminal raw: what would act on it
// is shown escaped.
inline void complain(const std::string &message) {
    std::cerr << PROGRAM << ": " << lists::shown_text(message) << "\n";
}

// A problem reported by a part that does not throw ("" for none).
inline void check(const std::string &problem) {
    if (!problem.empty()) fail(EXIT_USAGE, problem);
}

}  // namespace batch
