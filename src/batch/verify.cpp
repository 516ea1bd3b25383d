#include "verify.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "avoid.h"
#include "batch.h"
#include "codepage/utf8.h"
#include "destinations.h"
#include "host/host.h"
#include "inputs.h"
#include "lists/alphabets.h"
#include "lists/blocked.h"
#include "lists/directions.h"
#include "lists/draw.h"
#include "lists/stored_list.h"
#include "pages/pages.h"
#include "report.h"
#include "staged_files.h"

namespace batch {
namespace {

// ================================================================ grids
// A cell outside the shape: what the pages print there, and never a letter.
constexpr char OUTSIDE = ' ';
// What a plain grid may write there instead, so that a row may end in one.
constexpr char OUTSIDE_MARK = '.';

// Where the answers of a report say a word lies.
struct answer {
    std::string word;  // the grid's letters
    int row, column, dx, dy;
};

struct grid {
    int number = 1;
    std::vector<std::string> rows;  // list letters, OUTSIDE outside the shape; all of one length
    std::vector<answer> answers;    // a report's answer key, where it has one
    int height() const { return static_cast<int>(rows.size()); }
    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    char at(int r, int c) const {
        return r < 0 || c < 0 || r >= height() || c >= width()
                   ? OUTSIDE
                   : rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    }
};

// The characters of a line of UTF-8, one a cell; a byte that is not
// UTF-8 stands alone, to be named as the character it is not.
using characters = std::vector<std::string>;

characters characters_of(const std::string &utf8) {
    characters out;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t code = 0;
        const std::size_t n = std::max<std::size_t>(1, codepage::decode_utf8(std::string_view(utf8).substr(at), &code));
        out.push_back(utf8.substr(at, n));
        at += n;
    }
    return out;
}

char32_t code_of(const std::string &character) {
    char32_t code = static_cast<unsigned char>(character[0]);
    codepage::decode_utf8(character, &code);
    return code;
}

// A row of the file: where it is, for the messages, and its characters,
// one a cell.
struct source_row {
    std::string where;
    characters cells;
};

// A cell's letter as the alphabet spells a word's: in either case, with
// the forms it folds; one letter of the alphabet, or no cell of a grid.
char cell_letter(const lists::alphabet &a, const std::string &character, const std::string &where) {
    if (character.size() == 1 && (character[0] == OUTSIDE || character[0] == OUTSIDE_MARK)) return OUTSIDE;
    const lists::spelled_word spelled = lists::spell(a, character);
    if (spelled.letters.size() == 1) return spelled.letters[0];
    fail(EXIT_USAGE, where + ": " + lists::named_character(code_of(character)) +
                         (spelled.letters.empty() ? " is not a letter of the " : " is more than one letter of the ") +
                         a.name + " alphabet");
}

// Every row as long as the first: a grid of any other form is damaged, or
// is not a grid.
grid grid_of(const lists::alphabet &a, const std::vector<source_row> &rows, int number, const std::string &empty_where) {
    if (rows.empty()) fail(EXIT_USAGE, empty_where + ": no grid in it");
    grid g;
    g.number = number;
    for (const source_row &row : rows) {
        if (row.cells.size() != rows[0].cells.size())
            fail(EXIT_USAGE, row.where + ": a row of " + std::to_string(row.cells.size()) +
                                 " cells, where the first has " + std::to_string(rows[0].cells.size()) +
                                 " (a cell outside a shape is a blank, or '.' in a plain grid)");
        std::string letters;
        for (const std::string &c : row.cells) letters += cell_letter(a, c, row.where);
        g.rows.push_back(letters);
    }
    return g;
}

bool is_blank(const std::string &character) { return character == " "; }

// A row written with a blank between its letters ("C A T"), as the pages
// print it: its cells are every other character.
bool is_spaced(const characters &row) {
    for (std::size_t i = 1; i < row.size(); i += 2)
        if (!is_blank(row[i])) return false;
    return true;
}

characters spaced_cells(const characters &row) {
    characters cells;
    for (std::size_t i = 0; i < row.size(); i += 2) cells.push_back(row[i]);
    return cells;
}

struct numbered_line {
    int number;
    std::string text;
};

std::vector<numbered_line> numbered_lines(const std::string &text, int first) {
    std::vector<numbered_line> out;
    for (const std::string &line : lists::lines_of(text)) out.push_back({first++, line});
    return out;
}

bool blank(const std::string &line) { return line.find_first_not_of(" \t") == std::string::npos; }

bool starts_with(const std::string &s, const std::string &prefix) { return s.rfind(prefix, 0) == 0; }

std::string without_margin(const std::string &line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first);
}

constexpr char UTF8_BOM[] = "\xEF\xBB\xBF";

std::string without_bom(const std::string &text) {
    return starts_with(text, UTF8_BOM) ? text.substr(sizeof UTF8_BOM - 1) : text;
}

using grid_sink = std::function<void(const grid &)>;

// What a reader of a grid file is given: the file, the letters its grids
// are in, and where each grid goes once read.
struct grid_source {
    const std::string &path;
    const lists::alphabet &alphabet;
    const grid_sink &each;
};

// ---------------------------------------------------------------- plain
// One row a line, with or without a blank between the letters; blank
// lines round the grid are passed over.
void read_plain(const grid_source &from, const std::string &text) {
    const std::string &path = from.path;
    std::vector<numbered_line> lines = numbered_lines(without_bom(text), 1);
    while (!lines.empty() && blank(lines.back().text)) lines.pop_back();
    const auto first = std::find_if(lines.begin(), lines.end(), [](const numbered_line &l) { return !blank(l.text); });
    std::vector<source_row> rows;
    for (auto l = first; l != lines.end(); ++l)
        rows.push_back({path + ":" + std::to_string(l->number), characters_of(l->text)});
    const bool spaced = std::all_of(rows.begin(), rows.end(), [](const source_row &r) { return is_spaced(r.cells); }) &&
                        std::any_of(rows.begin(), rows.end(), [](const source_row &r) { return r.cells.size() > 1; });
    if (spaced)
        for (source_row &r : rows) r.cells = spaced_cells(r.cells);
    from.each(grid_of(from.alphabet, rows, 1, path));
}

// ---------------------------------------------------------------- pages
// Text pages as lexigrv and lexigrv-make print them: a form feed after
// each page; on a puzzle page the title and the instructions, then the
// grid's rows (a margin, then the cells with a blank between them), a
// blank line, the words to find and perhaps the hidden message's blanks.
constexpr char FORM_FEED = '\f';
constexpr char HIDDEN_MESSAGE[] = "Hidden message:";
// The solution table's rule, which only answer pages have.
constexpr char ANSWER_TABLE[] = "----- ---------";

// The line over each page of a set: "Puzzle 7", or "Answers 7", and the seed.
constexpr const char *PAGE_HEADS[] = {"Puzzle ", "Answers "};

using block = std::vector<numbered_line>;

std::vector<block> blocks_of(const std::vector<numbered_line> &lines) {
    std::vector<block> blocks(1);
    for (const numbered_line &l : lines) {
        if (l.text.empty()) {
            if (!blocks.back().empty()) blocks.emplace_back();
            continue;
        }
        blocks.back().push_back(l);
    }
    if (blocks.back().empty()) blocks.pop_back();
    return blocks;
}

// The margin the pages centre a grid of so many cells in, a blank between
// each two: the rule of the text pages themselves.
std::size_t printed_margin(std::size_t cells) {
    const std::size_t width = 2 * cells, page = static_cast<std::size_t>(pages::PRINT_WIDTH);
    return width >= page ? 0 : (page - width + 1) / 2;
}

// Where a printed row's cells start.  The columns of a shape may be
// outside on every row, so the blanks rows start with do not tell: the
// margin is the one the pages give a row of this length.  Rows that lost
// the blanks they ended in (an editor's doing) keep the blanks they start
// with.
std::size_t margin_of(const std::vector<characters> &rows) {
    std::size_t leading = std::string::npos;
    for (const characters &row : rows)
        leading = std::min(leading, static_cast<std::size_t>(std::find_if_not(row.begin(), row.end(), is_blank) - row.begin()));
    const std::size_t length = rows[0].size();
    for (std::size_t m = 0; m <= leading && m < length; ++m)
        if ((length - m) % 2 == 1 && printed_margin((length - m + 1) / 2) == m) return m;
    return leading;
}

// The grid block's rows without their margin.
std::vector<source_row> page_rows(const std::string &path, const block &b) {
    std::vector<characters> printed;
    for (const numbered_line &l : b) printed.push_back(characters_of(l.text));
    const std::size_t margin = margin_of(printed);
    std::vector<source_row> rows;
    for (std::size_t k = 0; k < b.size(); ++k) {
        const std::string where = path + ":" + std::to_string(b[k].number);
        const characters row(printed[k].begin() + static_cast<std::ptrdiff_t>(std::min(margin, printed[k].size())),
                             printed[k].end());
        if (!is_spaced(row))
            fail(EXIT_USAGE, where + ": not a row of a printed grid (letters with a blank between them)");
        rows.push_back({where, spaced_cells(row)});
    }
    return rows;
}

struct page_reader {
    const grid_source &from;
    int puzzle_pages = 0;

    void read(const std::vector<numbered_line> &page) {
        if (std::all_of(page.begin(), page.end(), [](const numbered_line &l) { return blank(l.text); })) return;
        std::vector<numbered_line> lines = page;
        int number = 0;
        for (const char *head : PAGE_HEADS)
            if (starts_with(lines[0].text, head) && lines[0].text.find(" seed ") != std::string::npos) {
                number = std::atoi(lines[0].text.c_str() + std::char_traits<char>::length(head));
                lines.erase(lines.begin());
            }
        for (const numbered_line &l : lines)
            if (l.text.find(ANSWER_TABLE) != std::string::npos) return;
        std::vector<block> blocks = blocks_of(lines);
        if (!blocks.empty() && starts_with(without_margin(blocks.back()[0].text), HIDDEN_MESSAGE)) blocks.pop_back();
        if (blocks.size() < 2)
            fail(EXIT_USAGE, from.path + ":" + std::to_string(page[0].number) +
                                 ": a page without a grid and the words to find under it");
        ++puzzle_pages;
        from.each(grid_of(from.alphabet, page_rows(from.path, blocks[blocks.size() - 2]), number ? number : puzzle_pages,
                          from.path));
    }
};

void read_pages(const grid_source &from, const std::string &text) {
    page_reader reader{from};
    int line = 1;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(FORM_FEED, at);
        if (end == std::string::npos) end = text.size();
        const std::string page = text.substr(at, end - at);
        reader.read(numbered_lines(page, line));
        line += static_cast<int>(std::count(page.begin(), page.end(), '\n'));
        at = end + 1;
    }
    if (reader.puzzle_pages == 0) fail(EXIT_USAGE, from.path + ": text pages without a puzzle page");
}

// ---------------------------------------------------------------- report
// A JSON report of lexigrv-make, a puzzle at a time: a report of a large
// set is far larger than the memory one puzzle needs.
using in_json = nlohmann::json;

bool whole_number(const in_json &v) { return v.is_number_integer(); }

std::vector<answer> answers_of(const lists::alphabet &a, const in_json &words) {
    std::vector<answer> out;
    if (!words.is_array()) return out;
    for (const in_json &w : words) {
        if (!w.is_object() || !w.contains("word") || !w["word"].is_string()) continue;
        const char *keys[] = {"row", "column", "dx", "dy"};
        if (!std::all_of(std::begin(keys), std::end(keys),
                         [&w](const char *k) { return w.contains(k) && whole_number(w[k]); }))
            continue;
        out.push_back({lists::spell(a, w["word"].get<std::string>()).letters, w["row"].get<int>(), w["column"].get<int>(),
                       w["dx"].get<int>(), w["dy"].get<int>()});
    }
    return out;
}

// A shaped puzzle's "cells" (null outside the shape), else its "puzzle" rows.
std::vector<source_row> report_rows(const in_json &p, const std::string &where) {
    std::vector<source_row> rows;
    const auto row_where = [&](std::size_t r) { return where + ", row " + std::to_string(r + 1); };
    const auto not_grid = [&](std::size_t r) -> void { fail(EXIT_USAGE, row_where(r) + ": not a row of letters"); };
    if (p.contains("cells") && p["cells"].is_array()) {
        for (const in_json &row : p["cells"]) {
            if (!row.is_array()) not_grid(rows.size());
            characters cells;
            for (const in_json &cell : row) {
                if (!cell.is_null() && !cell.is_string()) not_grid(rows.size());
                const characters one =
                    cell.is_null() ? characters{std::string(1, OUTSIDE)} : characters_of(cell.get<std::string>());
                if (one.size() != 1) not_grid(rows.size());
                cells.push_back(one[0]);
            }
            rows.push_back({row_where(rows.size()), cells});
        }
        return rows;
    }
    if (!p.contains("puzzle") || !p["puzzle"].is_array())
        fail(EXIT_USAGE, where + ": no grid (\"puzzle\" or \"cells\")");
    for (const in_json &row : p["puzzle"]) {
        if (!row.is_string()) not_grid(rows.size());
        rows.push_back({row_where(rows.size()), characters_of(row.get<std::string>())});
    }
    return rows;
}

grid report_grid(const lists::alphabet &a, const in_json &p, int ordinal, const std::string &path) {
    const int number = p.contains("number") && whole_number(p["number"]) ? p["number"].get<int>() : ordinal;
    const std::string where = path + ": puzzle " + std::to_string(number);
    grid g = grid_of(a, report_rows(p, where), number, where);
    g.answers = answers_of(a, p.contains("words") ? p["words"] : in_json());
    return g;
}

void read_report(const grid_source &from) {
    const std::string &path = from.path;
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(EXIT_USAGE, path + ": cannot be read");
    std::string key;
    bool has_puzzles = false;
    int ordinal = 0;
    // Depth 1 is the report's own keys; 2, each puzzle of its "puzzles".
    const auto each_value = [&](int depth, in_json::parse_event_t event, in_json &parsed) {
        if (depth == 1 && event == in_json::parse_event_t::key) key = parsed.get<std::string>();
        if (depth == 1 && event == in_json::parse_event_t::array_start && key == "puzzles") has_puzzles = true;
        if (depth != 2 || event != in_json::parse_event_t::object_end || key != "puzzles") return true;
        from.each(report_grid(from.alphabet, parsed, ++ordinal, path));
        return false;  // checked: not kept
    };
    try {
        // What is left is the report without its puzzles.
        const in_json rest = in_json::parse(in, each_value);
    } catch (const in_json::exception &e) {
        fail(EXIT_USAGE, path + ": not a JSON report of lexigrv-make: " + e.what());
    }
    if (!has_puzzles) fail(EXIT_USAGE, path + ": not a JSON report of lexigrv-make (it has no \"puzzles\")");
    if (ordinal == 0) fail(EXIT_USAGE, path + ": a report of no puzzle");
}

// The alphabet a report names among its own keys, before its puzzles
// ("" where it names none): read first, for the words to be spelled in
// it.  The reading stops at the puzzles.
class head_reader : public nlohmann::json_sax<in_json> {
public:
    std::string alphabet;

    bool key(string_t &k) override {
        if (depth_ == 1) key_ = k;
        return depth_ != 1 || k != "puzzles";
    }
    bool string(string_t &v) override {
        if (depth_ == 1 && key_ == "alphabet") alphabet = v;
        return true;
    }
    bool start_object(std::size_t) override { return ++depth_, true; }
    bool end_object() override { return --depth_, true; }
    bool start_array(std::size_t) override { return ++depth_, true; }
    bool end_array() override { return --depth_, true; }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t &) override { return true; }
    bool binary(binary_t &) override { return true; }
    // The report's own reading says what is wrong with it.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    int depth_ = 0;
    std::string key_;
};

std::string report_alphabet(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    head_reader head;
    if (in) in_json::sax_parse(in, &head);
    return head.alphabet;
}

// The alphabet of a report's grids: the one it names, which --alphabet
// may repeat but not contradict; a report that names none leaves it to
// --alphabet, or to the words.
std::string alphabet_for_report(const std::string &path, const std::string &asked) {
    const std::string named = report_alphabet(path);
    if (named.empty()) return asked;
    if (!lists::alphabet_named(named))
        fail(EXIT_USAGE, path + ": its puzzles are in an alphabet named " + named + ", which is none of " +
                             lists::alphabet_names());
    if (!asked.empty() && asked != named)
        fail(EXIT_USAGE, "--alphabet " + asked + ": the puzzles of " + path + " are in the " + named + " alphabet");
    return named;
}

// ---------------------------------------------------------------- the file
// Text and plain grids are read whole; a report, as it comes.
constexpr std::size_t LARGEST_GRID_FILE = std::size_t{1} << 28;
constexpr std::size_t HEAD = 4096;

// The file's first bytes, by which its form is known.
std::string grid_file_head(const std::string &path) {
    if (!host::file_exists(path)) fail(EXIT_USAGE, path + ": no such grid file");
    if (!host::is_regular_file(path)) fail(EXIT_USAGE, path + ": not a file");
    std::string bytes;
    if (!host::read_file_head(path, HEAD, &bytes)) fail(EXIT_USAGE, path + ": cannot be read");
    return bytes;
}

// The whole file, read at its size (a buffer of the largest size would
// cost more than reading a small grid does).
std::string whole_grid_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) fail(EXIT_USAGE, path + ": cannot be read");
    if (static_cast<std::size_t>(size) > LARGEST_GRID_FILE) fail(EXIT_USAGE, path + ": too large to be a grid");
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    in.read(text.data(), size);
    if (in.bad()) fail(EXIT_USAGE, path + ": cannot be read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// The forms a grid file may take: a report is read as it comes, the
// others whole.
struct grid_form {
    const char *name;  // as the JSON document names it
    void (*read)(const grid_source &from, const std::string &text);
};
const grid_form REPORT = {"report", [](const grid_source &from, const std::string &) { read_report(from); }};
const grid_form PAGES = {"pages", read_pages};
const grid_form PLAIN = {"plain", read_plain};

// The form of the file, and its text when it is to be read whole.
std::pair<const grid_form *, std::string> open_grid_file(const std::string &path) {
    const std::string head = without_bom(grid_file_head(path));
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && head[first] == '{') return {&REPORT, ""};
    std::string text = whole_grid_file(path);
    return {text.find(FORM_FEED) != std::string::npos ? &PAGES : &PLAIN, std::move(text)};
}

// ================================================================ search
// Every word sought, listed and blocked, in one tree of letters, so that
// each line of the grid is read once, whatever the number of words.
class word_tree {
public:
    static constexpr int NONE = -1;
    struct node {
        std::vector<std::pair<char, int>> next;
        int listed = NONE, blocked = NONE;
    };
    word_tree() : nodes_(1) {}
    void add(const std::string &letters, int id, bool blocked) {
        int at = 0;
        for (const char c : letters) {
            int next = child(at, c);
            if (next == NONE) {
                next = static_cast<int>(nodes_.size());
                nodes_[static_cast<std::size_t>(at)].next.emplace_back(c, next);
                nodes_.emplace_back();
            }
            at = next;
        }
        (blocked ? nodes_[static_cast<std::size_t>(at)].blocked : nodes_[static_cast<std::size_t>(at)].listed) = id;
    }
    int child(int at, char c) const {
        for (const auto &[letter, next] : nodes_[static_cast<std::size_t>(at)].next)
            if (letter == c) return next;
        return NONE;
    }
    const node &operator[](int at) const { return nodes_[static_cast<std::size_t>(at)]; }

private:
    std::vector<node> nodes_;
};

struct sought_word {
    std::string letters;  // as the grid spells it
    std::string shown;    // as the list gives it (UTF-8)
    bool palindrome;
};

sought_word sought(const lists::alphabet &a, const std::string &letters, const std::string &listed) {
    return {letters, lists::shown(a, listed), std::equal(letters.begin(), letters.end(), letters.rbegin())};
}

// The words a grid is checked against: the list's, and the blocked ones,
// all in the letters of one alphabet.
struct word_sets {
    const lists::alphabet *alphabet;
    std::vector<sought_word> listed, blocked;
    word_tree tree;
};

word_sets word_sets_of(const lists::alphabet &a, const lists::word_list &list, const std::vector<std::string> &avoided) {
    word_sets s{&a, {}, {}, {}};
    for (const engine::word_record &w : list) s.listed.push_back(sought(a, w.letter, w.listed()));
    std::vector<std::string> blocked = lists::blocked_words(a);
    blocked.insert(blocked.end(), avoided.begin(), avoided.end());
    std::sort(blocked.begin(), blocked.end());
    blocked.erase(std::unique(blocked.begin(), blocked.end()), blocked.end());
    for (const std::string &b : blocked) s.blocked.push_back(sought(a, b, b));
    for (std::size_t k = 0; k < s.listed.size(); ++k) s.tree.add(s.listed[k].letters, static_cast<int>(k), false);
    for (std::size_t k = 0; k < s.blocked.size(); ++k) s.tree.add(s.blocked[k].letters, static_cast<int>(k), true);
    return s;
}

// A word read in the grid: from its first letter, in one of the eight
// directions (lists::directions).
struct reading {
    int word;
    int row, col, direction, length;
    int inside = word_tree::NONE;  // the listed word whose reading holds it
    const lists::direction_info &step() const { return lists::directions[direction]; }
    int end_row() const { return row + (length - 1) * step().dy; }
    int end_col() const { return col + (length - 1) * step().dx; }
    bool covers(int r, int c) const {
        for (int k = 0; k < length; ++k)
            if (row + k * step().dy == r && col + k * step().dx == c) return true;
        return false;
    }
    // Every cell of this one lies on the other: both its ends do.
    bool within(const reading &other) const { return other.covers(row, col) && other.covers(end_row(), end_col()); }
};

struct readings {
    std::vector<reading> listed, blocked;
};

// A palindrome reads the same from either end; it is one reading, the one
// that starts first in reading order.
bool second_end_of_palindrome(const sought_word &w, const reading &r, int width) {
    return w.palindrome && r.end_row() * width + r.end_col() < r.row * width + r.col;
}

readings readings_in(const grid &g, const word_sets &words) {
    readings found;
    for (int r = 0; r < g.height(); ++r)
        for (int c = 0; c < g.width(); ++c)
            for (int d = 0; d < lists::N_DIRECTIONS; ++d) {
                const lists::direction_info &step = lists::directions[d];
                int at = 0;
                for (int k = 0;; ++k) {
                    const char letter = g.at(r + k * step.dy, c + k * step.dx);
                    if (letter == OUTSIDE || (at = words.tree.child(at, letter)) == word_tree::NONE) break;
                    const word_tree::node &n = words.tree[at];
                    const reading here{0, r, c, d, k + 1};
                    if (n.listed != word_tree::NONE &&
                        !second_end_of_palindrome(words.listed[static_cast<std::size_t>(n.listed)], here, g.width()))
                        found.listed.push_back({n.listed, r, c, d, k + 1});
                    if (n.blocked != word_tree::NONE &&
                        !second_end_of_palindrome(words.blocked[static_cast<std::size_t>(n.blocked)], here, g.width()))
                        found.blocked.push_back({n.blocked, r, c, d, k + 1});
                }
            }
    return found;
}

// ================================================================ judgement
// Words of fewer letters turn up by chance in any grid: they need only read.
constexpr int SHORTEST_CHECKED = 3;

struct fault_kind {
    const char *key;    // in the JSON document
    const char *shown;  // in the summary line
};
constexpr fault_kind FAULT_KINDS[] = {
    {"second_readings", "second readings"},
    {"missing_words", "missing words"},
    {"blocked_readings", "blocked readings"},
    {"wrong_answers", "wrong answers"},
};
enum { SECOND_READING, MISSING_WORD, BLOCKED_READING, WRONG_ANSWER, N_FAULT_KINDS };
using fault_counts = std::array<int, N_FAULT_KINDS>;

struct word_verdict {
    std::vector<reading> readings;
    int places = 0;  // the readings of its own: not inside another's
};

struct verdict {
    int number;
    int rows, columns;
    std::vector<word_verdict> words;
    std::vector<reading> blocked;
    std::string leftovers;
    fault_counts faults{};
    std::vector<std::string> problems;
    bool ok() const {
        return std::all_of(faults.begin(), faults.end(), [](int n) { return n == 0; });
    }
};

std::string start_of(const reading &r) { return pages::row_label(r.row) + "-" + std::to_string(r.col + 1); }

std::string place_of(const reading &r) { return start_of(r) + " " + r.step().file_name; }

// A place of the grid read by one or two words of one length: forwards
// and backwards (DOG and GOD), or a palindrome.  The ends in reading
// order name it.
using place_key = std::pair<int, int>;

place_key key_of(const reading &r, int width) {
    const int a = r.row * width + r.col, b = r.end_row() * width + r.end_col();
    return {std::min(a, b), std::max(a, b)};
}

struct place {
    // The words read there, each with the direction it reads in, the
    // plainest direction first (east, south, ...): a grid's words are
    // laid forwards more often than not.
    std::vector<std::pair<int, int>> readers;
    int owner = word_tree::NONE;
};

// Each place is some word's own; a word has at most one of its own.  The
// most places given owners (augmenting paths) leave the fewest second
// readings, whichever of DOG and GOD was laid where.
bool give_owner(std::vector<place> &places, std::vector<int> &owned, std::vector<bool> &tried, int p) {
    for (const auto &[direction, w] : places[static_cast<std::size_t>(p)].readers) {
        if (tried[static_cast<std::size_t>(w)]) continue;
        tried[static_cast<std::size_t>(w)] = true;
        int &was = owned[static_cast<std::size_t>(w)];
        if (was == word_tree::NONE || give_owner(places, owned, tried, was)) {
            was = p;
            places[static_cast<std::size_t>(p)].owner = w;
            return true;
        }
    }
    return false;
}

void own(std::vector<place> &places, std::vector<int> &owned, int p, int w) {
    places[static_cast<std::size_t>(p)].owner = w;
    owned[static_cast<std::size_t>(w)] = p;
}

// Where the answers put a word, that place is its own; elsewhere the word
// read there in the plainest direction takes it if it has none yet, and
// only what is left is moved about: DOG keeps the place it reads east
// when GOD reads elsewhere.
void give_owners(std::vector<place> &places, std::vector<int> &owned, const std::vector<int> &meant) {
    for (std::size_t w = 0; w < meant.size(); ++w)
        if (meant[w] != word_tree::NONE && places[static_cast<std::size_t>(meant[w])].owner == word_tree::NONE)
            own(places, owned, meant[w], static_cast<int>(w));
    for (std::size_t p = 0; p < places.size(); ++p)
        if (const int w = places[p].readers.front().second;
            places[p].owner == word_tree::NONE && owned[static_cast<std::size_t>(w)] == word_tree::NONE)
            own(places, owned, static_cast<int>(p), w);
    for (std::size_t p = 0; p < places.size(); ++p)
        if (places[p].owner == word_tree::NONE) {
            std::vector<bool> tried(owned.size(), false);
            give_owner(places, owned, tried, static_cast<int>(p));
        }
}

// A reading wholly inside a reading of a longer listed word is part of
// that word; of one as long, it is that word read backwards, unless it is
// the place of its own.  meant: the place the answers give each word, if
// any (its ends, as key_of gives them).
void mark_inside(std::vector<word_verdict> &words, const std::vector<sought_word> &listed,
                 const std::vector<std::optional<place_key>> &meant, int width) {
    const auto length = [&](std::size_t w) { return listed[w].letters.size(); };
    for (std::size_t w = 0; w < words.size(); ++w)
        for (reading &r : words[w].readings)
            for (std::size_t v = 0; v < words.size() && r.inside == word_tree::NONE; ++v)
                if (length(v) > length(w))
                    for (const reading &s : words[v].readings)
                        if (r.within(s)) r.inside = static_cast<int>(v);
    std::map<place_key, int> index;
    std::vector<place> places;
    for (std::size_t w = 0; w < words.size(); ++w)
        for (const reading &r : words[w].readings)
            if (r.inside == word_tree::NONE && static_cast<int>(length(w)) >= SHORTEST_CHECKED) {
                const auto [at, is_new] = index.try_emplace(key_of(r, width), static_cast<int>(places.size()));
                if (is_new) places.emplace_back();
                places[static_cast<std::size_t>(at->second)].readers.emplace_back(r.direction, static_cast<int>(w));
            }
    for (place &p : places) std::sort(p.readers.begin(), p.readers.end());
    std::vector<int> owned(words.size(), word_tree::NONE), meant_place(words.size(), word_tree::NONE);
    for (std::size_t w = 0; w < words.size(); ++w)
        if (meant[w])
            if (const auto at = index.find(*meant[w]); at != index.end()) {
                const auto &readers = places[static_cast<std::size_t>(at->second)].readers;
                if (std::any_of(readers.begin(), readers.end(),
                                [w](const auto &r) { return r.second == static_cast<int>(w); }))
                    meant_place[w] = at->second;
            }
    give_owners(places, owned, meant_place);
    // A place no word could take is a second reading of the first word
    // read there; another word read there too lies inside it.
    for (std::size_t w = 0; w < words.size(); ++w)
        for (reading &r : words[w].readings) {
            if (r.inside != word_tree::NONE || static_cast<int>(length(w)) < SHORTEST_CHECKED) continue;
            const place &p = places[static_cast<std::size_t>(index.at(key_of(r, width)))];
            const int owner = p.owner != word_tree::NONE ? p.owner : p.readers.front().second;
            if (owner != static_cast<int>(w)) r.inside = owner;
        }
}

std::string places_text(const std::vector<reading> &rs) {
    std::string out;
    for (const reading &r : rs)
        if (r.inside == word_tree::NONE) out += (out.empty() ? "" : ", ") + place_of(r);
    return out;
}

int listed_index(const word_sets &words, const std::string &letters) {
    for (std::size_t w = 0; w < words.listed.size(); ++w)
        if (words.listed[w].letters == letters) return static_cast<int>(w);
    return word_tree::NONE;
}

// The direction of an answer's steps; nullptr when they are none of the eight.
const lists::direction_info *direction_of(const answer &a) {
    for (const lists::direction_info &d : lists::directions)
        if (d.dx == a.dx && d.dy == a.dy) return &d;
    return nullptr;
}

// An answer that can be followed at all: from a cell of the grid, in one
// of the eight directions.
bool followed(const grid &g, const answer &a) {
    return direction_of(a) && a.row >= 0 && a.row < g.height() && a.column >= 0 && a.column < g.width();
}

// The places the answers of a report give the words.
std::vector<std::optional<place_key>> meant_places(const grid &g, const word_sets &words) {
    std::vector<std::optional<place_key>> meant(words.listed.size());
    for (const answer &a : g.answers)
        if (const int w = listed_index(words, a.word); w != word_tree::NONE && followed(g, a)) {
            const int last = static_cast<int>(a.word.size()) - 1;
            const int from = a.row * g.width() + a.column,
                      to = (a.row + last * a.dy) * g.width() + a.column + last * a.dx;
            meant[static_cast<std::size_t>(w)] = place_key{std::min(from, to), std::max(from, to)};
        }
    return meant;
}

void judge_words(verdict &v, const grid &g, const readings &found, const word_sets &words) {
    v.words.resize(words.listed.size());
    for (const reading &r : found.listed) v.words[static_cast<std::size_t>(r.word)].readings.push_back(r);
    mark_inside(v.words, words.listed, meant_places(g, words), g.width());
    for (std::size_t w = 0; w < v.words.size(); ++w) {
        word_verdict &wv = v.words[w];
        const sought_word &word = words.listed[w];
        wv.places = static_cast<int>(std::count_if(wv.readings.begin(), wv.readings.end(),
                                                   [](const reading &r) { return r.inside == word_tree::NONE; }));
        if (wv.readings.empty()) {
            ++v.faults[MISSING_WORD];
            v.problems.push_back(word.shown + " does not read anywhere");
        } else if (wv.places > 1 && static_cast<int>(word.letters.size()) >= SHORTEST_CHECKED) {
            v.faults[SECOND_READING] += wv.places - 1;
            v.problems.push_back(word.shown + " reads at " + std::to_string(wv.places) +
                                 " places: " + places_text(wv.readings));
        }
    }
}

void judge_blocked(verdict &v, const readings &found, const word_sets &words) {
    for (reading b : found.blocked) {
        for (const reading &s : found.listed)
            if (b.inside == word_tree::NONE && s.length >= b.length && b.within(s)) b.inside = s.word;
        if (b.inside == word_tree::NONE) {
            ++v.faults[BLOCKED_READING];
            v.problems.push_back("the blocked word " + words.blocked[static_cast<std::size_t>(b.word)].shown +
                                 " reads at " + place_of(b));
        }
        v.blocked.push_back(b);
    }
}

// Where an answer puts its word, as the answer pages would say it.
std::string answer_place(const grid &g, const answer &a) {
    if (followed(g, a))
        return pages::row_label(a.row) + "-" + std::to_string(a.column + 1) + " " + direction_of(a)->file_name;
    return "row " + std::to_string(a.row) + ", column " + std::to_string(a.column) + ", steps " + std::to_string(a.dx) +
           "," + std::to_string(a.dy);
}

// The answers of a report must point at the word they name.
void judge_answers(verdict &v, const grid &g, const word_sets &words) {
    for (const answer &a : g.answers) {
        const int w = listed_index(words, a.word);
        if (w == word_tree::NONE) continue;
        bool reads = followed(g, a);
        for (std::size_t k = 0; k < a.word.size() && reads; ++k)
            reads = g.at(a.row + static_cast<int>(k) * a.dy, a.column + static_cast<int>(k) * a.dx) == a.word[k];
        if (reads) continue;
        ++v.faults[WRONG_ANSWER];
        v.problems.push_back("the answers give " + words.listed[static_cast<std::size_t>(w)].shown + " at " +
                             answer_place(g, a) + ", where it does not read");
    }
}

// The letters on no word's reading, in reading order: where a hidden
// message lies.  A short word that reads at several places by chance
// leaves them be; where it is meant to lie cannot be known.
std::string leftovers_of(const grid &g, const verdict &v, const word_sets &words) {
    std::vector<bool> used(static_cast<std::size_t>(g.height() * g.width()), false);
    for (std::size_t w = 0; w < v.words.size(); ++w) {
        const std::vector<reading> &rs = v.words[w].readings;
        if (static_cast<int>(words.listed[w].letters.size()) < SHORTEST_CHECKED && rs.size() != 1) continue;
        for (const reading &r : rs)
            for (int k = 0; k < r.length; ++k)
                used[static_cast<std::size_t>((r.row + k * r.step().dy) * g.width() + r.col + k * r.step().dx)] = true;
    }
    std::string letters;
    for (int r = 0; r < g.height(); ++r)
        for (int c = 0; c < g.width(); ++c)
            if (g.at(r, c) != OUTSIDE && !used[static_cast<std::size_t>(r * g.width() + c)]) letters += g.at(r, c);
    return lists::shown(*words.alphabet, letters);
}

verdict judge(const grid &g, const word_sets &words) {
    verdict v{g.number, g.height(), g.width(), {}, {}, {}, {}, {}};
    const readings found = readings_in(g, words);
    judge_words(v, g, found, words);
    judge_blocked(v, found, words);
    judge_answers(v, g, words);
    v.leftovers = leftovers_of(g, v, words);
    return v;
}

// A puzzle that drew its words from the list is checked against the words
// its report names: each must be a word of the list, the list's secret
// words among them, and as many listed ones as each puzzle draws.
struct drawn_words {
    lists::word_list list;
    fault_counts faults{};
    std::vector<std::string> problems;
};

int pool_index(const lists::word_list &pool, const std::string &letters) {
    for (int w = 0; w < pool.size(); ++w)
        if (pool[w].letter == letters) return w;
    return word_tree::NONE;
}

drawn_words drawn_from(const grid &g, const word_pool &pool) {
    drawn_words d{lists::word_list(pool.list.size()), {}, {}};
    std::vector<bool> named(static_cast<std::size_t>(pool.list.size()), false);
    for (const answer &a : g.answers) {
        const int w = pool_index(pool.list, a.word);
        if (w == word_tree::NONE) {
            ++d.faults[WRONG_ANSWER];
            d.problems.push_back("the answers give " + lists::shown(*pool.alphabet, a.word) +
                                 ", which is not a word of the list");
        } else if (!named[static_cast<std::size_t>(w)]) {
            named[static_cast<std::size_t>(w)] = true;
            d.list.add(pool.list[w]);
        }
    }
    for (int w = 0; w < pool.list.size(); ++w)
        if (pool.list[w].secret && !named[static_cast<std::size_t>(w)]) {
            ++d.faults[MISSING_WORD];
            d.problems.push_back("the secret word " + lists::shown(*pool.alphabet, pool.list[w].listed()) +
                                 " is not among its words");
        }
    if (const int listed = lists::listed_count(d.list); listed != pool.pick) {
        ++d.faults[MISSING_WORD];
        d.problems.push_back("it names " + std::to_string(listed) + " words of the list, where each puzzle draws " +
                             std::to_string(pool.pick));
    }
    d.list.sort();
    return d;
}

verdict judge_drawn(const grid &g, const drawn_words &d, const word_sets &words) {
    verdict v = judge(g, words);
    for (std::size_t k = 0; k < v.faults.size(); ++k) v.faults[k] += d.faults[k];
    v.problems.insert(v.problems.begin(), d.problems.begin(), d.problems.end());
    return v;
}

// ================================================================ output
using out_json = batch::json;

out_json reading_json(const reading &r, const std::vector<sought_word> &listed) {
    out_json j = {{"start", start_of(r)}, {"row", r.row},     {"column", r.col}, {"direction", r.step().file_name},
                  {"dx", r.step().dx},    {"dy", r.step().dy}};
    if (r.inside != word_tree::NONE) j["inside"] = listed[static_cast<std::size_t>(r.inside)].shown;
    return j;
}

out_json faults_json(const fault_counts &counts) {
    out_json j = out_json::object();
    for (std::size_t k = 0; k < counts.size(); ++k) j[FAULT_KINDS[k].key] = counts[k];
    return j;
}

out_json verdict_json(const verdict &v, const word_sets &words) {
    out_json listed = out_json::array();
    for (std::size_t w = 0; w < v.words.size(); ++w) {
        out_json readings = out_json::array();
        for (const reading &r : v.words[w].readings) readings.push_back(reading_json(r, words.listed));
        const bool short_word = static_cast<int>(words.listed[w].letters.size()) < SHORTEST_CHECKED;
        const bool ok = !v.words[w].readings.empty() && (short_word || v.words[w].places <= 1);
        listed.push_back(
            {{"word", words.listed[w].shown}, {"readings", readings}, {"places", v.words[w].places}, {"ok", ok}});
    }
    out_json blocked = out_json::array();
    for (const reading &b : v.blocked) {
        out_json j = {{"word", words.blocked[static_cast<std::size_t>(b.word)].shown}};
        j.update(reading_json(b, words.listed));
        blocked.push_back(j);
    }
    return {
        {"number", v.number},    {"rows", v.rows},     {"columns", v.columns},     {"ok", v.ok()},
        {"words", listed},       {"blocked", blocked}, {"leftovers", v.leftovers}, {"faults", faults_json(v.faults)},
        {"problems", v.problems}};
}

std::string indented(const std::string &text, const std::string &by) {
    std::string out = by;
    for (const char c : text) {
        out += c;
        if (c == '\n') out += by;
    }
    return out;
}

constexpr int JSON_INDENT = 2;

struct totals {
    int puzzles = 0, with_faults = 0;
    fault_counts faults{};
    void add(const verdict &v) {
        ++puzzles;
        with_faults += !v.ok();
        for (std::size_t k = 0; k < faults.size(); ++k) faults[k] += v.faults[k];
    }
    bool ok() const { return with_faults == 0; }
};

// Lines on standard output, or the JSON document, written as the grids
// are checked and put in place when all of them are.
class verdict_writer {
public:
    verdict_writer(const verify_request &r, staged_files &out)
        : r_(r), out_(out), name_(r.json_file.empty() ? std::string(STANDARD_STREAM) : r.json_file) {}

    void start(const grid_form &form, const lists::alphabet &alphabet) {
        form_ = &form;
        if (!json()) return;
        const out_json head = {{"program", std::string(PROGRAM)},
                               {"grid", r_.grid_file},
                               {"form", form.name},
                               {"alphabet", alphabet.name},
                               {"puzzles", out_json::array()}};
        check(out_.append(name_, report_head(head)));
    }
    void write(const verdict &v, const word_sets &words) {
        if (json()) {
            check(out_.append(name_,
                              (first_ ? "\n" : ",\n") + indented(verdict_json(v, words).dump(JSON_INDENT), "    ")));
            first_ = false;
            return;
        }
        const std::string prefix =
            r_.grid_file + ": " + (form_ == &PLAIN ? "" : "puzzle " + std::to_string(v.number) + ": ");
        for (const std::string &p : v.problems) check(out_.append(name_, prefix + p + "\n"));
    }
    void finish(const totals &t) {
        if (json()) {
            const out_json tail = {{"totals", totals_json(t)}, {"ok", t.ok()}};
            check(out_.append(name_, "\n  ],\n" + tail.dump(JSON_INDENT).substr(2)));
            check(out_.append(name_, "\n"));
            return;
        }
        std::string line = r_.grid_file + ": puzzles checked: " + std::to_string(t.puzzles) +
                           ", with faults: " + std::to_string(t.with_faults);
        for (std::size_t k = 0; k < t.faults.size(); ++k)
            line += std::string(", ") + FAULT_KINDS[k].shown + ": " + std::to_string(t.faults[k]);
        check(out_.append(name_, line + "\n"));
    }

private:
    bool json() const { return !r_.json_file.empty(); }
    static out_json totals_json(const totals &t) {
        out_json j = {{"puzzles", t.puzzles}, {"with_faults", t.with_faults}};
        j.update(faults_json(t.faults));
        return j;
    }
    const verify_request &r_;
    staged_files &out_;
    std::string name_;
    const grid_form *form_ = &PLAIN;
    bool first_ = true;
};

}  // namespace

int verify_grids(const verify_request &r) {
    const word_source &source = r.words;
    if (source.words_file.empty() && source.words.empty() && source.bank.empty() && source.text_file.empty())
        fail(EXIT_USAGE, "--verify needs the word list (--words FILE, or --word WORD for each word), or --bank NAME, "
                         "or --from-text FILE");
    std::vector<input_file> inputs = {
        {r.grid_file, "grid"}, {source.words_file, "word list"}, {source.text_file, "text file"}};
    if (!r.avoid_file.empty()) inputs.push_back({r.avoid_file, "avoid file"});
    if (!r.json_file.empty()) check_destinations({r.json_file}, inputs, {1, r.force, r.standard_output_open});
    const auto [form, text] = open_grid_file(r.grid_file);
    word_source spelled = source;
    if (form == &REPORT) spelled.alphabet = alphabet_for_report(r.grid_file, source.alphabet);
    const word_pool pool = read_word_pool(spelled, {});
    const lists::alphabet &alphabet = *pool.alphabet;
    const std::vector<std::string> avoided =
        r.avoid_file.empty() ? std::vector<std::string>() : read_avoid_file(r.avoid_file, alphabet);
    const word_sets words = word_sets_of(alphabet, pool.list, avoided);
    if (pool.pick && form != &REPORT)
        fail(EXIT_USAGE, r.grid_file + ": each puzzle draws " + std::to_string(pool.pick) +
                             " words from the list, which only a JSON report names");
    staged_files out;
    verdict_writer writer(r, out);
    writer.start(*form, alphabet);
    totals t;
    const grid_sink each = [&](const grid &g) {
        if (r.puzzle && g.number != r.puzzle) return;
        if (!pool.pick) {
            const verdict v = judge(g, words);
            writer.write(v, words);
            t.add(v);
            return;
        }
        const drawn_words d = drawn_from(g, pool);
        const word_sets own = word_sets_of(alphabet, d.list, avoided);
        const verdict v = judge_drawn(g, d, own);
        writer.write(v, own);
        t.add(v);
    };
    form->read({r.grid_file, alphabet, each}, text);
    if (r.puzzle && t.puzzles == 0)
        fail(EXIT_USAGE, r.grid_file + ": no puzzle " + std::to_string(r.puzzle) + " in it");
    writer.finish(t);
    check(out.commit());
    return t.ok() ? EXIT_OK : EXIT_BUILD_FAILED;
}

}  // namespace batch
