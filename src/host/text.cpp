// Text on disk is UTF-8; in memory every character is one CP437 byte.
#include <cstdint>

#include "codepage/cp437.h"
#include "codepage/utf8.h"
#include "host/host.h"

namespace host {
namespace {

constexpr char UNMAPPABLE = '?';
constexpr unsigned char FIRST_HIGH = 0x80;

void append_utf8(std::string &out, char32_t cp) { out += codepage::encode_utf8(cp); }

}  // namespace

std::string utf8_to_cp437(const std::string &utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        const std::size_t len = codepage::decode_utf8(std::string_view(utf8).substr(i), &cp);
        if (len == 0) {
            out += utf8[i];  // ASCII, or not UTF-8: most likely a CP437 file
            ++i;
        } else {
            int mapped = codepage::unicode_to_cp437(cp);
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
        const auto b = static_cast<unsigned char>(c);
        if (b < FIRST_HIGH)
            out += c;
        else
            append_utf8(out, codepage::cp437_to_unicode(b));
    }
    return out;
}

}  // namespace host
