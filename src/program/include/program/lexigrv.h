// Lexigrv: the shared header.  Global state and the functions used across
// the five modules of the program, grouped by the module that owns them
// (the puzzle engine itself, with no screen, is src/engine):
//   MAIN   main.cpp    entry, main menu, title and instructions menus,
//                      get_file_name, fgetstr, file dialogues
//   MENU   menu.cpp    start-up and screen set-up, menu engine, pop-ups,
//                      colour menu, help, find_and_open
//   INPUT  input.cpp   line editor, get_c, character classes
//   WORDS  words*.cpp  word list store, extraction, word list menus,
//                      direction editors
//   PUZZLE puzzle*.cpp the program's puzzle, its build screen, views,
//                      printed, PDF and HTML pages, puzzle menu
//
// Characters are CP437 bytes held in plain char; every class test and
// comparison goes through unsigned char.
#pragma once

#include <cstdio>
#include <functional>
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
constexpr int MAX_ITEMS = 80;
constexpr int MAX_POP_OPTIONS = 20;
constexpr int MAX_POP_OPTION_LEN = 78;
constexpr int MAX_DIR_ENTRIES = 600;
// Host paths are longer than the 128 characters of a DOS path.
constexpr int MAX_PATH_LEN = 4095;

// ------------------------------------------------------------- shared state
// What the screens share, all in one place.  Each screen otherwise keeps
// what it needs for as long as it is shown.
struct session_state {
    lists::word_list words{MAX_WORDS};
};
extern session_state session;

// The end of the program.  Thrown rather than calling exit() so that the
// terminal is given back by the stack unwinding to the entry, and so that
// the tests can run whole sessions in-process.
struct ProgramExit {
    int status;
};
[[noreturn]] void end_program(int status);

// =================================================================== MAIN
struct instruction_line {
    char tion[MAX_INSTRUCT_LEN + 1];
};
extern char puzzle_title[MAX_TITLE_LEN + 1];
extern instruction_line instruc[MAX_INSTRUCT];
extern int n_instruct;

struct file_entry {
    std::string fname;  // host names may be of any length
};
extern file_entry dir_entry[MAX_DIR_ENTRIES];
// The module's state as a run starts: no title, no instructions, no names.
void reset_main_state();

// The whole program; returns the exit status (0; 1 after the syntax banner
// or without a usable terminal; 70 after an internal error).  The process entry calls it.
int lexigrv_main(int argc, char **argv);
void main_menu();
void title_menu();
void instructions_menu();
void save_instructions_file();
void retrieve_instructions_file();
// puthere receives the chosen name (no directory part) and must hold
// MAX_PATH_LEN + 1 characters.  Results: 0 chosen, 1 nothing matches,
// 2 left the single-page menu, 3 left the paged menu.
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
// The same, with the bytes made for the chosen path (pages become a PDF for
// a name ending in .pdf).  When make fails it sets *error, nothing is
// written and the error is shown.
using file_maker = std::function<std::string(const std::string &path, std::string *error)>;
bool save_user_file(const char *prompt, const file_maker &make);
// Shows a message in the message colours at the cursor, then get_c(0).
void show_message(const char *text);

// =================================================================== MENU
// Colour roles (foreground 0-15, background 0-7).
extern int menu_fore, menu_back, menu_Fore, menu_Back;
extern int pop_fore, pop_back, pop_Fore, pop_Back;
extern int title_fore, title_back, analysis_fore, analysis_back;
extern int input_fore, input_back, prompt_fore, prompt_back;
extern int message_fore, message_back, cross_fore, cross_back;
extern int new_word_fore, new_word_back, old_word_fore, old_word_back;

// One row of the colour-role table: where the colour menu shows it, its
// label, and its two default sets.
struct colour_role {
    const char *name;   // the name used in the colour file
    const char *label;  // the colour menu's label, leading blanks included
    int *fore;
    int *back;
    int row;     // 1-6 in the colour menu
    int column;  // 0 left, 1 right
    int colour_fore, colour_back;
    int mono_fore, mono_back;
};
constexpr int N_COLOUR_ROLES = 12;
extern const colour_role colour_roles[N_COLOUR_ROLES];
void set_default_colours(bool colour);
// The colour roles by name, in the order of colour_roles.
enum class role { menu, menu_hi, pop, pop_hi, title, analysis, input, prompt, message, cross, new_word, old_word };
// The text written next in the colours the role holds.
void use_colours(role r);
// Foreground and background for the text written next, for the few texts
// drawn in fixed colours whatever the roles hold.
void set_colours(int fore, int back);

extern char mono_flag, colour_flag, list_flag, libcolr_flag;
extern int initial_drive;
extern char initial_directory[MAX_PATH_LEN + 1];
extern con::text_info initial_info;

// Menu description.
extern char menu_title[81];
extern char *item[MAX_ITEMS];
extern char *pops[MAX_ITEMS];
extern int n_items, columns, spacing, headers, column_width;
extern int chosen_i, chosen_p;
// The module's state as a run on a colour display starts, before the
// command line and the colour file: the colour set, the flags, nothing
// recorded from the terminal, an empty menu description.
void reset_menu_state();

// Every menu fills item i of the description through this.  The text and
// options are copied into storage of this module, so that a caller may
// describe a menu from buffers that do not outlive the call.  "" as options: ENTER on the item returns at once.
void set_menu_item(int i, const char *text, const char *options = "");
// Runs a screen reached from a menu item (it may describe menus of its own
// and move chosen_i over them), then puts the highlight back on that item.
void run_sub_menu(const std::function<void()> &screen);

void process_argument(char *argument);
void syntax();
void move_to_correct_directory();
void configure_text();
void read_libcolr();
void credits();
void restore_text();

void menu();
void itemxy(int i);
void new_item(int n);
void move_to_item(int key);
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

int pop_up(int cx, int cy, char *op);

void colour_menu();
void point_to_new_item(int ni, int np);
void update_colours();
void change_foreground();
void change_background();
// The colour file's text for the current roles, and its reader (which
// applies every valid line and ignores the rest).
std::string colour_file_text();
void apply_colour_file_text(const std::string &text);

void help(const char *filename, const char *title);
FILE *find_and_open(const char *filename);

// =================================================================== INPUT
extern char input_chars[30];
// The 28 punctuation characters start-up copies into input_chars.
extern const char input_chars_default[];
// input_chars plus the characters host paths use ("_", "~"), for file names.
extern const char file_name_chars[];
// The module's state as a run starts: the default punctuation set.
void reset_input_state();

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
constexpr unsigned CC_FILE_NAME = 0x2000;        // DOS 8.3 name, 12 characters at most;
                                                 // the buffer must hold 13

void input(char *buffer, const char *initial, int smallest, int largest, unsigned int code,
           const char *legal_chars);
char is_legal_char(char c, unsigned int code, const char *legal_chars, int index);
void accept_character(char c, int *ind, int *hi_ind, char *buff, char insert_toggle, int largest);
void delete_character(int *ind, int *hi_ind, char *buff);
void put_bs();
int get_c(int esc_flag);
// Waits for one key, any key.  A key with no character code comes as 0 and
// its scan code; both halves are taken, so the second does not reach the
// next screen as a key of its own.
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
// The program's word list: the store of up to MAX_WORDS words that every
// screen shares (session.words).
// The module's state as a run starts: an empty word list.
void reset_words_state();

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
// The puzzle the program's screens show and its puzzle menu works on: the
// engine's object, 23 rows by 40 columns for up to 20 words.
extern engine::puzzle current_puzzle;
// The module's state as a run starts: an empty puzzle of the full size.
void reset_puzzle_state();
// Gives current_puzzle the word list as it stands, every word unplaced.
void load_word_list_into_puzzle();

// A build on the build screen: ESC stops it, the words appear as they are
// laid, and it ends waiting for a key (make_puzzle of the puzzle menu).
void make_puzzle(const engine::build_method &method);

void draw_box(int tx, int ty, int width, int height);
void see_puzzle();
void see_solution();

// What the pages say besides the puzzle: the title and instructions as
// they stand.
pages::page_text current_page_text();

using lists::MIN_PUZZLE_WORDS;
void puzzle_menu();
