// The alphabets' tables.  The shares are each letter's percentage of the
// letters of running text in the language, rounded: approximate figures
// after the letter counts commonly published for each language (such as
// those gathered in Wikipedia's "Letter frequency" article, CC BY-SA 4.0),
// where two or three places make no difference to a filler.  Letters a
// language takes only in borrowed words (Q, V and X in Polish) get a
// share small enough to be rare.
#include "lists/alphabets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "codepage/letters.h"
#include "codepage/utf8.h"
#include "host/host.h"
#include "lists/stored_list.h"

namespace lists {
namespace {

// ------------------------------------------------------------ the letters
// The program's own: A to Z and the three accented capitals its code page
// holds as letters, kept at their code page bytes.
constexpr alphabet_letter LATIN[] = {
    {"A", "a", 8.2},  {"B", "b", 1.5},  {"C", "c", 2.8},  {"D", "d", 4.3},  {"E", "e", 12.7}, {"F", "f", 2.2},
    {"G", "g", 2.0},  {"H", "h", 6.1},  {"I", "i", 7.0},  {"J", "j", 0.2},  {"K", "k", 0.8},  {"L", "l", 4.0},
    {"M", "m", 2.4},  {"N", "n", 6.7},  {"O", "o", 7.5},  {"P", "p", 1.9},  {"Q", "q", 0.1},  {"R", "r", 6.0},
    {"S", "s", 6.3},  {"T", "t", 9.1},  {"U", "u", 2.8},  {"V", "v", 1.0},  {"W", "w", 2.4},  {"X", "x", 0.2},
    {"Y", "y", 2.0},  {"Z", "z", 0.1},  {"Ç", "ç", 0.0},  {"É", "é", 0.0},  {"Ñ", "ñ", 0.0},
};
constexpr char LATIN_BYTES[] = {'\x80', '\x90', '\xA5'};  // Ç É Ñ in the code page

constexpr alphabet_letter GERMAN[] = {
    {"A", "a", 6.5},  {"Ä", "ä", 0.6},  {"B", "b", 1.9},  {"C", "c", 2.7},  {"D", "d", 5.1},  {"E", "e", 16.4},
    {"F", "f", 1.7},  {"G", "g", 3.0},  {"H", "h", 4.6},  {"I", "i", 7.6},  {"J", "j", 0.3},  {"K", "k", 1.4},
    {"L", "l", 3.4},  {"M", "m", 2.5},  {"N", "n", 9.8},  {"O", "o", 2.6},  {"Ö", "ö", 0.4},  {"P", "p", 0.8},
    {"Q", "q", 0.02}, {"R", "r", 7.0},  {"S", "s", 7.3},  {"T", "t", 6.2},  {"U", "u", 4.2},  {"Ü", "ü", 0.7},
    {"V", "v", 0.8},  {"W", "w", 1.9},  {"X", "x", 0.03}, {"Y", "y", 0.04}, {"Z", "z", 1.1},
};

constexpr alphabet_letter SPANISH[] = {
    {"A", "a", 12.5}, {"B", "b", 1.4}, {"C", "c", 4.7},  {"D", "d", 5.9},  {"E", "e", 13.7}, {"F", "f", 0.7},
    {"G", "g", 1.0},  {"H", "h", 0.7}, {"I", "i", 6.3},  {"J", "j", 0.4},  {"K", "k", 0.01}, {"L", "l", 5.0},
    {"M", "m", 3.2},  {"N", "n", 6.7}, {"Ñ", "ñ", 0.3},  {"O", "o", 8.7},  {"P", "p", 2.5},  {"Q", "q", 0.9},
    {"R", "r", 6.9},  {"S", "s", 8.0}, {"T", "t", 4.6},  {"U", "u", 3.9},  {"V", "v", 0.9},  {"W", "w", 0.02},
    {"X", "x", 0.2},  {"Y", "y", 0.9}, {"Z", "z", 0.5},
};

// Accented letters beside their plain ones, so that they sort as a
// French reader sorts them.
constexpr alphabet_letter FRENCH[] = {
    {"A", "a", 7.6},  {"À", "à", 0.5},  {"Â", "â", 0.05}, {"Æ", "æ", 0.01}, {"B", "b", 0.9},  {"C", "c", 3.3},
    {"Ç", "ç", 0.1},  {"D", "d", 3.7},  {"E", "e", 14.7}, {"É", "é", 1.9},  {"È", "è", 0.3},  {"Ê", "ê", 0.2},
    {"Ë", "ë", 0.01}, {"F", "f", 1.1},  {"G", "g", 0.9},  {"H", "h", 0.7},  {"I", "i", 7.5},  {"Î", "î", 0.05},
    {"Ï", "ï", 0.01}, {"J", "j", 0.5},  {"K", "k", 0.05}, {"L", "l", 5.5},  {"M", "m", 3.0},  {"N", "n", 7.1},
    {"O", "o", 5.8},  {"Ô", "ô", 0.05}, {"Œ", "œ", 0.01}, {"P", "p", 3.0},  {"Q", "q", 1.4},  {"R", "r", 6.7},
    {"S", "s", 7.9},  {"T", "t", 7.2},  {"U", "u", 6.3},  {"Ù", "ù", 0.05}, {"Û", "û", 0.05}, {"Ü", "ü", 0.01},
    {"V", "v", 1.8},  {"W", "w", 0.05}, {"X", "x", 0.4},  {"Y", "y", 0.1},  {"Ÿ", "ÿ", 0.01}, {"Z", "z", 0.1},
};

constexpr alphabet_letter POLISH[] = {
    {"A", "a", 8.9},  {"Ą", "ą", 1.0},  {"B", "b", 1.5}, {"C", "c", 4.0},  {"Ć", "ć", 0.4},  {"D", "d", 3.3},
    {"E", "e", 7.7},  {"Ę", "ę", 1.1},  {"F", "f", 0.3}, {"G", "g", 1.4},  {"H", "h", 1.1},  {"I", "i", 8.2},
    {"J", "j", 2.3},  {"K", "k", 3.5},  {"L", "l", 2.1}, {"Ł", "ł", 1.8},  {"M", "m", 2.8},  {"N", "n", 5.5},
    {"Ń", "ń", 0.2},  {"O", "o", 7.8},  {"Ó", "ó", 0.9}, {"P", "p", 3.1},  {"Q", "q", 0.01}, {"R", "r", 4.7},
    {"S", "s", 4.3},  {"Ś", "ś", 0.7},  {"T", "t", 4.0}, {"U", "u", 2.5},  {"V", "v", 0.01}, {"W", "w", 4.7},
    {"X", "x", 0.01}, {"Y", "y", 3.8},  {"Z", "z", 5.6}, {"Ź", "ź", 0.06}, {"Ż", "ż", 0.8},
};

// Dotted and dotless I are two letters, each with its own small form.
constexpr alphabet_letter TURKISH[] = {
    {"A", "a", 11.9}, {"B", "b", 2.8}, {"C", "c", 1.0}, {"Ç", "ç", 1.2}, {"D", "d", 4.7}, {"E", "e", 8.9},
    {"F", "f", 0.5},  {"G", "g", 1.3}, {"Ğ", "ğ", 1.1}, {"H", "h", 1.2}, {"I", "ı", 5.1}, {"İ", "i", 8.6},
    {"J", "j", 0.03}, {"K", "k", 4.7}, {"L", "l", 5.9}, {"M", "m", 3.8}, {"N", "n", 7.5}, {"O", "o", 2.5},
    {"Ö", "ö", 0.8},  {"P", "p", 0.9}, {"R", "r", 6.9}, {"S", "s", 3.0}, {"Ş", "ş", 1.8}, {"T", "t", 3.0},
    {"U", "u", 3.2},  {"Ü", "ü", 1.9}, {"V", "v", 1.0}, {"Y", "y", 3.3}, {"Z", "z", 1.5},
};

constexpr alphabet_letter GREEK[] = {
    {"Α", "α", 12.0}, {"Β", "β", 0.7}, {"Γ", "γ", 1.7}, {"Δ", "δ", 1.8}, {"Ε", "ε", 8.0}, {"Ζ", "ζ", 0.4},
    {"Η", "η", 5.0},  {"Θ", "θ", 1.3}, {"Ι", "ι", 9.0}, {"Κ", "κ", 4.0}, {"Λ", "λ", 2.9}, {"Μ", "μ", 3.4},
    {"Ν", "ν", 6.6},  {"Ξ", "ξ", 0.6}, {"Ο", "ο", 9.8}, {"Π", "π", 4.2}, {"Ρ", "ρ", 4.5}, {"Σ", "σ", 7.5},
    {"Τ", "τ", 8.0},  {"Υ", "υ", 4.3}, {"Φ", "φ", 0.8}, {"Χ", "χ", 1.2}, {"Ψ", "ψ", 0.15}, {"Ω", "ω", 2.0},
};

constexpr alphabet_letter RUSSIAN[] = {
    {"А", "а", 8.0}, {"Б", "б", 1.6}, {"В", "в", 4.5}, {"Г", "г", 1.7}, {"Д", "д", 3.0}, {"Е", "е", 8.5},
    {"Ё", "ё", 0.04}, {"Ж", "ж", 0.9}, {"З", "з", 1.6}, {"И", "и", 7.4}, {"Й", "й", 1.2}, {"К", "к", 3.5},
    {"Л", "л", 4.4}, {"М", "м", 3.2}, {"Н", "н", 6.7}, {"О", "о", 11.0}, {"П", "п", 2.8}, {"Р", "р", 4.7},
    {"С", "с", 5.5}, {"Т", "т", 6.3}, {"У", "у", 2.6}, {"Ф", "ф", 0.3}, {"Х", "х", 1.0}, {"Ц", "ц", 0.5},
    {"Ч", "ч", 1.4}, {"Ш", "ш", 0.7}, {"Щ", "щ", 0.4}, {"Ъ", "ъ", 0.04}, {"Ы", "ы", 1.9}, {"Ь", "ь", 1.7},
    {"Э", "э", 0.3}, {"Ю", "ю", 0.6}, {"Я", "я", 2.0},
};

constexpr alphabet_letter UKRAINIAN[] = {
    {"А", "а", 8.4}, {"Б", "б", 1.6}, {"В", "в", 5.4}, {"Г", "г", 1.6}, {"Ґ", "ґ", 0.01}, {"Д", "д", 3.3},
    {"Е", "е", 5.0}, {"Є", "є", 0.4}, {"Ж", "ж", 0.9}, {"З", "з", 2.2}, {"И", "и", 6.1}, {"І", "і", 5.9},
    {"Ї", "ї", 0.6}, {"Й", "й", 1.2}, {"К", "к", 3.6}, {"Л", "л", 3.6}, {"М", "м", 3.1}, {"Н", "н", 6.5},
    {"О", "о", 9.4}, {"П", "п", 2.9}, {"Р", "р", 4.8}, {"С", "с", 4.3}, {"Т", "т", 5.3}, {"У", "у", 3.3},
    {"Ф", "ф", 0.3}, {"Х", "х", 1.2}, {"Ц", "ц", 0.7}, {"Ч", "ч", 1.5}, {"Ш", "ш", 0.8}, {"Щ", "щ", 0.4},
    {"Ь", "ь", 1.7}, {"Ю", "ю", 0.8}, {"Я", "я", 2.9},
};

constexpr alphabet_letter BULGARIAN[] = {
    {"А", "а", 9.0}, {"Б", "б", 1.4}, {"В", "в", 4.3}, {"Г", "г", 1.6}, {"Д", "д", 3.3}, {"Е", "е", 8.0},
    {"Ж", "ж", 0.7}, {"З", "з", 2.0}, {"И", "и", 7.9}, {"Й", "й", 0.8}, {"К", "к", 3.6}, {"Л", "л", 3.7},
    {"М", "м", 2.8}, {"Н", "н", 7.6}, {"О", "о", 8.4}, {"П", "п", 3.0}, {"Р", "р", 5.3}, {"С", "с", 5.0},
    {"Т", "т", 6.9}, {"У", "у", 1.5}, {"Ф", "ф", 0.3}, {"Х", "х", 0.8}, {"Ц", "ц", 0.7}, {"Ч", "ч", 1.2},
    {"Ш", "ш", 0.6}, {"Щ", "щ", 0.5}, {"Ъ", "ъ", 1.9}, {"Ь", "ь", 0.05}, {"Ю", "ю", 0.2}, {"Я", "я", 1.8},
};

// Hebrew has no case: its letters are their own small forms.  The five
// final forms are shown as the usual letters in the grid.
constexpr alphabet_letter HEBREW[] = {
    {"א", "א", 6.0}, {"ב", "ב", 4.8}, {"ג", "ג", 1.2}, {"ד", "ד", 2.6}, {"ה", "ה", 10.0}, {"ו", "ו", 11.0},
    {"ז", "ז", 0.9}, {"ח", "ח", 2.3}, {"ט", "ט", 1.3}, {"י", "י", 11.0}, {"כ", "כ", 3.2}, {"ל", "ל", 7.4},
    {"מ", "מ", 6.5}, {"נ", "נ", 4.0}, {"ס", "ס", 1.1}, {"ע", "ע", 3.7}, {"פ", "פ", 1.9}, {"צ", "צ", 1.2},
    {"ק", "ק", 1.9}, {"ר", "ר", 5.7}, {"ש", "ש", 4.4}, {"ת", "ת", 5.4},
};

// -------------------------------------------------------------- the folds
// What --accents strip makes of the three it holds.
constexpr letter_fold LATIN_STRIPPED[] = {{"É", "E"}, {"é", "E"}, {"Ñ", "N"}, {"ñ", "N"}, {"Ç", "C"}, {"ç", "C"}};

// Capitals never take ß: it is written SS.
constexpr letter_fold GERMAN_FOLDS[] = {{"ß", "SS"}, {"ẞ", "SS"}};

// Spanish word searches drop the acute accent and the diaeresis; Ñ is a
// letter of its own.
constexpr letter_fold SPANISH_FOLDS[] = {{"Á", "A"}, {"É", "E"}, {"Í", "I"}, {"Ó", "O"}, {"Ú", "U"}, {"Ü", "U"},
                                         {"á", "A"}, {"é", "E"}, {"í", "I"}, {"ó", "O"}, {"ú", "U"}, {"ü", "U"}};

constexpr letter_fold FRENCH_STRIPPED[] = {
    {"À", "A"}, {"Â", "A"}, {"Æ", "AE"}, {"Ç", "C"}, {"É", "E"}, {"È", "E"}, {"Ê", "E"},  {"Ë", "E"},
    {"Î", "I"}, {"Ï", "I"}, {"Ô", "O"},  {"Œ", "OE"}, {"Ù", "U"}, {"Û", "U"}, {"Ü", "U"},  {"Ÿ", "Y"},
    {"à", "A"}, {"â", "A"}, {"æ", "AE"}, {"ç", "C"}, {"é", "E"}, {"è", "E"}, {"ê", "E"},  {"ë", "E"},
    {"î", "I"}, {"ï", "I"}, {"ô", "O"},  {"œ", "OE"}, {"ù", "U"}, {"û", "U"}, {"ü", "U"},  {"ÿ", "Y"},
};

// The circumflex of borrowed words goes; the two I's keep their dots.
constexpr letter_fold TURKISH_FOLDS[] = {{"Â", "A"}, {"â", "A"}, {"Î", "İ"}, {"î", "İ"}, {"Û", "U"}, {"û", "U"}};

// Capitals drop the tonos; the final sigma is a sigma.
constexpr letter_fold GREEK_FOLDS[] = {
    {"ς", "Σ"}, {"ά", "Α"}, {"έ", "Ε"}, {"ή", "Η"}, {"ί", "Ι"}, {"ϊ", "Ι"}, {"ΐ", "Ι"}, {"ό", "Ο"},
    {"ύ", "Υ"}, {"ϋ", "Υ"}, {"ΰ", "Υ"}, {"ώ", "Ω"}, {"Ά", "Α"}, {"Έ", "Ε"}, {"Ή", "Η"}, {"Ί", "Ι"},
    {"Ϊ", "Ι"}, {"Ό", "Ο"}, {"Ύ", "Υ"}, {"Ϋ", "Υ"}, {"Ώ", "Ω"},
};

// The forms a word ends in: Hebrew's five final letters, and Greek's
// small final sigma (capitals have none).
constexpr letter_fold GREEK_FINALS[] = {{"σ", "ς"}};
constexpr letter_fold HEBREW_FINALS[] = {{"כ", "ך"}, {"מ", "ם"}, {"נ", "ן"}, {"פ", "ף"}, {"צ", "ץ"}};

// Final forms as the usual letters; the vowel points and other marks of
// pointed text go (a grid holds consonants).
constexpr letter_fold HEBREW_FOLDS[] = {
    {"ך", "כ"}, {"ם", "מ"}, {"ן", "נ"}, {"ף", "פ"}, {"ץ", "צ"}, {"\u05B0", ""}, {"\u05B1", ""},
    {"\u05B2", ""}, {"\u05B3", ""}, {"\u05B4", ""}, {"\u05B5", ""}, {"\u05B6", ""}, {"\u05B7", ""}, {"\u05B8", ""},
    {"\u05B9", ""}, {"\u05BA", ""}, {"\u05BB", ""}, {"\u05BC", ""}, {"\u05BD", ""}, {"\u05BF", ""}, {"\u05C1", ""},
    {"\u05C2", ""}, {"\u05C7", ""},
};

constexpr const char *LATIN_BLOCKED[] = {"en", "fr", "es", "de", "it", "pt"};
constexpr const char *GERMAN_BLOCKED[] = {"de", "en"};
constexpr const char *SPANISH_BLOCKED[] = {"es", "en"};
constexpr const char *FRENCH_BLOCKED[] = {"fr", "en"};
constexpr const char *POLISH_BLOCKED[] = {"pl", "en"};
constexpr const char *TURKISH_BLOCKED[] = {"tr", "en"};
constexpr const char *CYRILLIC_BLOCKED[] = {"ru"};

constexpr alphabet ALPHABETS[] = {
    {"latin", "A to Z with É, Ñ and Ç (the program's own letters)", false, LATIN, {}, LATIN_STRIPPED, LATIN_BLOCKED,
     false, true},
    {"de", "German: A to Z with Ä, Ö and Ü; ß is written SS", false, GERMAN, GERMAN_FOLDS, {}, GERMAN_BLOCKED, true},
    {"es", "Spanish: A to Z with Ñ; other accents dropped", false, SPANISH, SPANISH_FOLDS, {}, SPANISH_BLOCKED, true},
    {"fr", "French: A to Z with its accented letters (--accents strip makes them plain)", false, FRENCH, {},
     FRENCH_STRIPPED, FRENCH_BLOCKED, true},
    {"pl", "Polish: A to Z with Ą Ć Ę Ł Ń Ó Ś Ź Ż", false, POLISH, {}, {}, POLISH_BLOCKED, true},
    {"tr", "Turkish: with Ç Ğ I İ Ö Ş Ü (dotless and dotted I apart)", false, TURKISH, TURKISH_FOLDS, {},
     TURKISH_BLOCKED, true},
    {"el", "Greek: Α to Ω, capitals without accents", false, GREEK, GREEK_FOLDS, {}, {}, true, false, GREEK_FINALS},
    {"ru", "Russian: Cyrillic А to Я with Ё", false, RUSSIAN, {}, {}, CYRILLIC_BLOCKED, true},
    {"uk", "Ukrainian: Cyrillic with Ґ Є І Ї", false, UKRAINIAN, {}, {}, CYRILLIC_BLOCKED, true},
    {"bg", "Bulgarian: Cyrillic with Ъ and Ь", false, BULGARIAN, {}, {}, CYRILLIC_BLOCKED, true},
    {"he", "Hebrew: read right to left; final forms shown as the usual letters", true, HEBREW, HEBREW_FOLDS, {}, {},
     true, false, HEBREW_FINALS},
};

// ------------------------------------------------------------ characters
struct character {
    char32_t code = 0;
    std::size_t length = 0;  // 0 at the end
};

character next_character(std::string_view s) {
    if (s.empty()) return {};
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x80) return {lead, 1};
    char32_t cp = 0;
    const std::size_t n = codepage::decode_utf8(s, &cp);
    return n ? character{cp, n} : character{lead, 1};  // a stray byte is refused as itself
}

bool starts_with(std::string_view s, const char *prefix) { return s.substr(0, std::char_traits<char>::length(prefix)) == prefix; }

int index_of_form(const alphabet &a, std::string_view s, std::size_t *length) {
    // The longest form that matches: a letter written with a combining
    // mark is two characters.
    int best = -1;
    std::size_t best_length = 0;
    for (std::size_t k = 0; k < a.letters.size(); ++k)
        for (const char *form : {a.letters[k].capital, a.letters[k].small}) {
            const std::size_t n = std::char_traits<char>::length(form);
            if (n > best_length && starts_with(s, form)) best = static_cast<int>(k), best_length = n;
        }
    *length = best_length;
    return best;
}

const letter_fold *fold_of(std::span<const letter_fold> folds, std::string_view s) {
    const letter_fold *best = nullptr;
    for (const letter_fold &f : folds)
        if (starts_with(s, f.written) &&
            (!best || std::char_traits<char>::length(f.written) > std::char_traits<char>::length(best->written)))
            best = &f;
    return best;
}

// A plain ASCII letter in either case as its capital, for the folds that
// give capitals.
int index_of_capital(const alphabet &a, std::string_view capital) {
    for (std::size_t k = 0; k < a.letters.size(); ++k)
        if (capital == a.letters[k].capital) return static_cast<int>(k);
    return -1;
}

}  // namespace

std::span<const alphabet> alphabets() { return ALPHABETS; }

const alphabet *alphabet_named(std::string_view name) {
    for (const alphabet &a : ALPHABETS)
        if (name == a.name) return &a;
    return nullptr;
}

std::string alphabet_names() {
    std::string names;
    for (const alphabet &a : ALPHABETS) names += std::string(names.empty() ? "" : ", ") + a.name;
    return names;
}

char letter_byte(const alphabet &a, int k) {
    if (a.code_page && k >= 26) return LATIN_BYTES[k - 26];
    return static_cast<char>(k < 26 ? 'A' + k : 0x80 + (k - 26));
}

int letter_index(const alphabet &a, char byte) {
    for (int k = 0; k < static_cast<int>(a.letters.size()); ++k)
        if (letter_byte(a, k) == byte) return k;
    return -1;
}

namespace {

// The program's own letters are read as its word lists read them: through
// its code page, small letters raised, the accents it cannot hold made
// plain.
spelled_word spell_in_code_page(const alphabet &a, std::string_view utf8, accents how) {
    spelled_word out;
    for (std::size_t at = 0; at < utf8.size();) {
        const character ch = next_character(utf8.substr(at));
        const letter_fold *fold = how == accents::strip ? fold_of(a.stripped, utf8.substr(at)) : nullptr;
        const std::string one = host::utf8_to_cp437(std::string(fold ? std::string_view(fold->as) : utf8.substr(at, ch.length)));
        char letter = one.size() == 1 ? list_letter(one[0]) : 0;
        // A Latin-1 capital the code page lacks (È) is taken as its small
        // letter is (è), whose accent the code page makes plain.
        if (!letter && ch.code >= 0xC0 && ch.code <= 0xDE && ch.code != 0xD7) {
            const std::string small = host::utf8_to_cp437(codepage::encode_utf8(ch.code + 0x20));
            letter = small.size() == 1 ? list_letter(small[0]) : 0;
        }
        if (!letter) return {{}, ch.code};
        out.letters += letter;
        at += ch.length;
    }
    return out;
}

}  // namespace

spelled_word spell(const alphabet &a, std::string_view utf8, accents how) {
    if (a.code_page) return spell_in_code_page(a, utf8, how);
    spelled_word out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::string_view rest = utf8.substr(at);
        const letter_fold *fold = how == accents::strip ? fold_of(a.stripped, rest) : nullptr;
        if (!fold) fold = fold_of(a.folds, rest);
        std::size_t length = 0;
        const int k = fold ? -1 : index_of_form(a, rest, &length);
        if (fold) {
            // The fold's capitals, each a letter of the alphabet.
            for (std::string_view as = fold->as; !as.empty();) {
                std::size_t n = 0;
                const int j = index_of_form(a, as, &n);
                if (j < 0 || n == 0) break;
                out.letters += letter_byte(a, j);
                as.remove_prefix(n);
            }
            at += std::char_traits<char>::length(fold->written);
        } else if (k >= 0) {
            out.letters += letter_byte(a, k);
            at += length;
        } else {
            out.letters.clear();
            out.refused = next_character(rest).code;
            return out;
        }
    }
    return out;
}

std::string shown(const alphabet &a, std::string_view letters, letter_case c) {
    if (a.code_page) {
        std::string bytes(letters);
        if (c == letter_case::lower)
            for (char &b : bytes) b = codepage::toLower(b);
        return host::cp437_to_utf8(bytes);
    }
    std::string out;
    for (const char byte : letters) {
        const int k = letter_index(a, byte);
        if (k < 0) {
            out += byte == ' ' ? " " : "?";
            continue;
        }
        out += c == letter_case::upper ? a.letters[static_cast<std::size_t>(k)].capital
                                       : a.letters[static_cast<std::size_t>(k)].small;
    }
    return out;
}

std::string shown_word(const alphabet &a, std::string_view letters, letter_case c) {
    std::string out;
    const auto end_word = [&a, &out]() {
        for (const letter_fold &f : a.finals) {
            const std::string_view usual = f.written;
            if (out.size() >= usual.size() && std::string_view(out).substr(out.size() - usual.size()) == usual) {
                out.replace(out.size() - usual.size(), usual.size(), f.as);
                return;
            }
        }
    };
    for (const char byte : letters) {
        if (byte == ' ') end_word();
        out += shown(a, std::string_view(&byte, 1), c);
    }
    end_word();
    return out;
}

bool before(const alphabet &a, std::string_view x, std::string_view y) {
    const auto order = [&a](char byte) {
        const int k = letter_index(a, byte);
        return k < 0 ? static_cast<int>(static_cast<unsigned char>(byte)) + 1000 : k;
    };
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [&](char p, char q) { return order(p) < order(q); });
}

const alphabet *alphabet_of(const std::vector<std::string> &utf8_words) {
    for (const alphabet &a : ALPHABETS) {
        bool all = true;
        for (const std::string &w : utf8_words) all = all && spell(a, w).refused == 0;
        if (all) return &a;
    }
    return nullptr;
}

std::string filler_letters(const alphabet &a, accents how) {
    if (!a.weighted_filler) return {};
    // Shares in tenths of a percent, each letter at least once, a stripped
    // letter's share going to its plain one.
    std::vector<double> share(a.letters.size(), 0.0);
    for (std::size_t k = 0; k < a.letters.size(); ++k) {
        const letter_fold *fold = how == accents::strip ? fold_of(a.stripped, a.letters[k].capital) : nullptr;
        const int to = fold ? index_of_capital(a, std::string_view(fold->as).substr(0, 1)) : static_cast<int>(k);
        share[static_cast<std::size_t>(to >= 0 ? to : static_cast<int>(k))] += a.letters[k].share;
    }
    std::string out;
    for (std::size_t k = 0; k < a.letters.size(); ++k) {
        if (share[k] <= 0.0) continue;
        const int times = std::max(1, static_cast<int>(std::lround(share[k] * 10)));
        out.append(static_cast<std::size_t>(times), letter_byte(a, static_cast<int>(k)));
    }
    return out;
}

std::string named_character(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    const bool shown = c > 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
    return shown ? std::string(code) + " (" + codepage::encode_utf8(c) + ")" : std::string(code);
}

}  // namespace lists
