// The program's session back to its start-up value, for tests and fuzzing
// harnesses that run many sessions in one process.
#pragma once

namespace test {

// The session as a run starts (colour set, flags, no title, instructions
// or words, an empty puzzle), then the random generator at seed 1.  The
// console is not touched.
void reset_session_for_tests();

}  // namespace test
