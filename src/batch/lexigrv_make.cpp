// lexigrv-make: the batch maker.  Builds puzzles from a stored word list
// with the program's own engine, without any screen, and writes their
// pages (text, PDF or the page to play) and a JSON report of each puzzle.
//
// Every output is written into a temporary file as the puzzles come and put
// in place only when all of them have been built, so an error never leaves
// an output file behind, half written or not.
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "avoid.h"
#include "batch.h"
#include "destinations.h"
#include "host/host.h"
#include "inputs.h"
#include "made_in_order.h"
#include "engine/decoys.h"
#include "engine/readings.h"
#include "codepage/utf8.h"
#include "lists/alphabets.h"
#include "lists/blocked.h"
#include "lists/directions.h"
#include "lists/draw.h"
#include "lists/stored_list.h"
#include "pages/book.h"
#include "pages/pages.h"
#include "preflight.h"
#include "report.h"
#include "shapes.h"
#include "staged_files.h"
#include "verify.h"
#include "word_pool.h"

namespace {

using namespace batch;
using engine::GRID_COLS;
using engine::GRID_ROWS;

constexpr int MAX_PUZZLES = 10000;
constexpr int MAX_JOBS = 256;

// ---------------------------------------------------------------- choices
// The puzzle menu's "Change random letters": a build's own filler is from
// the alphabet; "words" refills it from the word list after each build.
struct filler_choice {
    const char *name;
    void (*refill)(engine::puzzle &p);
};
const filler_choice FILLERS[] = {
    {"alphabet", nullptr},
    {"words", engine::pseudo_random_grid},
};

struct pages_choice {
    const char *name;
    bool puzzle, solution;
};
const pages_choice PAGES[] = {
    {"both", true, true},
    {"puzzle", true, false},
    {"solution", false, true},
    {"none", false, false},  // the JSON report alone
};

// Where the answer pages go in an output that holds a whole set.
struct keys_choice {
    const char *name;
    bool after;  // else each after its puzzle
};
const keys_choice KEYS[] = {
    {"after", true},
    {"interleaved", false},
};

// The directions of the three levels, for words that name none, as read
// left to right (mirrored for an alphabet read right to left), and the
// false starts planted in the filler for each word (engine/decoys.h).
struct level_choice {
    const char *name;
    int directions;
    int decoys_per_word;
};
constexpr int EAST = 1, SOUTH = 2, SOUTHEAST = 32, SOUTHWEST = 128;
const level_choice LEVELS[] = {
    {"easy", EAST | SOUTH, 0},
    {"medium", EAST | SOUTH | SOUTHEAST | SOUTHWEST, 0},
    {"hard", lists::ALL_DIRECTIONS, 1},
};

template <class Table>
std::vector<std::string> names_of(const Table &table) {
    std::vector<std::string> names;
    for (const auto &entry : table) names.emplace_back(entry.name);
    return names;
}

// "a, b or c", as the help lists a table's names.
std::string listed(const std::vector<std::string> &names) {
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k)
        out += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k];
    return out;
}

template <class Table>
const auto &choice_named(const Table &table, const std::string &name) {
    for (const auto &entry : table)
        if (name == entry.name) return entry;
    return table[0];  // the parser has already refused any other name
}

// ---------------------------------------------------------- command line
struct options {
    std::string words_file;
    std::string method = "intricate";
    std::optional<std::uint64_t> seed;
    std::optional<std::string> title;
    std::string instructions_file;
    std::string filler = "alphabet";
    int count = 1;
    std::string pages = "both";
    std::string output = STANDARD_STREAM;
    std::string solution_output;
    std::string format;
    std::string json_file;
    int jobs = 1;
    std::vector<std::string> words;
    std::vector<std::string> secrets;
    // Words from a bank or a text, and how many each puzzle draws.
    std::string bank;
    std::string from_text;
    int shortest = lists::MIN_WORD_LEN;
    std::string text_case = "all";
    int pick = 0, most = 0;
    std::string keys = "after";
    std::optional<std::string> size;
    std::string directions;
    std::string level;
    bool name_line = false;
    bool large_print = false;
    bool hint_line = false;
    std::string dpi;
    std::string shape;
    std::string message;
    std::string alphabet;  // "" to take it from the list's letters
    std::string accents = "keep";
    std::string letter_case = "upper";
    bool force = false;
    bool own_sizes = false;
    // The checker: a grid to check instead of puzzles to build.
    std::string verify_file;
    std::string avoid_file;
    int puzzle = 0;
    // A book: every --words list a chapter.
    std::vector<std::string> word_files;
    bool book = false;
    std::string trim = "6x9";
    bool bleed = false;
    std::string keys_per_page = "4";
    std::string subtitle, author, front_file;
    bool preflight = false;
    std::string preflight_file;  // "" for the book just written
    // Not an option: whether the program was started with somewhere for
    // standard output to go.
    bool standard_output_open = true;
};

const char DESCRIPTION[] =
    "Builds word-search puzzles from a stored word list (one word per line, or\n"
    "several separated by commas, semicolons or tabs, each optionally followed by\n"
    "the directions it may run in) without any screen, and writes their puzzle and\n"
    "solution pages, as text, PDF, SVG or PNG pictures, or a page to play in a\n"
    "browser, to files or to standard output.";

const char FOOTER[] =
    "A file name holding {n} gives one file per puzzle, {n} being its number (as\n"
    "wide as the count: 01 to 30); otherwise every puzzle goes into the one file,\n"
    "the puzzle pages first and then the answer pages (--keys after), or each\n"
    "puzzle followed by its answers (--keys interleaved).  With more than one\n"
    "puzzle, each page says \"Puzzle N\" or \"Answers N\" and gives its seed.  A\n"
    "name ending in .pdf gets PDF pages, one in .html the page to play in a\n"
    "browser, and one in .svg or .png a picture a page, unless --format says\n"
    "otherwise.  A picture's answer page goes beside its puzzle page with\n"
    "-answers before the ending (p{n}.png: p1.png, p1-answers.png), and a key\n"
    "that runs on to a second sheet adds -2 (p1-answers-2.png).  \"-\" is\n"
    "standard output.\n"
    "\n"
    "--level: easy east and south; medium adds southeast and southwest; hard\n"
    "all eight, and false starts of words (decoys) drawn into the filler.  In\n"
    "an alphabet read right to left (he) forward is west: easy west and south.\n"
    "--level and --directions hold for every word; a word whose line names\n"
    "fewer than all eight takes those of them it names (a word left with none\n"
    "is refused).\n"
    "\n"
    "Without --seed the seed is $LEXIGRV_SEED when it is a number, else the\n"
    "clock; the JSON report gives the seed used.  A puzzle alone is the one\n"
    "lexigrv builds with LEXIGRV_SEED set to its seed and the same method (and\n"
    "then \"using the word list\" for --filler words).  Every puzzle of a set has\n"
    "a seed of its own, made from the set's seed and its number (the first one's\n"
    "is the set's), and all share one size, the smallest the first few fit in,\n"
    "unless --own-sizes: a puzzle whose seed does not fit it is built from a seed\n"
    "made from its own.  The report gives the seeds and the size: --seed and\n"
    "--size with them build that puzzle again alone.\n"
    "\n"
    "A bank of more than 20 words gives each puzzle 20 of them, drawn with its\n"
    "seed; a text, its first 20 words as lexigrv takes them.  --pick N (--most N\n"
    "for a text) draws N words for each puzzle from the list, the bank or the\n"
    "text; a puzzle's seed draws the same words again.\n"
    "\n"
    "--verify checks a grid instead: every word of the list must read exactly\n"
    "once in it (inside a longer listed word aside) and no blocked word at all\n"
    "(built in, or of --avoid); --json writes the findings as JSON.  A report's\n"
    "grids are read in the alphabet it names, others in --alphabet's or the\n"
    "list's.\n"
    "\n"
    "Exit status:\n"
    "  0  the puzzles were built and written (--verify: every grid passed)\n"
    "  1  a puzzle could not be built (a word does not fit); --verify: a fault\n"
    "  2  a usage, input or output error; nothing was written\n";

static_assert(DEFAULT_DRAW == 20, "the help gives the words a bank or a text gives a puzzle");

// The GNU layout: the usage line first, and "-h, --help" with a space.
class gnu_help : public CLI::Formatter {
public:
    std::string make_help(const CLI::App *app, std::string name, CLI::AppFormatMode mode) const override {
        return make_usage(app, name) + "\n" + make_description(app) + make_groups(app, mode) + "\n" +
               make_footer(app);
    }
    std::string make_option_name(const CLI::Option *opt, bool positional) const override {
        std::string spaced;
        for (char c : Formatter::make_option_name(opt, positional)) {
            spaced += c;
            if (c == ',') spaced += ' ';
        }
        return spaced;
    }
};

// A count or a seed: digits only, said so when it is not a number at all
// and given its range when it is one out of it.
CLI::Validator whole_number(std::uint64_t least, std::uint64_t most) {
    const std::string range = std::to_string(least) + " to " + std::to_string(most);
    return CLI::Validator(
        [least, most, range](std::string &text) -> std::string {
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
                return (text.empty() ? std::string("\"\"") : text) + " is not a whole number (" + range + ")";
            std::uint64_t n = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (error != std::errc() || n < least || n > most) return text + " is outside " + range;
            return {};
        },
        "");
}

void describe_book_options(CLI::App &app, options &o) {
    app.add_flag("--book", o.book, "one PDF book: title, contents, a puzzle a page, the keys at the back");
    app.add_option("--trim", o.trim, "the book's page: " + pages::trim_names() + ", or WxH (inches, or mm)")
        ->option_text("SIZE");
    app.add_flag("--bleed", o.bleed, "the book's pages 0.125 in larger on their three outer edges");
    app.add_option("--keys-per-page", o.keys_per_page, "the book's answer keys to a page: 2, 4 (default) or 6")
        ->option_text("N");
    app.add_option("--subtitle", o.subtitle, "the book's subtitle, on its title page")->option_text("TEXT");
    app.add_option("--author", o.author, "the book's author, on its title page")->option_text("TEXT");
    app.add_option("--front", o.front_file, "a page of text after the title page (how to play, copyright)")
        ->option_text("FILE");
    app.add_option("--preflight", o.preflight_file, "check the book just made, or a book FILE, as a printer would")
        ->expected(0, 1)
        ->option_text("[FILE]");
}

void describe_options(CLI::App &app, options &o) {
    app.description(DESCRIPTION);
    app.footer(FOOTER);
    app.set_version_flag("-V,--version", std::string(PROGRAM) + " (Lexigrv) " LEXIGRV_VERSION);
    auto help = std::make_shared<gnu_help>();
    help->column_width(30);
    app.formatter(help);

    auto *words_file = app.add_option("WORDLIST,-w,--words", o.words_file, "the word list (or give it as WORDLIST)")
                           ->option_text("FILE");
    // A book's further chapters: --words again; the first is words_file.
    words_file->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)->each([&o](const std::string &name) {
        o.word_files.push_back(name);
    });
    app.add_option("--word", o.words, "a word of the list (again for each word)")->option_text("WORD")->take_all();
    app.add_option("--secret", o.secrets, "a word hidden but not listed (again for each word)")
        ->option_text("WORD")
        ->take_all();
    auto *bank = app.add_option("--bank", o.bank, "a built-in list instead (--bank list names them)")
                     ->option_text("NAME")
                     ->excludes(words_file);
    auto *text = app.add_option("--from-text", o.from_text, "the words of a text instead, as lexigrv takes them")
                     ->option_text("FILE")
                     ->excludes(words_file)
                     ->excludes(bank);
    app.add_option("--pick", o.pick, "each puzzle draws N of the words, by its seed")
        ->check(whole_number(lists::MIN_PUZZLE_WORDS, MOST_BATCH_WORDS))
        ->option_text("N")
        ->excludes(text);
    app.add_option("--most", o.most, "each puzzle draws N of the text's words, by its seed")
        ->check(whole_number(lists::MIN_PUZZLE_WORDS, MOST_BATCH_WORDS))
        ->option_text("N")
        ->needs(text);
    app.add_option("--shortest", o.shortest, "the text's words of N letters or more (default 2)")
        ->check(whole_number(lists::MIN_WORD_LEN, lists::MAX_WORD_LEN))
        ->option_text("N")
        ->needs(text);
    app.add_option("--text-case", o.text_case, listed(letter_case_names()) + " words of the text (default all)")
        ->check(CLI::IsMember(letter_case_names()))
        ->option_text("CASE")
        ->needs(text);
    std::vector<std::string> methods = names_of(engine::BUILD_METHODS);
    methods.front() += " (default)";
    app.add_option("-m,--method", o.method, listed(methods))
        ->check(CLI::IsMember(names_of(engine::BUILD_METHODS)))
        ->option_text("NAME");
    app.add_option("-s,--seed", o.seed, "seed of the random numbers (0-4294967295)")
        ->check(whole_number(0, host::LARGEST_SEED))
        ->option_text("N");
    app.add_option("-t,--title", o.title, "the title, up to 70 characters")->option_text("TEXT");
    app.add_option("-i,--instructions", o.instructions_file, "up to six lines of instructions")
        ->option_text("FILE");
    app.add_option("-f,--filler", o.filler, "filler from the alphabet (default) or words")
        ->check(CLI::IsMember(names_of(FILLERS)))
        ->option_text("KIND");
    app.add_option("-n,--count", o.count, "number of puzzles (default 1)")
        ->check(whole_number(1, MAX_PUZZLES))
        ->option_text("N");
    auto *pages = app.add_option("-p,--pages", o.pages, "both (default), puzzle, solution or none (--json alone)")
                      ->check(CLI::IsMember(names_of(PAGES)))
                      ->option_text("WHICH");
    app.add_option("-o,--output", o.output, "the pages (default -, standard output)")->option_text("FILE");
    app.add_option("-S,--solution-output", o.solution_output, "solution pages apart, puzzles in --output")
        ->option_text("FILE")
        ->excludes(pages);
    app.add_option("-F,--format", o.format, listed(names_of(pages::PAGE_FORMATS)) + " (default: by the file name)")
        ->check(CLI::IsMember(names_of(pages::PAGE_FORMATS)))
        ->option_text("FORMAT");
    app.add_option("-j,--json", o.json_file, "a JSON report of each puzzle")->option_text("FILE");
    app.add_option("-J,--jobs", o.jobs, "build on N threads (default 1); the output is the same")
        ->check(whole_number(1, MAX_JOBS))
        ->option_text("N");
    app.add_option("--keys", o.keys, "in a file of a whole set: after (default) or interleaved")
        ->check(CLI::IsMember(names_of(KEYS)))
        ->option_text("WHERE");
    app.add_option("--size", o.size, "every puzzle exactly ROWSxCOLS, up to 23x40 (60x60 without text pages)")
        ->option_text("ROWSxCOLS");
    auto *directions = app.add_option("--directions", o.directions,
                                      "the directions of every word (east,south,...)")
                           ->option_text("LIST");
    app.add_option("--level", o.level, "easy, medium or hard: the directions; hard plants decoys")
        ->check(CLI::IsMember(names_of(LEVELS)))
        ->option_text("LEVEL")
        ->excludes(directions);
    app.add_option("--alphabet", o.alphabet, "the letters of the grid: " + lists::alphabet_names() +
                                                  " (default: the first whose letters spell every word)")
        ->option_text("NAME");
    app.add_option("--accents", o.accents, "keep or strip the accented letters of latin and fr (default keep)")
        ->check(CLI::IsMember({"keep", "strip"}))
        ->option_text("keep|strip");
    app.add_option("--case", o.letter_case, "upper or lower: the letters of the grid and the list (default upper)")
        ->check(CLI::IsMember({"upper", "lower"}))
        ->option_text("upper|lower");
    app.add_option("--message", o.message, "a message hidden among the leftover letters, in reading order")
        ->option_text("TEXT");
    app.add_option("--shape", o.shape, "circle, diamond, heart, star, triangle, or a FILE of '#' cells")
        ->option_text("SHAPE");
    app.add_flag("--name-line", o.name_line, "a line for the name and the date on printed puzzle pages");
    app.add_flag("--large-print", o.large_print, "larger letters on PDF, SVG and PNG pages");
    app.add_flag("--hint-line", o.hint_line, "the directions the words run in, and the secret words, over the grid");
    app.add_option("--dpi", o.dpi, "dots an inch of PNG pages, 72-1200 (default 300)")->option_text("N");
    app.add_flag("--force", o.force, "replace output files that are read-only");
    app.add_flag("--own-sizes", o.own_sizes, "each puzzle of a set the size its words take, not one for all");

    describe_book_options(app, o);

    auto *verify = app.add_option("--verify", o.verify_file,
                                  "check a GRID (a JSON report, text pages or plain rows) against the list")
                       ->option_text("GRID");
    app.add_option("--avoid", o.avoid_file, "more words no puzzle may show, one a line (built or checked)")
        ->option_text("FILE");
    app.add_option("--puzzle", o.puzzle, "check only puzzle N of the grid file")
        ->check(whole_number(1, MAX_PUZZLES))
        ->option_text("N")
        ->needs(verify);
}


// ---------------------------------------------------------------- outputs
// One destination of pages: which pages, where, in which form.
struct page_target {
    std::string name;
    bool puzzle, solution;
    const pages::page_format *format;
};

const pages::page_format *format_for(const std::string &name, const options &o) {
    if (!o.format.empty()) return pages::format_named(o.format);
    if (name == STANDARD_STREAM) return &pages::text_format();
    return &pages::format_for_file(name);
}

// Why a set of count puzzles cannot go into one file of the form, or ""
// when it can; asked before anything is laid out.
std::string too_many_for_one_file(const pages::page_format &f, int count) {
    if (f.sheets_of && count > 1)
        return std::string("a ") + f.shown_name + " file holds one page; add {n} to the name for the files of each puzzle";
    if (f.most_puzzles == 0 || count <= f.most_puzzles) return "";
    return "a set of " + std::to_string(count) + " puzzles is too large for one " + f.shown_name + " file (at most " +
           std::to_string(f.most_puzzles) + "); name the files with {n}";
}

// Every file a target may write: its name, and for a form that takes a
// file a sheet the names of its answer pages and of their second sheets.
// Standard output takes one sheet only.
std::vector<std::string> sheet_files(const page_target &t) {
    if (!t.format->sheets_of) return {t.name};
    if (t.name == STANDARD_STREAM) {
        if (t.puzzle && t.solution)
            fail(EXIT_USAGE, std::string("standard output takes one ") + t.format->shown_name +
                                 " page; name a file, or choose the pages with --pages");
        return {t.name};
    }
    const std::string answers = t.puzzle ? answers_file(t.name) : t.name;
    std::vector<std::string> names;
    if (t.puzzle) names.push_back(t.name);
    if (t.solution) names.insert(names.end(), {answers, second_sheet_file(answers)});
    return names;
}

std::vector<page_target> page_targets(const options &o) {
    if (!o.solution_output.empty())
        return {{o.output, true, false, format_for(o.output, o)},
                {o.solution_output, false, true, format_for(o.solution_output, o)}};
    const pages_choice &p = choice_named(PAGES, o.pages);
    if (!p.puzzle && !p.solution) return {};
    return {{o.output, p.puzzle, p.solution, format_for(o.output, o)}};
}

// Everything that can be known before a build is checked before the first
// one, so that a long run does not fail at its end.
void check_outputs(const options &o, const std::vector<page_target> &targets) {
    std::vector<std::string> outputs;
    for (const page_target &t : targets) {
        if (!numbered(t.name))
            if (const std::string why = too_many_for_one_file(*t.format, o.count); !why.empty())
                fail(EXIT_USAGE, t.name + ": " + why);
        if (t.format->drawn)
            if (const std::string why = pages::why_not_drawn(t.format->shown_name); !why.empty())
                fail(EXIT_USAGE, shown_name(numbered(t.name) ? name_for_puzzle(t.name, 1, o.count) : t.name) + ": " + why);
        for (const std::string &name : sheet_files(t)) outputs.push_back(name);
    }
    if (!o.json_file.empty()) outputs.push_back(o.json_file);
    std::vector<input_file> inputs = {
        {o.words_file, "word list"}, {o.from_text, "text file"}, {o.instructions_file, "instructions file"}};
    if (!o.shape.empty() && !is_builtin_shape(o.shape)) inputs.push_back({o.shape, "shape file"});
    check_destinations(outputs, inputs, {o.count, o.force, o.standard_output_open});
}

// ---------------------------------------------------------------- building
// Each puzzle of a set has a seed of its own, so that any one of them can
// be built again alone; the first is the set's seed itself.  The others
// are mixed from it and the number (splitmix64), so neighbouring seeds
// give unrelated sets.
std::uint32_t puzzle_seed(std::uint32_t set_seed, int number) {
    if (number == 1) return set_seed;
    std::uint64_t z =
        (static_cast<std::uint64_t>(set_seed) << 32 | static_cast<std::uint32_t>(number)) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

// A fixed size for every puzzle, "15x15".
struct puzzle_size {
    int rows = GRID_ROWS, cols = GRID_COLS;
    bool fixed = false;
    // The largest field the pages asked for hold: what a shape may grow to.
    int most_rows = GRID_ROWS, most_cols = GRID_COLS;
};

// The largest field the pages asked for can hold, and the form that holds
// the least (none: every form and the report hold the largest field).
struct field_limit {
    int most_rows, most_cols;
    const pages::page_format *set_by;
};

// The largest field any form holds; the report holds it too.
field_limit largest_field() {
    field_limit most{0, 0, nullptr};
    for (const pages::page_format &f : pages::PAGE_FORMATS) {
        most.most_rows = std::max(most.most_rows, f.most_rows);
        most.most_cols = std::max(most.most_cols, f.most_cols);
    }
    return most;
}

bool holds_less(const pages::page_format &f, const field_limit &limit) {
    return f.most_rows < limit.most_rows || f.most_cols < limit.most_cols;
}

field_limit field_held(const std::vector<page_target> &targets) {
    field_limit limit = largest_field();
    for (const page_target &t : targets)
        if ((t.puzzle || t.solution) && holds_less(*t.format, limit))
            limit = {std::min(limit.most_rows, t.format->most_rows), std::min(limit.most_cols, t.format->most_cols),
                     t.format};
    return limit;
}

std::string field_text(int rows, int cols) { return std::to_string(rows) + "x" + std::to_string(cols); }

// "text pages hold 23 rows and 40 columns; PDF, HTML, SVG, PNG and the
// report up to 60x60"
std::string why_smaller(const field_limit &limit) {
    const field_limit most = largest_field();
    std::string others;
    for (const pages::page_format &f : pages::PAGE_FORMATS)
        if (!holds_less(f, most)) others += std::string(others.empty() ? "" : ", ") + f.shown_name;
    return std::string(limit.set_by->shown_name) + " pages hold " + std::to_string(limit.most_rows) + " rows and " +
           std::to_string(limit.most_cols) + " columns; " + others + " and the report up to " +
           field_text(most.most_rows, most.most_cols);
}

// A side of "ROWSxCOLS": digits only.  A number past any side's range
// stops growing there, so that it is refused as too large, never wrapped
// round to a small one.
std::optional<int> side_of(std::string_view digits) {
    constexpr int BEYOND_ANY_SIDE = 100000;
    if (digits.empty()) return std::nullopt;
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = std::min(n * 10 + (c - '0'), BEYOND_ANY_SIDE);
    }
    return n;
}

puzzle_size size_of(const std::optional<std::string> &given, const field_limit &limit) {
    if (!given) return {GRID_ROWS, GRID_COLS, false, limit.most_rows, limit.most_cols};
    const std::string &text = *given;
    const std::size_t x = text.find_first_of("xX");
    const std::optional<int> rows = x == std::string::npos ? std::nullopt : side_of(std::string_view(text).substr(0, x));
    const std::optional<int> cols = x == std::string::npos ? std::nullopt : side_of(std::string_view(text).substr(x + 1));
    if (!rows || !cols)
        fail(EXIT_USAGE, "--size: " + (text.empty() ? std::string("\"\"") : text) +
                             " is not ROWSxCOLS (for example 15x15)");
    const auto within = [](int r, int c, const field_limit &l) {
        return r >= 1 && r <= l.most_rows && c >= 1 && c <= l.most_cols;
    };
    if (!within(*rows, *cols, limit)) {
        // Said only when another form would have held it.
        const std::string why =
            limit.set_by && within(*rows, *cols, largest_field()) ? " (" + why_smaller(limit) + ")" : "";
        fail(EXIT_USAGE,
             "--size: " + text + " is outside 1x1 to " + field_text(limit.most_rows, limit.most_cols) + why);
    }
    return {*rows, *cols, true, limit.most_rows, limit.most_cols};
}

// The directions every word may take: 0 leaves each its own.
direction_limit direction_limit_of(const options &o) {
    if (!o.level.empty()) return {choice_named(LEVELS, o.level).directions, "--level " + o.level, true};
    if (o.directions.empty()) return {};
    int set = 0;
    std::string name;
    for (const char c : o.directions + ",") {
        if (c != ',' && c != ' ') {
            name += c;
            continue;
        }
        if (name.empty()) continue;
        const int bits = lists::direction_token(name);
        if (!bits)
            fail(EXIT_USAGE, "--directions: " + name + " is not a direction (east, south, west, north, "
                             "northeast, southeast, northwest, southwest or all)");
        set |= bits;
        name.clear();
    }
    if (!set) fail(EXIT_USAGE, "--directions: no direction given");
    return {set, "--directions " + o.directions};
}

// The shape of every puzzle: none, a built-in one (drawn at the size
// given, or at the smallest square that fits the words), or a mask.
struct puzzle_shape {
    std::string builtin;
    shape_mask mask;
};

// A mask from a file sits in the middle of a larger --size.
shape_mask centred(const shape_mask &mask, int rows, int cols) {
    shape_mask out(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
    const int top = (rows - static_cast<int>(mask.size())) / 2, left = (cols - static_cast<int>(mask[0].size())) / 2;
    for (std::size_t r = 0; r < mask.size(); ++r) out[top + r].replace(left, mask[r].size(), mask[r]);
    return out;
}

puzzle_shape shape_of(const options &o, puzzle_size &size) {
    puzzle_shape shape;
    if (o.shape.empty()) return shape;
    if (const engine::build_method &m = choice_named(engine::BUILD_METHODS, o.method); m.own_rectangle)
        fail(EXIT_USAGE, std::string("--shape: the ") + m.name + " method makes a rectangle of its own");
    if (is_builtin_shape(o.shape)) {
        shape.builtin = o.shape;
        return shape;
    }
    std::string problem;
    const shape_mask mask = shape_from_text(read_input_file(o.shape, "shape file"), &problem);
    if (!problem.empty()) fail(EXIT_USAGE, o.shape + ": " + problem);
    const int rows = static_cast<int>(mask.size()), cols = static_cast<int>(mask[0].size());
    if (rows > size.most_rows || cols > size.most_cols)
        fail(EXIT_USAGE, o.shape + ": " + field_text(rows, cols) + " is larger than " +
                             field_text(size.most_rows, size.most_cols));
    if (!size.fixed) size = {std::max(rows, 1), std::max(cols, 1), true, size.most_rows, size.most_cols};
    if (rows > size.rows || cols > size.cols)
        fail(EXIT_USAGE,
             o.shape + ": " + field_text(rows, cols) + " is larger than " + field_text(size.rows, size.cols));
    shape.mask = centred(mask, size.rows, size.cols);
    return shape;
}

// What a run builds, the same for every puzzle.
struct build_plan {
    lists::word_list list;
    const engine::build_method *method;
    const filler_choice *filler;
    std::uint32_t set_seed;
    puzzle_size size;
    puzzle_shape shape;
    std::string message;  // its text, capitals and single spaces
    bool retries = false;  // a set: a puzzle that does not fit is tried again
    std::shared_ptr<const engine::word_index> blocked = lists::blocked_index();
    // The list's own index, made once for every puzzle that takes all of it.
    std::shared_ptr<const engine::word_index> listed{};
    int decoys_per_word = 0;  // the level's
    // The letters: their alphabet, their case, the filler's draw.
    const lists::alphabet *alphabet = nullptr;
    bool small_letters = false;
    std::string filler_letters{};
    int pick = 0;  // how many of the list's words each seed draws; 0 for all
};

// One puzzle, built, or why it could not be.
struct built_puzzle {
    engine::puzzle p;
    std::uint32_t seed = 0;                  // the seed that built it
    std::optional<std::uint32_t> retried_from;  // its own, which did not
    std::optional<failure> failed;
};

void trim_to_shape(engine::puzzle &p) {
    int top = p.rows, bottom = -1, left = p.cols, right = -1;
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.cols; ++c)
            if (!p.is_outside(r, c)) {
                top = std::min(top, r), bottom = std::max(bottom, r);
                left = std::min(left, c), right = std::max(right, c);
            }
    if (bottom < 0) return;
    p.start_row = top, p.n_row = bottom - top + 1;
    p.start_col = left, p.n_col = right - left + 1;
}

// One build on a field of the given size and shape.
built_puzzle build_on(const build_plan &plan, std::uint32_t seed, int rows, int cols, const shape_mask &mask) {
    built_puzzle out{engine::puzzle(rows, cols), seed, {}, {}};
    engine::puzzle &p = out.p;
    p.set_words(plan.list.words());
    p.blocked = plan.blocked;
    p.listed = plan.listed;
    p.filler_letters = plan.filler_letters;
    p.alphabet = plan.alphabet && !plan.alphabet->code_page ? plan.alphabet->name : "";
    p.small_letters = plan.small_letters;
    if (!mask.empty()) engine::set_shape(p, mask);
    p.random.seed(out.seed);
    engine::make_puzzle(p, *plan.method);
    if (!p.puzzle_flag) {
        const std::string which = p.unfit_word >= 0 ? host::cp437_to_utf8(p.word[p.unfit_word].listed()) : "a word";
        out.failed = failure{EXIT_BUILD_FAILED, "cannot fit the word " + which};
        return out;
    }
    // A fixed size is the whole field, which the filler fills; a shape is
    // the rectangle round its cells.  The rectangle comes first, as the
    // filler keeps blocked words out of what the pages show.
    if (plan.size.fixed || !mask.empty()) {
        p.start_row = p.start_col = 0;
        p.n_row = p.rows;
        p.n_col = p.cols;
    }
    if (!mask.empty() && !plan.size.fixed) trim_to_shape(p);
    if (plan.filler->refill)
        plan.filler->refill(p);
    else if (plan.size.fixed || !mask.empty())
        engine::mend_filler(p);
    if (!plan.message.empty() && !engine::lay_message(p, plan.message)) {
        out.failed = failure{EXIT_BUILD_FAILED, "the message has " +
                                                    std::to_string(engine::message_letters(plan.message).size()) +
                                                    " letters; " + std::to_string(engine::free_cells(p)) +
                                                    " cells are left free for it"};
        return out;
    }
    // Last, so that every letter a decoy must not change stands already.
    engine::plant_decoys(p, plan.decoys_per_word);
    return out;
}

// A message whose letters would spell a word (a second reading of a list
// word, or a blocked word) is laid again on another layout of the words, a
// few times; a message that still does so is refused, naming the word.
constexpr int MESSAGE_LAYOUTS = 10;

std::string word_the_message_spells(const engine::puzzle &p) {
    for (const engine::found_reading &r : engine::stray_readings(p))
        if (r.inside < 0)
            return host::cp437_to_utf8(r.word >= 0 ? p.word[r.word].listed() : r.letters);
    return "a word";
}

built_puzzle build_with_message(const build_plan &plan, std::uint32_t seed, int rows, int cols,
                                const shape_mask &mask) {
    built_puzzle b = build_on(plan, seed, rows, cols, mask);
    for (int k = 1; k < MESSAGE_LAYOUTS && !b.failed && b.p.message_unavoidable > 0; ++k) {
        // The same seed, the next numbers: another layout, as reproducible.
        const std::uint32_t next = b.p.random.state();
        built_puzzle again = build_on(plan, next, rows, cols, mask);
        again.seed = seed;
        if (again.failed) break;
        b = std::move(again);
    }
    if (!b.failed && b.p.message_unavoidable > 0)
        b.failed = failure{EXIT_BUILD_FAILED, "the message's letters spell " + word_the_message_spells(b.p) +
                                                  " wherever they are laid; choose another message"};
    return b;
}

// A field that takes its size from the words.
struct box {
    int rows, cols;
};

// Smallest first: squares from the side of the longest word up to the
// tallest the pages hold, then, the rows at their most, wider ones, so
// that text pages (23 rows) still find room where PDF pages would take a
// larger square.
std::vector<box> boxes_for(const build_plan &plan) {
    int longest = 0;
    for (const engine::word_record &w : plan.list) longest = std::max(longest, w.length());
    std::vector<box> boxes;
    for (int side = std::min(longest, plan.size.most_rows); side <= plan.size.most_rows; ++side)
        boxes.push_back({side, side});
    for (int cols = plan.size.most_rows + 1; cols <= plan.size.most_cols; ++cols)
        boxes.push_back({plan.size.most_rows, cols});
    return boxes;
}

// The plan of a seed that draws its words (--pick): the words it draws,
// whatever builds with it, so that the seed alone builds that puzzle again.
build_plan drawn_plan(const build_plan &plan, std::uint32_t seed) {
    build_plan own = plan;
    own.list = lists::drawn_words(plan.list, plan.pick, seed);
    own.pick = 0;
    return own;
}

built_puzzle build_in(const build_plan &plan, std::uint32_t seed, const box &b) {
    if (plan.pick) return build_in(drawn_plan(plan, seed), seed, b);
    const shape_mask mask = plan.shape.builtin.empty() ? plan.shape.mask : builtin_shape(plan.shape.builtin, b.rows, b.cols);
    return build_with_message(plan, seed, b.rows, b.cols, mask);
}

// A built-in shape without a size takes the smallest box in which the
// words fit.
built_puzzle build_seeded(const build_plan &plan, std::uint32_t seed) {
    if (plan.shape.builtin.empty() || plan.size.fixed) return build_in(plan, seed, {plan.size.rows, plan.size.cols});
    built_puzzle b;
    for (const box &in : boxes_for(plan))
        if (!(b = build_in(plan, seed, in)).failed) return b;
    // Text pages hold fewer rows than the other forms; the user may want
    // to know that a PDF would have held it.
    if (b.failed && plan.size.most_rows < largest_field().most_rows)
        b.failed->message += " in a " + plan.shape.builtin + " of " + std::to_string(plan.size.most_rows) +
                             " rows (text pages hold no more; PDF and HTML pages up to " +
                             std::to_string(largest_field().most_rows) + ")";
    return b;
}

// A seed of its own for each new try of a puzzle that did not fit, mixed
// from the puzzle's seed and the try, as a set's seeds are from its own.
std::uint32_t retry_seed(std::uint32_t seed, int attempt) { return puzzle_seed(seed, attempt + 1); }

// In a set, one unlucky seed does not end the set: the puzzle is built
// again from seeds made from its own, a few times, before the set fails.
constexpr int RETRIES = 5;

built_puzzle build_puzzle(const build_plan &plan, int number) {
    const std::uint32_t seed = puzzle_seed(plan.set_seed, number);
    built_puzzle b = build_seeded(plan, seed);
    for (int attempt = 1; plan.retries && b.failed && attempt <= RETRIES; ++attempt) {
        built_puzzle again = build_seeded(plan, retry_seed(seed, attempt));
        if (again.failed) continue;
        again.retried_from = seed;
        b = std::move(again);
    }
    return b;
}

// The size every puzzle of a set shares, so that the set looks like one:
// the smallest box in which the first few puzzles of the set all fit.  A
// later puzzle that does not fit is tried again (build_puzzle).
constexpr int SIZE_SAMPLE = 8;
// Puzzles that draw their words differ in their words too: a size that
// only the first few fit in would leave many a later one, and its tries
// with other words, without room.
constexpr int DRAWN_SIZE_SAMPLE = 32;

std::optional<box> size_for_set(const build_plan &plan, int count) {
    const int sample = std::min(count, plan.pick ? DRAWN_SIZE_SAMPLE : SIZE_SAMPLE);
    for (const box &b : boxes_for(plan)) {
        bool all_fit = true;
        for (int number = 1; number <= sample && all_fit; ++number)
            all_fit = !build_in(plan, puzzle_seed(plan.set_seed, number), b).failed;
        if (all_fit) return b;
    }
    return std::nullopt;
}

// The words a set's puzzles read a second time wholly inside another
// listed word (TIN in PLATINUM), where no layout could lay them on their
// partner's cells: allowed, and told once for each pair.
class readings_inside {
public:
    using pairs = std::vector<std::pair<std::string, std::string>>;
    // Only a list with a word inside another (either way round) can read
    // one inside another: the others' puzzles need no second look.
    explicit readings_inside(const engine::word_index &listed) : nested_(engine::holds_words_inside_others(listed)) {}
    // A puzzle's pairs, each once; found on any thread.
    pairs found_in(const engine::puzzle &p) const {
        if (!nested_) return {};
        std::map<std::pair<std::string, std::string>, bool> in_this;
        for (const engine::found_reading &r : engine::stray_readings(p))
            if (r.word >= 0 && r.inside >= 0) in_this[{p.word[r.word].listed(), p.word[r.inside].listed()}] = true;
        pairs found;
        for (const auto &[pair, yes] : in_this) found.push_back(pair);
        return found;
    }
    void note(const pairs &found) {
        for (const auto &pair : found) puzzles_[pair] += 1;
    }
    void warn(int count) const {
        for (const auto &[pair, n] : puzzles_)
            complain(host::cp437_to_utf8(pair.first) + " also reads inside " + host::cp437_to_utf8(pair.second) +
                     (count > 1 ? ", in " + std::to_string(n) + " of " + std::to_string(count) + " puzzles" : "") +
                     ", where no layout could lay it on that word's cells");
    }

private:
    bool nested_;
    std::map<std::pair<std::string, std::string>, int> puzzles_;
};

// A writer of the form on the stream of the named output.
std::unique_ptr<pages::page_writer> writer_on(const pages::page_format &f, std::FILE *stream, const std::string &problem) {
    check(problem);
    return f.open(stream);
}

void finish_writer(pages::page_writer &w, const std::string &name) {
    if (const std::string problem = w.finish(); !problem.empty()) fail(EXIT_USAGE, shown_name(name) + ": " + problem);
}

// One puzzle's pages for one target, laid out on a maker's thread: the
// bytes for the target's file, those of its answers that wait for the end,
// and whole files of their own (a file a puzzle, a file a sheet).
struct laid_out_pages {
    std::string pages, answers_later;
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
};

// The pages of one target for the whole run: a file for the set, or one
// for each puzzle ({n}).  The pages of a form that is its pages end to end
// (text) or a file a sheet (PNG; SVG is drawn in order) are laid out ahead,
// on the makers' threads, and only appended here; the others (a PDF's
// document, the page to play's file) are drawn here, in order.
class target_writer {
public:
    // pictures_ahead: the run's pictures may be drawn on the makers' threads.
    target_writer(const page_target &t, const options &o, const pages::page_text &text, staged_files &out,
                  bool pictures_ahead)
        : t_(t), format_(*t.format), o_(o), text_(text), out_(out), pictures_ahead_(pictures_ahead) {
        if (numbered(t.name) || format_.sheets_of) return;
        std::string problem;
        std::FILE *stream = out.stream(t.name, &problem);
        if (format_.page_of) {
            check(problem);
            return;
        }
        pages_ = writer_on(format_, stream, problem);
        // Answers after all the puzzles: a form whose files join takes them
        // in a file of their own that goes after the rest.
        if (t.puzzle && t.solution && keys_after() && !format_.holds_answers && format_.joins) {
            std::FILE *later = out.stream_at_end(t.name, &problem);
            answers_ = writer_on(format_, later, problem);
        }
    }

    bool laid_out_ahead() const { return format_.page_of || (format_.sheets_of && pictures_ahead_); }

    // What this target writes of one puzzle, laid out on any thread.
    laid_out_pages lay_out(int number, const engine::puzzle &p, const pages::page_options &opt) const {
        laid_out_pages out;
        const std::string name = numbered(t_.name) ? name_for_puzzle(t_.name, number, o_.count) : t_.name;
        if (format_.sheets_of) {
            if (t_.puzzle) add_sheets(out, name, p, opt, false);
            if (t_.solution) add_sheets(out, t_.puzzle ? answers_file(name) : name, p, opt, true);
            return out;
        }
        const std::string puzzle = t_.puzzle ? format_.page_of(p, text_, opt, false) : "";
        const std::string answers = t_.solution ? format_.page_of(p, text_, opt, true) : "";
        if (numbered(t_.name))
            out.files.push_back({name, puzzle + answers});
        else if (t_.puzzle && keys_after())
            out.pages = puzzle, out.answers_later = answers;
        else
            out.pages = puzzle + answers;
        return out;
    }

    // The answer pages of a set that must come after all the puzzles and
    // that this form cannot hold back: they need a second pass.
    bool wants_answers_again() const { return answers_again_; }

    void write(int number, const engine::puzzle &p, const pages::page_options &opt, const laid_out_pages &ahead) {
        if (laid_out_ahead()) return append(ahead);
        if (format_.sheets_of) return append(lay_out(number, p, opt));
        if (numbered(t_.name)) return write_file_of_its_own(name_for_puzzle(t_.name, number, o_.count), p, opt);
        if (t_.puzzle) pages_->puzzle_page(p, text_, opt);
        if (!t_.solution) return;
        if (!t_.puzzle || !keys_after() || format_.holds_answers)
            pages_->answer_page(p, text_, opt);
        else if (answers_)
            answers_->answer_page(p, text_, opt);
        else
            answers_again_ = true;
    }
    void write_answers_again(const engine::puzzle &p, const pages::page_options &opt) {
        pages_->answer_page(p, text_, opt);
    }
    void finish() {
        if (pages_) finish_writer(*pages_, t_.name);
        if (answers_) finish_writer(*answers_, t_.name);
    }

private:
    bool keys_after() const { return o_.count > 1 && choice_named(KEYS, o_.keys).after; }

    void write_file_of_its_own(const std::string &name, const engine::puzzle &p, const pages::page_options &opt) {
        std::string problem;
        std::FILE *stream = out_.stream(name, &problem);
        const std::unique_ptr<pages::page_writer> one = writer_on(format_, stream, problem);
        if (t_.puzzle) one->puzzle_page(p, text_, opt);
        if (t_.solution) one->answer_page(p, text_, opt);
        finish_writer(*one, name);
        check(out_.close(name));
    }

    void append(const laid_out_pages &ahead) {
        if (!ahead.pages.empty()) check(out_.append(t_.name, ahead.pages));
        if (!ahead.answers_later.empty()) check(out_.append_at_end(t_.name, ahead.answers_later));
        for (const auto &[file, bytes] : ahead.files) {
            check(out_.append(file, bytes));
            check(out_.close(file));
        }
    }

    // A page of a form that takes a file a sheet, each sheet whole.
    void add_sheets(laid_out_pages &out, const std::string &name, const engine::puzzle &p,
                    const pages::page_options &opt, bool answers) const {
        std::string problem;
        std::vector<std::string> sheets = format_.sheets_of(p, text_, opt, answers, &problem);
        if (!problem.empty()) fail(EXIT_USAGE, shown_name(name) + ": " + problem);
        if (name == STANDARD_STREAM && sheets.size() > 1)
            fail(EXIT_USAGE, "standard output: this key takes " + std::to_string(sheets.size()) + " " +
                                 format_.shown_name + " pages; name a file for them");
        for (std::size_t k = 0; k < sheets.size(); ++k)
            out.files.push_back({k == 0 ? name : second_sheet_file(name), std::move(sheets[k])});
    }
    const page_target &t_;
    const pages::page_format &format_;
    const options &o_;
    const pages::page_text &text_;
    staged_files &out_;
    const bool pictures_ahead_;
    std::unique_ptr<pages::page_writer> pages_, answers_;
    bool answers_again_ = false;
};

// A puzzle of a set as its maker leaves it: built, with the pages of every
// target that lays them out ahead (one a target, in the targets' order),
// its report entry and the readings inside other words it has.
struct made_puzzle {
    built_puzzle built;
    pages::page_options options;
    std::vector<laid_out_pages> pages;
    std::string report;
    readings_inside::pairs inside;
};

// A puzzle that could not be built ends the run, named in a set.
void fail_if_not_built(const built_puzzle &b, int number, int count) {
    if (const auto &f = b.failed) fail(f->status, count > 1 ? "puzzle " + std::to_string(number) + ": " + f->message : f->message);
}

// Dots an inch of PNG pages: a number in range, or one line that says why.
constexpr int DEFAULT_DPI = 300, LEAST_DPI = 72, MOST_DPI = 1200;

int dpi_of(const std::string &given) {
    if (given.empty()) return DEFAULT_DPI;
    const std::string range = std::to_string(LEAST_DPI) + " to " + std::to_string(MOST_DPI);
    const std::optional<int> n = side_of(given);
    if (!n) fail(EXIT_USAGE, "--dpi: " + given + " is not a whole number (" + range + ")");
    if (*n < LEAST_DPI || *n > MOST_DPI) fail(EXIT_USAGE, "--dpi: " + given + " is outside " + range);
    return *n;
}

pages::page_options options_for(const options &o, int number, std::uint32_t seed) {
    return {.number = o.count > 1 ? number : 0,
            .seed = seed,
            .name_line = o.name_line,
            .large_print = o.large_print,
            .hint_line = o.hint_line,
            .seed_known = true,
            .dpi = dpi_of(o.dpi)};
}

// A message as the pages give it: its letters raised to capitals, and
// whatever stands between them (spaces, digits, punctuation) one space,
// so that the solver is shown where each word ends.
std::string message_text(const std::string &utf8, const lists::alphabet &a, lists::accents how) {
    if (utf8.empty()) return {};
    // An escape sequence would lend the message letters of its own.
    if (lists::shown_text(utf8) != utf8) fail(EXIT_USAGE, "--message: holds a control character");
    std::string text;
    bool apart = false;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t n = std::min(codepage::utf8_length(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        const lists::spelled_word one = lists::spell(a, utf8.substr(at, n), how);
        at += n;
        if (one.letters.empty()) {
            apart = !text.empty();
            continue;
        }
        if (apart) text += ' ';
        text += one.letters;
        apart = false;
    }
    if (text.empty()) fail(EXIT_USAGE, "--message: no letters in it");
    return text;
}

// A message read in order must not spell a word of the list: the solver
// would find it a second time.
void refuse_words_in_message(const std::string &message, const lists::word_list &list) {
    const std::string letters = engine::message_letters(message);
    for (const engine::word_record &w : list)
        if (w.length() >= engine::SHORTEST_READ_WORD && letters.find(w.letter) != std::string::npos)
            fail(EXIT_USAGE, "--message: it spells " + host::cp437_to_utf8(w.listed()) +
                                 ", a word of the list, which would then be found twice");
}

// The seed from the environment is held to the same range as --seed.
std::uint32_t set_seed_of(const options &o) {
    if (o.seed) return static_cast<std::uint32_t>(*o.seed);
    check(host::seed_from_environment().problem);
    return host::clock_seed();
}

word_source word_source_of(const options &o) {
    return {o.words_file,  o.words,    o.secrets,
            o.bank,        o.from_text, o.shortest,
            o.text_case,   o.pick ? o.pick : o.most,
            o.alphabet,    o.accents == "strip" ? lists::accents::strip : lists::accents::keep};
}

// What a run builds from a pool of words: every puzzle's plan, and for a
// set the one size its puzzles share.
build_plan plan_of(const options &o, word_pool pool, const puzzle_size &size, const puzzle_shape &shape,
                   const std::string &message, std::uint32_t set_seed, int count) {
    const lists::alphabet &alphabet = *pool.alphabet;
    const lists::accents accents = o.accents == "strip" ? lists::accents::strip : lists::accents::keep;
    refuse_words_in_message(message, pool.list);
    build_plan plan{.list = std::move(pool.list),
                    .method = &choice_named(engine::BUILD_METHODS, o.method),
                    .filler = &choice_named(FILLERS, o.filler),
                    .set_seed = set_seed,
                    .size = size,
                    .shape = shape,
                    .message = message,
                    .retries = count > 1};
    plan.pick = pool.pick;
    plan.listed = engine::index_words(plan.list.words());
    plan.alphabet = &alphabet;
    plan.small_letters = o.letter_case == "lower";
    plan.filler_letters = lists::filler_letters(alphabet, accents);
    plan.blocked = o.avoid_file.empty() ? lists::blocked_index(alphabet)
                                        : lists::blocked_index(alphabet, read_avoid_file(o.avoid_file, alphabet));
    if (!o.level.empty()) plan.decoys_per_word = choice_named(LEVELS, o.level).decoys_per_word;
    // A mask gives every puzzle its own size already.
    const bool one_size = count > 1 && !o.own_sizes && !size.fixed && shape.mask.empty();
    if (one_size)
        if (const std::optional<box> b = size_for_set(plan, count))
            plan.size = {b->rows, b->cols, true, size.most_rows, size.most_cols};
    return plan;
}

#include "book_run.inc"

int run(const options &o) {
    if (o.preflight && !o.book) return preflight_alone(o);
    if (o.book) return run_book(o);
    if (o.word_files.size() > 1)
        fail(EXIT_USAGE, "--words: more than one list makes the chapters of a book; add --book");
    if (!o.verify_file.empty())
        return verify_grids({o.verify_file, word_source_of(o), o.avoid_file, o.puzzle, o.json_file, o.force,
                             o.standard_output_open});
    if (o.words_file.empty() && o.words.empty() && o.bank.empty() && o.from_text.empty())
        fail(EXIT_USAGE, "--words is required\nTry 'lexigrv-make --help' for more information.");
    const std::vector<page_target> targets = page_targets(o);
    if (targets.empty() && o.json_file.empty())
        fail(EXIT_USAGE, "--pages none: nothing to write without --json FILE");
    dpi_of(o.dpi);
    puzzle_size size = size_of(o.size, field_held(targets));
    const puzzle_shape shape = shape_of(o, size);
    const direction_limit directions = direction_limit_of(o);
    check_outputs(o, targets);
    word_pool pool = read_word_pool(word_source_of(o), directions);
    const lists::alphabet &alphabet = *pool.alphabet;
    const lists::accents accents = o.accents == "strip" ? lists::accents::strip : lists::accents::keep;
    pages::page_text text;
    text.utf8 = !alphabet.code_page;
    text.clues = std::move(pool.clues);
    if (o.title) text.title = text.utf8 ? utf8_title_of(*o.title) : title_of(*o.title);
    if (!o.instructions_file.empty())
        text.instructions = text.utf8 ? read_utf8_instructions(o.instructions_file) : read_instructions(o.instructions_file);

    const std::string message = message_text(o.message, alphabet, accents);
    build_plan plan = plan_of(o, std::move(pool), size, shape, message, set_seed_of(o), o.count);
    staged_files out;
    const bool report = !o.json_file.empty();
    if (report) {
        json head = {{"program", std::string(PROGRAM) + " " LEXIGRV_VERSION},
                     {"seed", plan.set_seed},
                     {"method", o.method},
                     {"filler", o.filler},
                     {"alphabet", alphabet.name}};
        // What the words were drawn from, to draw them again.
        if (!o.bank.empty()) head["bank"] = o.bank;
        if (plan.pick) head["pick"] = plan.pick;
        // The size a puzzle needs, with its seed, to be built again alone.
        if (plan.size.fixed) head["size"] = {{"rows", plan.size.rows}, {"columns", plan.size.cols}};
        head["puzzles"] = json::array();
        check(out.append(o.json_file, report_head(head)));
    }
    std::vector<std::unique_ptr<target_writer>> writers;
    const bool pictures_ahead =
        std::none_of(targets.begin(), targets.end(), [](const page_target &t) { return t.format->drawn_in_order; });
    for (const page_target &t : targets)
        if (t.puzzle || t.solution) writers.push_back(std::make_unique<target_writer>(t, o, text, out, pictures_ahead));
    readings_inside inside(*plan.listed);
    const bool all_laid_out_ahead =
        std::all_of(writers.begin(), writers.end(), [](const auto &w) { return w->laid_out_ahead(); });
    const auto make = [&](int number) {
        made_puzzle m{build_puzzle(plan, number), {}, {}, {}, {}};
        if (m.built.failed) return m;
        const engine::puzzle &p = m.built.p;
        m.options = options_for(o, number, m.built.seed);
        for (const auto &w : writers) m.pages.push_back(w->laid_out_ahead() ? w->lay_out(number, p, m.options) : laid_out_pages{});
        if (report) m.report = report_entry(p, text.clues, number, m.built.seed, number == 1, m.built.retried_from);
        m.inside = inside.found_in(p);
        // Pages laid out ahead are all the writer needs of the puzzle.  Its
        // memory is let go here, on the thread that took it: freed by the
        // writer, each of its blocks would wait on this thread's heap.
        if (all_laid_out_ahead) m.built.p = {};
        return m;
    };
    {
        made_in_order<made_puzzle> made(1, o.count, threads_for(o.jobs), make);
        for (int number = 1; number <= o.count; ++number) {
            const made_puzzle m = made.next();
            fail_if_not_built(m.built, number, o.count);
            for (std::size_t k = 0; k < writers.size(); ++k) writers[k]->write(number, m.built.p, m.options, m.pages[k]);
            if (report) check(out.append(o.json_file, m.report));
            inside.note(m.inside);
        }
    }
    inside.warn(o.count);
    // A PDF's answer pages after all its puzzles: the puzzles are built
    // again from their seeds rather than held.
    bool again = false;
    for (const auto &w : writers) again = again || w->wants_answers_again();
    if (again) {
        made_in_order<built_puzzle> built(1, o.count, threads_for(o.jobs), [&](int number) { return build_puzzle(plan, number); });
        for (int number = 1; number <= o.count; ++number) {
            const built_puzzle b = built.next();
            fail_if_not_built(b, number, o.count);
            for (const auto &w : writers)
                if (w->wants_answers_again()) w->write_answers_again(b.p, options_for(o, number, b.seed));
        }
    }
    for (const auto &w : writers) w->finish();
    if (report) check(out.append(o.json_file, report_tail()));
    check(out.commit());
    return EXIT_OK;
}

// A standard stream the program was started without is given /dev/null,
// so that no file opened later takes its number and gets what was meant
// for it.  Whether standard output was there is kept: "-" then has
// nowhere to go.
bool open_standard_streams() {
    bool output_open = true;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == STDOUT_FILENO) output_open = false;
        const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            dup2(null, fd);
            ::close(null);
        }
    }
    return output_open;
}

// The help and the version are output too: a full disk or a closed
// stream must not pass for success.
int standard_output_status(int status) {
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno ? errno : EIO;
    if (flushed && !std::ferror(stdout)) return status;
    complain(std::string("standard output: ") + std::strerror(error));
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char **argv) {
    CLI::App app{"", PROGRAM};
    options o;
    o.standard_output_open = open_standard_streams();
    describe_options(app, o);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            if (!o.standard_output_open) {
                complain("standard output is closed");
                return EXIT_USAGE;
            }
            return standard_output_status(app.exit(e));
        }
        complain(e.what());
        std::cerr << "Try '" << PROGRAM << " --help' for more information.\n";
        return EXIT_USAGE;
    }
    if (o.bank == BANK_LIST) {  // like --help, a reply on standard output
        if (!o.standard_output_open) {
            complain("standard output is closed");
            return EXIT_USAGE;
        }
        std::cout << bank_listing();
        return standard_output_status(EXIT_OK);
    }
    if (!o.word_files.empty()) o.words_file = o.word_files.front();
    o.preflight = app.get_option("--preflight")->count() > 0;
    try {
        return run(o);
    } catch (const failure &f) {
        complain(f.message);
        return f.status;
    } catch (const std::bad_alloc &) {
        complain("out of memory; nothing was written");
        return EXIT_USAGE;
    } catch (const std::exception &e) {
        complain(std::string(e.what()) + "; nothing was written");
        return EXIT_USAGE;
    }
}
