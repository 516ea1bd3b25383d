// Lexigrv: the program's header.  The state the screens share and the
// functions used across the five modules of the program, grouped by the
// module that owns them.  What has no screen lies in the layers below: the
// puzzle (engine), the word lists (lists), the pages (pages).
//   MAIN   main*.cpp   entry, main menu, title and instructions menus,
//                      get_file_name, fgetstr, file dialogues
//   MENU   menu*.cpp   start-up and screen set-up, colour roles, menu
//                      engine, pop-ups, colour menu, help
//   INPUT  input.cpp   line editor, get_c, character classes
//   WORDS  words*.cpp  the program's word list, extraction dialogue, word
//                      list menus, direction editors
//   PUZZLE puzzle*.cpp the build screen, views, puzzle menu
//
// Characters are CP437 bytes held in plain char; every class test and
// comparison goes through unsigned char.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codepage/letters.h"
#include "console/console.h"
#include "engine/puzzle.h"
#include "lists/word_list.h"
#include "pages/pages.h"

// ---------------------------------------------------------------- capacities
constexpr int MAX_WORDS = 20;
using lists::MAX_WORD_LEN;
using lists::MIN_WORD_LEN;
using engine::ALL_DIRECTIONS;
using engine::GRID_COLS;
using engine::GRID_ROWS;
using pages::MAX_INSTRUCT;
using pages::MAX_INSTRUCT_LEN;
using pages::MAX_TITLE_LEN;
// A menu holds at most this many items (the file picker pages beyond it).
constexpr int MAX_ITEMS = 80;
constexpr int MAX_POP_OPTIONS = 20;
constexpr int MAX_POP_OPTION_LEN = 78;
constexpr int MAX_DIR_ENTRIES = 600;
// Host paths are longer than the 128 characters of a DOS path.
constexpr int MAX_PATH_LEN = 4095;

// ------------------------------------------------------------- colours
// The colour roles, one for each kind of text on the screens.
enum class role { menu, menu_hi, pop, pop_hi, title, analysis, input, prompt, message, cross, new_word, old_word };
constexpr int N_COLOUR_ROLES = 12;

// Foreground 0-15, background 0-7.
struct colour_pair {
    int fore, back;
    bool operator==(const colour_pair &) const = default;
};
// The colours of every role, indexed by the role.
using colour_set = std::array<colour_pair, N_COLOUR_ROLES>;

// One row of the colour-role table, indexed by the role: its name in the
// colour file, the colour menu's label (leading blanks included) and where
// the menu shows it, and its two default colours.
struct colour_role {
    const char *name;
    const char *label;
    int row;     // 1-6 in the colour menu
    int column;  // 0 left, 1 right
    colour_pair colour, mono;
};
extern const colour_role colour_roles[N_COLOUR_ROLES];
// The colour set, or the monochrome set.
colour_set default_colours(bool colour);

// ------------------------------------------------------------- shared state
// What start-up found and what the command line asked, kept for the run.
struct start_up_record {
    char mono_flag = 0, colour_flag = 1, list_flag = 0, libcolr_flag = 1;
    std::string initial_directory;  // made current again at the end
    con::text_info initial_info{};  // the screen as it was
};

// The work as it was last saved or brought in (empty at start), so that
// leaving can tell whether anything typed since would be lost.  A title is
// never stored, so it is work as long as there is one.
struct saved_work {
    std::vector<engine::word_record> words;
    std::vector<std::string> instructions;
};

// What the screens share, all in one place: the word list, the title and
// instructions, the puzzle, the colours and the start-up record.  Each
// screen otherwise keeps what it needs for as long as it is shown.
struct session_state {
    lists::word_list words{MAX_WORDS};
    pages::page_text text;
    saved_work saved;
    // 23 rows by 40 columns for up to 20 words.
    engine::puzzle puzzle{GRID_ROWS, GRID_COLS};
    colour_set colours = default_colours(true);
    start_up_record start;
};
extern session_state session;
// Everything as a run on a colour display starts, before the command line
// and the colour file; the console is not touched.
void reset_session();

// The colours a role holds now.
inline colour_pair &colours_of(role r) { return session.colours[static_cast<std::size_t>(r)]; }

// The end of the program.  Thrown rather than calling exit() so that the
// terminal is given back by the stack unwinding to the entry, and so that
// the tests can run whole sessions in-process.
struct ProgramExit {
    int status;
};
[[noreturn]] void end_program(int status);

// =================================================================== MAIN
// The whole program; returns the exit status (0; 1 after the syntax banner,
// without a usable terminal, with a LEXIGRV_SEED past 32 bits, or when the
// user left a terminal too small for the screen; 70 after an internal
// error).  The process entry calls it.
int lexigrv_main(int argc, char **argv);
void main_menu();
// Whether leaving would lose work: a word list, title or instructions that
// are not empty and not as they were last saved or brought in.
bool work_unsaved();
// The word list, or the instructions, as they stand are on disk now.
void note_words_saved();
void note_instructions_saved();
void title_menu();
void instructions_menu();
void save_instructions_file();
void retrieve_instructions_file();
// Lists the folders as well as the files that match, and enters a folder
// chosen.  puthere receives the way to the chosen file from the pattern's
// directory (the bare name unless folders were entered: "Sub/x.txt",
// "../x.txt") and must hold MAX_PATH_LEN + 1 characters.  Results: 0
// chosen, 1 nothing to list, 2 left the single-page menu, 3 left the paged
// menu.
int get_file_name(char *puthere, const char *pattern, const char *m_title, const char *m_abort,
                  const char *m_empty);
char *fgetstr(char *buf, int n, FILE *p);
// The information window's first lines on the menus that show the puzzle's
// state: "Number of words being used" and the title line.
void print_words_and_title();

// File dialogues shared by every screen that stores something.
// ask_file_name: prompt in the prompt colours, then the line editor for a
// host path (both cases, "/", "_", "~"); returns false when the answer was
// empty or ESC.  The name is left in buf (MAX_PATH_LEN + 1 chars) as the
// host spells it (UTF-8, blanks around it removed), not yet resolved:
// host::resolve_path gives the path to open.
bool ask_file_name(const char *prompt, char *buf);
// save_user_file: asks for a file name (prompt as above), asks before an
// existing file is replaced, writes the bytes atomically and reports the
// outcome in the message colours followed by get_c(0).  Returns true when
// the file was written.
bool save_user_file(const char *prompt, const std::string &bytes);
// The same, with the bytes made for the chosen path (pages take the form
// the name's ending asks for).  When make fails it sets *error, nothing is
// written and the error is shown.
using file_maker = std::function<std::string(const std::string &path, std::string *error)>;
bool save_user_file(const char *prompt, const file_maker &make);
// Shows a message in the message colours at the cursor, then get_c(0).
void show_message(const char *text);
// Whether the file can be read as text; when it cannot, says why, naming
// it, in the message colours and waits for ENTER.
bool readable_text_file(const std::string &path);
// A file's name as the screen shows it: in CP437, each control character
// (and each glyph CP437 keeps in a control character's place) as '?'.
std::string screen_file_name(const std::string &host_name);
// Text from outside the program (a command's words or output, the
// environment) as the screen shows it: in CP437, each control character
// and each byte that is not UTF-8 written out as \x1b, never cut.
std::string screen_text(const std::string &utf8);

// =================================================================== MENU
// The text written next in the colours the role holds.
void use_colours(role r);
// Foreground and background for the text written next, for the few texts
// drawn in fixed colours whatever the roles hold.
void set_colours(int fore, int back);

// ---------------------------------------------------------------- menus
// What an item's action may change of the menu that chose it: the menu comes
// back with the highlight where the action leaves it (on the item chosen
// unless moved), or is left.
struct menu_turn {
    int option;     // the pop-up option chosen (1 or more), 0 for an item without one
    int highlight;  // the item highlighted when the menu comes back
    bool leave = false;
};
using menu_action = std::function<void(menu_turn &)>;

struct menu_item {
    std::string text;
    // The pop-up's option string: its first character separates the options,
    // and option 0 means "stay".  Fewer than 2 characters: no pop-up.
    std::string options;
    // What choosing the item does; an item without one leaves the menu.
    menu_action action;
};

// A menu: its title ("" for none: no title band is drawn), its layout and
// its items.  Item 0 of every menu is the way out.  The items fill the
// columns top to bottom; the first of each stands on screen row
// headers + spacing.
struct menu_description {
    std::string title;
    int columns = 1, spacing = 1, headers = 0;
    std::vector<menu_item> items;
};

struct menu_choice {
    int item;
    int option;  // as in menu_turn
};

// One menu on the screen: it draws the title band and the items, moves the
// highlight with the cursor keys, opens an item's pop-up on ENTER, and
// returns the item chosen.  The menu must outlive the run.
class menu_run {
public:
    // A highlight outside the items is taken as 0.
    menu_run(const menu_description &m, int highlight);
    menu_choice run();

    // Puts the cursor on the first character of item i.
    void itemxy(int i) const;
    // Moves the highlight to item n, or rings the bell when there is none.
    void new_item(int n);
    // Moves the highlight for Up, Down, Left, Right, PgUp or PgDn (a scan
    // code), or rings the bell.
    void move_to_item(int key);

    int highlighted() const { return chosen_i_; }
    int column_width() const { return column_width_; }

private:
    int n_items() const { return static_cast<int>(m_.items.size()); }
    int items_per_column() const;
    void draw_item(int i, role colours) const;
    void handle(int &code);
    void home_key(int &code);
    void end_key(int &code);
    void enter_key(int &code);
    void move_key(int &code);
    void ignore_key(int &code);

    const menu_description &m_;
    int chosen_i_, chosen_p_ = 0;
    int column_width_;
};

// An item that opens a screen of its own: the menu comes back afterwards
// with the highlight on the item.
menu_item opening(std::string text, std::function<void()> screen);

// The menu once: the item chosen and its option.
menu_choice menu(const menu_description &m, int highlight = 0);

// A screen of menus, the one way every screen with choices runs: pass()
// draws the screen as things stand and gives its menu (nothing: the screen
// is left at once); the chosen item's action runs; and the screen comes
// again until an item leaves it.
using menu_pass = std::function<std::optional<menu_description>()>;
void run_menu(const menu_pass &pass, int highlight = 0);

void process_argument(char *argument);
void syntax();
void move_to_correct_directory();
void configure_text();
void read_libcolr();
void credits();
void restore_text();

void pad_blanks(char *s, int n);

// The screen pattern: a title band over rows 1-3, the information window
// from row 4 down, and the menu or dialogue under it in the menu colours.
constexpr int TITLE_BAND_ROWS = 3;
constexpr int TITLE_BAND_TEXT_ROW = 2;
constexpr int INFORMATION_TOP = TITLE_BAND_ROWS + 1;
// Whole screen as the window, in the menu colours (not cleared).
void whole_screen_in_menu_colours();
// The same, cleared.
void clear_menu_screen();
// Full-width window on rows top..bottom, cleared in the role's colours; it
// stays the window.
void open_window_in_colours(int top, int bottom, role colours);
// The information window on rows INFORMATION_TOP..bottom, cleared in the
// analysis colours.
void open_information_window(int bottom);
// The band cleared in the title colours with the title at the column; the
// whole screen is the window again afterwards.
void draw_title_band(const char *title, int column);

// Double-line frame glyphs of code page 437.
namespace frame_glyph {
constexpr unsigned char TOP_LEFT = 201, TOP_RIGHT = 187, BOTTOM_LEFT = 200, BOTTOM_RIGHT = 188;
constexpr unsigned char HORIZONTAL = 205, VERTICAL = 186;
}  // namespace frame_glyph

int pop_up(int cx, int cy, const char *op);

void colour_menu();
// The colour file's text for the current roles, and its reader (which
// applies every valid line and ignores the rest).
std::string colour_file_text();
void apply_colour_file_text(const std::string &text);

void help(const char *filename, const char *title);

// =================================================================== INPUT
// The 28 punctuation characters free text may hold.
extern const char input_chars[];
// input_chars plus the characters host paths use ("_", "~"), for file names.
extern const char file_name_chars[];

// Class code bits of input(): which keys are characters of the field, and
// what ENTER checks.
constexpr unsigned CC_LOWER = 0x0001;            // lower-case letters and accent keys
constexpr unsigned CC_UPPER = 0x0002;            // upper-case letters and accent keys
constexpr unsigned CC_DIGITS = 0x0004;           // 1 to 9
constexpr unsigned CC_ZERO = 0x0008;             // 0
constexpr unsigned CC_BLANK = 0x0010;            // blank; ENTER trims both ends
constexpr unsigned CC_NO_NEWLINE = 0x0020;       // no line break after the field
constexpr unsigned CC_INTEGER = 0x0040;          // integer, zero refused
constexpr unsigned CC_REAL = 0x0080;             // real number, zero refused
constexpr unsigned CC_ZERO_OK = 0x0100;          // a numeric field may be zero
constexpr unsigned CC_MINUS = 0x0200;            // leading minus sign
constexpr unsigned CC_CAPITAL_FIRST = 0x0400;    // first character a capital
constexpr unsigned CC_ONE_BLANK = 0x0800;        // runs of blanks cut to one
constexpr unsigned CC_STOP_TWO_BLANKS = 0x1000;  // ... or two after a full stop
constexpr unsigned CC_PASTE_LINES = 0x2000;      // a pasted line end after some text is ENTER

void input(char *buffer, const char *initial, int smallest, int largest, unsigned int code,
           const char *legal_chars);
char is_legal_char(char c, unsigned int code, const char *legal_chars, int index);
void accept_character(char c, int *ind, int *hi_ind, char *buff, char insert_toggle, int largest);
void delete_character(int *ind, int *hi_ind, char *buff);
void put_bs();
int get_c(int esc_flag);
// getch for the screens whose keys are commands (menus, pop-ups, pauses):
// what comes in a paste is passed over, so that pasted text, its line ends
// above all, is never taken for a choice.  A paste holds no extended keys,
// so the 0 of one is followed by its scan code as ever.
int typed_key();
// Waits for one key, any key that is typed.  A key with no character code
// comes as 0 and its scan code; both halves are taken, so the second does
// not reach the next screen as a key of its own.
void wait_for_any_key();

int is_in(char c, const char *string);
using codepage::isLower;
using codepage::isUpper;
using codepage::toLower;
using codepage::toUpper;
void strip_blanks(char *b);
// ASCII-only case changes of a whole string (accented letters untouched).
char *strupr(char *s);
char *strlwr(char *s);

// =================================================================== WORDS
// The program's word list is session.words, of up to MAX_WORDS words.
void initialize_word_list();
void sort_words();
int compare_words(const char *buffer);
void add_another_word(char *w);
int add_next_word();
void delete_word(int n);
int count_words_with_direction(int d);
int directions_ok();
void save_word_list();
void retrieve_word_list();

void get_words();

void word_list_menu();
void enter_keyboard_list();
void edit_word_list();
void edit_word(int n);
void edit_directions(int n);
void edit_global_directions();

// =================================================================== PUZZLE
// The puzzle the program's screens show and its puzzle menu works on is
// session.puzzle.
// Gives the puzzle the word list as it stands, every word unplaced.
void load_word_list_into_puzzle();

// A build on the build screen: ESC stops it, the words appear as they are
// laid, and it ends waiting for a key (make_puzzle of the puzzle menu).
void make_puzzle(const engine::build_method &method);

void draw_box(int tx, int ty, int width, int height);
void see_puzzle();
void see_solution();

using lists::MIN_PUZZLE_WORDS;
void puzzle_menu();
