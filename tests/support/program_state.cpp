#include "support/program_state.h"

#include "program/lexigrv.h"

namespace test {

void reset_globals() {
    reset_main_state();
    reset_menu_state();
    reset_input_state();
    reset_words_state();
    reset_puzzle_state();
    current_puzzle.random.seed(1);
}

}  // namespace test
