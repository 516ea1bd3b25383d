// The headless console for the tests of every screen: a fresh screen,
// key scripts, and the cells read back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"

namespace test {

// The console on a fresh headless screen in full-screen mode, its keys and
// bells cleared, in the console's own start-up colours.
void fresh_console();

// A fixture that starts each test on a fresh console.
class Console : public ::testing::Test {
protected:
    void SetUp() override { fresh_console(); }
};

// Key script: text is typed as it stands; use the helpers for the rest.
inline void keys(const std::string &text) { con::headless::push_text(text); }
// Text that arrives as a paste from the terminal, not typed.
inline void paste(const std::string &text) { con::headless::push_paste(text); }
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

}  // namespace test
