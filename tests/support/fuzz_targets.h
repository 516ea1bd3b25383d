// What the fuzzing harnesses run on each input, shared with the test that
// replays the inputs that once broke the program.  Nothing here depends on
// GoogleTest or libFuzzer: a broken invariant aborts the process, which both
// the fuzzer and the test runner report as a failure.
//
// Every target runs in a scratch directory of its own (made once per
// process, emptied before each input) with PATH pointing at an empty
// directory and HOME at the scratch directory, so an input can neither find
// a program to run nor name a file outside the scratch directory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The whole program from start-up on the headless console.  The first byte
// chooses the command-line words, the display and the random seed; the rest
// are keys (see decode_keys in fuzz_targets.cpp).
void run_session(const std::uint8_t *data, std::size_t size);

// The line editor alone: class code, limits, cursor position, initial text
// and legal characters from the first bytes, keys from the rest.
void run_line_editor(const std::uint8_t *data, std::size_t size);

// One of the file readers, chosen by the first byte, on the rest as file
// contents: stored word lists, stored instructions, the colour file, the
// extraction of words from a text file, and the line reader.
void run_file_reader(const std::uint8_t *data, std::size_t size);

}  // namespace fuzz
