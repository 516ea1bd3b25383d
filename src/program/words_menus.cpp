// WORDS: the word list menus.
//
// Every menu here fills the shared menu description afresh before each call
// of menu(), since any screen reached from it may have filled it for its
// own use, and puts chosen_i back on the item just used.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "words_internal.h"

namespace {

// The screens that are not menus put their title at this column.
constexpr int TITLE_COLUMN = 25;
constexpr int ENTRY_INFO_BOTTOM = 5;
constexpr int DIALOGUE_TOP = 7;
constexpr int DIALOGUE_BOTTOM = 24;
constexpr int EDIT_PROMPT_ROW = 5;

// ------------------------------------------------------ word list menu
struct menu_action {
    const char *text;
    const char *options;
    void (*act)(int option);  // also puts chosen_i where the next pass wants it
};

void type_list(int) { run_sub_menu(enter_keyboard_list); }

void replace_by_stored_list(int) {
    initialize_word_list();
    retrieve_word_list();
    chosen_i = 1;
}

void replace_by_extraction(int) {
    initialize_word_list();
    get_words();
    chosen_i = 1;
}

void change_colours(int) { run_sub_menu(colour_menu); }

void type_more_words() {
    if (session.words.full()) {
        show_message("The current list is FULL.");
        return;
    }
    enter_keyboard_list();
}

void (*const list_edits[])() = {nullptr, edit_word_list, type_more_words, retrieve_word_list, get_words};

void edit_list(int option) {
    if (option >= 1 && option < static_cast<int>(std::size(list_edits))) run_sub_menu(list_edits[option]);
}

void global_directions(int) { run_sub_menu(edit_global_directions); }

void erase_list(int option) {
    if (option == 1) initialize_word_list();
    chosen_i = 3;
}

void save_list(int) { run_sub_menu(save_word_list); }

constexpr menu_action EMPTY_LIST_ITEMS[] = {
    {"Leave this menu", "", nullptr},
    {"Type a whole list of words", "", type_list},
    {"Retrieve a previously saved list of words", "", replace_by_stored_list},
    {"Extract words from an ASCII file", "", replace_by_extraction},
    {"Change Screen Colours", "", change_colours},
};

constexpr menu_action LIST_ITEMS[] = {
    {"Leave this menu", "", nullptr},
    {"Edit the list of words",
     "$do nothing$see/alter existing words$type more words"
     "$append a file of words previously stored$append words from an ASCII file",
     edit_list},
    {"Global Directions Menu", "", global_directions},
    {"Erase the entire list", "$do nothing$wipe out the whole list", erase_list},
    {"Save this list in a file", "", save_list},
    {"Change Screen Colours", "", change_colours},
};

template <int N>
constexpr int count_of(const menu_action (&)[N]) {
    return N;
}

void draw_word_count() {
    clear_menu_screen();
    open_information_window(INFORMATION_TOP);
    con::cprintf("Number of words being used:  %d", session.words.size());
    whole_screen_in_menu_colours();
}

void fill_menu(const menu_action *actions, int n) {
    for (int i = 0; i < n; ++i) set_menu_item(i, actions[i].text, actions[i].options);
    n_items = n;
}

// -------------------------------------------------- word list editor
constexpr int EDITOR_COLUMNS = 3;
constexpr const char *WORD_OPTIONS =
    "$do nothing$edit this word$delete this word$edit directions";

void fill_editor_menu() {
    std::snprintf(menu_title, sizeof menu_title, "W O R D   L I S T   E D I T O R");
    spacing = 1;
    columns = EDITOR_COLUMNS;
    headers = 4;
    set_menu_item(0, "Leave this menu", "");
    for (int k = 1; k <= session.words.size(); ++k) set_menu_item(k, session.words[k - 1].letter.c_str(), WORD_OPTIONS);
    n_items = session.words.size() + 1;
    if (!session.words.full()) set_menu_item(n_items++, "Add another word", "");
}

void act_on_word(int n, int option) {
    switch (option) {
    case 1: edit_word(n); break;
    case 2: delete_word(n); break;
    case 3: edit_directions(n); break;
    }
}

}  // namespace

// ----------------------------------------------------------- the screens
void word_list_menu() {
    chosen_i = 0;
    for (;;) {
        draw_word_count();
        const bool empty = session.words.empty();
        const menu_action *actions = empty ? EMPTY_LIST_ITEMS : LIST_ITEMS;
        std::snprintf(menu_title, sizeof menu_title, "W O R D   L I S T   M E N U");
        spacing = 2;
        columns = 1;
        headers = 5;
        fill_menu(actions, empty ? count_of(EMPTY_LIST_ITEMS) : count_of(LIST_ITEMS));
        menu();
        if (chosen_i == 0) return;
        actions[chosen_i].act(chosen_p);
    }
}

void enter_keyboard_list() {
    clear_menu_screen();
    draw_title_band("W O R D   L I S T   E N T R Y", TITLE_COLUMN);
    open_information_window(ENTRY_INFO_BOTTOM);
    con::cputs("Enter a list of words to appear in the word search.\r\n");
    con::cputs("Hit ENTER, instead of a word, when done.");
    open_window_in_colours(DIALOGUE_TOP, DIALOGUE_BOTTOM, role::menu);
    while (add_next_word() != 2) {
    }
    clear_menu_screen();
    sort_words();
}

void edit_word_list() {
    chosen_i = 0;
    for (;;) {
        clear_menu_screen();
        if (session.words.empty()) return;
        fill_editor_menu();
        menu();
        if (chosen_i == 0) return;
        const int picked = chosen_i, option = chosen_p;
        run_sub_menu([picked, option] {
            if (picked > session.words.size())
                enter_keyboard_list();
            else
                act_on_word(picked - 1, option);
        });
    }
}

void edit_word(int n) {
    clear_menu_screen();
    draw_title_band("W O R D   E D I T O R", TITLE_COLUMN);
    whole_screen_in_menu_colours();
    con::gotoxy(1, EDIT_PROMPT_ROW);
    use_colours(role::prompt);
    con::cprintf("Word # %d:  ", n + 1);
    char answer[MAX_WORD_LEN + 1];
    input(answer, session.words[n].letter.c_str(), MIN_WORD_LEN, MAX_WORD_LEN, INPUT_UPPER_ONLY, "");
    session.words[n].letter = answer;
    sort_words();
}
