// MAIN: the instructions menu, and storing the instructions on disk.
//
// Stored instructions are plain UTF-8 text, one line per instruction line.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/host.h"
#include "lists/stored_list.h"
#include "main_internal.h"

namespace {

constexpr int SAVE_THEN_EXIT = 2;

const char EXIT_POP_UP[] =
    "$do not exit$exit without saving these instructions onto disk$save these instructions onto disk; then exit";
const char NO_ROOM_POP_UP[] = "$No more room available";

std::vector<std::string> &lines() { return session.text.instructions; }

void show_instructions_information(int n) {
    clear_menu_screen();
    open_information_window(INFORMATION_TOP + n);
    con::cprintf("Number of lines of instructions:  %d", n);
    // Each line starts its own row; none ends one, so the window never scrolls.
    for (const std::string &line : lines()) con::cprintf("\r\n     %s", line.c_str());
    whole_screen_in_menu_colours();
}

// The menu engine has left the screen cleared with the cursor at the top
// left, so the field starts on row 3.  A new line counts even when empty.
void edit_line(int k) {
    use_colours(role::prompt);
    con::cprintf("Please edit line # %d, and then hit ENTER.\r\n\r\n", k);
    const bool added = k == static_cast<int>(lines().size()) + 1;
    char buffer[MAX_INSTRUCT_LEN + 1];
    input(buffer, added ? "" : lines()[static_cast<std::size_t>(k - 1)].c_str(), 0, MAX_INSTRUCT_LEN, FREE_TEXT,
          input_chars);
    if (added)
        lines().push_back(buffer);
    else
        lines()[static_cast<std::size_t>(k - 1)] = buffer;
}

void leave(menu_turn &turn) {
    if (turn.option == SAVE_THEN_EXIT) save_instructions_file();
    turn.leave = true;
}

// The highlight stays on "Delete last line", one row higher.
void delete_last_line(menu_turn &turn) {
    lines().pop_back();
    --turn.highlight;
}

menu_description instructions_menu_description() {
    const int n = static_cast<int>(lines().size());
    // One blank row under the information window.
    menu_description m{"I N S T R U C T I O N S   M E N U", 1, 1, n + 5, {}};
    m.items.push_back({"Instructions are satisfactory", n > 0 ? EXIT_POP_UP : "", leave});
    for (int k = 1; k <= n; ++k) m.items.push_back({"Edit Line " + std::to_string(k), "", [k](menu_turn &) { edit_line(k); }});
    if (n == MAX_INSTRUCT)
        m.items.push_back({"Add another line", NO_ROOM_POP_UP, [](menu_turn &) {}});
    else
        m.items.push_back({n > 0 ? "Add another line" : "Enter a first line of instructions", "",
                           [n](menu_turn &) { edit_line(n + 1); }});
    if (n > 0)
        m.items.push_back({"Delete last line", "", delete_last_line});
    else
        m.items.push_back(opening("Bring in a file of previously stored instructions", retrieve_instructions_file));
    m.items.push_back(opening("Change Screen Colours", colour_menu));
    return m;
}

}  // namespace

void instructions_menu() {
    run_menu([]() -> std::optional<menu_description> {
        show_instructions_information(static_cast<int>(lines().size()));
        return instructions_menu_description();
    });
}

// ------------------------------------------------------------ stored sets
namespace {

std::string instructions_file_text() {
    std::string text;
    for (const std::string &line : lines()) text += host::cp437_to_utf8(line) + "\n";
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
    std::vector<std::string> lines;
    bool too_many_lines = false;
    bool line_cut = false;
};

// Takes whole lines (of any length, so that an overlong line is cut rather
// than split into several) as instruction lines.
read_outcome take_instructions(const std::string &bytes) {
    read_outcome r;
    for (const std::string &raw : lists::lines_of(bytes)) {
        if (static_cast<int>(r.lines.size()) == MAX_INSTRUCT) {
            r.too_many_lines = true;
            break;
        }
        std::string line = host::utf8_to_cp437(raw);
        blank_control_characters(line);
        if (line.size() > static_cast<std::size_t>(MAX_INSTRUCT_LEN)) {
            line.resize(MAX_INSTRUCT_LEN);
            r.line_cut = true;
        }
        r.lines.push_back(line);
    }
    return r;
}

void tell(const std::string &text) { show_message(text.c_str()); }

}  // namespace

void save_instructions_file() {
    if (save_user_file("Enter the name of the file to store these instructions in:\r\n\r\n",
                       instructions_file_text()))
        note_instructions_saved();
}

void retrieve_instructions_file() {
    char name[MAX_PATH_LEN + 1];
    if (get_file_name(name, "*", "S T O R E D   I N S T R U C T I O N S", "Do not bring in any instructions",
                      "There are no files in this directory.") != 0)
        return;
    if (!readable_text_file(name)) return;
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
    const read_outcome r = take_instructions(bytes);
    lines() = r.lines;
    note_instructions_saved();

    if (r.too_many_lines || r.line_cut) {
        std::string text = "The file " + shown + " was cut to fit:";
        if (r.too_many_lines)
            text += "\r\n  only its first " + std::to_string(MAX_INSTRUCT) + " lines were brought in;";
        if (r.line_cut)
            text += "\r\n  lines longer than " + std::to_string(MAX_INSTRUCT_LEN) + " characters were shortened.";
        tell(text);
    } else if (r.lines.empty()) {
        tell("The file " + shown + " holds no instructions.");
    }
}
