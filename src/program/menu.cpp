// MENU: the module's global state, the colour roles with their two default
// sets, and find_and_open.  The rest of the module lives in menu_engine.cpp
// (menus), menu_popup.cpp (pop-up lists), menu_startup.cpp (start-up and
// screen set-up), menu_colours.cpp (colour menu and colour file) and
// menu_help.cpp (help viewer).
#include <string>

#include "host/host.h"
#include "program/lexigrv.h"

// ------------------------------------------------------------ colour roles
int menu_fore, menu_back, menu_Fore, menu_Back;
int pop_fore, pop_back, pop_Fore, pop_Back;
int title_fore, title_back, analysis_fore, analysis_back;
int input_fore, input_back, prompt_fore, prompt_back;
int message_fore, message_back, cross_fore, cross_back;
int new_word_fore, new_word_back, old_word_fore, old_word_back;

namespace {
constexpr int LEFT = 0;
constexpr int RIGHT = 1;
}  // namespace

// Colour numbers as the console numbers them:
// 0 black, 1 blue, 4 red, 6 brown, 7 light grey, 10 light green,
// 11 light cyan, 12 light red, 14 yellow, 15 white.
const colour_role colour_roles[N_COLOUR_ROLES] = {
    // name              label                            globals                      place       colour  mono
    {"menu",             "   Unhighlighted Menu Items",   &menu_fore, &menu_back,         1, LEFT,  10, 0, 15, 0},
    {"menu_highlighted", "    Highlighted Menu Item",     &menu_Fore, &menu_Back,         2, LEFT,  11, 0, 0, 7},
    {"pop",              "    Unhighlighted Pop-Ups",     &pop_fore, &pop_back,           3, LEFT,  14, 6, 15, 0},
    {"pop_highlighted",  "      Highlighted Pop_Up",      &pop_Fore, &pop_Back,           4, LEFT,  11, 0, 0, 7},
    {"title",            "         Menu Titles",          &title_fore, &title_back,       5, LEFT,  14, 4, 15, 0},
    {"analysis",         " Information at Top of Menus",  &analysis_fore, &analysis_back, 6, LEFT,  15, 1, 15, 0},
    {"input",            " Your Responses to Questions",  &input_fore, &input_back,       1, RIGHT, 10, 0, 15, 0},
    {"prompt",           "  Questions You Must Answer",   &prompt_fore, &prompt_back,     2, RIGHT, 11, 0, 15, 0},
    {"message",          "     Messages and Reports",     &message_fore, &message_back,   3, RIGHT, 12, 0, 15, 0},
    {"cross",            "    Intersections of Words",    &cross_fore, &cross_back,       4, RIGHT, 15, 1, 15, 0},
    {"new_word",         "         Active Word",          &new_word_fore, &new_word_back, 5, RIGHT, 14, 4, 15, 0},
    {"old_word",         "        Inactive Words",        &old_word_fore, &old_word_back, 6, RIGHT, 10, 0, 15, 0},
};

void set_colours(int fore, int back) {
    con::textcolor(fore);
    con::textbackground(back);
}

void use_colours(role r) {
    const colour_role &c = colour_roles[static_cast<int>(r)];
    set_colours(*c.fore, *c.back);
}

void set_default_colours(bool colour) {
    for (const colour_role &role : colour_roles) {
        *role.fore = colour ? role.colour_fore : role.mono_fore;
        *role.back = colour ? role.colour_back : role.mono_back;
    }
}

// ------------------------------------------------------ start-up record
char mono_flag, colour_flag, list_flag, libcolr_flag;
int initial_drive;
char initial_directory[MAX_PATH_LEN + 1];
con::text_info initial_info;

// ------------------------------------------------------ menu description
char menu_title[81];
char *item[MAX_ITEMS];
char *pops[MAX_ITEMS];
int n_items, columns, spacing, headers, column_width;
int chosen_i, chosen_p;

void reset_menu_state() {
    set_default_colours(true);
    mono_flag = 0;
    colour_flag = 1;
    list_flag = 0;
    libcolr_flag = 1;
    initial_drive = 0;
    initial_directory[0] = 0;
    initial_info = {};
    menu_title[0] = 0;
    for (int i = 0; i < MAX_ITEMS; ++i) item[i] = pops[i] = nullptr;
    n_items = columns = spacing = headers = column_width = 0;
    chosen_i = chosen_p = 0;
}

// ------------------------------------------------------------- files
FILE *find_and_open(const char *filename) {
    std::string path = host::searchpath(filename);
    if (path.empty() || path.size() > static_cast<std::size_t>(MAX_PATH_LEN)) return nullptr;
    return std::fopen(path.c_str(), "r");
}
