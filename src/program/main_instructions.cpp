// MAIN: the instructions menu, and storing the instructions on disk.
//
// Stored instructions are plain UTF-8 text, one line per instruction line.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/host.h"
#include "main_internal.h"
#include "lists/stored_list.h"

namespace {

constexpr int SAVE_THEN_EXIT = 2;

const char EXIT_POP_UP[] =
    "$do not exit$exit without saving these instructions onto disk$save these instructions onto disk; then exit";
const char NO_ROOM_POP_UP[] = "$No more room available";

// Item numbers for n lines in use.
int add_item(int n) { return n + 1; }
int delete_or_bring_in_item(int n) { return n + 2; }
int colours_item(int n) { return n + 3; }

void show_instructions_information(int n) {
    clear_menu_screen();
    open_information_window(INFORMATION_TOP + n);
    con::cprintf("Number of lines of instructions:  %d", n);
    // Each line starts its own row; none ends one, so the window never scrolls.
    for (int k = 0; k < n; ++k) con::cprintf("\r\n     %s", instruc[k].tion);
    whole_screen_in_menu_colours();
}

void describe_instructions_menu(int n) {
    std::strcpy(menu_title, "I N S T R U C T I O N S   M E N U");
    set_menu_item(0, "Instructions are satisfactory", n > 0 ? EXIT_POP_UP : "");
    for (int k = 1; k <= n; ++k) set_menu_item(k, ("Edit Line " + std::to_string(k)).c_str());
    set_menu_item(add_item(n), n > 0 ? "Add another line" : "Enter a first line of instructions",
                  n == MAX_INSTRUCT ? NO_ROOM_POP_UP : "");
    set_menu_item(delete_or_bring_in_item(n),
                  n > 0 ? "Delete last line" : "Bring in a file of previously stored instructions");
    set_menu_item(colours_item(n), "Change Screen Colours");
    n_items = n + 4;
    spacing = 1;
    columns = 1;
    headers = n + 5;  // one blank row under the information window
}

// The menu engine has left the screen cleared with the cursor at the top
// left, so the field starts on row 3.  A new line counts even when empty.
void edit_line(int k) {
    use_colours(role::prompt);
    con::cprintf("Please edit line # %d, and then hit ENTER.\r\n\r\n", k);
    char buffer[MAX_INSTRUCT_LEN + 1];
    input(buffer, instruc[k - 1].tion, 0, MAX_INSTRUCT_LEN, FREE_TEXT, input_chars);
    std::strcpy(instruc[k - 1].tion, buffer);
    if (k == n_instruct + 1) ++n_instruct;
}

void delete_last_line() {
    --n_instruct;
    instruc[n_instruct].tion[0] = 0;
    --chosen_i;  // keeps the highlight on "Delete last line", one row higher
}

// Returns true when the menu is to be left.
bool carry_out_instructions_choice(int n) {
    const int chosen = chosen_i;
    if (chosen == 0) {
        if (chosen_p == SAVE_THEN_EXIT) run_sub_menu(save_instructions_file);
        return true;
    }
    if (chosen <= n || (chosen == add_item(n) && n < MAX_INSTRUCT)) {
        edit_line(chosen);
    } else if (chosen == delete_or_bring_in_item(n)) {
        if (n > 0) {
            delete_last_line();
        } else {
            run_sub_menu(retrieve_instructions_file);
        }
    } else if (chosen == colours_item(n)) {
        run_sub_menu(colour_menu);
    }
    return false;
}

}  // namespace

void instructions_menu() {
    chosen_i = 0;
    for (;;) {
        const int n = n_instruct;
        show_instructions_information(n);
        describe_instructions_menu(n);
        menu();
        if (carry_out_instructions_choice(n)) break;
    }
}

// ------------------------------------------------------------ stored sets
namespace {

std::string instructions_file_text() {
    std::string text;
    for (int k = 0; k < n_instruct; ++k) text += host::cp437_to_utf8(instruc[k].tion) + "\n";
    return text;
}

// Control characters from a file would move the cursor or ring the bell
// when the line is shown; they become blanks.
void blank_control_characters(std::string &line) {
    for (char &c : line)
        if (static_cast<unsigned char>(c) < ' ') c = ' ';
}

// The most a stored set can take on disk: six lines of 70 characters, each
// character up to three bytes of UTF-8, each line ended by CR LF.  A larger
// file is not a set of instructions, and only this much of it is read.
constexpr std::size_t LARGEST_INSTRUCTIONS_FILE = MAX_INSTRUCT * (MAX_INSTRUCT_LEN * 3 + 2);

struct read_outcome {
    int lines = 0;
    bool too_many_lines = false;
    bool line_cut = false;
};

// Takes whole lines (of any length, so that an overlong line is cut rather
// than split into several) into the instruction lines.
read_outcome take_instructions(const std::string &bytes) {
    read_outcome r;
    for (const std::string &raw : lists::lines_of(bytes)) {
        if (r.lines == MAX_INSTRUCT) {
            r.too_many_lines = true;
            break;
        }
        std::string line = host::utf8_to_cp437(raw);
        blank_control_characters(line);
        if (line.size() > static_cast<std::size_t>(MAX_INSTRUCT_LEN)) {
            line.resize(MAX_INSTRUCT_LEN);
            r.line_cut = true;
        }
        std::strcpy(instruc[r.lines].tion, line.c_str());
        ++r.lines;
    }
    return r;
}

void tell(const std::string &text) { show_message(text.c_str()); }

}  // namespace

void save_instructions_file() {
    save_user_file("Enter the name of the file to store these instructions in:\r\n\r\n",
                   instructions_file_text());
}

void retrieve_instructions_file() {
    char name[MAX_PATH_LEN + 1];
    if (get_file_name(name, "*", "S T O R E D   I N S T R U C T I O N S", "Do not bring in any instructions",
                      "There are no files in this directory.") != 0)
        return;
    const std::string shown = screen_file_name(name);
    std::string bytes;
    // Up to one byte more than the largest stored set, so that a larger
    // file is known by its size.
    if (!host::read_file_head(name, LARGEST_INSTRUCTIONS_FILE, &bytes)) {
        tell("The file " + shown + " cannot be read.");
        return;
    }
    if (bytes.size() > LARGEST_INSTRUCTIONS_FILE) {
        tell("The file " + shown + " is too large to be a file of instructions.");
        return;
    }
    for (instruction_line &line : instruc) line.tion[0] = 0;
    const read_outcome r = take_instructions(bytes);
    n_instruct = r.lines;

    if (r.too_many_lines || r.line_cut) {
        std::string text = "The file " + shown + " was cut to fit:";
        if (r.too_many_lines)
            text += "\r\n  only its first " + std::to_string(MAX_INSTRUCT) + " lines were brought in;";
        if (r.line_cut)
            text += "\r\n  lines longer than " + std::to_string(MAX_INSTRUCT_LEN) + " characters were shortened.";
        tell(text);
    } else if (r.lines == 0) {
        tell("The file " + shown + " holds no instructions.");
    }
}
