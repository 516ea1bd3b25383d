// PUZZLE: the printed puzzle and solution pages.
//
// Pages are laid out for a 78-character printing width; every block is
// centred by a left margin of spaces.  They are written as CP437 bytes with
// the caller's line end, and each page ends in a form feed with no line end
// after it (the printer stream does no newline translation).
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "lexigrv.h"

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

// A direction value outside the table would be a damaged placement record;
// the page still keeps its columns.
const char *printed_name(int bit) {
    const direction_info *d = direction_by_bit(bit);
    return d ? d->printed : "?            ";
}

int margin_for(int width) { return width >= PRINT_WIDTH ? 0 : (PRINT_WIDTH - width + 1) / 2; }

void print_margin(FILE *p, int width) { std::fprintf(p, "%*s", margin_for(width), ""); }

int length_of(int k) { return static_cast<int>(std::strlen(word[k].letter)); }

int longest_word() {
    int longest = 0;
    for (int k = 0; k < number_of_words; ++k)
        if (length_of(k) > longest) longest = length_of(k);
    return longest;
}

int lines_for(int n, int ncols) { return (n + ncols - 1) / ncols; }

int grid_width() { return 2 * n_col; }

char solution_char(int i, int j) { return grid[start_row + i][start_col + j]; }

char puzzle_char(int i, int j) { return puzzle_letter(start_row + i, start_col + j); }

// One grid row: the cells separated by single spaces.
template <class CellOf>
void print_cells(FILE *p, int i, CellOf cell_of) {
    for (int j = 0; j < n_col; ++j) {
        if (j > 0) std::fputc(BLANK, p);
        std::fputc(static_cast<unsigned char>(cell_of(i, j)), p);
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

void print_puzzle_grid(FILE *p, const char *crlf) {
    for (int i = 0; i < n_row; ++i) {
        print_margin(p, grid_width());
        print_cells(p, i, puzzle_char);
        std::fputs(crlf, p);
    }
    std::fputs(crlf, p);
}

// The words run down the first column, then down the second, in list order.
void print_words_to_find(FILE *p, const char *crlf) {
    const int L = longest_word() + WORD_GAP;
    const int ncols = WORD_LIST_WIDTH / L;
    const int Lcol = lines_for(number_of_words, ncols);
    for (int r = 0; r < Lcol; ++r) {
        print_margin(p, L * ncols);
        for (int c = 0; c < ncols; ++c) {
            const int k = c * Lcol + r;
            if (k < number_of_words) std::fprintf(p, "%-*s", L, word[k].letter);
        }
        std::fputs(crlf, p);
    }
}

// Digits stand over the letters of their columns: tens (blank below 10),
// then units.
void print_column_numbers(FILE *p, const char *crlf) {
    const auto tens = [](int, int j) { return j + 1 < 10 ? BLANK : static_cast<char>('0' + (j + 1) / 10); };
    const auto units = [](int, int j) { return static_cast<char>('0' + (j + 1) % 10); };
    print_margin(p, grid_width());
    print_cells(p, 0, tens);
    std::fputs(crlf, p);
    print_margin(p, grid_width());
    print_cells(p, 0, units);
    std::fputs(crlf, p);
    std::fputs(crlf, p);
}

// The margin, ending in the row letter, a colon and a space when it is
// long enough to hold them.
void print_row_label(FILE *p, int i) {
    const int m = margin_for(grid_width());
    if (m < ROW_LABEL_LEN) {
        std::fprintf(p, "%*s", m, "");
        return;
    }
    std::fprintf(p, "%*s%c: ", m - ROW_LABEL_LEN, "", 'A' + i);
}

void print_solution_grid(FILE *p, const char *crlf) {
    for (int i = 0; i < n_row; ++i) {
        print_row_label(p, i);
        print_cells(p, i, solution_char);
        std::fputs(crlf, p);
    }
    std::fputs(crlf, p);
}

void print_table_entry(FILE *p, int k, int L) {
    std::fprintf(p, "%-*s%c-%2d  %s", L + WORD_GAP, word[k].letter, 'A' + (yplace[k] - start_row),
                 xplace[k] - start_col + 1, printed_name(direction[k]));
}

void print_word_table(FILE *p, const char *crlf) {
    const int L = longest_word();
    const int ncols = L + START_AND_DIRECTION < HALF_PAGE ? 2 : 1;
    const int Lcol = lines_for(number_of_words, ncols);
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
            if (k < number_of_words) print_table_entry(p, k, L);
        }
        std::fputs(crlf, p);
    }
}

}  // namespace

void print_title(FILE *p, const char *crlf) {
    if (puzzle_title[0] == 0) return;
    print_margin(p, static_cast<int>(std::strlen(puzzle_title)));
    std::fprintf(p, "%s%s%s", puzzle_title, crlf, crlf);
}

void print_puzzle(FILE *p, const char *crlf) {
    print_title(p, crlf);
    print_instructions(p, crlf);
    print_puzzle_grid(p, crlf);
    print_words_to_find(p, crlf);
    std::fputc(FORM_FEED, p);
}

void print_solution(FILE *p, const char *crlf) {
    print_title(p, crlf);
    print_column_numbers(p, crlf);
    print_solution_grid(p, crlf);
    print_word_table(p, crlf);
    std::fputc(FORM_FEED, p);
}

std::string printed_text(void (*print)(FILE *p, const char *crlf), const char *crlf) {
    char *buffer = nullptr;
    std::size_t size = 0;
    FILE *p = open_memstream(&buffer, &size);
    if (!p) return std::string();
    print(p, crlf);
    std::fclose(p);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

std::string page_bytes(bool puzzle, bool solution) {
    const char *crlf = "\r\n";
    std::string cp437;
    if (puzzle) cp437 += printed_text(print_puzzle, crlf);
    if (solution) cp437 += printed_text(print_solution, crlf);
    return host::cp437_to_utf8(cp437);
}
