// Letters as the pages write them: the program's characters through its
// code page, or an alphabet's own, in capitals or small letters.
#include "codepage/letters.h"
#include "host/host.h"
#include "lists/alphabets.h"
#include "pages/pages.h"
#include "parts.h"

namespace pages {

const lists::alphabet *alphabet_of(const engine::puzzle &z) {
    // An empty name skips the lookup, and the functions below take nullptr as the sign to go
    // through the code page.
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
    // Case is changed on a copy while each letter is still one byte; once converted, an accented
    // one takes several.
    std::string small = letters;
    for (char &b : small) b = codepage::toLower(b);
    return host::cp437_to_utf8(small);
}

std::string words_shown(const engine::puzzle &z, const std::string &letters) {
    const lists::alphabet *a = alphabet_of(z);
    if (!a) return letters_shown(z, letters);
    return lists::shown_word(*a, letters, z.small_letters ? lists::letter_case::lower : lists::letter_case::upper);
}

std::string text_shown(const page_text &t, const std::string &text) {
    // Converting UTF-8 a second time would garble it: the two bytes of é, C3 A9, would be read as
    // two CP437 characters, ├ and ⌐.
    return t.utf8 ? text : host::cp437_to_utf8(text);
}

}  // namespace pages
