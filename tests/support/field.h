// The program's field for the engine's suites: one puzzle of 23 rows by 40
// columns that every test of a suite lays letters on and searches.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace test {

inline engine::puzzle z;

// A fresh word list for the field, every word free to run every way; the
// letters on the field stay.
inline void set_list(const std::vector<std::string> &words) { z.set_words({words.begin(), words.end()}); }

// A fixture that starts each test on an empty field, seeded as the
// program's own tests seed it.
class Field : public ::testing::Test {
protected:
    void SetUp() override { fresh_field(); }
    static void fresh_field() {
        z = engine::puzzle(engine::GRID_ROWS, engine::GRID_COLS);
        z.random.seed(1);
    }
};

}  // namespace test
