// MENU: the colour menu and the colour file VERUDAR.CFG.  The menu draws its
// own screen: a sample band per colour role and a pointer moved between
// them.  Everything but the samples is white on black whatever the roles
// hold, so the menu stays readable after any change.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "program/lexigrv.h"

namespace {

constexpr char COLOUR_FILE[] = "VERUDAR.CFG";
// A colour file is a dozen short lines; anything much bigger is not one.
constexpr std::size_t MAX_COLOUR_FILE_BYTES = 64 * 1024;

constexpr int N_FOREGROUNDS = 16;
constexpr int N_BACKGROUNDS = 8;

constexpr int PLAIN_FORE = 15;  // the menu's own text: white on black
constexpr int PLAIN_BACK = 0;

constexpr int LAST_ROW = 6;
constexpr int LEFT = 0;
constexpr int RIGHT = 1;
constexpr int COLUMN_STEP = 40;  // screen columns from the left half to the right
constexpr int SAMPLE_LEFT = 5;
constexpr int SAMPLE_RIGHT = 35;
constexpr int POINTER_COLUMN = 2;
constexpr int CURSOR_AFTER_POINTER = 2;

constexpr int HEADING_ROW = 2, HEADING_COLUMN = 15;
constexpr int ARROWS_ROW = 4;
constexpr int HINT_ROW = 5, SECOND_HINT_ROW = 6;
constexpr int EXIT_COLUMN = 13, SAVE_COLUMN = 45;
constexpr int REPORT_ROW = 23, KEY_PROMPT_ROW = 24, REPORT_COLUMN = 2;
constexpr int REPORT_WIDTH = 55;
constexpr int KEY_PROMPT_WIDTH = 40;

int screen_row(int row) { return 2 * row + 8; }

void plain_colours() {
    set_colours(PLAIN_FORE, PLAIN_BACK);
}

void write_at(int x, int y, const char *text) {
    con::gotoxy(x, y);
    con::cputs(text);
}

void write_blanks(int x, int y, int n) {
    con::gotoxy(x, y);
    for (int i = 0; i < n; ++i) con::putch(' ');
}

constexpr int NO_ROLE = -1;

// The role (its place in the table) whose sample stands at the place.
int role_at(int row, int column) {
    for (int k = 0; k < N_COLOUR_ROLES; ++k)
        if (colour_roles[k].row == row && colour_roles[k].column == column) return k;
    return NO_ROLE;
}

colour_pair &colours_at(int k) { return session.colours[static_cast<std::size_t>(k)]; }

void paint_sample(int k) {
    const colour_role &table = colour_roles[k];
    int y = screen_row(table.row);
    con::window(table.column * COLUMN_STEP + SAMPLE_LEFT, y, table.column * COLUMN_STEP + SAMPLE_RIGHT, y);
    set_colours(colours_at(k).fore, colours_at(k).back);
    con::clrscr();
    con::cputs(table.label);
    con::window(1, 1, con::SCREEN_COLS, con::SCREEN_ROWS);
}

// ------------------------------------------------------------- hints
// Each row-5 text is as long as the longest so that it covers the one
// before; row 6 likewise.
struct hint {
    const char *first;
    const char *second;
};
constexpr hint EXIT_HINT = {"Hit ENTER to exit from this menu.     ", "                           "};
constexpr hint SAVE_HINT = {"Hit ENTER to save this set of colours.", "                           "};
constexpr hint SAMPLE_HINT = {"Hit f to change foreground.           ", "Hit b to change background."};

const hint &hint_for(int row, int column) {
    if (row > 0) return SAMPLE_HINT;
    return column == LEFT ? EXIT_HINT : SAVE_HINT;
}

int pointer_x(int column) { return column * COLUMN_STEP + POINTER_COLUMN; }

// Where the pointer stands: row 0 holds the exit (left) and the save
// (right), rows 1-6 the samples.
struct pointer {
    int row = 0, column = LEFT;
};

void rest_cursor(const pointer &at) { con::gotoxy(pointer_x(at.column) + CURSOR_AFTER_POINTER, screen_row(at.row)); }

// ------------------------------------------------------------- saving
std::string shortened(const std::string &text, std::size_t width) {
    if (text.size() <= width) return text;
    return text.substr(0, width - 3) + "...";
}

// A long path keeps its end, which names the file.
std::string shortened_path(const std::string &path, std::size_t width) {
    if (path.size() <= width) return path;
    return "..." + path.substr(path.size() - (width - 3));
}

// The write's message names the file before ":  " and the reason after,
// which may name a directory before its own ": "; the line is short, so
// only the last reason is kept.
std::string reason_of(const std::string &problem) {
    const std::size_t split = problem.rfind(": ");
    if (split == std::string::npos) return problem;
    const std::size_t reason = problem.find_first_not_of(' ', split + 1);
    return reason == std::string::npos ? problem : problem.substr(reason);
}

// Host paths and messages are UTF-8; the screen is CP437.
std::string save_report(const std::string &colour_file) {
    std::string problem = host::write_file_atomic(colour_file, colour_file_text());
    if (!problem.empty())
        return shortened("Colours not saved: " + host::utf8_to_cp437(reason_of(problem)), REPORT_WIDTH);
    const std::string before = "Colours saved in ", after = ".";
    std::string name = host::utf8_to_cp437(colour_file);
    return before + shortened_path(name, REPORT_WIDTH - before.size() - after.size()) + after;
}

void save_colours(const std::string &colour_file) {
    std::string report = save_report(colour_file);
    use_colours(role::message);
    write_at(REPORT_COLUMN, REPORT_ROW, report.c_str());
    use_colours(role::prompt);
    write_at(REPORT_COLUMN, KEY_PROMPT_ROW, "Hit any key ... ");
    use_colours(role::input);
    wait_for_any_key();
    plain_colours();
    write_blanks(REPORT_COLUMN, KEY_PROMPT_ROW, KEY_PROMPT_WIDTH);
    write_blanks(REPORT_COLUMN, REPORT_ROW, REPORT_WIDTH);
}

// ------------------------------------------------------------- opening
// Where the colours are saved: where they were found, else here.
std::string settled_colour_file_name() {
    std::string found = host::searchpath(COLOUR_FILE);
    if (found.empty() || found.size() > static_cast<std::size_t>(MAX_PATH_LEN)) found = COLOUR_FILE;
    return found;
}

void draw_colour_menu() {
    con::window(1, 1, con::SCREEN_COLS, con::SCREEN_ROWS);
    plain_colours();
    con::clrscr();
    write_at(HEADING_COLUMN, HEADING_ROW, "C O L O U R   C O N F I G U R A T I O N   M E N U");
    write_at(1, ARROWS_ROW, "Use the arrow keys to point to a different menu item.");
    write_at(EXIT_COLUMN, screen_row(0), "Exit this menu.");
    write_at(SAVE_COLUMN, screen_row(0), "Save these colours onto disk.");
    for (int row = 1; row <= LAST_ROW; ++row)
        for (int column : {LEFT, RIGHT}) paint_sample(role_at(row, column));
}

// ------------------------------------------------------------- the pointer
void point_to(pointer &at, int row, int column) {
    plain_colours();
    write_at(pointer_x(at.column), screen_row(at.row), "  ");
    at = {row, column};
    write_at(pointer_x(at.column), screen_row(at.row), ">>");
    const hint &h = hint_for(at.row, at.column);
    write_at(1, HINT_ROW, h.first);
    write_at(1, SECOND_HINT_ROW, h.second);
}

// The next of n colours, passing over the other half of the pair so that
// the sample never turns invisible.
void step_colour(int &colour, int other, int n) {
    colour = (colour + 1) % n;
    if (colour == other) colour = (colour + 1) % n;
}

void change_foreground(const pointer &at) {
    const int k = role_at(at.row, at.column);
    if (k == NO_ROLE) return;
    step_colour(colours_at(k).fore, colours_at(k).back, N_FOREGROUNDS);
    paint_sample(k);
}

void change_background(const pointer &at) {
    const int k = role_at(at.row, at.column);
    if (k == NO_ROLE) return;
    step_colour(colours_at(k).back, colours_at(k).fore, N_BACKGROUNDS);
    paint_sample(k);
}

// ------------------------------------------------------------- keys
// Each line applies only when its condition holds; the first line that
// applies acts.
struct colour_screen {
    pointer at;
    std::string colour_file;
};

bool on_sample(const colour_screen &m) { return m.at.row >= 1; }
bool on_exit(const colour_screen &m) { return m.at.row == 0 && m.at.column == LEFT; }
bool on_save(const colour_screen &m) { return m.at.row == 0 && m.at.column == RIGHT; }
bool always(const colour_screen &) { return true; }

struct colour_key {
    int code;
    bool (*applies)(const colour_screen &);
    void (*act)(colour_screen &);
};
constexpr colour_key colour_keys[] = {
    {con::SC_LEFT, [](const colour_screen &m) { return m.at.column == RIGHT; },
     [](colour_screen &m) { point_to(m.at, m.at.row, LEFT); }},
    {con::SC_RIGHT, [](const colour_screen &m) { return m.at.column == LEFT; },
     [](colour_screen &m) { point_to(m.at, m.at.row, RIGHT); }},
    {con::SC_DOWN, [](const colour_screen &m) { return m.at.row < LAST_ROW; },
     [](colour_screen &m) { point_to(m.at, m.at.row + 1, m.at.column); }},
    {con::SC_UP, [](const colour_screen &m) { return m.at.row > 0; },
     [](colour_screen &m) { point_to(m.at, m.at.row - 1, m.at.column); }},
    {con::SC_HOME, always, [](colour_screen &m) { point_to(m.at, 0, LEFT); }},
    {con::K_ENTER, on_save, [](colour_screen &m) { save_colours(m.colour_file); }},
    {'f', on_sample, [](colour_screen &m) { change_foreground(m.at); }},
    {'F', on_sample, [](colour_screen &m) { change_foreground(m.at); }},
    {'b', on_sample, [](colour_screen &m) { change_background(m.at); }},
    {'B', on_sample, [](colour_screen &m) { change_background(m.at); }},
};

// As in the menu engine, a 0 before the code is not required: capital K,
// M, P, H and G act as the arrows and Home.
int read_colour_code() {
    int code = typed_key();
    if (code == 0) code = con::getch();
    return code;
}

void handle_colour_code(colour_screen &m, int code) {
    for (const colour_key &k : colour_keys)
        if (k.code == code && k.applies(m)) {
            k.act(m);
            return;
        }
}

// ------------------------------------------------------------- file text
std::string lower(std::string s) {
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int role_named(const std::string &name) {
    const std::string wanted = lower(name);
    for (int k = 0; k < N_COLOUR_ROLES; ++k)
        if (wanted == colour_roles[k].name) return k;
    return NO_ROLE;
}

// A whole decimal number in [0, limit), else -1.
int colour_number(const std::string &token, int limit) {
    if (token.empty() || token.size() > 2) return -1;
    for (char c : token)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    int value = std::atoi(token.c_str());
    return value < limit ? value : -1;
}

std::vector<std::string> words_of(const std::string &line) {
    std::vector<std::string> words;
    std::string current;
    for (char c : line) {
        bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
        if (!blank) {
            current += c;
        } else if (!current.empty()) {
            words.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) words.push_back(current);
    return words;
}

// A line that is not exactly a known name and two colours in range, with
// different foreground and background, is left alone: the role keeps what
// it had, and start-up goes on whatever the file holds.
void apply_colour_line(std::string line) {
    std::size_t comment = line.find('#');
    if (comment != std::string::npos) line.erase(comment);
    std::vector<std::string> words = words_of(line);
    if (words.size() != 3) return;
    const int r = role_named(words[0]);
    int fore = colour_number(words[1], N_FOREGROUNDS);
    int back = colour_number(words[2], N_BACKGROUNDS);
    if (r < 0 || fore < 0 || back < 0 || fore == back) return;
    colours_at(r) = {fore, back};
}

}  // namespace

// -------------------------------------------------------------- the menu
void colour_menu() {
    colour_screen m{{}, settled_colour_file_name()};
    draw_colour_menu();
    point_to(m.at, 0, LEFT);
    for (;;) {
        rest_cursor(m.at);
        const int code = read_colour_code();
        if (code == con::K_ENTER && on_exit(m)) break;
        handle_colour_code(m, code);
    }
}

// -------------------------------------------------------------- the file
std::string colour_file_text() {
    std::string text =
        "# Lexigrv colour set, written by the colour menu and read at start-up.\n"
        "# One line per colour role: name foreground(0-15) background(0-7).\n";
    for (int k = 0; k < N_COLOUR_ROLES; ++k) {
        const char *label = colour_roles[k].label;
        while (*label == ' ') ++label;
        char line[96];
        std::snprintf(line, sizeof line, "%-17s %2d %d    # %s\n", colour_roles[k].name, colours_at(k).fore,
                      colours_at(k).back, label);
        text += line;
    }
    return text;
}

void apply_colour_file_text(const std::string &text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) apply_colour_line(line);
}

void read_libcolr() {
    std::string path = host::searchpath(COLOUR_FILE);
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::string text(MAX_COLOUR_FILE_BYTES, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    apply_colour_file_text(text);
}
