// PUZZLE: the printed puzzle and solution pages.
//
// Pages are laid out for a 78-character printing width; every block is
// centred by a left margin of spaces.  They are written as CP437 bytes with
// the caller's line end, and each page ends in a form feed with no line end
// after it (the printer stream does no newline translation).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/host.h"
#include "lists/directions.h"
#include "program/lexigrv.h"

namespace {

constexpr char FORM_FEED = 12;
constexpr char BLANK = ' ';
// The puzzle page's word list may take up to this width.
constexpr int WORD_LIST_WIDTH = 70;
// The solution table: a word's start and direction take 19 characters, and
// two table columns fit only while both stay under half the page.
constexpr int START_AND_DIRECTION = 19;
constexpr int HALF_PAGE = 38;
constexpr int WORD_GAP = 2;
// A row label is the letter, a colon and a space at the end of the margin.
constexpr int ROW_LABEL_LEN = 3;

int margin_for(int width) { return width >= PRINT_WIDTH ? 0 : (PRINT_WIDTH - width + 1) / 2; }

void print_margin(FILE *p, int width) { std::fprintf(p, "%*s", margin_for(width), ""); }

int length_of(const engine::puzzle &z, int k) { return static_cast<int>(z.word[k].listed().size()); }

int longest_word(const engine::puzzle &z) {
    int longest = 0;
    for (int k = 0; k < z.number_of_words(); ++k)
        if (length_of(z, k) > longest) longest = length_of(z, k);
    return longest;
}

int lines_for(int n, int ncols) { return (n + ncols - 1) / ncols; }

int grid_width(const engine::puzzle &z) { return 2 * z.n_col; }

char solution_char(const engine::puzzle &z, int i, int j) { return z.grid[z.start_row + i][z.start_col + j]; }

char puzzle_char(const engine::puzzle &z, int i, int j) {
    return z.puzzle_letter(z.start_row + i, z.start_col + j);
}

// One grid row: the cells separated by single spaces.
template <class CellOf>
void print_cells(const engine::puzzle &z, FILE *p, int i, CellOf cell_of) {
    for (int j = 0; j < z.n_col; ++j) {
        if (j > 0) std::fputc(BLANK, p);
        std::fputc(static_cast<unsigned char>(cell_of(z, i, j)), p);
    }
}

void print_instructions(FILE *p, const char *crlf) {
    if (n_instruct <= 0) return;
    int widest = 0;
    for (int k = 0; k < n_instruct; ++k) {
        const int len = static_cast<int>(std::strlen(instruc[k].tion));
        if (len > widest) widest = len;
    }
    for (int k = 0; k < n_instruct; ++k) {
        print_margin(p, widest);
        std::fprintf(p, "%s%s", instruc[k].tion, crlf);
    }
    std::fputs(crlf, p);
}

void print_puzzle_grid(const engine::puzzle &z, FILE *p, const char *crlf) {
    for (int i = 0; i < z.n_row; ++i) {
        print_margin(p, grid_width(z));
        print_cells(z, p, i, puzzle_char);
        std::fputs(crlf, p);
    }
    std::fputs(crlf, p);
}

// The words run down the first column, then down the second, in list order.
void print_words_to_find(const engine::puzzle &z, FILE *p, const char *crlf) {
    const std::vector<int> listed = words_listed(z);
    const int n = static_cast<int>(listed.size());
    const int L = longest_word(z) + WORD_GAP;
    const int ncols = WORD_LIST_WIDTH / L;
    const int Lcol = lines_for(n, ncols);
    for (int r = 0; r < Lcol; ++r) {
        print_margin(p, L * ncols);
        for (int c = 0; c < ncols; ++c) {
            const int k = c * Lcol + r;
            if (k < n) std::fprintf(p, "%-*s", L, z.word[listed[k]].listed().c_str());
        }
        std::fputs(crlf, p);
    }
}

// Digits stand over the letters of their columns: tens (blank below 10),
// then units.
void print_column_numbers(const engine::puzzle &z, FILE *p, const char *crlf) {
    const auto tens = [](const engine::puzzle &, int, int j) {
        return j + 1 < 10 ? BLANK : static_cast<char>('0' + (j + 1) / 10);
    };
    const auto units = [](const engine::puzzle &, int, int j) { return static_cast<char>('0' + (j + 1) % 10); };
    print_margin(p, grid_width(z));
    print_cells(z, p, 0, tens);
    std::fputs(crlf, p);
    print_margin(p, grid_width(z));
    print_cells(z, p, 0, units);
    std::fputs(crlf, p);
    std::fputs(crlf, p);
}

// The margin, ending in the row letter, a colon and a space when it is
// long enough to hold them.
void print_row_label(const engine::puzzle &z, FILE *p, int i) {
    const int m = margin_for(grid_width(z));
    if (m < ROW_LABEL_LEN) {
        std::fprintf(p, "%*s", m, "");
        return;
    }
    std::fprintf(p, "%*s%c: ", m - ROW_LABEL_LEN, "", 'A' + i);
}

void print_solution_grid(const engine::puzzle &z, FILE *p, const char *crlf) {
    for (int i = 0; i < z.n_row; ++i) {
        print_row_label(z, p, i);
        print_cells(z, p, i, solution_char);
        std::fputs(crlf, p);
    }
    std::fputs(crlf, p);
}

// A secret word is marked in the table, and the mark told under it.
const char SECRET_MARK[] = "*";
const char SECRET_NOTE[] = "* a secret word: hidden, but not in the list";

std::string table_name(const engine::puzzle &z, int k) { return z.word[k].listed() + (z.word[k].secret ? SECRET_MARK : ""); }

bool any_secret(const engine::puzzle &z) {
    for (int k = 0; k < z.number_of_words(); ++k)
        if (z.word[k].secret) return true;
    return false;
}

void print_table_entry(const engine::puzzle &z, FILE *p, int k, int L) {
    const start_cell s = start_cell_of(z, k);
    std::fprintf(p, "%-*s%c-%2d  %s", L + WORD_GAP, table_name(z, k).c_str(), s.row, s.column,
                 printed_direction(z.place[k].direction));
}

void print_word_table(const engine::puzzle &z, FILE *p, const char *crlf) {
    int L = 0;
    for (int k = 0; k < z.number_of_words(); ++k) L = std::max(L, static_cast<int>(table_name(z, k).size()));
    const int ncols = L + START_AND_DIRECTION < HALF_PAGE ? 2 : 1;
    const int Lcol = lines_for(z.number_of_words(), ncols);
    const int table_width = (L + WORD_GAP + START_AND_DIRECTION) * ncols;

    print_margin(p, table_width);
    for (int c = 0; c < ncols; ++c) std::fprintf(p, "%-*s%s", L + WORD_GAP, "Word", "Start Direction    ");
    std::fputs(crlf, p);
    print_margin(p, table_width);
    for (int c = 0; c < ncols; ++c) std::fprintf(p, "%-*s%s", L + WORD_GAP, "----", "----- ---------    ");
    std::fputs(crlf, p);
    for (int r = 0; r < Lcol; ++r) {
        print_margin(p, table_width);
        for (int c = 0; c < ncols; ++c) {
            const int k = c * Lcol + r;
            if (k < z.number_of_words()) print_table_entry(z, p, k, L);
        }
        std::fputs(crlf, p);
    }
    if (!any_secret(z)) return;
    std::fputs(crlf, p);
    print_margin(p, table_width);
    std::fprintf(p, "%s%s", SECRET_NOTE, crlf);
}

}  // namespace

void print_title(const engine::puzzle &, FILE *p, const char *crlf) {
    if (puzzle_title[0] == 0) return;
    print_margin(p, static_cast<int>(std::strlen(puzzle_title)));
    std::fprintf(p, "%s%s%s", puzzle_title, crlf, crlf);
}

void print_puzzle(const engine::puzzle &z, FILE *p, const char *crlf) {
    print_title(z, p, crlf);
    print_instructions(p, crlf);
    print_puzzle_grid(z, p, crlf);
    print_words_to_find(z, p, crlf);
    std::fputc(FORM_FEED, p);
}

namespace {

// Only a puzzle that hides a message (lexigrv-make's) says it.
void print_message(const engine::puzzle &z, FILE *p, const char *crlf) {
    if (z.message.empty()) return;
    const std::string line = "Hidden message: " + z.message;
    std::fputs(crlf, p);
    print_margin(p, static_cast<int>(line.size()));
    std::fprintf(p, "%s%s", line.c_str(), crlf);
}

}  // namespace

void print_solution(const engine::puzzle &z, FILE *p, const char *crlf) {
    print_title(z, p, crlf);
    print_column_numbers(z, p, crlf);
    print_solution_grid(z, p, crlf);
    print_word_table(z, p, crlf);
    print_message(z, p, crlf);
    std::fputc(FORM_FEED, p);
}

std::vector<int> words_listed(const engine::puzzle &z) {
    std::vector<int> listed;
    for (int k = 0; k < z.number_of_words(); ++k)
        if (!z.word[k].secret) listed.push_back(k);
    return listed;
}

// A direction value outside the table would be a damaged placement record;
// the page still keeps its columns.
const char *printed_direction(int bit) {
    const lists::direction_info *d = lists::direction_by_bit(bit);
    return d ? d->printed : "?            ";
}

start_cell start_cell_of(const engine::puzzle &z, int k) {
    return {static_cast<char>('A' + (z.place[k].row - z.start_row)), z.place[k].col - z.start_col + 1};
}

bool capture_stream(const std::function<void(FILE *)> &write, std::string *bytes) {
    char *buffer = nullptr;
    std::size_t size = 0;
    FILE *p = open_memstream(&buffer, &size);
    if (!p) return false;
    write(p);
    std::fclose(p);
    bytes->assign(buffer, size);
    std::free(buffer);
    return true;
}

std::string printed_text(page_printer print, const engine::puzzle &z, const char *crlf) {
    std::string text;
    capture_stream([&](FILE *p) { print(z, p, crlf); }, &text);
    return text;
}

std::string page_bytes(const engine::puzzle &z, bool puzzle, bool solution) {
    const char *crlf = "\r\n";
    std::string cp437;
    if (puzzle) cp437 += printed_text(print_puzzle, z, crlf);
    if (solution) cp437 += printed_text(print_solution, z, crlf);
    return host::cp437_to_utf8(cp437);
}
