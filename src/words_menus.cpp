// WORDS: the word list menus.
//
// Every menu here fills the shared menu description afresh before each call
// of menu(), since any screen reached from it may have filled it for its
// own use, and puts chosen_i back on the item just used.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "words_internal.h"

// ------------------------------------------------------- screen helpers
void open_window_in_colours(int top, int bottom, int fore, int back) {
    // The window and colours come before the clear, so that it applies to this band in its new
    // colours.
    con::window(1, top, con::SCREEN_COLS, bottom);
    set_colours(fore, back);
    con::clrscr();
}

void whole_screen_in_menu_colours() {
    // Nothing is cleared here, which lets draw_word_count call this after writing its line without
    // losing it.
    con::window(1, 1, con::SCREEN_COLS, con::SCREEN_ROWS);
    set_colours(menu_fore, menu_back);
}

void clear_whole_screen() {
    whole_screen_in_menu_colours();
    con::clrscr();
}

namespace {

constexpr int TITLE_TOP = 1;
constexpr int TITLE_BOTTOM = 3;
constexpr int TITLE_ROW = 2;
constexpr int TITLE_COLUMN = 25;
constexpr int INFO_TOP = 4;
constexpr int ENTRY_INFO_BOTTOM = 5;
constexpr int DIALOGUE_TOP = 7;
constexpr int DIALOGUE_BOTTOM = 24;
constexpr int EDIT_PROMPT_ROW = 5;

// The screens that are not menus draw their own title band.
void draw_title_band(const char *title) {
    open_window_in_colours(TITLE_TOP, TITLE_BOTTOM, title_fore, title_back);
    con::gotoxy(TITLE_COLUMN, TITLE_ROW);
    con::cputs(title);
}

// ------------------------------------------------------ word list menu
struct menu_action {
    const char *text;
    const char *options;
    // Null for item 0 alone, which word_list_menu handles before it would call act.
    void (*act)(int option);  // also puts chosen_i where the next pass wants it
};

void type_list(int) { run_sub_menu(enter_keyboard_list); }

void replace_by_stored_list(int) {
    // Emptying the list first is what makes this a replacement; the edit menu calls
    // retrieve_word_list without it, to append.
    initialize_word_list();
    retrieve_word_list();
    // The next pass may show LIST_ITEMS, where item 2 is the directions menu, so the choice moves
    // to item 1, editing the list.
    chosen_i = 1;
}

void replace_by_extraction(int) {
    initialize_word_list();
    get_words();
    chosen_i = 1;
}

void change_colours(int) { run_sub_menu(colour_menu); }

void type_more_words() {
    // The edit menu offers this option even when the list is full, so the limit is tested here.
    if (number_of_words >= MAX_WORDS) {
        show_message("The current list is FULL.");
        return;
    }
    enter_keyboard_list();
}

// Indexed by the option number, in the order of the option string in LIST_ITEMS: option 2, "type
// more words", calls type_more_words.
void (*const list_edits[])() = {nullptr, edit_word_list, type_more_words, retrieve_word_list, get_words};

void edit_list(int option) {
    // Keeps out option 0, whose entry is null, and numbers past the end of the table.
    if (option >= 1 && option < static_cast<int>(std::size(list_edits))) run_sub_menu(list_edits[option]);
}

void global_directions(int) { run_sub_menu(edit_global_directions); }

void erase_list(int option) {
    if (option == 1) initialize_word_list();
    // Item 3 exists in both tables, so the choice is valid whether or not the list was wiped out.
    chosen_i = 3;
}

void save_list(int) { run_sub_menu(save_word_list); }

// An entry's position is its item number in the menu, and item 0 must stay the way out.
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

// Takes the array by reference to deduce its length; a plain pointer, such as actions in
// word_list_menu, no longer carries it.
template <int N>
constexpr int count_of(const menu_action (&)[N]) {
    return N;
}

void draw_word_count() {
    clear_whole_screen();
    open_window_in_colours(INFO_TOP, INFO_TOP, analysis_fore, analysis_back);
    con::cprintf("Number of words being used:  %d", number_of_words);
    whole_screen_in_menu_colours();
}

void fill_menu(const menu_action *actions, int n) {
    for (int i = 0; i < n; ++i) set_menu_item(i, actions[i].text, actions[i].options);
    // Slots from n onwards are not touched here, so n_items must mark where this menu ends.
    n_items = n;
}

// -------------------------------------------------- word list editor
constexpr int EDITOR_COLUMNS = 3;
// The order must match the cases of act_on_word, counting "do nothing" as 0.
constexpr const char *WORD_OPTIONS =
    "$do nothing$edit this word$delete this word$edit directions";

void fill_editor_menu() {
    std::snprintf(menu_title, sizeof menu_title, "W O R D   L I S T   E D I T O R");
    spacing = 1;
    columns = EDITOR_COLUMNS;
    headers = 4;
    set_menu_item(0, "Leave this menu", "");
    // Item 0 is the way out, so item k shows word[k - 1]. With 3 words, items 1 to 3 are words,
    // item 4 is "Add another word" and n_items ends at 5.
    for (int k = 1; k <= number_of_words; ++k) set_menu_item(k, word[k - 1].letter, WORD_OPTIONS);
    n_items = number_of_words + 1;
    if (number_of_words < MAX_WORDS) set_menu_item(n_items++, "Add another word", "");
}

void act_on_word(int n, int option) {
    // Option 0, "do nothing", matches no case and changes nothing.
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
        // Tested afresh on each pass, since the last action may have filled or emptied the list
        // and so changed which table applies.
        const bool empty = number_of_words == 0;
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
    clear_whole_screen();
    draw_title_band("W O R D   L I S T   E N T R Y");
    open_window_in_colours(INFO_TOP, ENTRY_INFO_BOTTOM, analysis_fore, analysis_back);
    con::cputs("Enter a list of words to appear in the word search.\r\n");
    con::cputs("Hit ENTER, instead of a word, when done.");
    open_window_in_colours(DIALOGUE_TOP, DIALOGUE_BOTTOM, menu_fore, menu_back);
    // The body is empty because add_next_word does the work; every result but 2 asks for another
    // word.
    while (add_next_word() != 2) {
    }
    clear_whole_screen();
    sort_words();
}

void edit_word_list() {
    chosen_i = 0;
    for (;;) {
        clear_whole_screen();
        // Also ends the editor once its last word has been deleted.
        if (number_of_words == 0) return;
        fill_editor_menu();
        menu();
        if (chosen_i == 0) return;
        // Copied because a screen opened below may run a menu of its own and overwrite chosen_i
        // and chosen_p.
        const int picked = chosen_i, option = chosen_p;
        run_sub_menu([picked, option] {
            // Only "Add another word" lies past the last word; other items become a zero-based
            // index by subtracting 1.
            if (picked > number_of_words)
                enter_keyboard_list();
            else
                act_on_word(picked - 1, option);
        });
    }
}

void edit_word(int n) {
    clear_whole_screen();
    draw_title_band("W O R D   E D I T O R");
    whole_screen_in_menu_colours();
    con::gotoxy(1, EDIT_PROMPT_ROW);
    set_colours(prompt_fore, prompt_back);
    con::cprintf("Word # %d:  ", n + 1);
    // The extra character is for the terminator. The answer goes to a separate buffer while the
    // old word is passed to input.
    char answer[MAX_WORD_LEN + 1];
    input(answer, word[n].letter, MIN_WORD_LEN, MAX_WORD_LEN, INPUT_UPPER_ONLY, "");
    std::strcpy(word[n].letter, answer);
    // The new spelling may belong elsewhere in the order, so n need not refer to this word
    // afterwards.
    sort_words();
}
