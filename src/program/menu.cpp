// MENU: the colour roles with their two default sets.  The rest of the
// module lives in menu_engine.cpp (menus), menu_popup.cpp (pop-up lists),
// menu_startup.cpp (start-up and screen set-up), menu_colours.cpp (colour
// menu and colour file) and menu_help.cpp (help viewer).
#include "program/lexigrv.h"

namespace {
constexpr int LEFT = 0;
constexpr int RIGHT = 1;
}  // namespace

// Colour numbers as the console numbers them:
// 0 black, 1 blue, 4 red, 6 brown, 7 light grey, 10 light green,
// 11 light cyan, 12 light red, 14 yellow, 15 white.
const colour_role colour_roles[N_COLOUR_ROLES] = {
    // name              label                            place       colour     mono
    {"menu",             "   Unhighlighted Menu Items",   1, LEFT,  {10, 0}, {15, 0}},
    {"menu_highlighted", "    Highlighted Menu Item",     2, LEFT,  {11, 0}, {0, 7}},
    {"pop",              "    Unhighlighted Pop-Ups",     3, LEFT,  {14, 6}, {15, 0}},
    {"pop_highlighted",  "      Highlighted Pop_Up",      4, LEFT,  {11, 0}, {0, 7}},
    {"title",            "         Menu Titles",          5, LEFT,  {14, 4}, {15, 0}},
    {"analysis",         " Information at Top of Menus",  6, LEFT,  {15, 1}, {15, 0}},
    {"input",            " Your Responses to Questions",  1, RIGHT, {10, 0}, {15, 0}},
    {"prompt",           "  Questions You Must Answer",   2, RIGHT, {11, 0}, {15, 0}},
    {"message",          "     Messages and Reports",     3, RIGHT, {12, 0}, {15, 0}},
    {"cross",            "    Intersections of Words",    4, RIGHT, {15, 1}, {15, 0}},
    {"new_word",         "         Active Word",          5, RIGHT, {14, 4}, {15, 0}},
    {"old_word",         "        Inactive Words",        6, RIGHT, {10, 0}, {15, 0}},
};

colour_set default_colours(bool colour) {
    colour_set set;
    for (int k = 0; k < N_COLOUR_ROLES; ++k) set[static_cast<std::size_t>(k)] = colour ? colour_roles[k].colour : colour_roles[k].mono;
    return set;
}

void set_colours(int fore, int back) {
    con::textcolor(fore);
    con::textbackground(back);
}

void use_colours(role r) {
    const colour_pair c = colours_of(r);
    set_colours(c.fore, c.back);
}
