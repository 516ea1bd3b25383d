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

// Pop-up option 1 to 8 names a direction in the fixed order.
int direction_bit(int option) { return option >= 1 && option <= lists::N_DIRECTIONS ? lists::directions[option - 1].bit : 0; }

// The actions both editors offer, as what they make of one direction set.
int prohibit(int set, int bit) { return set & ~bit; }
int allow(int set, int bit) { return set | bit; }
int no_diagonals(int set, int) { return set & ~lists::DIAGONALS; }
int east_and_south(int, int) { return EAST_AND_SOUTH; }
int all_directions(int, int) { return lists::ALL_DIRECTIONS; }

struct set_action {
    const char *text;
    const char *options;
    int (*change)(int set, int bit);
};
constexpr set_action SET_ACTIONS[] = {
    {"Prohibit one specific direction", DIRECTION_OPTIONS_NO_CHANGE, prohibit},
    {"Allow one specific direction", DIRECTION_OPTIONS_NO_CHANGE, allow},
    {"Prohibit all diagonal directions", "", no_diagonals},
    {"Allow East and South only", "", east_and_south},
    {"Allow all directions", "", all_directions},
};

// Items 1 to 5 of both editors: each changes the sets of words first to
// last.
void add_set_actions(menu_description &m, int first, int last) {
    for (const set_action &a : SET_ACTIONS)
        m.items.push_back({a.text, a.options, [&a, first, last](menu_turn &turn) {
                               const int bit = direction_bit(turn.option);
                               for (int i = first; i <= last; ++i)
                                   session.words[i].direction_allowed = a.change(session.words[i].direction_allowed, bit);
                           }});
}

// ------------------------------------------------- per-word editor
void draw_word_directions(int n) {
    clear_menu_screen();
    open_information_window(WORD_INFO_BOTTOM);
    con::cputs("Currently allowed directions for this word are:");
    con::gotoxy(NAMES_COLUMN, 2);
    for (const lists::direction_info &d : lists::directions)
        if (session.words[n].direction_allowed & d.bit) con::cputs(d.word_name);
    whole_screen_in_menu_colours();
}

// Item 0 cannot be left while the word may run nowhere: its pop-up then
// holds nothing but the reason.
menu_description word_editor_menu(int n) {
    const bool any = session.words[n].direction_allowed != 0;
    menu_description m{"DIRECTION EDITOR for the word " + session.words[n].letter, 1, 2, 6, {}};
    m.items.push_back({"Displayed directions are OK", any ? "" : "$You must allow at least one direction",
                       [n](menu_turn &turn) { turn.leave = session.words[n].direction_allowed != 0; }});
    add_set_actions(m, n, n);
    m.items.push_back(opening("Change Screen Colours", colour_menu));
    return m;
}

// ------------------------------------------------- global editor
// The count lines are format strings kept with the other names of each
// direction.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void print_count_line(const lists::direction_info &d) { con::cprintf(d.count_line, count_words_with_direction(d.bit)); }
#pragma GCC diagnostic pop

void draw_global_counts() {
    clear_menu_screen();
    open_information_window(GLOBAL_INFO_BOTTOM);
    con::cputs("Currently allowed directions for ALL words are:");
    for (int i = 0; i < lists::N_DIRECTIONS; ++i) {
        con::gotoxy(i < COUNTS_PER_COLUMN ? NAMES_COLUMN : RIGHT_COUNTS_COLUMN, 2 + i % COUNTS_PER_COLUMN);
        print_count_line(lists::directions[i]);
    }
    whole_screen_in_menu_colours();
}

void list_words_allowed(int bit) {
    const lists::direction_info *d = lists::direction_by_bit(bit);
    if (!d) return;
    open_window_in_colours(1, con::SCREEN_ROWS, role::message);
    con::cprintf("The following words are allowed the direction %s", d->listing);
    int m = 0;
    for (const engine::word_record &w : session.words) {
        if (!(w.direction_allowed & bit)) continue;
        con::gotoxy(m / LISTING_ROWS * LISTING_COLUMN_WIDTH + 1, LISTING_FIRST_ROW + m % LISTING_ROWS);
        con::cprintf("%s", w.letter.c_str());
        ++m;
    }
    con::gotoxy(1, LISTING_PROMPT_ROW);
    get_c(0);
}

// While a word may run nowhere, item 0 offers to edit its directions
// instead of leaving.
menu_description global_editor_menu() {
    const int without_direction = directions_ok();
    menu_description m{"G L O B A L   D I R E C T I O N S   E D I T O R", 1, 1, 9, {}};
    if (without_direction < 0)
        m.items.push_back({"Displayed directions are OK", "", nullptr});
    else
        m.items.push_back({"Edit directions for " + session.words[without_direction].letter,
                           "$do nothing$this word must have a legal direction",
                           [without_direction](menu_turn &) { edit_directions(without_direction); }});
    add_set_actions(m, 0, session.words.size() - 1);
    m.items.push_back(opening("Edit directions for one word", edit_word_list));
    m.items.push_back({"See list of words that are allowed in one particular direction", DIRECTION_OPTIONS_DO_NOTHING,
                       [](menu_turn &turn) { list_words_allowed(direction_bit(turn.option)); }});
    m.items.push_back(opening("Change Screen Colours", colour_menu));
    return m;
}

}  // namespace

// ----------------------------------------------------------- the screens
void edit_directions(int n) {
    run_menu([n]() -> std::optional<menu_description> {
        draw_word_directions(n);
        return word_editor_menu(n);
    });
}

void edit_global_directions() {
    run_menu([]() -> std::optional<menu_description> {
        draw_global_counts();
        return global_editor_menu();
    });
}
