// Letters as the pages write them: the program's characters through its
// code page, or an alphabet's own, in capitals or small letters.
#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "codepage/letters.h"
#include "host/host.h"
#include "lists/alphabets.h"
#include "pages/pages.h"
#include "parts.h"

namespace pages {

const lists::alphabet *alphabet_of(const engine::puzzle &z) {
    return z.alphabet.empty() ? nullptr : lists::alphabet_named(z.alphabet);
}

bool reads_right_to_left(const engine::puzzle &z) {
    const lists::alphabet *a = alphabet_of(z);
    return a && a->right_to_left;
}

std::string letters_shown(const engine::puzzle &z, const std::string &letters) {
    const lists::alphabet *a = alphabet_of(z);
    const lists::letter_case c = z.small_letters ? lists::letter_case::lower : lists::letter_case::upper;
    if (a) return lists::shown(*a, letters, c);
    if (!z.small_letters) return host::cp437_to_utf8(letters);
    std::string small = letters;
    for (char &b : small) b = codepage::toLower(b);
    return host::cp437_to_utf8(small);
}

std::string words_shown(const engine::puzzle &z, const std::string &letters) {
    const lists::alphabet *a = alphabet_of(z);
    if (!a) return letters_shown(z, letters);
    return lists::shown_word(*a, letters, z.small_letters ? lists::letter_case::lower : lists::letter_case::upper);
}

// The Unicode bidirectional algorithm (fribidi) in a paragraph that reads
// right to left: a number or a Latin name inside the text keeps its own
// order, and brackets turn round, as a reader of the language writes them.
std::string drawn_order(const engine::puzzle &z, const std::string &utf8) {
    if (!reads_right_to_left(z) || utf8.empty()) return utf8;
    const auto length = static_cast<FriBidiStrIndex>(utf8.size());
    std::vector<FriBidiChar> logical(utf8.size() + 1), visual(utf8.size() + 1);
    const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(), length, logical.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (!fribidi_log2vis(logical.data(), n, &direction, visual.data(), nullptr, nullptr, nullptr)) return utf8;
    constexpr std::size_t MOST_UTF8_BYTES = 4;
    std::string out(static_cast<std::size_t>(n) * MOST_UTF8_BYTES + 1, '\0');
    out.resize(static_cast<std::size_t>(fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), n, out.data())));
    return out;
}

std::string text_shown(const page_text &t, const std::string &text) {
    return t.utf8 ? text : host::cp437_to_utf8(text);
}

}  // namespace pages
