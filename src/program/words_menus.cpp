// WORDS: the word list menus.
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
// The list replaced by another: the highlight goes to the first item of
// the list's own menu.
void replace_by_stored_list(menu_turn &turn) {
    // Clearing comes first because retrieve_word_list appends to what is there, and it notes the
    // words as saved only if it found the list empty.
    initialize_word_list();
    retrieve_word_list();
    turn.highlight = 1;
}

void replace_by_extraction(menu_turn &turn) {
    initialize_word_list();
    // This can return without adding a word, for instance when the file cannot be read; the list
    // then stays empty.
    get_words();
    turn.highlight = 1;
}

void type_more_words() {
    // Tested before the entry screen opens, since add_next_word returns 2 at once on a full list
    // and the screen would close without a word being asked for.
    if (session.words.full()) {
        show_message("The current list is FULL.");
        return;
    }
    enter_keyboard_list();
}

// Indexed by the pop-up option, so the order must match the option text of "Edit the list of
// words". Entry 0 stands for "do nothing".
void (*const list_edits[])() = {nullptr, edit_word_list, type_more_words, retrieve_word_list, get_words};

void edit_list(menu_turn &turn) {
    // Option 0 has to be kept out here, because its entry is a null pointer.
    if (turn.option >= 1 && turn.option < static_cast<int>(std::size(list_edits))) list_edits[turn.option]();
}

void erase_list(menu_turn &turn) {
    if (turn.option == 1) initialize_word_list();
    // Item 3 exists in both forms of the menu: it is the erase item while words remain, and the
    // extraction item once the list is empty.
    turn.highlight = 3;
}

void draw_word_count() {
    clear_menu_screen();
    open_information_window(INFORMATION_TOP);
    con::cprintf("Number of words being used:  %d", session.words.size());
    whole_screen_in_menu_colours();
}

menu_description word_list_menu_description() {
    menu_description m{"W O R D   L I S T   M E N U", 1, 2, 5, {{"Leave this menu", "", nullptr}}};
    // An empty list offers only ways to fill it; editing, directions, erasing and saving need at
    // least one word. The handlers set highlights by item number, so moving an item here means
    // changing them too.
    if (session.words.empty()) {
        m.items.push_back(opening("Type a whole list of words", enter_keyboard_list));
        m.items.push_back({"Retrieve a previously saved list of words", "", replace_by_stored_list});
        m.items.push_back({"Extract words from an ASCII file", "", replace_by_extraction});
    } else {
        m.items.push_back({"Edit the list of words",
                           "$do nothing$see/alter existing words$type more words"
                           "$append a file of words previously stored$append words from an ASCII file",
                           edit_list});
        m.items.push_back(opening("Global Directions Menu", edit_global_directions));
        m.items.push_back({"Erase the entire list", "$do nothing$wipe out the whole list", erase_list});
        m.items.push_back(opening("Save this list in a file", save_word_list));
    }
    m.items.push_back(opening("Change Screen Colours", colour_menu));
    return m;
}

// -------------------------------------------------- word list editor
constexpr int EDITOR_COLUMNS = 3;
constexpr const char *WORD_OPTIONS = "$do nothing$edit this word$delete this word$edit directions";

// Option 0 matches no case and does nothing. Editing or deleting can reorder the list, after which
// n may name another word.
void act_on_word(int n, int option) {
    switch (option) {
    case 1: edit_word(n); break;
    case 2: delete_word(n); break;
    case 3: edit_directions(n); break;
    }
}

std::optional<menu_description> word_editor_menu() {
    clear_menu_screen();
    // With no words left, as after deleting the last one, there is no menu to describe.
    if (session.words.empty()) return std::nullopt;
    menu_description m{"W O R D   L I S T   E D I T O R", EDITOR_COLUMNS, 1, 4, {{"Leave this menu", "", nullptr}}};
    // Each item captures its index by value, and word k becomes item k + 1. The index holds only
    // for the list as it stands now, so a sort or deletion makes these items stale.
    for (int k = 0; k < session.words.size(); ++k)
        m.items.push_back({session.words[k].letter, WORD_OPTIONS, [k](menu_turn &turn) { act_on_word(k, turn.option); }});
    if (!session.words.full()) m.items.push_back(opening("Add another word", enter_keyboard_list));
    return m;
}

}  // namespace

// ----------------------------------------------------------- the screens
void word_list_menu() {
    run_menu([]() -> std::optional<menu_description> {
        draw_word_count();
        return word_list_menu_description();
    });
}

void enter_keyboard_list() {
    clear_menu_screen();
    draw_title_band("W O R D   L I S T   E N T R Y", TITLE_COLUMN);
    open_information_window(ENTRY_INFO_BOTTOM);
    con::cputs("Enter a list of words to appear in the word search.\r\n");
    con::cputs("Hit ENTER, instead of a word, when done.");
    open_window_in_colours(DIALOGUE_TOP, DIALOGUE_BOTTOM, role::menu);
    // Results 0 (word added) and 1 (word refused) both ask again; 2 means an empty line or a full
    // list.
    while (add_next_word() != 2) {
    }
    clear_menu_screen();
    // Adding a word does not sort, so the list is put in order once, after the last entry.
    sort_words();
}

void edit_word_list() { run_menu(word_editor_menu); }

void edit_word(int n) {
    clear_menu_screen();
    draw_title_band("W O R D   E D I T O R", TITLE_COLUMN);
    whole_screen_in_menu_colours();
    con::gotoxy(1, EDIT_PROMPT_ROW);
    use_colours(role::prompt);
    con::cprintf("Word # %d:  ", n + 1);
    char answer[MAX_WORD_LEN + 1];
    // The present spelling is passed in as the starting text, and the minimum length is that of a
    // new word.
    input(answer, session.words[n].letter.c_str(), MIN_WORD_LEN, MAX_WORD_LEN, INPUT_UPPER_ONLY, "");
    session.words[n].letter = answer;
    // The new spelling may belong elsewhere in the order, so n may no longer be this word's index
    // afterwards.
    sort_words();
}
