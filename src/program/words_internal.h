// WORDS: what the module's files share with each other and with its tests,
// but not with the rest of the program.
#pragma once

#include "program/lexigrv.h"

// The line editor's class code for a word: letters only, raised to capitals.
constexpr unsigned INPUT_UPPER_ONLY = CC_UPPER;
