#include "batch/list_text.h"

#include "words.h"

namespace batch {
namespace {

constexpr char ENTRY_SEPARATORS[] = ",;\t";
constexpr char BLANKS[] = " \t";


std::string trimmed(const std::string &s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool names_no_directions(const std::string &entry) { return entry.find_first_of(BLANKS) == std::string::npos; }

}  // namespace

stored_list_text as_stored_list(const std::string &utf8, int default_directions) {
    stored_list_text out;
    for (const list_line &source : list_lines_of(utf8)) {
        const std::string line = source.text.substr(0, source.text.find('#'));
        std::size_t at = 0;
        for (;;) {
            const std::size_t end = line.find_first_of(ENTRY_SEPARATORS, at);
            std::string entry = trimmed(line.substr(at, end == std::string::npos ? end : end - at));
            if (!entry.empty()) {
                out.entry_of.push_back(entry);
                if (default_directions && names_no_directions(entry))
                    entry.append(" ").append(std::to_string(default_directions));
                out.text += entry + "\n";
                out.line_of.push_back(source.number);
            }
            if (end == std::string::npos) break;
            at = end + 1;
        }
    }
    return out;
}

}  // namespace batch
