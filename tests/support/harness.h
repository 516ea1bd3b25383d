// The support of the program's screen tests: a fresh program state per test
// on the headless console, and the program's word list and pages.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "program/lexigrv.h"
#include "support/console.h"
#include "support/files.h"

namespace test {

// Puts every global back to its start-up value (colour set, empty word
// list, no title or instructions, empty puzzle), switches the console to a
// fresh headless screen in full-screen mode, and clears keys and bells.
void reset_program_state();

// A fixture that does reset_program_state() before each test.
class Screen : public ::testing::Test {
protected:
    void SetUp() override { reset_program_state(); }
};

// Fills the word list directly (all directions allowed), sorted.
void set_words(std::initializer_list<const char *> words);

// The pages the program prints of its puzzle, as the printer gets them.
std::string printed_pages(bool puzzle, bool solution);

// Runs screens (with the keys already queued) in a child process that has
// given up root, when we are root, so that the modes of files are obeyed;
// returns the screen they ended on (running out of keys ends them).
std::string screen_without_root(const std::function<void()> &screens);

}  // namespace test
