// WORDS: the word list store and stored word lists.
//
// The list is at most MAX_WORDS words of MIN_WORD_LEN to MAX_WORD_LEN
// capitals, each with its set of allowed directions.  A word added may not
// lie inside another (the puzzle could hardly tell them apart), but the word
// editor lets the user make such a list, so a stored list may hold one and
// is taken back as it was.  A direction set always travels with its word.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codepage/utf8.h"
#include "host/host.h"
#include "words_internal.h"

word_record word[MAX_WORDS];
int number_of_words;
int direction_allowed[MAX_WORDS];

void reset_words_state() { initialize_word_list(); }

// The fixed order is the order the editors list the directions and the
// order the placement search tries them.
const direction_info directions[N_DIRECTIONS] = {
    {1, +1, 0, "   east", "East ", "East:   %2d", "EAST", "right        ", "east"},
    {2, 0, +1, "  south", "South ", "South:  %2d", "SOUTH", "down         ", "south"},
    {4, -1, 0, "   west", "West ", "West:   %2d", "WEST", "left         ", "west"},
    {8, 0, -1, "  north", "North ", "North:  %2d", "NORTH", "up           ", "north"},
    {16, +1, -1, "northeast", "Northeast ", "Northeast:  %2d", "NORTHEAST", "up, right    ",
     "northeast"},
    {32, +1, +1, "southeast", "Southeast ", "Southeast:  %2d", "SOUTHEAST", "down, right  ",
     "southeast"},
    {64, -1, -1, "northwest", "Northwest ", "Northwest:  %2d", "NORTHWEST", "up, left     ",
     "northwest"},
    {128, -1, +1, "southwest", "Southwest ", "Southwest:  %2d", "SOUTHWEST", "down, left   ",
     "southwest"},
};

const direction_info *direction_by_bit(int bit) {
    for (const direction_info &d : directions)
        if (d.bit == bit) return &d;
    return nullptr;
}

// ------------------------------------------------------------ list helpers
namespace {

constexpr int MESSAGE_COLUMN = 40;

void swap_entries(word_record *words, int *allowed, int i, int j) {
    std::swap(words[i], words[j]);
    std::swap(allowed[i], allowed[j]);
}

// strcmp compares as unsigned bytes, so Ç É Ñ (128, 144, 165) sort after Z.
void sort_entries(word_record *words, int *allowed, int n) {
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (std::strcmp(words[i].letter, words[j].letter) > 0)
                swap_entries(words, allowed, i, j);
}

int first_similar(const word_record *words, int n, const char *w) {
    for (int i = 0; i < n; ++i)
        if (std::strstr(words[i].letter, w) || std::strstr(w, words[i].letter)) return i + 1;
    return 0;
}

void append_entry(word_record *words, int *allowed, int *n, const char *w, int set) {
    std::strcpy(words[*n].letter, w);
    allowed[*n] = set;
    ++*n;
}

// Words from a file are plain ASCII; only a-z change.
void raise_ascii(char *w) {
    for (; *w; ++w)
        if (*w >= 'a' && *w <= 'z') *w = static_cast<char>(*w - 'a' + 'A');
}

// The line editor has ended the line, so the typed answer is the row above.
void go_beside_typed_answer() {
    con::gotoxy(MESSAGE_COLUMN, con::wherey() - 1);
    use_colours(role::message);
}

}  // namespace

// ---------------------------------------------------------- the operations
void initialize_word_list() {
    number_of_words = 0;
    for (int i = 0; i < MAX_WORDS; ++i) {
        word[i].letter[0] = 0;
        direction_allowed[i] = ALL_DIRECTIONS;
    }
}

void sort_words() { sort_entries(word, direction_allowed, number_of_words); }

int compare_words(const char *buffer) { return first_similar(word, number_of_words, buffer); }

void add_another_word(char *w) {
    if (number_of_words >= MAX_WORDS) return;
    raise_ascii(w);
    if (compare_words(w)) return;
    append_entry(word, direction_allowed, &number_of_words, w, ALL_DIRECTIONS);
}

int add_next_word() {
    if (number_of_words >= MAX_WORDS) return 2;
    use_colours(role::prompt);
    con::cprintf("Word # %d:  ", number_of_words + 1);
    char answer[MAX_WORD_LEN + 1];
    input(answer, "", 0, MAX_WORD_LEN, INPUT_UPPER_ONLY, "");
    const int len = static_cast<int>(std::strlen(answer));
    if (len == 0) return 2;
    if (len < MIN_WORD_LEN) {
        go_beside_typed_answer();
        con::cputs("*** Too short ***\r\n");
        return 1;
    }
    if (const int k = compare_words(answer)) {
        go_beside_typed_answer();
        con::cprintf("*** Similar to %s ***\r\n", word[k - 1].letter);
        return 1;
    }
    append_entry(word, direction_allowed, &number_of_words, answer, ALL_DIRECTIONS);
    return 0;
}

void delete_word(int n) {
    if (n < 0 || n >= number_of_words) return;
    if (number_of_words == 1) {
        initialize_word_list();
        return;
    }
    if (n == number_of_words - 1) {
        --number_of_words;
        return;
    }
    for (int i = n; i < number_of_words - 1; ++i) {
        std::strcpy(word[i].letter, word[i + 1].letter);
        direction_allowed[i] = direction_allowed[i + 1];
    }
    --number_of_words;
    sort_words();
}

int count_words_with_direction(int d) {
    int count = 0;
    for (int i = 0; i < number_of_words; ++i)
        if (direction_allowed[i] & d) ++count;
    return count;
}

int directions_ok() {
    for (int i = 0; i < number_of_words; ++i)
        if (direction_allowed[i] == 0) return i;
    return -1;
}

// ------------------------------------------------------ stored word lists
word_list_copy current_word_list() {
    word_list_copy list;
    list.n = number_of_words;
    for (int i = 0; i < number_of_words; ++i) {
        list.words[i] = word[i];
        list.allowed[i] = direction_allowed[i];
    }
    return list;
}

void install_word_list(const word_list_copy &list) {
    initialize_word_list();
    number_of_words = list.n;
    for (int i = 0; i < list.n; ++i) {
        word[i] = list.words[i];
        direction_allowed[i] = list.allowed[i];
    }
}

namespace {

constexpr const char *ALL_NAME = "all";
constexpr const char *FILE_HEADER =
    "# Lexigrv word list: one word a line, then the directions it may run in\n"
    "# (east south west north northeast southeast northwest southwest, or all;\n"
    "# a number 1-255 adding their values 1 2 4 8 16 32 64 128 also does).\n";
constexpr const char *SEPARATORS = " \t,";
constexpr const char *UTF8_BOM = "\xEF\xBB\xBF";
// No word list comes near this; a larger file is surely the wrong one.
constexpr std::size_t LARGEST_LIST_FILE = 1 << 20;

std::string direction_words(int set) {
    if (set == ALL_DIRECTIONS) return std::string(" ") + ALL_NAME;
    std::string names;
    for (const direction_info &d : directions)
        if (set & d.bit) names += std::string(" ") + d.file_name;
    return names;
}


std::string lower_ascii(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}


std::vector<std::string> tokens_of(const std::string &line) {
    std::vector<std::string> tokens;
    std::size_t at = line.find_first_not_of(SEPARATORS);
    while (at != std::string::npos) {
        const std::size_t end = line.find_first_of(SEPARATORS, at);
        tokens.push_back(line.substr(at, end == std::string::npos ? end : end - at));
        at = line.find_first_not_of(SEPARATORS, end);
    }
    return tokens;
}

struct parsed_line {
    bool skipped;
    skip_reason why;
    std::string text;
    int set;
};

parsed_line parse_list_line(const std::vector<std::string> &tokens) {
    const std::string &w = tokens[0];
    parsed_line out{false, SKIP_LENGTH, "", 0};
    for (char c : w) {
        const char letter = list_letter(c);
        if (!letter) return {true, SKIP_CHARACTERS, "", 0};
        out.text += letter;
    }
    if (out.text.size() < static_cast<std::size_t>(MIN_WORD_LEN) ||
        out.text.size() > static_cast<std::size_t>(MAX_WORD_LEN))
        return {true, SKIP_LENGTH, "", 0};
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const int bits = direction_token(tokens[i]);
        if (!bits) return {true, SKIP_DIRECTIONS, "", 0};
        out.set |= bits;
    }
    if (tokens.size() == 1) out.set = ALL_DIRECTIONS;
    return out;
}


std::string without_comment(const std::string &line) { return line.substr(0, line.find('#')); }

void take_line(const list_line &line, word_list_copy &list, word_list_report &report) {
    const std::vector<std::string> tokens = tokens_of(host::utf8_to_cp437(without_comment(line.text)));
    if (tokens.empty()) return;
    parsed_line parsed = parse_list_line(tokens);
    if (!parsed.skipped && list.n >= MAX_WORDS) parsed = {true, SKIP_FULL, "", 0};
    if (parsed.skipped) {
        ++report.skipped[parsed.why];
        report.skipped_lines.push_back({line, parsed.why});
        return;
    }
    if (first_similar(list.words, list.n, parsed.text.c_str())) report.similar_lines.push_back(line);
    append_entry(list.words, list.allowed, &list.n, parsed.text.c_str(), parsed.set);
    ++report.taken;
}

struct skip_text {
    skip_reason why;
    const char *text;
};
constexpr skip_text SKIP_TEXTS[N_SKIP_REASONS] = {
    {SKIP_LENGTH, "a word of fewer than 2 or more than 25 letters"},
    {SKIP_CHARACTERS, "characters other than letters in the word"},
    {SKIP_DIRECTIONS, "directions that are not understood"},
    {SKIP_FULL, "no room left: the list holds 20 words"},
};

std::string counted(int n, const char *one, const char *many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Enough of the skipped lines to find them in the file, and to fit the screen.
constexpr std::size_t MOST_SKIPPED_NAMED = 3;

std::string named_lines(const std::vector<skipped_line> &skipped) {
    std::string text;
    for (std::size_t i = 0; i < skipped.size() && i < MOST_SKIPPED_NAMED; ++i)
        text += "  line " + std::to_string(skipped[i].line.number) + ": " +
                host::utf8_to_cp437(shown_line(skipped[i].line.text)) + "\r\n";
    if (skipped.size() > MOST_SKIPPED_NAMED)
        text += "  and " + counted(static_cast<int>(skipped.size() - MOST_SKIPPED_NAMED), "more line", "more lines") +
                "\r\n";
    return text;
}

// A byte that would act on the screen or the terminal instead of showing:
// the C0 controls, DEL, and the C1 controls (as UTF-8 or as bare bytes).
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string escaped_bytes(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += std::string("\\x") + HEX[b >> 4] + HEX[b & 0xF];
    }
    return out;
}


void tell_user(const std::string &text) {
    use_colours(role::message);
    con::cputs(text.c_str());
    get_c(0);
}

}  // namespace

// A stored list comes from other machines and other editors too, so a
// lone CR (an old Macintosh's line end) ends a line as LF and CR LF do.
std::vector<list_line> list_lines_of(const std::string &text) {
    std::vector<list_line> lines;
    std::size_t at = 0;
    for (int number = 1; at < text.size(); ++number) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        lines.push_back({number, text.substr(at, end - at)});
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The capitals a list word may hold, as the line editor would store them:
// small letters raised, the accented ones too where CP437 has a capital,
// and to the plain capital where it has none.
char list_letter(char c) {
    if (isUpper(c)) return c;
    if (isLower(c)) return toUpper(c);
    return 0;
}

// One direction token: a name, "all", or a number 1-255; 0 when it is none.
int direction_token(const std::string &token) {
    const std::string name = lower_ascii(token);
    if (name == ALL_NAME) return ALL_DIRECTIONS;
    for (const direction_info &d : directions)
        if (name == d.file_name) return d.bit;
    if (token.empty() || token.size() > 3 ||
        token.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int value = std::atoi(token.c_str());
    return value >= 1 && value <= ALL_DIRECTIONS ? value : 0;
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

std::string shown_line(const std::string &utf8) {
    const std::string_view text(utf8);
    std::string out;
    std::size_t shown = 0;
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp = static_cast<unsigned char>(text[at]);
        const std::size_t len = cp < 0x80 ? 1 : codepage::decode_utf8(text.substr(at), &cp);
        const bool plain = len > 0 && !is_control(cp);
        const std::string piece = plain ? std::string(text.substr(at, len)) : escaped_bytes(text.substr(at, 1));
        const std::size_t width = plain ? 1 : piece.size();
        if (shown + width > SHOWN_LINE_LENGTH) return out + "...";
        out += piece;
        shown += width;
        at += plain ? len : 1;
    }
    return out;
}

std::string word_list_file_text(const word_list_copy &list) {
    std::string text = FILE_HEADER;
    for (int i = 0; i < list.n; ++i)
        text += host::cp437_to_utf8(list.words[i].letter) + direction_words(list.allowed[i]) + "\n";
    return text;
}

word_list_report read_word_list_text(const std::string &utf8, word_list_copy &list) {
    word_list_report report;
    const std::string text = utf8.compare(0, 3, UTF8_BOM) == 0 ? utf8.substr(3) : utf8;
    for (const list_line &line : list_lines_of(text)) take_line(line, list, report);
    sort_entries(list.words, list.allowed, list.n);
    return report;
}

std::string word_list_report_text(const word_list_report &report) {
    std::string text = counted(report.taken, "word", "words") + " taken from the file.\r\n";
    int skipped = 0;
    for (int n : report.skipped) skipped += n;
    if (skipped == 0) return text;
    text += counted(skipped, "line", "lines") + " skipped:\r\n";
    for (const skip_text &s : SKIP_TEXTS)
        if (report.skipped[s.why])
            text += "  " + std::to_string(report.skipped[s.why]) + " with " + s.text + "\r\n";
    return text + named_lines(report.skipped_lines);
}

void save_word_list() {
    if (number_of_words == 0) {
        show_message("There are no words to save.");
        return;
    }
    save_user_file("Enter the name of the file to store this list in:  ",
                   word_list_file_text(current_word_list()));
}

void retrieve_word_list() {
    char name[MAX_PATH_LEN + 1];
    if (get_file_name(name, "*", "R E T R I E V E   A   W O R D   L I S T", "Leave this menu",
                      "There are no files in this directory.") != 0)
        return;
    std::string bytes;
    if (!host::read_file_head(name, LARGEST_LIST_FILE, &bytes)) {
        tell_user("Unable to read the file " + host::utf8_to_cp437(name) + ".\r\n");
        return;
    }
    if (bytes.size() > LARGEST_LIST_FILE) {
        tell_user("The file " + host::utf8_to_cp437(name) + " is too large to be a word list.\r\n");
        return;
    }
    word_list_copy list = current_word_list();
    const word_list_report report = read_word_list_text(bytes, list);
    install_word_list(list);
    tell_user(word_list_report_text(report));
}
