// Shared test support: the headless console, a fresh program state per
// test, and key-script helpers.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "program/lexigrv.h"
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

// Key script: text is typed as it stands; use the helpers for the rest.
inline void keys(const std::string &text) { con::headless::push_text(text); }
inline void key(int code) { con::headless::push_key(code); }
inline void ext(int scan) { con::headless::push_ext(scan); }
// A key that the build's keyboard polls cannot see: it waits for getch.
inline void key_on_wait(int code) { con::headless::push_key_on_wait(code); }
inline void enter() { key(con::K_ENTER); }
inline void esc() { key(con::K_ESC); }
inline void down(int n = 1) { for (int i = 0; i < n; ++i) ext(con::SC_DOWN); }
inline void up(int n = 1) { for (int i = 0; i < n; ++i) ext(con::SC_UP); }

// Runs f, treating the end of the key script as a normal way out.
// Returns true when f ran out of keys, false when it returned.
template <class F>
bool run_until_keys_run_out(F f) {
    try {
        f();
    } catch (const con::EndOfInput &) {
        return true;
    }
    return false;
}

// Screen reading (coordinates 1-based, column first).
inline std::string row(int y) { return con::headless::row_text(y); }
inline std::string text_at(int x, int y, int length) { return con::headless::text(x, y, length); }
inline int fg(int x, int y) { return con::headless::fg_at(x, y); }
inline int bg(int x, int y) { return con::headless::bg_at(x, y); }
inline int bells() { return con::headless::bells(); }
// Row text with trailing blanks removed.
std::string trimmed_row(int y);

// Fills the word list directly (all directions allowed), sorted.
void set_words(std::initializer_list<const char *> words);

// The pages the program prints of its puzzle, as the printer gets them.
std::string printed_pages(bool puzzle, bool solution);

}  // namespace test
