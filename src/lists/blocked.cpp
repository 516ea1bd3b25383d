#include "lists/blocked.h"

#include <algorithm>
#include <string>

#include "host/host.h"
#include "lists/stored_list.h"

namespace lists {
namespace detail {
extern const char *const BLOCKED_ENTRIES[];
extern const std::size_t N_BLOCKED_ENTRIES;
}  // namespace detail

namespace {

// Letters a grid cannot hold, as a grid spells the word that has them: a
// German word with an umlaut or ß is still read, without them, in a grid
// of plain letters.  (É, Ñ and Ç the grid keeps; the other accents the
// conversion to the program's characters makes plain.)
struct folded_letter {
    const char *utf8, *plain;
};
constexpr folded_letter FOLDED[] = {
    {"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"Ä", "A"}, {"Ö", "O"}, {"Ü", "U"}, {"ß", "ss"},
    {"à", "a"}, {"è", "e"}, {"ì", "i"}, {"ò", "o"}, {"ù", "u"}, {"â", "a"}, {"ê", "e"},
    {"î", "i"}, {"ô", "o"}, {"û", "u"}, {"ã", "a"}, {"õ", "o"}, {"á", "a"}, {"í", "i"},
    {"ó", "o"}, {"ú", "u"}, {"ë", "e"}, {"ï", "i"}, {"œ", "oe"}, {"æ", "ae"},
};

std::string folded(const std::string &utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const folded_letter *match = nullptr;
        for (const folded_letter &f : FOLDED)
            if (utf8.compare(at, std::char_traits<char>::length(f.utf8), f.utf8) == 0) match = &f;
        out += match ? match->plain : utf8.substr(at, 1);
        at += match ? std::char_traits<char>::length(match->utf8) : 1;
    }
    return out;
}

}  // namespace

std::string blocked_form(const std::string &utf8) {
    std::string out;
    for (const char c : host::utf8_to_cp437(folded(utf8))) {
        if (c == '-') continue;  // "arse-hole" is spelled without it
        const char letter = list_letter(c);
        if (!letter) return {};
        out += letter;
    }
    return static_cast<int>(out.size()) >= SHORTEST_BLOCKED_WORD ? out : std::string();
}

const std::vector<std::string> &blocked_words() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> all;
        for (std::size_t k = 0; k < detail::N_BLOCKED_ENTRIES; ++k)
            if (std::string w = blocked_form(detail::BLOCKED_ENTRIES[k]); !w.empty()) all.push_back(std::move(w));
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return words;
}

std::shared_ptr<const engine::word_index> blocked_index() {
    static const std::shared_ptr<const engine::word_index> index = engine::index_words(blocked_words());
    return index;
}

std::shared_ptr<const engine::word_index> blocked_index(const std::vector<std::string> &more) {
    if (more.empty()) return blocked_index();
    std::vector<std::string> all = blocked_words();
    all.insert(all.end(), more.begin(), more.end());
    return engine::index_words(all);
}

}  // namespace lists
