// MAIN: the puzzle title menu.
#include <cstring>

#include "main_internal.h"

namespace {

constexpr int TITLE_SPACING = 2;
constexpr int TITLE_HEADERS = 6;
constexpr int TITLE_TYPE = 1;

void show_title_information() {
    clear_menu_screen();
    open_information_window(WORDS_AND_TITLE_BOTTOM);
    print_words_and_title();
    whole_screen_in_menu_colours();
}

// The menu engine has left the screen cleared with the cursor at the top
// left, so the field starts on row 3.
void type_the_title() {
    std::string &title = session.text.title;
    use_colours(role::prompt);
    con::cputs(!title.empty() ? "Edit the title, and then hit ENTER.\r\n\r\n" : "Enter the desired title:\r\n\r\n");
    char buffer[MAX_TITLE_LEN + 1];
    input(buffer, title.c_str(), 0, MAX_TITLE_LEN, FREE_TEXT, input_chars);
    title = buffer;
}

// An erased title leaves the highlight on the item that types a new one.
void erase_the_title(menu_turn &turn) {
    session.text.title.clear();
    turn.highlight = TITLE_TYPE;
}

void change_case(char *(*change)(char *)) { change(session.text.title.data()); }

menu_description title_menu_description() {
    const menu_item colours = opening("Change Screen Colours", colour_menu);
    menu_description m{"P U Z Z L E   T I T L E   M E N U", 1, TITLE_SPACING, TITLE_HEADERS, {}};
    if (session.text.title.empty()) {
        m.items = {{"Title is satisfactory", "", nullptr}, {"Make a puzzle title", "", [](menu_turn &) { type_the_title(); }}, colours};
        return m;
    }
    m.items = {
        {"Title is satisfactory", "", nullptr},
        {"Edit the title", "", [](menu_turn &) { type_the_title(); }},
        {"Erase the title", "", erase_the_title},
        {"Put title into uppercase letters", "", [](menu_turn &) { change_case(strupr); }},
        {"Put title into lowercase letters", "", [](menu_turn &) { change_case(strlwr); }},
        colours,
    };
    return m;
}

}  // namespace

void title_menu() {
    run_menu([]() -> std::optional<menu_description> {
        show_title_information();
        return title_menu_description();
    });
}
