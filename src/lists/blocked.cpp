#include "lists/blocked.h"

#include <algorithm>

#include "host/host.h"
#include "lists/stored_list.h"

namespace lists {
namespace detail {
extern const char *const BLOCKED_ENTRIES[];
extern const std::size_t N_BLOCKED_ENTRIES;
}  // namespace detail

std::string blocked_form(const std::string &utf8) {
    std::string out;
    for (const char c : host::utf8_to_cp437(utf8)) {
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
