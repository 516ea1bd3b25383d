// MAIN's own helpers, shared by its screens (main, title and instructions
// menus, file dialogues).  Not for other modules.
#pragma once

#include "lexigrv.h"

// The line editor's class code for free text: letters of both cases (with
// their accent keys) and all digits.
constexpr unsigned FREE_TEXT = CC_LOWER | CC_UPPER | CC_DIGITS | CC_ZERO;
// A one-character answer taken from the legal characters alone.
constexpr unsigned LEGAL_CHARS_ONLY = 0x0000;

// The bottom row of the information window that shows words and title.
constexpr int WORDS_AND_TITLE_BOTTOM = 6;
// The information window always starts under the title band.
constexpr int INFORMATION_TOP = 4;

// Whole screen as the window, cleared in the menu colours.
void clear_menu_screen();
// Opens the information window on rows INFORMATION_TOP..bottom, cleared in
// the analysis colours.
void open_information_window(int bottom);
// Back to the whole screen in the menu colours.
void close_information_window();
// "Number of words being used" and the title line.
void print_words_and_title();
// A file's name as the screen shows it: in CP437, each control character
// (and each glyph CP437 keeps in a control character's place) as '?'.
std::string screen_file_name(const std::string &host_name);
