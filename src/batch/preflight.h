// lexigrv-make --preflight: a book's PDF read back as a printer's checks
// read it, one line a check.  It reads the file with poppler, never with
// what wrote it, so that a fault of the writer is not also the checker's.
#pragma once

#include <string>

#include "pages/book.h"

namespace batch {

// The least type a printer takes, and the least of a large-print grid, in points.
constexpr double LEAST_TEXT = 7, LEAST_LARGE_PRINT = 16;

struct preflight_expectation {
    pages::trim_size trim;
    bool bleed = false;
    bool large_print = false;
};

// Prints one line a check to standard output; true when every check passed.
// A file that cannot be read at all is a failure through batch::fail.
bool preflight(const std::string &file, const preflight_expectation &want);

}  // namespace batch
