#include "lists/blocked.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <string>

#include "host/host.h"
#include "lists/alphabets.h"
#include "lists/stored_list.h"

namespace lists {
namespace detail {
struct blocked_entry {
    const char *language, *entry;
};
extern const blocked_entry BLOCKED_ENTRIES[];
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
        // Every folded letter is beyond ASCII.
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            out += utf8[at++];
            continue;
        }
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

namespace {

bool takes(const alphabet &a, const char *language) {
    for (const char *own : a.blocked_languages)
        if (std::string_view(own) == language) return true;
    return false;
}

// An entry as a grid of the alphabet spells it: the program's own letters
// as above; any other alphabet's by its own spelling, hyphens dropped.
}  // namespace

std::string blocked_form(const alphabet &a, const std::string &utf8) {
    if (a.code_page) return blocked_form(utf8);
    std::string text;
    for (const char c : utf8)
        if (c != '-') text += c;
    const spelled_word w = spell(a, text);
    return w.refused == 0 && static_cast<int>(w.letters.size()) >= SHORTEST_BLOCKED_WORD ? w.letters : std::string();
}

namespace {

std::vector<std::string> words_for(const alphabet &a) {
    std::vector<std::string> all;
    for (std::size_t k = 0; k < detail::N_BLOCKED_ENTRIES; ++k)
        if (takes(a, detail::BLOCKED_ENTRIES[k].language))
            if (std::string w = blocked_form(a, detail::BLOCKED_ENTRIES[k].entry); !w.empty()) all.push_back(std::move(w));
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

std::size_t number_of(const alphabet &a) { return static_cast<std::size_t>(&a - alphabets().data()); }

// Each alphabet's words and index, made the first time they are asked for
// and then shared by every thread.
struct made_for_alphabet {
    std::once_flag once;
    std::vector<std::string> words;
    std::shared_ptr<const engine::word_index> index;
};

made_for_alphabet &made_for(const alphabet &a) {
    static std::vector<made_for_alphabet> made(alphabets().size());
    made_for_alphabet &m = made[number_of(a)];
    std::call_once(m.once, [&] {
        m.words = words_for(a);
        m.index = engine::index_words(m.words);
    });
    return m;
}

}  // namespace

const std::vector<std::string> &blocked_words(const alphabet &a) { return made_for(a).words; }
const std::vector<std::string> &blocked_words() { return blocked_words(alphabets().front()); }

std::shared_ptr<const engine::word_index> blocked_index(const alphabet &a) { return made_for(a).index; }
std::shared_ptr<const engine::word_index> blocked_index() { return blocked_index(alphabets().front()); }

std::shared_ptr<const engine::word_index> blocked_index(const alphabet &a, const std::vector<std::string> &more) {
    if (more.empty()) return blocked_index(a);
    std::vector<std::string> all = blocked_words(a);
    all.insert(all.end(), more.begin(), more.end());
    return engine::index_words(all);
}
std::shared_ptr<const engine::word_index> blocked_index(const std::vector<std::string> &more) {
    return blocked_index(alphabets().front(), more);
}

}  // namespace lists
