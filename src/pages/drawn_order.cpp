// Right-to-left text in the order the drawn forms set it: cairo draws
// characters left to right as they come and lays out no bidi text itself.
#include <fribidi.h>

#include <string>
#include <vector>

#include "pages/pages.h"
#include "parts.h"

namespace pages {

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

}  // namespace pages
