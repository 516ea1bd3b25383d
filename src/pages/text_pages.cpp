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

// How a page's letters are written and measured.  The program's own
// letters are its code page's bytes, one a column, as its printer takes
// them; an alphabet of its own is written in UTF-8, one character a
// column, from the first byte of the page (its title and instructions are
// UTF-8 already).
class face {
public:
    explicit face(const engine::puzzle &z) : z_(z), utf8_(alphabet_of(z) != nullptr) {}
    std::string letters(const std::string &bytes) const { return written(bytes, letters_shown); }
    std::string words(const std::string &bytes) const { return written(bytes, words_shown); }
    // One byte of the code page as letters() writes it.
    char letter(char byte) const { return z_.small_letters ? codepage::toLower(byte) : byte; }
    std::string text(const page_text &t, const std::string &line) const {
        if (utf8_ == t.utf8) return line;
        return utf8_ ? host::cp437_to_utf8(line) : host::utf8_to_cp437(line);
    }
    int width(const std::string &shown) const {
        if (!utf8_) return static_cast<int>(shown.size());
        int n = 0;
        for (const char b : shown) n += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
        return n;
    }
    // Filled with blanks to at least the width, as "%-*s" pads bytes.
    std::string padded(const std::string &shown, int columns) const {
        return shown + std::string(static_cast<std::size_t>(std::max(0, columns - width(shown))), BLANK);
    }
    bool utf8() const { return utf8_; }

private:
    std::string written(const std::string &bytes, std::string (*shown)(const engine::puzzle &, const std::string &)) const {
        if (utf8_) return shown(z_, bytes);
        std::string out = bytes;
        for (char &b : out) b = letter(b);
        return out;
    }
    const engine::puzzle &z_;
    bool utf8_;
};

// One page being printed: the puzzle, the page's bytes as they are laid
// out, a line at a time, and how it is written.
struct sheet {
    const engine::puzzle &z;
    std::string &out;
    const char *crlf;
    face f;
    sheet(const engine::puzzle &puzzle, std::string &bytes, const char *line_end)
        : z(puzzle), out(bytes), crlf(line_end), f(puzzle) {}
    void put(const std::string &s) const { out += s; }
    void end_line() const { out += crlf; }
    void blanks(int n) const { out.append(static_cast<std::size_t>(std::max(0, n)), BLANK); }
    void margin(int width) const { blanks(margin_for(width)); }
};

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
void print_cells(const sheet &s, int i, CellOf cell_of) {
    std::string row;
    row.reserve(static_cast<std::size_t>(2 * s.z.n_col));
    for (int j = 0; j < s.z.n_col; ++j) {
        if (j > 0) row += BLANK;
        row += cell_of(s.z, i, j);
    }
    s.put(row);
}

// Letters of the grid, not the digits over it.
template <class CellOf>
void print_letters(const sheet &s, int i, CellOf cell_of) {
    if (s.f.utf8())
        print_cells(s, i, [&](const engine::puzzle &z, int r, int c) { return s.f.letters(std::string(1, cell_of(z, r, c))); });
    else  // the code page's bytes are their own letters, one a cell
        print_cells(s, i, [&](const engine::puzzle &z, int r, int c) { return s.f.letter(cell_of(z, r, c)); });
}

std::string as_text(char c) { return std::string(1, c); }

void print_instructions(const sheet &s, const page_text &t) {
    if (t.instructions.empty()) return;
    int widest = 0;
    for (const std::string &line : t.instructions) widest = std::max(widest, s.f.width(s.f.text(t, line)));
    for (const std::string &line : t.instructions) {
        s.margin(widest);
        s.put(s.f.text(t, line));
        s.end_line();
    }
    s.end_line();
}

void print_puzzle_grid(const sheet &s) {
    for (int i = 0; i < s.z.n_row; ++i) {
        s.margin(grid_width(s.z));
        print_letters(s, i, puzzle_char);
        s.end_line();
    }
    s.end_line();
}

// The words run down the first column, then down the second, in list order.
void print_words_to_find(const sheet &s) {
    const std::vector<int> listed = words_listed(s.z);
    const int n = static_cast<int>(listed.size());
    const int L = longest_word(s.z) + WORD_GAP;
    const int ncols = WORD_LIST_WIDTH / L;
    const int Lcol = lines_for(n, ncols);
    for (int r = 0; r < Lcol; ++r) {
        s.margin(L * ncols);
        for (int c = 0; c < ncols; ++c) {
            const int k = c * Lcol + r;
            if (k < n) s.put(s.f.padded(s.f.words(s.z.word[listed[k]].listed()), L));
        }
        s.end_line();
    }
}

// Digits stand over the letters of their columns: tens (blank below 10),
// then units.
void print_column_numbers(const sheet &s) {
    const auto tens = [](const engine::puzzle &, int, int j) {
        return as_text(j + 1 < 10 ? BLANK : static_cast<char>('0' + (j + 1) / 10));
    };
    const auto units = [](const engine::puzzle &, int, int j) { return as_text(static_cast<char>('0' + (j + 1) % 10)); };
    s.margin(grid_width(s.z));
    print_cells(s, 0, tens);
    s.end_line();
    s.margin(grid_width(s.z));
    print_cells(s, 0, units);
    s.end_line();
    s.end_line();
}

// The margin, ending in the row letter, a colon and a space when it is
// long enough to hold them.
void print_row_label(const sheet &s, int i) {
    const int m = margin_for(grid_width(s.z));
    if (m < ROW_LABEL_LEN) {
        s.blanks(m);
        return;
    }
    s.blanks(m - ROW_LABEL_LEN);
    s.put(row_label(i) + ": ");
}

void print_solution_grid(const sheet &s) {
    for (int i = 0; i < s.z.n_row; ++i) {
        print_row_label(s, i);
        print_letters(s, i, solution_char);
        s.end_line();
    }
    s.end_line();
}

// A secret word is marked in the table, and the mark told under it.
const char SECRET_MARK[] = "*";
const char SECRET_NOTE[] = "* a secret word: hidden, but not in the list";

std::string table_name(const sheet &s, int k) {
    return s.f.words(s.z.word[k].listed()) + (s.z.word[k].secret ? SECRET_MARK : "");
}

bool any_secret(const engine::puzzle &z) {
    for (int k = 0; k < z.number_of_words(); ++k)
        if (z.word[k].secret) return true;
    return false;
}

// The table's rows: every word in the list's order, or on a clue sheet
// each clue's word by its number, then the secret words.
struct table_row {
    int word;
    std::string name;
};

std::vector<table_row> table_rows(const sheet &s, const std::vector<numbered_clue> &clues) {
    std::vector<table_row> rows;
    for (const numbered_clue &c : clues) rows.push_back({c.word, clue_label(c.number) + " " + table_name(s, c.word)});
    for (int k = 0; k < s.z.number_of_words(); ++k)
        if (clues.empty() || s.z.word[k].secret) rows.push_back({k, table_name(s, k)});
    return rows;
}

void print_table_entry(const sheet &s, const table_row &row, int L) {
    const engine::placement &at = s.z.place[row.word];
    s.put(s.f.padded(row.name, L + WORD_GAP));
    const int column = at.col - s.z.start_col + 1;
    s.put(row_label(at.row - s.z.start_row) + (column < 10 ? "- " : "-") + std::to_string(column) + "  " +
          printed_direction(at.direction));
}

void print_word_table(const sheet &s, const std::vector<numbered_clue> &clues) {
    const engine::puzzle &z = s.z;
    const std::vector<table_row> rows = table_rows(s, clues);
    const int n = static_cast<int>(rows.size());
    int L = 0;
    for (const table_row &row : rows) L = std::max(L, s.f.width(row.name));
    const int ncols = L + START_AND_DIRECTION < HALF_PAGE ? 2 : 1;
    const int Lcol = lines_for(n, ncols);
    const int table_width = (L + WORD_GAP + START_AND_DIRECTION) * ncols;

    s.margin(table_width);
    for (int c = 0; c < ncols; ++c) s.put(s.f.padded("Word", L + WORD_GAP) + "Start Direction    ");
    s.end_line();
    s.margin(table_width);
    for (int c = 0; c < ncols; ++c) s.put(s.f.padded("----", L + WORD_GAP) + "----- ---------    ");
    s.end_line();
    for (int r = 0; r < Lcol; ++r) {
        s.margin(table_width);
        for (int c = 0; c < ncols; ++c) {
            const int k = c * Lcol + r;
            if (k < n) print_table_entry(s, rows[static_cast<std::size_t>(k)], L);
        }
        s.end_line();
    }
    if (!any_secret(z)) return;
    s.end_line();
    s.margin(table_width);
    s.put(SECRET_NOTE);
    s.end_line();
}

// A clue sheet's clues, numbered, each wrapped at the list's width under
// its first word; on the answers each with its word.  The clues are
// UTF-8, written in the page's characters.
void print_clues(const sheet &s, const std::vector<numbered_clue> &clues, bool answers) {
    std::vector<std::string> lines;
    for (const numbered_clue &c : clues) {
        const std::string label = clue_label(c.number) + " ";
        const std::string clue =
            (answers ? table_name(s, c.word) + ": " : "") + (s.f.utf8() ? *c.clue : host::utf8_to_cp437(*c.clue));
        const std::string hang(static_cast<std::size_t>(s.f.width(label)), BLANK);
        std::string line = label;
        bool first_word = true;
        for (std::size_t at = 0; at < clue.size();) {
            const std::size_t end = std::min(clue.find(' ', at), clue.size());
            const std::string word = clue.substr(at, end - at);
            at = end + 1;
            if (word.empty()) continue;
            if (!first_word && s.f.width(line) + 1 + s.f.width(word) > WORD_LIST_WIDTH) {
                lines.push_back(line);
                line = hang;
                first_word = true;
            }
            line += (first_word ? "" : " ") + word;
            first_word = false;
        }
        lines.push_back(line);
    }
    int widest = 0;
    for (const std::string &line : lines) widest = std::max(widest, s.f.width(line));
    for (const std::string &line : lines) {
        s.margin(widest);
        s.put(line);
        s.end_line();
    }
}

void print_title(std::string &out, const std::string &title, int width, const char *crlf) {
    if (title.empty()) return;
    out.append(static_cast<std::size_t>(margin_for(width)), BLANK);
    out += title;
    out += crlf;
    out += crlf;
}

void print_title(const sheet &s, const page_text &t) {
    const std::string title = s.f.text(t, t.title);
    print_title(s.out, title, s.f.width(title), s.crlf);
}

// Only a puzzle that hides a message (lexigrv-make's) says it: as blanks
// to fill on the puzzle, spelled out on the answers.
void print_message(const sheet &s, bool answer) {
    if (s.z.message.empty()) return;
    const std::string line = "Hidden message: " + (answer ? s.f.words(s.z.message) : message_blanks(s.z.message));
    s.end_line();
    s.margin(s.f.width(line));
    s.put(line);
    s.end_line();
}

void print_puzzle(const sheet &s, const page_text &t) {
    print_title(s, t);
    print_instructions(s, t);
    print_puzzle_grid(s);
    if (const std::vector<numbered_clue> clues = clues_listed(s.z, t); !clues.empty())
        print_clues(s, clues, false);
    else
        print_words_to_find(s);
    print_message(s, false);
    s.out += FORM_FEED;
}

void print_solution(const sheet &s, const page_text &t) {
    print_title(s, t);
    print_column_numbers(s);
    print_solution_grid(s);
    const std::vector<numbered_clue> clues = clues_listed(s.z, t);
    print_word_table(s, clues);
    if (!clues.empty()) {
        s.end_line();
        print_clues(s, clues, true);
    }
    print_message(s, true);
    s.out += FORM_FEED;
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

}  // namespace

// What the printer and page files get: UTF-8, CR LF line ends, a form
// feed after each page.
std::string text_page(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers) {
    const std::string page = answers ? numbered("Answers", o, printed_solution(z, t, CRLF))
                                     : numbered("Puzzle", o, printed_puzzle(z, t, CRLF));
    return face(z).utf8() ? page : host::cp437_to_utf8(page);
}

namespace {

class text_writer : public page_writer {
public:
    explicit text_writer(std::FILE *out) : out_(out) {}
    void puzzle_page(const engine::puzzle &z, const page_text &t, const page_options &o) override {
        write(text_page(z, t, o, false));
    }
    void answer_page(const engine::puzzle &z, const page_text &t, const page_options &o) override {
        write(text_page(z, t, o, true));
    }
    std::string finish() override {
        if (!error_ && std::fflush(out_) != 0) error_ = errno;
        return error_ ? std::strerror(error_) : "";
    }

private:
    void write(const std::string &page) {
        if (!error_ && std::fwrite(page.data(), 1, page.size(), out_) != page.size()) error_ = errno ? errno : EIO;
    }
    std::FILE *out_;
    int error_ = 0;
};

}  // namespace

std::string printed_title(const page_text &t, const char *crlf) {
    std::string page;
    print_title(page, t.title, static_cast<int>(t.title.size()), crlf);
    return page;
}

std::string printed_puzzle(const engine::puzzle &z, const page_text &t, const char *crlf) {
    std::string page;
    print_puzzle(sheet(z, page, crlf), t);
    return page;
}

std::string printed_solution(const engine::puzzle &z, const page_text &t, const char *crlf) {
    std::string page;
    print_solution(sheet(z, page, crlf), t);
    return page;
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
