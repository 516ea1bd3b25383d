#include "support/fuzz_targets.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/host.h"
#include "lists/stored_list.h"
#include "program/lexigrv.h"
#include "support/program_state.h"
#include "support/puzzle_check.h"
#include "words_internal.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// ------------------------------------------------------------ the verdict
// A broken invariant is a finding: say which, then abort so that the fuzzer
// keeps the input and a test runner fails.
void require(bool holds, const char *what) {
    if (holds) return;
    std::fprintf(stderr, "lexigrv fuzz: invariant broken: %s\n", what);
    std::abort();
}

// ------------------------------------------------------------ scratch area
struct scratch_area {
    std::string root;
    std::string work;       // current directory and HOME of every run
    std::string empty_bin;  // the only PATH directory: nothing to run there
};

std::string scratch_root;

void remove_scratch_area() {
    std::error_code ec;
    if (!scratch_root.empty()) fs::remove_all(scratch_root, ec);
}

// Under TMPDIR when it is set, so that a fuzzing run can clear away the
// directories of workers that were killed.
std::string scratch_template() {
    const char *tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/lexigrv-fuzz-XXXXXX";
}

scratch_area make_scratch_area() {
    std::string name = scratch_template();
    require(mkdtemp(name.data()) != nullptr, "a scratch directory can be made");
    scratch_area s{name, name + "/work", name + "/bin"};
    fs::create_directory(s.work);
    fs::create_directory(s.empty_bin);
    scratch_root = s.root;
    std::atexit(remove_scratch_area);
    // No viewer, printer or shell can be found, and "~" stays inside.
    setenv("PATH", s.empty_bin.c_str(), 1);
    setenv("HOME", s.work.c_str(), 1);
    unsetenv("LEXIGRV_PRINTER");
    return s;
}

const scratch_area &scratch() {
    static const scratch_area s = make_scratch_area();
    return s;
}

// Whatever the last input saved (a colour file, word lists, pages) goes, so
// that no input depends on the ones before it.
void empty_work_directory() {
    const scratch_area &s = scratch();
    std::error_code ec;
    for (const fs::directory_entry &e : fs::directory_iterator(s.work, ec)) fs::remove_all(e.path(), ec);
    require(chdir(s.work.c_str()) == 0, "the scratch directory can be made current");
}

void write_work_file(const char *name, const std::string &bytes) {
    std::ofstream out(scratch().work + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// ------------------------------------------------------------ program state
// A fresh headless console in line mode, as the program finds it at start.
void fresh_console() {
    con::use_headless_backend();
    con::reset();
}

// A fresh console already in full-screen mode, for a screen run on its own.
void fresh_screen() {
    fresh_console();
    con::start_screen();
    con::textcolor(colours_of(role::menu).fore);
    con::textbackground(colours_of(role::menu).back);
}

// Each run happens in the emptied scratch directory, and the caller's
// directory is current again afterwards (the fuzzer reads its corpus by
// relative names).
class scratch_run {
public:
    scratch_run() : caller_(fs::current_path()) {
        empty_work_directory();
        test::reset_session_for_tests();
    }
    ~scratch_run() {
        std::error_code ec;
        fs::current_path(caller_, ec);
    }
    scratch_run(const scratch_run &) = delete;
    scratch_run &operator=(const scratch_run &) = delete;

private:
    fs::path caller_;
};

template <class F>
void until_keys_run_out(F f) {
    try {
        f();
    } catch (const con::EndOfInput &) {
    }
}

// ------------------------------------------------------------ keys
// Bytes become keys as they stand, with two prefixes: 0 then a byte gives
// an extended key (a small index picks one the program knows, a larger
// byte is taken as the scan code itself), and 0xFF then a byte gives a key
// that the build's keyboard polls cannot see.  "/" is never typed, so no
// typed file name can leave the scratch directory.
constexpr std::uint8_t EXTENDED_PREFIX = 0x00;
constexpr std::uint8_t HIDDEN_PREFIX = 0xFF;
constexpr std::uint8_t NEVER_TYPED = '/';

constexpr int KNOWN_SCAN_CODES[] = {
    con::SC_HOME,   con::SC_UP,     con::SC_PGUP,   con::SC_LEFT,   con::SC_RIGHT,     con::SC_END,
    con::SC_DOWN,   con::SC_PGDN,   con::SC_INS,    con::SC_DEL,    con::SC_SHIFT_TAB, con::SC_F1,
    con::SC_F1 + 1, con::SC_F1 + 2, con::SC_F1 + 3, con::SC_F1 + 4, con::SC_F1 + 5,    con::SC_F1 + 6,
    con::SC_F1 + 7, con::SC_F1 + 8, con::SC_F10,
};
constexpr std::size_t N_KNOWN_SCAN_CODES = sizeof KNOWN_SCAN_CODES / sizeof KNOWN_SCAN_CODES[0];

int scan_code_for(std::uint8_t b) { return b < N_KNOWN_SCAN_CODES ? KNOWN_SCAN_CODES[b] : b; }

void decode_keys(const std::uint8_t *p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = p[i];
        const bool has_next = i + 1 < n;
        if (b == EXTENDED_PREFIX && has_next) {
            const int scan = scan_code_for(p[++i]);
            if (scan != NEVER_TYPED) con::headless::push_ext(scan);
        } else if (b == HIDDEN_PREFIX && has_next) {
            if (p[++i] != NEVER_TYPED) con::headless::push_key_on_wait(p[i]);
        } else if (b != NEVER_TYPED) {
            con::headless::push_key(b);
        }
    }
}

// A little reader of the input's leading fields.
struct byte_reader {
    const std::uint8_t *p;
    std::size_t left;

    std::uint8_t u8() {
        if (left == 0) return 0;
        --left;
        return *p++;
    }
    int u16() {
        const int lo = u8();
        return lo | (u8() << 8);
    }
    std::string bytes(std::size_t n) {
        n = std::min(n, left);
        std::string s(reinterpret_cast<const char *>(p), n);
        p += n;
        left -= n;
        return s;
    }
    std::string rest() { return bytes(left); }
};

// ------------------------------------------------------------ invariants
bool is_list_word(const char *w) {
    const std::size_t len = std::strlen(w);
    if (len < static_cast<std::size_t>(MIN_WORD_LEN) || len > static_cast<std::size_t>(MAX_WORD_LEN)) return false;
    for (const char *c = w; *c; ++c)
        if (!isUpper(*c)) return false;
    return true;
}

bool none_inside_another(const lists::word_list &words) {
    for (int i = 0; i < words.size(); ++i)
        for (int j = 0; j < words.size(); ++j)
            if (i != j && words[i].letter.find(words[j].letter) != std::string::npos) return false;
    return true;
}

bool in_byte_order(const lists::word_list &words) {
    for (int i = 1; i < words.size(); ++i)
        if (std::strcmp(words[i - 1].letter.c_str(), words[i].letter.c_str()) > 0) return false;
    return true;
}

// Words added to a list never lie inside one another and the list ends
// sorted; a stored list comes back sorted but as the word editor left it,
// where a word may lie inside another; the editor may rename a word to
// anything, and a session may stop while words are still being typed, so a
// session checks neither.
enum list_state { ADDED_AND_SORTED, STORED, AS_EDITED };

void check_word_list(const lists::word_list &words, list_state state) {
    require(words.size() <= MAX_WORDS, "the word list holds 0 to 20 words");
    for (const engine::word_record &w : words) {
        require(is_list_word(w.letter.c_str()), "every word is 2 to 25 capitals");
        require(w.direction_allowed >= 0 && w.direction_allowed <= ALL_DIRECTIONS,
                "direction sets are 8-bit masks");
    }
    if (state == AS_EDITED) return;
    if (state == ADDED_AND_SORTED) require(none_inside_another(words), "no word lies inside another");
    require(in_byte_order(words), "the list is sorted");
}

bool text_fits(const std::string &s, int largest) { return s.size() <= static_cast<std::size_t>(largest); }

void check_colour_roles() {
    for (const colour_pair &c : session.colours) {
        require(c.fore >= 0 && c.fore <= 15, "foregrounds are 0-15");
        require(c.back >= 0 && c.back <= 7, "backgrounds are 0-7");
    }
}

// What every way out of a run must leave behind.
void check_program_state() {
    check_word_list(session.words, AS_EDITED);
    require(text_fits(session.text.title, MAX_TITLE_LEN), "the title fits");
    require(session.text.instructions.size() <= static_cast<std::size_t>(MAX_INSTRUCT), "0 to 6 instruction lines");
    for (const std::string &line : session.text.instructions)
        require(text_fits(line, MAX_INSTRUCT_LEN), "instruction lines fit");
    check_colour_roles();
    if (session.puzzle.puzzle_flag) {
        // The rectangle may have been widened since the build.
        test::puzzle_check_options options;
        options.tight_rectangle = false;
        const std::vector<std::string> problems = test::puzzle_problems(session.puzzle, options);
        for (const std::string &p : problems) std::fprintf(stderr, "puzzle: %s\n", p.c_str());
        require(problems.empty(), "a built puzzle is sound");
    }
}

}  // namespace

// ================================================================ session
namespace {

// The first byte of a session input.
constexpr std::uint8_t OPT_MONO = 0x01, OPT_LIST = 0x02, OPT_COLOUR = 0x04, OPT_LOCAL = 0x08;
constexpr std::uint8_t OPT_MONO_DISPLAY = 0x10, OPT_COLOUR_FILE = 0x20, OPT_MANY_FILES = 0x40;
constexpr int SEED_SHIFT = 7;
// Enough files for three pages of the file picker.
constexpr int MANY_FILES = 170;

struct argument_option {
    std::uint8_t bit;
    const char *word;
};
constexpr argument_option ARGUMENT_OPTIONS[] = {
    {OPT_MONO, "mono"}, {OPT_LIST, "list"}, {OPT_COLOUR, "colour"}, {OPT_LOCAL, "local"}};

// Files for the pickers and dialogues to find: a stored list, stored
// instructions, and a text to extract words from.
struct seed_file {
    const char *name;
    const char *bytes;
};
constexpr seed_file SEED_FILES[] = {
    {"ANIMALS.LST",
     "# animals\nELEPHANT east south\nGIRAFFE all\nZEBRA 3\nLION\nTIGER northeast,southwest\n"
     "OTTER\nBADGER 255\n"},
    // Its first word cannot run south in a field of 23 rows.
    {"LONG.LST", "ABCDEFGHIJKLMNOPQRSTUVWXY south\nOWL\nBAT\nEMU\nYAK\n"},
    {"RULES.TXT", "Find every animal in the grid.\r\nWords run in \xC3\xA9very direction.\n"},
    {"STORY.TXT",
     "The Quick brown fox JUMPS over the lazy dog, while Zebras and Otters watch\n"
     "Crocodiles swim; Pelicans fly; Caf\xC3\xA9 owners sleep.\n"},
};
constexpr seed_file STORED_COLOURS = {"VERUDAR.CFG", "menu 15 1\ntitle 0 7\nmessage 14 4\nbogus 99 99\n"};

}  // namespace

void run_session(const std::uint8_t *data, std::size_t size) {
    const scratch_run run;
    byte_reader in{data, size};
    const std::uint8_t options = in.u8();
    for (const seed_file &f : SEED_FILES) write_work_file(f.name, f.bytes);
    if (options & OPT_COLOUR_FILE) write_work_file(STORED_COLOURS.name, STORED_COLOURS.bytes);
    if (options & OPT_MANY_FILES)
        for (int i = 0; i < MANY_FILES; ++i)
            write_work_file(("F" + std::to_string(i) + ".TXT").c_str(), "FERRET\n");
    setenv("LEXIGRV_SEED", std::to_string(options >> SEED_SHIFT).c_str(), 1);

    fresh_console();
    con::headless::set_video_mode(options & OPT_MONO_DISPLAY ? con::MODE_MONO : con::MODE_C80);
    decode_keys(in.p, in.left);

    std::vector<std::string> words = {"lexigrv"};
    for (const argument_option &a : ARGUMENT_OPTIONS)
        if (options & a.bit) words.emplace_back(a.word);
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    const int status = lexigrv_main(static_cast<int>(words.size()), argv.data());
    require(status == 0, "a run ends with status 0");
    require(!con::screen_started(), "the terminal is given back");
    require(host::current_directory() == fs::canonical(scratch().work).string(),
            "the start directory is current again");
    check_program_state();
}

// ================================================================ line editor
namespace {

// Every class bit, and one above them, which the editor must ignore.
constexpr unsigned ALL_CLASS_BITS = 0x3FFF;
constexpr std::uint8_t NO_LEGAL_CHARS = 0xFF;

// The room a caller must give the field: largest + 1.
std::size_t buffer_room(int largest) { return static_cast<std::size_t>(std::clamp(largest, 0, MAX_PATH_LEN)) + 1; }

// What ENTER promises about an accepted answer.
void check_answer(const std::string &answer, unsigned code, int smallest, int largest) {
    const int room = static_cast<int>(buffer_room(largest)) - 1;
    const int least = std::clamp(smallest, 0, room);
    require(static_cast<int>(answer.size()) <= room, "the answer fits its field");
    require(static_cast<int>(answer.size()) >= least, "the answer is long enough");
    if (code & CC_REAL) {
        if (!(code & CC_ZERO_OK)) require(std::strtod(answer.c_str(), nullptr) != 0.0, "zero is refused");
        return;
    }
    if (code & CC_INTEGER) {
        if (!(code & CC_ZERO_OK)) require(std::strtol(answer.c_str(), nullptr, 10) != 0, "zero is refused");
        return;
    }
    if ((code & CC_BLANK) && !answer.empty())
        require(answer.front() != ' ' && answer.back() != ' ', "blanks are trimmed");
}

}  // namespace

void run_line_editor(const std::uint8_t *data, std::size_t size) {
    const scratch_run run;
    fresh_screen();
    byte_reader in{data, size};
    const unsigned code = static_cast<unsigned>(in.u16()) & ALL_CLASS_BITS;
    const int smallest = static_cast<std::int8_t>(in.u8());
    const int largest = static_cast<std::int16_t>(in.u16());
    const int x = in.u8() % con::SCREEN_COLS + 1;
    const int y = in.u8() % con::SCREEN_ROWS + 1;
    const std::string initial = in.bytes(in.u8());
    const std::uint8_t legal_len = in.u8();
    const std::string legal = legal_len == NO_LEGAL_CHARS ? "" : in.bytes(legal_len);
    decode_keys(in.p, in.left);

    // Exactly the room the caller must give, on the heap, so that a write
    // one past it is caught.
    std::vector<char> buffer(buffer_room(largest));
    con::gotoxy(x, y);
    bool accepted = false;
    until_keys_run_out([&] {
        input(buffer.data(), initial.c_str(), smallest, largest, code,
              legal_len == NO_LEGAL_CHARS ? nullptr : legal.c_str());
        accepted = true;
    });
    if (accepted) {
        require(std::memchr(buffer.data(), 0, buffer.size()) != nullptr, "the answer ends within its field");
        check_answer(buffer.data(), code, smallest, largest);
    }
}

// ================================================================ file readers
namespace {

enum reader { WORD_LIST, INSTRUCTIONS, COLOUR_FILE, EXTRACTION, LINE_READER, N_READERS };

// ---- stored word lists: read, then written and read back unchanged
void read_stored_word_list(const std::string &bytes) {
    lists::word_list list(MAX_WORDS);
    const lists::word_list_report report = lists::read_word_list_text(bytes, list);
    check_word_list(list, STORED);
    for (const engine::word_record &w : list) require(w.direction_allowed != 0, "a stored word has directions");
    require(report.taken == list.size(), "the report counts the words taken");
    lists::word_list_report_text(report);

    lists::word_list again(MAX_WORDS);
    const lists::word_list_report second = lists::read_word_list_text(lists::word_list_file_text(list), again);
    require(list == again, "a written list reads back as it was");
    for (int n : second.skipped) require(n == 0, "a written list reads back whole");
}

// ---- stored instructions, through the dialogue that brings them in
constexpr char INSTRUCTIONS_NAME[] = "RULES.TXT";
constexpr int ENOUGH_ENTERS = 4;

std::size_t lines_in(const std::string &bytes) {
    std::size_t n = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (!bytes.empty() && bytes.back() != '\n') ++n;
    return n;
}

void read_stored_instructions(const std::string &bytes) {
    write_work_file(INSTRUCTIONS_NAME, bytes);
    fresh_screen();
    con::headless::push_ext(con::SC_DOWN);
    con::headless::push_ext(con::SC_DOWN);  // the only file, after "../"
    for (int i = 0; i < ENOUGH_ENTERS; ++i) con::headless::push_key(con::K_ENTER);
    until_keys_run_out(retrieve_instructions_file);
    // A file larger than six lines of 70 three-byte characters ended by CR LF
    // is no set of instructions and brings in nothing.
    constexpr std::size_t LARGEST_SET = MAX_INSTRUCT * (MAX_INSTRUCT_LEN * 3 + 2);
    const std::size_t expected =
        bytes.size() > LARGEST_SET ? 0 : std::min(lines_in(bytes), static_cast<std::size_t>(MAX_INSTRUCT));
    require(session.text.instructions.size() == expected, "one instruction line per line of the file");
    for (const std::string &line : session.text.instructions) {
        require(text_fits(line, MAX_INSTRUCT_LEN), "instruction lines fit");
        for (char c : line) require(static_cast<unsigned char>(c) >= ' ', "no control characters reach the screen");
    }
}

// ---- the colour file: read, then written and read back unchanged
void read_colour_file(const std::string &bytes) {
    apply_colour_file_text(bytes);
    check_colour_roles();
    const colour_set before = session.colours;
    const std::string written = colour_file_text();
    session.colours = default_colours(false);
    apply_colour_file_text(written);
    require(session.colours == before, "a written colour file reads back as it was");
}

// ---- extraction, through its dialogue, into a list that may hold words
constexpr char TEXT_NAME[] = "STORY.TXT";
constexpr const char *EARLIER_WORDS[] = {"CAT", "HORSE", "WREN"};
constexpr int N_CRITERIA = 4;
constexpr int MOST_DIGITS_TYPED = 99;

// The words a text should give, worked out apart from the program: the
// pieces the line reader hands over (at most 511 bytes, up to a line feed,
// cut at the first CR, LF or NUL), the runs of ASCII letters in them with
// over-long runs dropped, then the length, case and similarity rules.
constexpr std::size_t LINE_PIECE = 511;

bool passes(const std::string &w, int criterion) {
    auto small = [](char c) { return c >= 'a' && c <= 'z'; };
    auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    switch (criterion) {
        case 1:
            return std::all_of(w.begin(), w.end(), small);
        case 2:
            return std::all_of(w.begin(), w.end(), capital);
        case 3:
            return capital(w[0]) && std::all_of(w.begin() + 1, w.end(), small);
        default:
            return true;
    }
}

void offer(std::vector<std::string> &list, std::string w) {
    for (char &c : w)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const std::string &old : list)
        if (old.find(w) != std::string::npos || w.find(old) != std::string::npos) return;
    if (list.size() < static_cast<std::size_t>(MAX_WORDS)) list.push_back(w);
}

void offer_runs(std::vector<std::string> &list, const std::string &piece, int least, int criterion) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (std::size_t at = 0; at < piece.size();) {
        if (!letter(piece[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < piece.size() && letter(piece[end])) ++end;
        const std::string run = piece.substr(at, end - at);
        if (run.size() <= static_cast<std::size_t>(MAX_WORD_LEN) &&
            run.size() >= static_cast<std::size_t>(least) && passes(run, criterion))
            offer(list, run);
        at = end;
    }
}

std::vector<std::string> expected_words(const std::string &text, int least, int criterion,
                                        std::vector<std::string> list) {
    least = std::clamp(least, MIN_WORD_LEN, MAX_WORD_LEN);
    const std::string cuts("\r\n\0", 3);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t line_end = text.find('\n', at);
        const std::size_t end =
            std::min(line_end == std::string::npos ? text.size() : line_end + 1, at + LINE_PIECE);
        std::string piece = text.substr(at, end - at);
        at = end;
        offer_runs(list, piece.substr(0, piece.find_first_of(cuts)), least, criterion);
    }
    std::sort(list.begin(), list.end());
    return list;
}

void extract_words(byte_reader &in) {
    const int least = in.u8() % (MOST_DIGITS_TYPED + 1);
    const int criterion = in.u8() % N_CRITERIA;
    const int earlier = in.u8() % (static_cast<int>(std::size(EARLIER_WORDS)) + 1);
    const std::string bytes = in.rest();
    for (int i = 0; i < earlier; ++i) session.words.add({EARLIER_WORDS[i]});
    write_work_file(TEXT_NAME, bytes);
    fresh_screen();
    con::headless::push_text(std::string(TEXT_NAME) + "\r" + std::to_string(least) + "\r" +
                             std::to_string(criterion) + "\r");
    until_keys_run_out(get_words);
    require(con::headless::keys_left() == 0, "the dialogue takes its three answers");
    check_word_list(session.words, ADDED_AND_SORTED);
    const std::vector<std::string> expected =
        expected_words(bytes, least, criterion, {EARLIER_WORDS, EARLIER_WORDS + earlier});
    require(session.words.size() == static_cast<int>(expected.size()), "the text gives the words it holds");
    for (int i = 0; i < session.words.size(); ++i) {
        require(expected[static_cast<std::size_t>(i)] == session.words[i].letter, "the text gives the words it holds");
        require(session.words[i].direction_allowed == ALL_DIRECTIONS, "extracted words may run every way");
    }
}

// ---- the line reader on a stream of the bytes, with any buffer size
constexpr int LARGEST_BUFFER = 5000;

void read_lines(byte_reader &in) {
    const int n = in.u16() % (LARGEST_BUFFER + 1);
    std::string bytes = in.rest();
    if (bytes.empty()) return;  // a stream needs at least one byte
    FILE *f = fmemopen(bytes.data(), bytes.size(), "r");
    require(f != nullptr, "fmemopen works");
    std::vector<char> buffer(static_cast<std::size_t>(std::max(n, 1)));
    while (char *line = fgetstr(buffer.data(), n, f)) {
        require(line == buffer.data(), "the line is in the caller's buffer");
        const std::size_t len = std::strlen(line);
        require(len < static_cast<std::size_t>(n), "a line fits the buffer");
        require(std::strpbrk(line, "\r\n") == nullptr, "line ends are removed");
    }
    std::fclose(f);
}

}  // namespace

void run_file_reader(const std::uint8_t *data, std::size_t size) {
    const scratch_run run;
    byte_reader in{data, size};
    switch (in.u8() % N_READERS) {
        case WORD_LIST:
            read_stored_word_list(in.rest());
            break;
        case INSTRUCTIONS:
            read_stored_instructions(in.rest());
            break;
        case COLOUR_FILE:
            read_colour_file(in.rest());
            break;
        case EXTRACTION:
            extract_words(in);
            break;
        case LINE_READER:
            read_lines(in);
            break;
        default:
            break;
    }
}

}  // namespace fuzz
