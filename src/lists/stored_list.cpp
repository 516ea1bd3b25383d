/*
 * Turns stored word lists into words of a list and back into text, and words the report of what
 * was skipped. A read drops the byte order mark, splits the text into numbered lines, hands each
 * to take_list_line, files the outcome in the report and sorts the list at the end. The program's
 * own letters go through CP437, other alphabets through spell(), but both routes test a line in
 * the same order. The helpers that make text showable serve the report and other callers alike.
 */
#include "lists/stored_list.h"

#include <string_view>

#include "codepage/letters.h"
#include "codepage/utf8.h"
#include "host/host.h"
#include "lists/alphabets.h"
#include "lists/directions.h"

namespace lists {
namespace {

constexpr const char *FILE_HEADER =
    "# Lexigrv word list: one word a line, then the directions it may run in\n"
    "# (east south west north northeast southeast northwest southwest, or all;\n"
    "# a number 1-255 adding their values 1 2 4 8 16 32 64 128 also does).\n";
constexpr const char *SEPARATORS = " \t,";
constexpr const char *UTF8_BOM = "\xEF\xBB\xBF";

// A run of separators counts as one, so no token is ever empty, and a line of nothing but
// separators gives no tokens. Callers test for that before they touch tokens[0].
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

// Needs at least one token. The first rule broken names the reason: characters, then length, then
// directions, so a word with a digit in it is reported for its characters even when it is also too
// long.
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
        // Tokens add up and repeats do no harm: "CAT 1 4 east" gives the set 5.
        out.set |= bits;
    }
    // A word on its own may run in all directions, which is what lets a plain list of words be
    // read.
    if (tokens.size() == 1) out.set = ALL_DIRECTIONS;
    return out;
}

// Without a "#", find gives npos and substr keeps the whole line.
std::string without_comment(const std::string &line) { return line.substr(0, line.find('#')); }

struct skip_text {
    skip_reason why;
    const char *text;
};
// The order here is only the order of the report, as each row carries its own reason. The 2 and 25
// are written out and must follow MIN_WORD_LEN and MAX_WORD_LEN if those change.
constexpr skip_text SKIP_TEXTS[N_SKIP_REASONS] = {
    {SKIP_LENGTH, "a word of fewer than 2 or more than 25 letters"},
    {SKIP_CHARACTERS, "characters other than letters in the word"},
    {SKIP_DIRECTIONS, "directions that are not understood"},
    {SKIP_FULL, "no room left: the list holds %d words"},
};

std::string counted(int n, const char *one, const char *many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Puts the capacity in place of "%d"; a text without it comes back unchanged.
std::string skip_text_of(const skip_text &s, int capacity) {
    std::string text = s.text;
    if (const std::size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(capacity));
    return text;
}

// Enough of the skipped lines to find them in the file, and to fit the screen.
constexpr std::size_t MOST_SKIPPED_NAMED = 3;

// With five skipped lines, three are named and the last row reads "and 2 more lines". Each line
// goes through shown_line while it is still UTF-8, since that is what it decodes, and only then to
// CP437.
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

// A character that would act on the screen or the terminal instead of
// showing: the C0 controls, DEL, the C1 controls (as UTF-8 or as bare
// bytes), and the marks that turn the direction of text round or split
// its lines, with which a name can be made to read as another.
bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string escaped_bytes(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        // Through unsigned char, because a byte from 128 up could be negative as a char and would
        // index before HEX.
        const auto b = static_cast<unsigned char>(c);
        out += std::string("\\x") + HEX[b >> 4] + HEX[b & 0xF];
    }
    return out;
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
        // Blank lines are kept and numbered too, so that the numbers agree with the file.
        lines.push_back({number, text.substr(at, end - at)});
        // CR LF is stepped over as one end, or each such line would be followed by an empty one
        // and the numbers would double. At the end of the text the step goes past its size, which
        // ends the loop.
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The capitals a list word may hold, as the line editor would store them:
// small letters raised, the accented ones too where CP437 has a capital,
// and to the plain capital where it has none.
char list_letter(char c) {
    if (codepage::isUpper(c)) return c;
    if (codepage::isLower(c)) return codepage::toUpper(c);
    return 0;
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Takes off one CR at most: "A\r\r\n" leaves "A\r".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// The limit counts what is shown: a plain character is 1 however many bytes it has, an escaped
// byte is 4. An escape is never cut in half, and the "..." comes on top of the limit.
std::string shown_line(const std::string &utf8, std::size_t limit) {
    const std::string_view text(utf8);
    std::string out;
    std::size_t width_so_far = 0;
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp = static_cast<unsigned char>(text[at]);
        const std::size_t len = cp < 0x80 ? 1 : codepage::decode_utf8(text.substr(at), &cp);
        const bool plain = len > 0 && !is_control(cp);
        // Only the first byte of a bad or controlling sequence is escaped and stepped over; the
        // next turn looks at the bytes after it afresh.
        const std::string piece = plain ? std::string(text.substr(at, len)) : escaped_bytes(text.substr(at, 1));
        const std::size_t width = plain ? 1 : piece.size();
        if (width_so_far + width > limit) return out + "...";
        out += piece;
        width_so_far += width;
        at += plain ? len : 1;
    }
    return out;
}

// Split at LF first, because shown_line would write a LF as \x0a. The last piece gets no LF, so a
// text without a final line end does not gain one.
std::string shown_text(const std::string &utf8) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t end; (end = utf8.find('\n', at)) != std::string::npos; at = end + 1)
        out += shown_line(utf8.substr(at, end - at), NO_CUT) + "\n";
    return out + shown_line(utf8.substr(at), NO_CUT);
}

std::string word_list_file_text(const word_list &list) {
    std::string text = FILE_HEADER;
    // No blank is put between word and directions, since direction_words starts each name with
    // one.
    for (const word_record &w : list) text += host::cp437_to_utf8(w.letter) + direction_words(w.direction_allowed) + "\n";
    return text;
}

namespace {

// A capital with an accent that the code page has only as a small letter
// (È, Û: it has è and û) is taken as that small letter, which the store
// raises as it raises any, so that a list takes both cases alike.
std::string in_list_letters(const std::string &utf8) {
    // The capitals are the bytes C3 80 to C3 9E, their small letters 0x20 higher: È is C3 88, è is
    // C3 A8. The multiplication sign sits among them at C3 97 and is left out, or it would be
    // turned into the division sign.
    constexpr unsigned char LATIN1_LEAD = 0xC3, FIRST_CAPITAL = 0x80, LAST_CAPITAL = 0x9E, TIMES = 0x97;
    constexpr unsigned char TO_SMALL = 0x20;
    std::string out = utf8;
    for (std::size_t at = 0; at + 1 < out.size(); ++at) {
        const auto lead = static_cast<unsigned char>(out[at]), next = static_cast<unsigned char>(out[at + 1]);
        if (lead != LATIN1_LEAD || next < FIRST_CAPITAL || next > LAST_CAPITAL || next == TIMES) continue;
        const std::string small{out[at], static_cast<char>(next + TO_SMALL)};
        // A "?" is how the conversion shows a character CP437 lacks. É has its own capital there
        // and stays as it is.
        if (host::utf8_to_cp437(out.substr(at, 2)) == "?" && host::utf8_to_cp437(small) != "?")
            out.replace(at, 2, small);
        // Steps over the second byte of the pair; the loop's own step takes the first.
        ++at;
    }
    return out;
}

}  // namespace

line_outcome take_list_line(const std::string &utf8, word_list &list) {
    // The accents must be mended before the conversion, which would already have made È a "?".
    const std::vector<std::string> tokens = tokens_of(host::utf8_to_cp437(in_list_letters(without_comment(utf8))));
    if (tokens.empty()) return {line_outcome::blank, SKIP_LENGTH, false};
    parsed_line parsed = parse_list_line(tokens);
    // Asked only of a line that is otherwise good, so a faulty line is reported for its own fault
    // even when the list is full.
    if (!parsed.skipped && list.full()) parsed = {true, SKIP_FULL, "", 0};
    if (parsed.skipped) return {line_outcome::skipped, parsed.why, false};
    // Asked before the word is added, or it would find itself. The result of add needs no check,
    // as a full list was ruled out above.
    const bool similar = list.similar_to(parsed.text) != 0;
    list.add({parsed.text, parsed.set});
    return {line_outcome::taken, SKIP_LENGTH, similar};
}

// The program's letters with accents kept take the CP437 route; with accents stripped they are
// spelled here like any other alphabet. The caller may pass a null refused.
line_outcome take_list_line(const alphabet &a, accents how, const std::string &utf8, word_list &list,
                            char32_t *refused) {
    if (a.code_page && how == accents::keep) return take_list_line(utf8, list);
    const std::vector<std::string> tokens = tokens_of(without_comment(utf8));
    if (tokens.empty()) return {line_outcome::blank, SKIP_LENGTH, false};
    const spelled_word w = spell(a, tokens[0], how);
    if (w.refused != 0) {
        if (refused) *refused = w.refused;
        return {line_outcome::skipped, SKIP_CHARACTERS, false};
    }
    // Length is counted in grid letters after folding, so a ß written as SS counts as two.
    if (w.letters.size() < static_cast<std::size_t>(MIN_WORD_LEN) ||
        w.letters.size() > static_cast<std::size_t>(MAX_WORD_LEN))
        return {line_outcome::skipped, SKIP_LENGTH, false};
    // Starts empty when directions follow the word, so that only those named are allowed.
    int set = tokens.size() == 1 ? ALL_DIRECTIONS : 0;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const int bits = direction_token(tokens[i]);
        if (!bits) return {line_outcome::skipped, SKIP_DIRECTIONS, false};
        set |= bits;
    }
    if (list.full()) return {line_outcome::skipped, SKIP_FULL, false};
    const bool similar = list.similar_to(w.letters) != 0;
    list.add({w.letters, set});
    return {line_outcome::taken, SKIP_LENGTH, similar};
}

// Words already in the list stay and are sorted in with the new ones.
word_list_report read_word_list_text(const std::string &utf8, word_list &list) {
    word_list_report report;
    report.capacity = list.capacity();
    // Left in place, the mark would stick to the first token and spoil a first line that holds a
    // word.
    const std::string text = utf8.compare(0, 3, UTF8_BOM) == 0 ? utf8.substr(3) : utf8;
    for (const list_line &line : list_lines_of(text)) {
        const line_outcome o = take_list_line(line.text, list);
        if (o.what == line_outcome::skipped) {
            // The reason is the index, so the values of skip_reason must run from 0 without gaps,
            // N_SKIP_REASONS last.
            ++report.skipped[o.why];
            report.skipped_lines.push_back({line, o.why});
        } else if (o.what == line_outcome::taken) {
            ++report.taken;
            if (o.similar) report.similar_lines.push_back(line);
        }
    }
    list.sort();
    return report;
}

// Gives the total, then a row for each reason that occurred, then the first skipped lines by
// number. With nothing skipped, the first sentence is the whole text.
std::string word_list_report_text(const word_list_report &report) {
    std::string text = counted(report.taken, "word", "words") + " taken from the file.\r\n";
    int skipped = 0;
    for (int n : report.skipped) skipped += n;
    if (skipped == 0) return text;
    text += counted(skipped, "line", "lines") + " skipped:\r\n";
    for (const skip_text &s : SKIP_TEXTS)
        if (report.skipped[s.why])
            text += "  " + std::to_string(report.skipped[s.why]) + " with " + skip_text_of(s, report.capacity) + "\r\n";
    return text + named_lines(report.skipped_lines);
}

}  // namespace lists
