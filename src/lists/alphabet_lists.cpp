/*
 * Reads one line of a word list in a chosen alphabet and adds its word, with a set of directions,
 * to the caller's list. The line is cut at '#', split into tokens and spelled; the first check
 * that fails ends it with a skip reason before anything is added. A refused character goes back to
 * the caller, and named_character makes it printable.
 */
#include <cstdio>

#include "lists/alphabets.h"
#include "lists/directions.h"

namespace lists {
namespace {

constexpr const char *SEPARATORS = " \t,";

std::vector<std::string> tokens_of(const std::string &line) {
    std::vector<std::string> tokens;
    std::size_t at = line.find_first_not_of(SEPARATORS);
    while (at != std::string::npos) {
        const std::size_t end = line.find_first_of(SEPARATORS, at);
        tokens.push_back(line.substr(at, end == std::string::npos ? end : end - at));
        // After the last token end may be npos; a search from there finds nothing, which ends the
        // loop.
        at = line.find_first_not_of(SEPARATORS, end);
    }
    return tokens;
}

std::string utf8_of(char32_t cp) {
    std::string out;
    if (cp < 0x80) return std::string(1, static_cast<char>(cp));
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        }
        // U+20AC comes out as E2 82 AC: a lead byte, then six bits in each byte after it.
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
    return out;
}

}  // namespace

line_outcome take_list_line(const alphabet &a, accents how, const std::string &utf8, word_list &list,
                            char32_t *refused) {
    // This overload is not given refused, so the caller's value stays as it was.
    if (a.code_page && how == accents::keep) return take_list_line(utf8, list);
    const std::vector<std::string> tokens = tokens_of(utf8.substr(0, utf8.find('#')));
    if (tokens.empty()) return {line_outcome::blank, SKIP_LENGTH, false};
    const spelled_word w = spell(a, tokens[0], how);
    if (w.refused != 0) {
        if (refused) *refused = w.refused;
        return {line_outcome::skipped, SKIP_CHARACTERS, false};
    }
    // Spelled letters take one byte each, so size() counts letters, not UTF-8 bytes.
    if (w.letters.size() < static_cast<std::size_t>(MIN_WORD_LEN) ||
        w.letters.size() > static_cast<std::size_t>(MAX_WORD_LEN))
        return {line_outcome::skipped, SKIP_LENGTH, false};
    int set = tokens.size() == 1 ? ALL_DIRECTIONS : 0;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const int bits = direction_token(tokens[i]);
        if (!bits) return {line_outcome::skipped, SKIP_DIRECTIONS, false};
        set |= bits;
    }
    if (list.full()) return {line_outcome::skipped, SKIP_FULL, false};
    // Asked before add, or the word would be compared with itself.
    const bool similar = list.similar_to(w.letters) != 0;
    list.add({w.letters, set});
    return {line_outcome::taken, SKIP_LENGTH, similar};
}

std::string named_character(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    const bool shown = c > 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
    return shown ? std::string(code) + " (" + utf8_of(c) + ")" : std::string(code);
}

}  // namespace lists
