// MAIN's own helpers, shared by its screens (main, title and instructions
// menus, file dialogues).  Not for other modules.
#pragma once

#include "program/lexigrv.h"

// The line editor's class code for free text: letters of both cases (with
// their accent keys) and all digits.
constexpr unsigned FREE_TEXT = CC_LOWER | CC_UPPER | CC_DIGITS | CC_ZERO;
// A one-character answer taken from the legal characters alone.
constexpr unsigned LEGAL_CHARS_ONLY = 0x0000;

// The bottom row of the information window that shows words and title.
constexpr int WORDS_AND_TITLE_BOTTOM = 6;
