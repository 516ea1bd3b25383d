// Runs a program of the build as its users do: arguments, environment,
// no standard input, and its two output streams kept apart.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test {

struct program_run {
    int status;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

// env: variables to set in the child; a pair with an empty value unsets
// the variable.  LEXIGRV_SEED is always unset unless given, so that no run
// depends on the caller's environment.
program_run run_program(const std::string &path, const std::vector<std::string> &args,
                        const std::vector<std::pair<std::string, std::string>> &env = {},
                        const std::string &directory = "");

}  // namespace test
