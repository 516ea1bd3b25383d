// WORDS: the direction editors.
//
// Neither editor can be left while a word has no direction at all: the
// puzzle builder could never place such a word.
#include <cstdio>

#include "lists/directions.h"
#include "words_internal.h"

namespace {

constexpr int WORD_INFO_BOTTOM = 5;
constexpr int GLOBAL_INFO_BOTTOM = 8;
constexpr int NAMES_COLUMN = 7;
constexpr int RIGHT_COUNTS_COLUMN = 47;
constexpr int COUNTS_PER_COLUMN = 4;
constexpr int EAST_AND_SOUTH = 3;

// Listing the words allowed one direction: 18 to a screen column.
constexpr int LISTING_FIRST_ROW = 3;
constexpr int LISTING_ROWS = 18;
constexpr int LISTING_COLUMN_WIDTH = 26;
constexpr int LISTING_PROMPT_ROW = 22;

constexpr const char *DIRECTION_OPTIONS_NO_CHANGE =
    "$no change$   east$  south$   west$  north$northeast$southeast$northwest$southwest";
constexpr const char *DIRECTION_OPTIONS_DO_NOTHING =
    "$do nothing$   east$  south$   west$  north$northeast$southeast$northwest$southwest";

// chosen_p 1 to 8 names a direction in the fixed order.
int chosen_direction_bit() {
    return chosen_p >= 1 && chosen_p <= lists::N_DIRECTIONS ? lists::directions[chosen_p - 1].bit : 0;
}

// The actions both editors offer, as what they make of one direction set.
int prohibit(int set, int bit) { return set & ~bit; }
int allow(int set, int bit) { return set | bit; }
int no_diagonals(int set, int) { return set & ~lists::DIAGONALS; }
int east_and_south(int, int) { return EAST_AND_SOUTH; }
int all_directions(int, int) { return lists::ALL_DIRECTIONS; }

struct set_action {
    int item;
    const char *text;
    const char *options;
    int (*change)(int set, int bit);
};
constexpr set_action SET_ACTIONS[] = {
    {1, "Prohibit one specific direction", DIRECTION_OPTIONS_NO_CHANGE, prohibit},
    {2, "Allow one specific direction", DIRECTION_OPTIONS_NO_CHANGE, allow},
    {3, "Prohibit all diagonal directions", "", no_diagonals},
    {4, "Allow East and South only", "", east_and_south},
    {5, "Allow all directions", "", all_directions},
};

void fill_set_actions() {
    for (const set_action &a : SET_ACTIONS) set_menu_item(a.item, a.text, a.options);
}

const set_action *set_action_for(int chosen) {
    for (const set_action &a : SET_ACTIONS)
        if (a.item == chosen) return &a;
    return nullptr;
}

void change_sets(const set_action &a, int first, int last) {
    const int bit = chosen_direction_bit();
    for (int i = first; i <= last; ++i) session.words[i].direction_allowed = a.change(session.words[i].direction_allowed, bit);
}

// ------------------------------------------------- per-word editor
constexpr int WORD_COLOURS_ITEM = 6;
constexpr int WORD_EDITOR_ITEMS = 7;

void draw_word_directions(int n) {
    clear_menu_screen();
    std::snprintf(menu_title, sizeof menu_title, "DIRECTION EDITOR for the word %s", session.words[n].letter.c_str());
    open_information_window(WORD_INFO_BOTTOM);
    con::cputs("Currently allowed directions for this word are:");
    con::gotoxy(NAMES_COLUMN, 2);
    for (const lists::direction_info &d : lists::directions)
        if (session.words[n].direction_allowed & d.bit) con::cputs(d.word_name);
    whole_screen_in_menu_colours();
}

void fill_word_editor_menu(int n) {
    headers = 6;
    spacing = 2;
    columns = 1;
    n_items = WORD_EDITOR_ITEMS;
    set_menu_item(0, "Displayed directions are OK",
                  session.words[n].direction_allowed ? "" : "$You must allow at least one direction");
    fill_set_actions();
    set_menu_item(WORD_COLOURS_ITEM, "Change Screen Colours", "");
}

// ------------------------------------------------- global editor
constexpr int EDIT_ONE_WORD_ITEM = 6;
constexpr int LISTING_ITEM = 7;
constexpr int GLOBAL_COLOURS_ITEM = 8;
constexpr int GLOBAL_EDITOR_ITEMS = 9;

// The count lines are format strings kept with the other names of each
// direction.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void print_count_line(const lists::direction_info &d) {
    con::cprintf(d.count_line, count_words_with_direction(d.bit));
}
#pragma GCC diagnostic pop

void draw_global_counts() {
    clear_menu_screen();
    std::snprintf(menu_title, sizeof menu_title,
                  "G L O B A L   D I R E C T I O N S   E D I T O R");
    open_information_window(GLOBAL_INFO_BOTTOM);
    con::cputs("Currently allowed directions for ALL words are:");
    for (int i = 0; i < lists::N_DIRECTIONS; ++i) {
        con::gotoxy(i < COUNTS_PER_COLUMN ? NAMES_COLUMN : RIGHT_COUNTS_COLUMN,
                    2 + i % COUNTS_PER_COLUMN);
        print_count_line(lists::directions[i]);
    }
    whole_screen_in_menu_colours();
}

void fill_global_editor_menu(int without_direction) {
    headers = 9;
    spacing = 1;
    columns = 1;
    n_items = GLOBAL_EDITOR_ITEMS;
    if (without_direction < 0) {
        set_menu_item(0, "Displayed directions are OK", "");
    } else {
        char text[MAX_POP_OPTION_LEN + 1];
        std::snprintf(text, sizeof text, "Edit directions for %s", session.words[without_direction].letter.c_str());
        set_menu_item(0, text, "$do nothing$this word must have a legal direction");
    }
    fill_set_actions();
    set_menu_item(EDIT_ONE_WORD_ITEM, "Edit directions for one word", "");
    set_menu_item(LISTING_ITEM, "See list of words that are allowed in one particular direction",
                  DIRECTION_OPTIONS_DO_NOTHING);
    set_menu_item(GLOBAL_COLOURS_ITEM, "Change Screen Colours", "");
}

void list_words_allowed(int bit) {
    const lists::direction_info *d = lists::direction_by_bit(bit);
    if (!d) return;
    open_window_in_colours(1, con::SCREEN_ROWS, role::message);
    con::cprintf("The following words are allowed the direction %s", d->listing);
    int m = 0;
    for (int i = 0; i < session.words.size(); ++i) {
        if (!(session.words[i].direction_allowed & bit)) continue;
        con::gotoxy(m / LISTING_ROWS * LISTING_COLUMN_WIDTH + 1, LISTING_FIRST_ROW + m % LISTING_ROWS);
        con::cprintf("%s", session.words[i].letter.c_str());
        ++m;
    }
    con::gotoxy(1, LISTING_PROMPT_ROW);
    get_c(0);
}

}  // namespace

// ----------------------------------------------------------- the screens
void edit_directions(int n) {
    chosen_i = 0;
    for (;;) {
        draw_word_directions(n);
        fill_word_editor_menu(n);
        menu();
        if (chosen_i == 0 && session.words[n].direction_allowed) return;
        if (const set_action *a = set_action_for(chosen_i))
            change_sets(*a, n, n);
        else if (chosen_i == WORD_COLOURS_ITEM)
            run_sub_menu(colour_menu);
    }
}

void edit_global_directions() {
    chosen_i = 0;
    for (;;) {
        draw_global_counts();
        const int without_direction = directions_ok();
        fill_global_editor_menu(without_direction);
        menu();
        if (chosen_i == 0 && without_direction < 0) return;
        if (chosen_i == 0) {
            run_sub_menu([without_direction] { edit_directions(without_direction); });
        } else if (const set_action *a = set_action_for(chosen_i)) {
            change_sets(*a, 0, session.words.size() - 1);
        } else if (chosen_i == EDIT_ONE_WORD_ITEM) {
            run_sub_menu(edit_word_list);
        } else if (chosen_i == LISTING_ITEM) {
            list_words_allowed(chosen_direction_bit());
        } else if (chosen_i == GLOBAL_COLOURS_ITEM) {
            run_sub_menu(colour_menu);
        }
    }
}
