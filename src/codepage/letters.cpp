/*
 * Classifies and converts one byte at a time: a range test settles the ASCII letters first, then a
 * linear search of a small table handles the accented ones. Going up and going down use separate
 * tables because several small letters share one capital, so the way down cannot be derived from
 * the way up.
 */
#include "codepage/letters.h"

namespace codepage {
namespace {

struct case_pair {
    unsigned char lower, upper;
};
constexpr case_pair ACCENTED_LOWER[] = {
    {130, 144},  // é É
    {131, 'A'},  // â
    {133, 'A'},  // à
    {135, 128},  // ç Ç
    {136, 'E'},  // ê
    {138, 'E'},  // è
    {140, 'I'},  // î
    {147, 'O'},  // ô
    {150, 'U'},  // û
    {151, 'U'},  // ù
    {164, 165},  // ñ Ñ
};
constexpr case_pair ACCENTED_UPPER[] = {
    {135, 128},  // ç Ç
    {130, 144},  // é É
    {164, 165},  // ñ Ñ
};

// Where plain char is signed, codes from 128 up are negative and would never equal a table entry
// without this.
unsigned char byte(char c) { return static_cast<unsigned char>(c); }

bool is_ascii_upper(char c) { return byte(c) >= 'A' && byte(c) <= 'Z'; }
bool is_ascii_lower(char c) { return byte(c) >= 'a' && byte(c) <= 'z'; }
constexpr int ASCII_CASE_SHIFT = 'a' - 'A';

}  // namespace

int isUpper(char c) {
    if (is_ascii_upper(c)) return 1;
    for (const auto &pair : ACCENTED_UPPER)
        if (byte(c) == pair.upper) return 1;
    return 0;
}

int isLower(char c) {
    if (is_ascii_lower(c)) return 1;
    for (const auto &pair : ACCENTED_LOWER)
        if (byte(c) == pair.lower) return 1;
    return 0;
}

char toUpper(char c) {
    if (is_ascii_lower(c)) return static_cast<char>(c - ASCII_CASE_SHIFT);
    for (const auto &pair : ACCENTED_LOWER)
        if (byte(c) == pair.lower) return static_cast<char>(pair.upper);
    return c;
}

char toLower(char c) {
    if (is_ascii_upper(c)) return static_cast<char>(c + ASCII_CASE_SHIFT);
    for (const auto &pair : ACCENTED_UPPER)
        if (byte(c) == pair.upper) return static_cast<char>(pair.lower);
    return c;
}

char plainCapital(char c) {
    // Here the lower field holds the plain capital and upper the accented one, so 144 gives 'E'.
    constexpr case_pair PLAIN[] = {{'C', 128}, {'E', 144}, {'N', 165}};
    for (const auto &pair : PLAIN)
        if (byte(c) == pair.upper) return static_cast<char>(pair.lower);
    return c;
}

}  // namespace codepage
