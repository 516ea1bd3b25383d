// The printed puzzle and solution pages, and the text pages' writer.
#include "pages/text_pages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "codepage/letters.h"
#include "host/host.h"
#include "lists/directions.h"
#include "parts.h"

namespace pages {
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

void print_instructions(FILE *p, const page_text &t, const char *crlf) {
    if (t.instructions.empty()) return;
    int widest = 0;
    for (const std::string &line : t.instructions) widest = std::max(widest, static_cast<int>(line.size()));
    for (const std::string &line : t.instructions) {
        print_margin(p, widest);
        std::fprintf(p, "%s%s", line.c_str(), crlf);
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
    std::fprintf(p, "%*s%s: ", m - ROW_LABEL_LEN, "", row_label(i).c_str());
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
    const engine::placement &at = z.place[k];
    std::fprintf(p, "%-*s%s-%2d  %s", L + WORD_GAP, table_name(z, k).c_str(), row_label(at.row - z.start_row).c_str(),
                 at.col - z.start_col + 1, printed_direction(at.direction));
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

void print_title(const page_text &t, FILE *p, const char *crlf) {
    if (t.title.empty()) return;
    print_margin(p, static_cast<int>(t.title.size()));
    std::fprintf(p, "%s%s%s", t.title.c_str(), crlf, crlf);
}


// Only a puzzle that hides a message (lexigrv-make's) says it: as blanks
// to fill on the puzzle, spelled out on the answers.
void print_message(const engine::puzzle &z, FILE *p, const char *crlf, bool answer) {
    if (z.message.empty()) return;
    const std::string line = "Hidden message: " + (answer ? z.message : message_blanks(z.message));
    std::fputs(crlf, p);
    print_margin(p, static_cast<int>(line.size()));
    std::fprintf(p, "%s%s", line.c_str(), crlf);
}

void print_puzzle(const engine::puzzle &z, const page_text &t, FILE *p, const char *crlf) {
    print_title(t, p, crlf);
    print_instructions(p, t, crlf);
    print_puzzle_grid(z, p, crlf);
    print_words_to_find(z, p, crlf);
    print_message(z, p, crlf, false);
    std::fputc(FORM_FEED, p);
}

void print_solution(const engine::puzzle &z, const page_text &t, FILE *p, const char *crlf) {
    print_title(t, p, crlf);
    print_column_numbers(z, p, crlf);
    print_solution_grid(z, p, crlf);
    print_word_table(z, p, crlf);
    print_message(z, p, crlf, true);
    std::fputc(FORM_FEED, p);
}

std::string captured(const std::function<void(FILE *)> &write) {
    std::string text;
    host::capture_stream(write, &text);
    return text;
}

const char CRLF[] = "\r\n";

// The number of a puzzle in a set on its own line over each of its pages,
// with the seed that builds it again at the other end of the line.
std::string numbered(const char *what, const page_options &o, const std::string &page) {
    if (o.number <= 0) return page;
    const std::string left = std::string(what) + " " + std::to_string(o.number);
    const std::string right = "seed " + std::to_string(o.seed);
    const int gap = std::max(1, PRINT_WIDTH - static_cast<int>(left.size() + right.size()));
    return left + std::string(static_cast<std::size_t>(gap), ' ') + right + CRLF + CRLF + page;
}

// What the printer and page files get: UTF-8, CR LF line ends, a form
// feed after each page.
class text_writer : public page_writer {
public:
    explicit text_writer(std::FILE *out) : out_(out) {}
    void puzzle_page(const engine::puzzle &z, const page_text &t, const page_options &o) override {
        write(numbered("Puzzle", o, printed_puzzle(z, t, CRLF)));
    }
    void answer_page(const engine::puzzle &z, const page_text &t, const page_options &o) override {
        write(numbered("Answers", o, printed_solution(z, t, CRLF)));
    }
    std::string finish() override {
        if (!error_ && std::fflush(out_) != 0) error_ = errno;
        return error_ ? std::strerror(error_) : "";
    }

private:
    void write(const std::string &cp437) {
        const std::string utf8 = host::cp437_to_utf8(cp437);
        if (!error_ && std::fwrite(utf8.data(), 1, utf8.size(), out_) != utf8.size()) error_ = errno ? errno : EIO;
    }
    std::FILE *out_;
    int error_ = 0;
};

}  // namespace

std::string printed_title(const page_text &t, const char *crlf) {
    return captured([&](FILE *p) { print_title(t, p, crlf); });
}

std::string printed_puzzle(const engine::puzzle &z, const page_text &t, const char *crlf) {
    return captured([&](FILE *p) { print_puzzle(z, t, p, crlf); });
}

std::string printed_solution(const engine::puzzle &z, const page_text &t, const char *crlf) {
    return captured([&](FILE *p) { print_solution(z, t, p, crlf); });
}

std::unique_ptr<page_writer> open_text_writer(std::FILE *out) { return std::make_unique<text_writer>(out); }

std::string message_blanks(const std::string &message) {
    std::string blanks;
    for (const char c : message) {
        if (c == ' ') {
            blanks += "  ";
            continue;
        }
        if (!blanks.empty()) blanks += ' ';
        blanks += '_';
    }
    return blanks;
}

std::vector<int> words_listed(const engine::puzzle &z) {
    std::vector<int> listed;
    for (int k = 0; k < z.number_of_words(); ++k)
        if (!z.word[k].secret) listed.push_back(k);
    return listed;
}

std::vector<int> words_in_reading_order(const engine::puzzle &z) {
    std::vector<int> listed = words_listed(z);
    // An alphabet of its own sorts in its own order.
    if (const lists::alphabet *a = alphabet_of(z)) {
        std::stable_sort(listed.begin(), listed.end(),
                         [&](int x, int y) { return lists::before(*a, z.word[x].listed(), z.word[y].listed()); });
        return listed;
    }
    const auto key = [&z](int k) {
        std::string plain = z.word[k].listed();
        for (char &c : plain) c = codepage::plainCapital(c);
        return std::pair(plain, z.word[k].listed());
    };
    std::stable_sort(listed.begin(), listed.end(), [&key](int a, int b) { return key(a) < key(b); });
    return listed;
}

// A direction value outside the table would be a damaged placement record;
// the page still keeps its columns.
const char *printed_direction(int bit) {
    const lists::direction_info *d = lists::direction_by_bit(bit);
    return d ? d->printed : "?            ";
}

std::string start_of(const engine::puzzle &z, int k) {
    const engine::placement &at = z.place[k];
    return row_label(at.row - z.start_row) + "-" + std::to_string(at.col - z.start_col + 1);
}

}  // namespace pages
