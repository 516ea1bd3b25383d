#include "support/program_state.h"

#include <cstring>

#include "host/host.h"
#include "lexigrv.h"

namespace test {

void reset_globals() {
    set_default_colours(true);
    mono_flag = 0;
    colour_flag = 1;
    list_flag = 0;
    libcolr_flag = 1;
    puzzle_title[0] = 0;
    n_instruct = 0;
    for (instruction_line &line : instruc) line.tion[0] = 0;
    initialize_word_list();
    std::strcpy(input_chars, input_chars_default);
    menu_title[0] = 0;
    for (int i = 0; i < MAX_ITEMS; ++i) item[i] = pops[i] = nullptr;
    n_items = columns = spacing = headers = column_width = 0;
    chosen_i = chosen_p = 0;
    for (file_entry &e : dir_entry) e.fname.clear();
    current_puzzle = engine::puzzle(GRID_ROWS, GRID_COLS, MAX_WORDS);
    current_puzzle.random.seed(1);
}

}  // namespace test
