// The printed pages as the printer's bytes are made from them: the program's
// characters (CP437), or UTF-8 for a puzzle in an alphabet of its own,
// crlf for every line end, and a form feed ending each
// page with no line end after it (the printer stream translates nothing).
// Each block is centred on the PRINT_WIDTH of the page by a margin of blanks.
#pragma once

#include <string>

#include "engine/puzzle.h"
#include "pages/pages.h"

namespace pages {

// The title centred over a blank line (nothing without a title).
std::string printed_title(const page_text &t, const char *crlf);
// The title, the instructions, the grid and the words to find.
std::string printed_puzzle(const engine::puzzle &z, const page_text &t, const char *crlf);
// The title, the grid's column numbers and row letters, the solution grid
// and the table of where each word starts and which way it runs.
std::string printed_solution(const engine::puzzle &z, const page_text &t, const char *crlf);

}  // namespace pages
