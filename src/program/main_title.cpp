// MAIN: the puzzle title menu.
#include <cstring>

#include "main_internal.h"

namespace {

constexpr int TITLE_SPACING = 2;
constexpr int TITLE_HEADERS = 6;

enum title_choice { TITLE_DONE = 0, TITLE_TYPE = 1, TITLE_ERASE = 2, TITLE_UPPER = 3, TITLE_LOWER = 4 };

const char *const ITEMS_WITHOUT_TITLE[] = {
    "Title is satisfactory",
    "Make a puzzle title",
    "Change Screen Colours",
};
const char *const ITEMS_WITH_TITLE[] = {
    "Title is satisfactory",
    "Edit the title",
    "Erase the title",
    "Put title into uppercase letters",
    "Put title into lowercase letters",
    "Change Screen Colours",
};

void show_title_information() {
    clear_menu_screen();
    open_information_window(WORDS_AND_TITLE_BOTTOM);
    print_words_and_title();
    whole_screen_in_menu_colours();
}

template <int N>
void set_items(const char *const (&texts)[N]) {
    for (int i = 0; i < N; ++i) set_menu_item(i, texts[i]);
    n_items = N;
}

void describe_title_menu() {
    std::strcpy(menu_title, "P U Z Z L E   T I T L E   M E N U");
    if (puzzle_title[0])
        set_items(ITEMS_WITH_TITLE);
    else
        set_items(ITEMS_WITHOUT_TITLE);
    spacing = TITLE_SPACING;
    columns = 1;
    headers = TITLE_HEADERS;
}

// The menu engine has left the screen cleared with the cursor at the top
// left, so the field starts on row 3.
void type_the_title() {
    use_colours(role::prompt);
    con::cputs(puzzle_title[0] ? "Edit the title, and then hit ENTER.\r\n\r\n"
                               : "Enter the desired title:\r\n\r\n");
    char buffer[MAX_TITLE_LEN + 1];
    input(buffer, puzzle_title, 0, MAX_TITLE_LEN, FREE_TEXT, input_chars);
    std::strcpy(puzzle_title, buffer);
}

void carry_out_title_choice() {
    if (chosen_i == TITLE_TYPE) {
        type_the_title();
        return;
    }
    // The colours item is always the last one, which in the short menu has
    // the number of "Erase the title" in the long one.
    if (chosen_i == n_items - 1) {
        run_sub_menu(colour_menu);
        return;
    }
    switch (chosen_i) {
    case TITLE_ERASE:
        puzzle_title[0] = 0;
        chosen_i = TITLE_TYPE;
        break;
    case TITLE_UPPER: strupr(puzzle_title); break;
    case TITLE_LOWER: strlwr(puzzle_title); break;
    default: break;
    }
}

}  // namespace

void title_menu() {
    chosen_i = TITLE_DONE;
    do {
        show_title_information();
        describe_title_menu();
        menu();
        carry_out_title_choice();
    } while (chosen_i != TITLE_DONE);
}
