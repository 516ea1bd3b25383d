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

}  // namespace lists
