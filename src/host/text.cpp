// Text on disk is UTF-8; in memory every character is one CP437 byte.
#include <algorithm>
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
    // Below 128 a file holds ASCII, line ends and tabs, not the glyphs the
    // screen shows for those bytes; plain ASCII, as nearly every list and
    // page is, is its own UTF-8 and is copied whole.
    const auto high = std::find_if(cp437.begin(), cp437.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= FIRST_HIGH; });
    std::string out(cp437.begin(), high);
    if (high == cp437.end()) return out;
    out.reserve(cp437.size() * 2);
    for (auto at = high; at != cp437.end(); ++at) {
        const auto b = static_cast<unsigned char>(*at);
        if (b < FIRST_HIGH)
            out += *at;
        else
            append_utf8(out, codepage::cp437_to_unicode(b));
    }
    return out;
}

}  // namespace host
