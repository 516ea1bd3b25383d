// Text on disk is UTF-8; in memory every character is one CP437 byte.
#include <cstdint>

#include "console/cp437.h"
#include "host/host.h"

namespace host {
namespace {

constexpr char UNMAPPABLE = '?';
constexpr unsigned char FIRST_HIGH = 0x80;

void append_utf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when the
// bytes there are not well-formed UTF-8 (overlong forms and surrogates
// included).
std::size_t decode_utf8(const std::string &s, std::size_t i, char32_t *cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    std::size_t len;
    char32_t value, min;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2, value = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3, value = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4, value = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *cp = value;
    return len;
}

}  // namespace

std::string utf8_to_cp437(const std::string &utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        std::size_t len = b < 0x80 ? 0 : decode_utf8(utf8, i, &cp);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else if (len == 0) {
            out += static_cast<char>(b);  // not UTF-8: most likely a CP437 file
            ++i;
        } else {
            int mapped = con::unicode_to_cp437(cp);
            out += mapped < 0 ? UNMAPPABLE : static_cast<char>(mapped);
            i += len;
        }
    }
    return out;
}

std::string cp437_to_utf8(const std::string &cp437) {
    std::string out;
    out.reserve(cp437.size() * 2);
    for (char c : cp437) {
        // Below 128 a file holds ASCII, line ends and tabs, not the glyphs
        // the screen shows for those bytes.
        unsigned char b = static_cast<unsigned char>(c);
        append_utf8(out, b < FIRST_HIGH ? char32_t{b} : con::cp437_to_unicode(b));
    }
    return out;
}

}  // namespace host
