// lexigrv-make: the batch maker.  Builds puzzles from a stored word list
// with the program's own engine, without any screen, and writes their
// pages (text or PDF) and a JSON report of each puzzle.
//
// Every output is written into a temporary file as the puzzles come and put
// in place only when all of them have been built, so an error never leaves
// an output file behind, half written or not.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch/staged_files.h"
#include "host/host.h"
#include "lexigrv.h"
#include "words.h"

namespace {

const char PROGRAM[] = "lexigrv-make";

constexpr int EXIT_OK = 0;
constexpr int EXIT_BUILD_FAILED = 1;
constexpr int EXIT_USAGE = 2;

constexpr int MAX_PUZZLES = 10000;
constexpr int MAX_JOBS = 256;
constexpr std::uint64_t LARGEST_SEED = 0xFFFFFFFFu;
// No word list or instructions file comes near this; a larger file is
// surely the wrong one.
constexpr std::size_t LARGEST_INPUT_FILE = 1 << 20;

const char STANDARD_STREAM[] = "-";
const char NUMBER_PLACEHOLDER[] = "{n}";

// What stops the run: the exit status and the message for standard error.
struct failure {
    int status;
    std::string message;
};

[[noreturn]] void fail(int status, const std::string &message) { throw failure{status, message}; }

// ---------------------------------------------------------------- choices
// The four building methods, by the puzzle menu's order.
struct method_choice {
    const char *name;
    int method;
};
const method_choice METHODS[] = {
    {"intricate", 0},  // "Make a very intricate puzzle"
    {"quick", 1},      // "Make a puzzle, fairly quickly"
    {"sparse", 2},     // "Make a puzzle, with no (or few) intersections"
    {"single", 3},     // "Make a puzzle, with single intersections"
};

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
};

enum class page_format { by_name, text, pdf };
const std::map<std::string, page_format> FORMATS = {
    {"text", page_format::text},
    {"pdf", page_format::pdf},
};

template <class Table>
std::vector<std::string> names_of(const Table &table) {
    std::vector<std::string> names;
    for (const auto &entry : table) names.emplace_back(entry.name);
    return names;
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
};

const char DESCRIPTION[] =
    "Builds word-search puzzles from a stored word list (one word per line, each\n"
    "optionally followed by the directions it may run in) without any screen, and\n"
    "writes their puzzle and solution pages, as text or PDF, to files or to\n"
    "standard output.";

const char FOOTER[] =
    "A file name holding {n} gives one file per puzzle, {n} being its number;\n"
    "otherwise every puzzle goes into the one file (text pages follow each other,\n"
    "each ending in a form feed).  A name ending in .pdf gets PDF pages, unless\n"
    "--format says otherwise.  \"-\" is standard output.\n"
    "\n"
    "Without --seed the seed is $LEXIGRV_SEED when it is a number, else the\n"
    "clock; the JSON report gives the seed used.  The first puzzle of a seed is\n"
    "the one lexigrv builds with LEXIGRV_SEED set to it and the same method (and\n"
    "then \"using the word list\" for --filler words).  Every further puzzle has\n"
    "a seed of its own, made from the set's seed and its number and given in the\n"
    "JSON report: --seed with it builds that puzzle again alone.\n"
    "\n"
    "Exit status:\n"
    "  0  the puzzles were built and written\n"
    "  1  a puzzle could not be built (a word does not fit)\n"
    "  2  a usage, input or output error; nothing was written\n";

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

void describe_options(CLI::App &app, options &o) {
    app.description(DESCRIPTION);
    app.footer(FOOTER);
    app.set_version_flag("-V,--version", std::string(PROGRAM) + " (Lexigrv) " LEXIGRV_VERSION);
    auto help = std::make_shared<gnu_help>();
    help->column_width(30);
    app.formatter(help);

    app.add_option("WORDLIST,-w,--words", o.words_file, "the word list (or give it as WORDLIST)")
        ->required()
        ->option_text("FILE");
    app.add_option("-m,--method", o.method, "intricate (default), quick, sparse or single")
        ->check(CLI::IsMember(names_of(METHODS)))
        ->option_text("NAME");
    app.add_option("-s,--seed", o.seed, "seed of the random numbers (0-4294967295)")
        ->check(CLI::Range(std::uint64_t{0}, LARGEST_SEED))
        ->option_text("N");
    app.add_option("-t,--title", o.title, "the title, up to 70 characters")->option_text("TEXT");
    app.add_option("-i,--instructions", o.instructions_file, "up to six lines of instructions")
        ->option_text("FILE");
    app.add_option("-f,--filler", o.filler, "filler from the alphabet (default) or words")
        ->check(CLI::IsMember(names_of(FILLERS)))
        ->option_text("KIND");
    app.add_option("-n,--count", o.count, "number of puzzles (default 1)")
        ->check(CLI::Range(1, MAX_PUZZLES))
        ->option_text("N");
    auto *pages = app.add_option("-p,--pages", o.pages, "both (default), puzzle or solution")
                      ->check(CLI::IsMember(names_of(PAGES)))
                      ->option_text("WHICH");
    app.add_option("-o,--output", o.output, "the pages (default -, standard output)")->option_text("FILE");
    app.add_option("-S,--solution-output", o.solution_output, "solution pages apart, puzzles in --output")
        ->option_text("FILE")
        ->excludes(pages);
    app.add_option("-F,--format", o.format, "text or pdf (default: by the file name)")
        ->check(CLI::IsMember(FORMATS))
        ->option_text("FORMAT");
    app.add_option("-j,--json", o.json_file, "a JSON report of each puzzle")->option_text("FILE");
    app.add_option("-J,--jobs", o.jobs, "build on N threads (default 1); the output is the same")
        ->check(CLI::Range(1, MAX_JOBS))
        ->option_text("N");
}

// ---------------------------------------------------------------- inputs
std::string read_input_file(const std::string &path, const char *what) {
    if (!host::file_exists(path)) fail(EXIT_USAGE, path + ": no such " + what);
    if (!host::is_regular_file(path)) fail(EXIT_USAGE, path + ": not a file");
    std::ifstream in(path, std::ios::binary);
    std::string bytes(LARGEST_INPUT_FILE + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in && !in.eof()) fail(EXIT_USAGE, path + ": cannot be read");
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > LARGEST_INPUT_FILE) fail(EXIT_USAGE, path + ": too large to be a " + what);
    return bytes;
}

// What a line of a word list was refused for, by the store's own reasons.
struct refusal_text {
    skip_reason why;
    const char *text;
};
constexpr refusal_text REFUSALS[] = {
    {SKIP_LENGTH, "a word must have 2 to 25 letters"},
    {SKIP_CHARACTERS, "a word may hold letters only"},
    {SKIP_DIRECTIONS, "directions not understood (names east ... southwest, all, or a number 1-255)"},
    {SKIP_FULL, "more than 20 words"},
};

std::string refusal_of(skip_reason why) {
    for (const refusal_text &r : REFUSALS)
        if (r.why == why) return r.text;
    return "not taken";
}

// The wrong file given as a list would be refused on every line.
constexpr int MOST_REFUSALS_SHOWN = 10;

// Through the store's own reader, so that a list means what it means to
// the program; but a batch run never makes a puzzle from part of a list.
// A word inside another is no fault of the list (the program's editor
// makes such lists), only worth a warning.
word_list_copy read_word_list(const std::string &path) {
    const char similar[] = "lies inside another word of the list, or another inside it";
    const std::string text = read_input_file(path, "word list");
    word_list_copy list;
    const word_list_report report = read_word_list_text(text, list);
    const auto named = [&path](const list_line &line) {
        return path + ":" + std::to_string(line.number) + ": " + shown_line(line.text) + ": ";
    };
    if (!report.skipped_lines.empty()) {
        std::map<int, std::string> problems;  // by line number, so in file order
        for (const skipped_line &s : report.skipped_lines) problems[s.line.number] = named(s.line) + refusal_of(s.why);
        for (const list_line &line : report.similar_lines) problems[line.number] = named(line) + similar;
        std::string listed;
        int shown = 0;
        for (const auto &problem : problems)
            if (++shown <= MOST_REFUSALS_SHOWN) listed += "\n  " + problem.second;
        if (shown > MOST_REFUSALS_SHOWN)
            listed += "\n  and " + std::to_string(shown - MOST_REFUSALS_SHOWN) + " more lines";
        fail(EXIT_USAGE, path + ": not a valid word list:" + listed);
    }
    if (list.n < MIN_PUZZLE_WORDS)
        fail(EXIT_USAGE, path + ": too few words (" + std::to_string(list.n) + "); a puzzle needs at least " +
                             std::to_string(MIN_PUZZLE_WORDS));
    for (const list_line &line : report.similar_lines)
        std::cerr << PROGRAM << ": " << named(line) << similar << "; built anyway\n";
    return list;
}

// CP437 text for the pages; a character CP437 cannot hold, or a control
// character, is refused rather than printed as something else.
std::string page_text(const std::string &utf8, const std::string &what) {
    const std::string cp437 = host::utf8_to_cp437(utf8);
    std::size_t marks_before = 0, marks_after = 0;
    for (char c : utf8) marks_before += c == '?';
    for (char c : cp437) {
        marks_after += c == '?';
        if (static_cast<unsigned char>(c) < ' ') fail(EXIT_USAGE, what + " holds a control character");
    }
    if (marks_after != marks_before) fail(EXIT_USAGE, what + " holds a character that cannot be printed");
    return cp437;
}

void set_title(const std::string &utf8) {
    std::string title = page_text(utf8, "the title");
    const std::size_t first = title.find_first_not_of(' ');
    title = first == std::string::npos ? "" : title.substr(first, title.find_last_not_of(' ') - first + 1);
    if (title.size() > static_cast<std::size_t>(MAX_TITLE_LEN))
        fail(EXIT_USAGE, "the title has more than " + std::to_string(MAX_TITLE_LEN) + " characters");
    std::strcpy(puzzle_title, title.c_str());
}

// The program's own reader blanks tabs and other control characters, so
// this one does the same; but it refuses what the program would cut.
void read_instructions(const std::string &path) {
    const std::vector<std::string> lines = lines_of(read_input_file(path, "instructions file"));
    if (lines.size() > static_cast<std::size_t>(MAX_INSTRUCT))
        fail(EXIT_USAGE, path + ": more than " + std::to_string(MAX_INSTRUCT) + " lines of instructions");
    n_instruct = 0;
    for (const std::string &raw : lines) {
        std::string line = raw;
        for (char &c : line)
            if (static_cast<unsigned char>(c) < ' ') c = ' ';
        line = page_text(line, path + ":" + std::to_string(n_instruct + 1));
        if (line.size() > static_cast<std::size_t>(MAX_INSTRUCT_LEN))
            fail(EXIT_USAGE, path + ":" + std::to_string(n_instruct + 1) + ": longer than " +
                                 std::to_string(MAX_INSTRUCT_LEN) + " characters");
        std::strcpy(instruc[n_instruct++].tion, line.c_str());
    }
}

// ---------------------------------------------------------------- outputs
// Two outputs may share a device (/dev/null), never a file or the
// standard output, where one would spoil the other.
bool is_device(const std::string &name) {
    return name != STANDARD_STREAM && host::file_exists(name) && !host::is_regular_file(name) &&
           !host::is_directory(name);
}

bool numbered(const std::string &name) { return name.find(NUMBER_PLACEHOLDER) != std::string::npos; }

std::string name_for_puzzle(std::string name, int number) {
    const std::string n = std::to_string(number);
    for (std::size_t at; (at = name.find(NUMBER_PLACEHOLDER)) != std::string::npos;)
        name.replace(at, std::strlen(NUMBER_PLACEHOLDER), n);
    return name;
}

// One destination of pages: which pages, where, in which form.
struct page_target {
    std::string name;
    bool puzzle, solution;
    bool pdf;
};

bool pdf_for(const std::string &name, const options &o) {
    if (!o.format.empty()) return FORMATS.at(o.format) == page_format::pdf;
    return name != STANDARD_STREAM && is_pdf_name(name);
}

std::vector<page_target> page_targets(const options &o) {
    if (!o.solution_output.empty())
        return {{o.output, true, false, pdf_for(o.output, o)},
                {o.solution_output, false, true, pdf_for(o.solution_output, o)}};
    const pages_choice &p = choice_named(PAGES, o.pages);
    return {{o.output, p.puzzle, p.solution, pdf_for(o.output, o)}};
}

std::string shown_name(const std::string &name) {
    return name == STANDARD_STREAM ? std::string("standard output") : name;
}

// Every file a run will write, by the outputs that name it: two outputs
// naming one file are refused, with {n} filled in for every puzzle (so
// "p{n}.txt" and "p1.txt" collide).
void check_names_apart(const options &o, const std::vector<std::string> &outputs) {
    std::map<std::string, std::size_t> owner;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        const int last = numbered(outputs[k]) ? o.count : 1;
        for (int number = 1; number <= last; ++number) {
            const std::string name = name_for_puzzle(outputs[k], number);
            const auto [at, is_new] = owner.try_emplace(name, k);
            if (!is_new && at->second != k && !is_device(name))
                fail(EXIT_USAGE, shown_name(name) + " is named for two outputs");
        }
    }
}

std::string parent_directory(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Everything that can be known before a build is checked before the first
// one, so that a long run does not fail at its end.
void check_destinations(const options &o, const std::vector<page_target> &targets) {
    std::vector<std::string> outputs;
    for (const page_target &t : targets) {
        if (t.pdf && o.count > 1 && !numbered(t.name))
            fail(EXIT_USAGE, t.name + ": a PDF file holds one puzzle; name the files with {n} for " +
                                 std::to_string(o.count) + " puzzles");
        outputs.push_back(t.name);
    }
    if (!o.json_file.empty()) outputs.push_back(o.json_file);
    check_names_apart(o, outputs);
    for (const std::string &name : outputs) {
        if (name == STANDARD_STREAM) continue;
        const std::string dir = parent_directory(name_for_puzzle(name, 1));
        if (!host::is_directory(dir)) fail(EXIT_USAGE, name + ": the directory " + dir + " does not exist");
        if (host::is_directory(name_for_puzzle(name, 1))) fail(EXIT_USAGE, name + ": is a directory");
    }
}

std::string pages_in(const engine::puzzle &p, const page_target &t) {
    if (!t.pdf) return page_bytes(p, t.puzzle, t.solution);
    std::string problem;
    std::string bytes = pdf_pages(p, t.puzzle, t.solution, &problem);
    if (bytes.empty())
        fail(EXIT_USAGE, t.name + ": " + (problem.empty() ? "PDF output is not available" : problem));
    return bytes;
}

// ------------------------------------------------------------- the report
// Keys in the order written, so the report reads top-down.
using json = nlohmann::ordered_json;

std::string shown(const std::string &cp437) { return host::cp437_to_utf8(cp437); }

const char *compass_name(int bit) {
    const direction_info *d = direction_by_bit(bit);
    return d ? d->file_name : "";
}

// How many placed words cover each cell of the field.
struct coverage {
    int cols;
    std::vector<int> words;
    int &at(int r, int c) { return words[static_cast<std::size_t>(r) * cols + c]; }
};

coverage covered_cells(const engine::puzzle &p) {
    coverage cover{p.cols, std::vector<int>(static_cast<std::size_t>(p.rows) * p.cols, 0)};
    for (int w = 0; w < p.number_of_words(); ++w) {
        const engine::step *d = engine::step_of(p.direction[w]);
        const int len = static_cast<int>(p.word[w].size());
        for (int k = 0; d && k < len; ++k) ++cover.at(p.yplace[w] + k * d->dy, p.xplace[w] + k * d->dx);
    }
    return cover;
}

json word_entry(const engine::puzzle &p, int w, coverage &cover) {
    const engine::step *d = engine::step_of(p.direction[w]);
    const int len = static_cast<int>(p.word[w].size());
    int crossings = 0;
    for (int k = 0; k < len; ++k) crossings += cover.at(p.yplace[w] + k * d->dy, p.xplace[w] + k * d->dx) > 1;
    const int row = p.yplace[w] - p.start_row, column = p.xplace[w] - p.start_col;
    return {{"word", shown(p.word[w])},
            {"row", row},
            {"column", column},
            {"start", std::string(1, static_cast<char>('A' + row)) + "-" + std::to_string(column + 1)},
            {"direction", compass_name(p.direction[w])},
            {"dx", d->dx},
            {"dy", d->dy},
            {"crossings", crossings}};
}

json crossing_cells(const engine::puzzle &p, coverage &cover) {
    json cells = json::array();
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r)
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            if (cover.at(r, c) > 1)
                cells.push_back({{"row", r - p.start_row},
                                 {"column", c - p.start_col},
                                 {"letter", shown(std::string(1, p.grid[r][c]))},
                                 {"words", cover.at(r, c)}});
    return cells;
}

json grid_rows(const engine::puzzle &p, bool with_filler) {
    json rows = json::array();
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r) {
        std::string line;
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            line += with_filler ? p.puzzle_letter(r, c) : p.grid[r][c];
        rows.push_back(shown(line));
    }
    return rows;
}

json puzzle_report(const engine::puzzle &p, int number, std::uint32_t seed) {
    coverage cover = covered_cells(p);
    json words = json::array();
    for (int w = 0; w < p.number_of_words(); ++w) words.push_back(word_entry(p, w, cover));
    return {{"number", number},
            {"seed", seed},
            {"rectangle", {{"top", p.start_row}, {"left", p.start_col}, {"rows", p.n_row}, {"columns", p.n_col}}},
            {"puzzle", grid_rows(p, true)},
            {"solution", grid_rows(p, false)},
            {"words", words},
            {"crossings", p.I_placed},
            {"crossing_cells", crossing_cells(p, cover)},
            {"letters_placed", p.L_placed},
            {"filler_redrawn", p.filler_redraws},
            {"filler_unavoidable", p.filler_unavoidable}};
}

// The report is written a puzzle at a time, laid out as one dump of the
// whole would be.
std::string indented(const std::string &text, const std::string &by) {
    std::string out = by;
    for (char c : text) {
        out += c;
        if (c == '\n') out += by;
    }
    return out;
}

constexpr int JSON_INDENT = 2;
const char EMPTY_PUZZLES[] = "[]\n}";

std::string report_head(const json &head) {
    std::string text = head.dump(JSON_INDENT);
    return text.substr(0, text.size() - (sizeof EMPTY_PUZZLES - 1)) + "[";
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

// What a run builds, the same for every puzzle.
struct build_plan {
    std::vector<std::string> words;
    std::vector<int> allowed;
    int method;
    const filler_choice *filler;
    std::uint32_t set_seed;
    std::vector<page_target> targets;
    bool report;
};

// One puzzle, built and laid out: its pages for each target and its part
// of the report, or why it could not be built.
struct built_puzzle {
    std::vector<std::string> pages;
    std::string report;
    std::optional<failure> failed;
};

built_puzzle build_puzzle(const build_plan &plan, int number) {
    built_puzzle out;
    engine::puzzle p(GRID_ROWS, GRID_COLS, MAX_WORDS);
    p.set_words(plan.words, plan.allowed);
    const std::uint32_t seed = puzzle_seed(plan.set_seed, number);
    p.random.seed(seed);
    engine::make_puzzle(p, plan.method);
    if (!p.puzzle_flag) {
        const std::string which = p.unfit_word >= 0 ? shown(p.word[p.unfit_word]) : "a word";
        out.failed = failure{EXIT_BUILD_FAILED, "cannot fit the word " + which};
        return out;
    }
    if (plan.filler->refill) plan.filler->refill(p);
    try {
        for (const page_target &t : plan.targets)
            out.pages.push_back(t.puzzle || t.solution ? pages_in(p, t) : "");
    } catch (const failure &f) {
        out.failed = f;
        return out;
    }
    if (plan.report) out.report = puzzle_report(p, number, seed).dump(JSON_INDENT);
    return out;
}

// Puzzles are built a batch at a time, on as many threads as asked, and
// written in their order, so the bytes are the same for any number of
// threads and memory holds one batch, not the whole set.
constexpr int PUZZLES_PER_THREAD_BATCH = 16;

std::vector<built_puzzle> build_batch(const build_plan &plan, int first, int n, int jobs) {
    std::vector<built_puzzle> built(static_cast<std::size_t>(n));
    if (jobs <= 1 || n == 1) {
        for (int k = 0; k < n; ++k) built[k] = build_puzzle(plan, first + k);
        return built;
    }
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int j = 0; j < std::min(jobs, n); ++j)
        threads.emplace_back([&] {
            for (int k; (k = next++) < n;) built[k] = build_puzzle(plan, first + k);
        });
    for (std::thread &t : threads) t.join();
    return built;
}

void check(const std::string &problem) {
    if (!problem.empty()) fail(EXIT_USAGE, problem);
}

void write_puzzle(batch::staged_files &out, const build_plan &plan, const options &o, int number,
                  const built_puzzle &b) {
    for (std::size_t t = 0; t < plan.targets.size(); ++t) {
        const page_target &target = plan.targets[t];
        if (!target.puzzle && !target.solution) continue;
        const std::string name = name_for_puzzle(target.name, number);
        check(out.append(name, b.pages[t]));
        if (numbered(target.name)) check(out.close(name));
    }
    if (plan.report) check(out.append(o.json_file, (number == 1 ? "\n" : ",\n") + indented(b.report, "    ")));
}

// The seed from the environment is held to the same range as --seed.
std::uint32_t set_seed_of(const options &o) {
    if (o.seed) return static_cast<std::uint32_t>(*o.seed);
    if (const char *env = std::getenv("LEXIGRV_SEED"); env && *env) {
        char *end = nullptr;
        errno = 0;
        const unsigned long long value = std::strtoull(env, &end, 10);
        if (*end == 0 && env[0] != '-' && (errno == ERANGE || value > LARGEST_SEED))
            fail(EXIT_USAGE, std::string("LEXIGRV_SEED: ") + env + " is not a seed (0 to " +
                                 std::to_string(LARGEST_SEED) + ")");
    }
    return host::clock_seed();
}

int run(const options &o) {
    const std::vector<page_target> targets = page_targets(o);
    check_destinations(o, targets);
    const word_list_copy list = read_word_list(o.words_file);
    if (o.title) set_title(*o.title);
    if (!o.instructions_file.empty()) read_instructions(o.instructions_file);

    build_plan plan{{},
                    {},
                    choice_named(METHODS, o.method).method,
                    &choice_named(FILLERS, o.filler),
                    set_seed_of(o),
                    targets,
                    !o.json_file.empty()};
    for (int w = 0; w < list.n; ++w) {
        plan.words.emplace_back(list.words[w].letter);
        plan.allowed.push_back(list.allowed[w]);
    }
    batch::staged_files out;
    if (plan.report)
        check(out.append(o.json_file, report_head({{"program", std::string(PROGRAM) + " " LEXIGRV_VERSION},
                                                   {"seed", plan.set_seed},
                                                   {"method", o.method},
                                                   {"filler", o.filler},
                                                   {"puzzles", json::array()}})));
    const int batch_size = std::max(1, o.jobs) * PUZZLES_PER_THREAD_BATCH;
    for (int first = 1; first <= o.count; first += batch_size) {
        const int n = std::min(batch_size, o.count - first + 1);
        const std::vector<built_puzzle> built = build_batch(plan, first, n, o.jobs);
        for (int k = 0; k < n; ++k) {
            const int number = first + k;
            if (const auto &f = built[k].failed)
                fail(f->status, o.count > 1 ? "puzzle " + std::to_string(number) + ": " + f->message : f->message);
            write_puzzle(out, plan, o, number, built[k]);
        }
    }
    if (plan.report) check(out.append(o.json_file, "\n  ]\n}\n"));
    check(out.commit());
    return EXIT_OK;
}

void complain(const std::string &message) { std::cerr << PROGRAM << ": " << message << "\n"; }

}  // namespace

int main(int argc, char **argv) {
    CLI::App app{"", PROGRAM};
    options o;
    describe_options(app, o);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        complain(e.what());
        std::cerr << "Try '" << PROGRAM << " --help' for more information.\n";
        return EXIT_USAGE;
    }
    try {
        return run(o);
    } catch (const failure &f) {
        complain(f.message);
        return f.status;
    }
}
