// Every global of the program back to its start-up value, for tests and
// fuzzing harnesses that run many sessions in one process.
#pragma once

namespace test {

// Each module's own reset (colour set, flags, empty title, instructions and
// word list, the punctuation set, an empty menu description and file list,
// an empty puzzle), then the random generator at seed 1.  The console is
// not touched.
void reset_globals();

}  // namespace test
