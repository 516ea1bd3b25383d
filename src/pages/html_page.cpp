// The page to play in a browser.
//
// The page carries what a printed puzzle shows and nothing more: the
// letters of the rectangle, the words and the directions each may run in.
// Where the words lie is worked out by the page's script from the letters,
// so reading the page's source gives no answer away.  The secret words,
// the hidden message and a clue sheet's words, which the printed puzzle
// does not show, are carried masked (see masked()).  The grid, the list and the message's blanks are
// plain HTML, so that with scripts off the page still prints.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "html_assets.h"
#include "parts.h"

namespace pages {
namespace {

struct entity {
    char c;
    const char *text;
};
constexpr entity ENTITIES[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};

std::string escaped(const std::string &utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        const entity *e = std::find_if(std::begin(ENTITIES), std::end(ENTITIES), [c](const entity &x) { return x.c == c; });
        if (e != std::end(ENTITIES))
            out += e->text;
        else
            out += c;
    }
    return out;
}

// The program's CP437 as the page's UTF-8, safe inside text and attributes.
std::string html_text(const std::string &cp437) { return escaped(host::cp437_to_utf8(cp437)); }
// A page's own text, and a puzzle's letters, as the page writes them.
std::string html_text(const page_text &t, const std::string &text) { return escaped(text_shown(t, text)); }
std::string html_letters(const engine::puzzle &z, const std::string &letters) { return escaped(letters_shown(z, letters)); }

// The page's language: its alphabet's, or English for the program's own
// letters.
std::string language_of(const std::vector<engine::puzzle> &puzzles) {
    return puzzles.empty() || puzzles.front().alphabet.empty() ? "en" : puzzles.front().alphabet;
}

// Text that reads right to left runs so on the page, while the grid stays
// a grid.
const char *text_direction(const engine::puzzle &p) {
    return reads_right_to_left(p) ? " dir=\"rtl\"" : "";
}

std::string page_title(const page_text &t) { return t.title.empty() ? "Word search" : html_text(t, t.title); }

// A puzzle's number as its section shows it: its number in its set, else
// its place in the file.
std::string shown_number(const page_options &o, std::size_t k) {
    return std::to_string(o.number > 0 ? o.number : static_cast<int>(k) + 1);
}

// The id a chooser's link leads to, and the section's name.
std::string section_id(const page_options &o, std::size_t k) { return "puzzle-" + shown_number(o, k); }

std::string section_name(const page_options &o, std::size_t k) { return "Puzzle " + shown_number(o, k); }

void add_heading(std::string &out, const page_text &t, const page_options &o) {
    out += "<header>";
    if (!t.title.empty()) out += "<h1>" + html_text(t, t.title) + "</h1>";
    if (o.number > 0) {
        out += "<p class=\"number\">Puzzle " + std::to_string(o.number);
        if (o.seed != 0) out += " <small>(seed " + std::to_string(o.seed) + ")</small>";
        out += "</p>";
    }
    if (!t.instructions.empty()) {
        out += "<div class=\"instructions\">";
        for (const std::string &line : t.instructions) out += "<p>" + html_text(t, line) + "</p>";
        out += "</div>";
    }
    if (o.name_line) out += "<p class=\"name-line\">Name <span></span> Date <span></span></p>";
    out += "</header>";
}

void add_grid(std::string &out, const engine::puzzle &p) {
    out += "<div class=\"frame\" style=\"--rows:" + std::to_string(p.n_row) + ";--cols:" + std::to_string(p.n_col) +
           "\"><div class=\"board\"><table class=\"grid\">";
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r) {
        out += "<tr>";
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            // A cell outside a shaped puzzle keeps its place in the grid
            // but shows and holds nothing.
            out += p.is_outside(r, c) ? std::string("<td class=\"off\"></td>")
                                      : "<td>" + html_letters(p, std::string(1, p.puzzle_letter(r, c))) + "</td>";
        out += "</tr>";
    }
    out += "</table></div></div>";
}

// Only the words the grid holds: one that was never placed cannot be found.
// A phrase is listed with its spaces and found by its letters.
// A long list's columns are as wide as its longest word, in letters.
void add_words(std::string &out, const engine::puzzle &p) {
    std::string longest;
    if (crowding_of(p).long_list) {
        std::size_t most = 0;
        for (const int k : words_listed(p)) most = std::max(most, p.word[k].listed().size());
        longest = " style=\"--longest:" + std::to_string(most) + "\"";
    }
    out += "<ul class=\"words\"" + longest + text_direction(p) + " aria-label=\"Words to find\">";
    for (const int k : words_in_reading_order(p))
        if (const engine::word_record &w = p.word[k]; p.is_placed(k)) {
            // A phrase, or a word that ends in a final form, is found by
            // letters other than the ones it is listed in.
            const std::string listed = escaped(words_shown(p, w.listed())), letters = html_letters(p, w.letter);
            out += "<li data-dirs=\"" + std::to_string(w.direction_allowed) + "\"" +
                   (listed != letters ? " data-word=\"" + letters + "\"" : std::string()) + ">" + listed + "</li>";
        }
    out += "</ul>";
}

// What the blanks say to a screen reader: "8 letters in 2 words: 4, 4".
std::string message_shape(const std::string &message) {
    std::vector<std::size_t> lengths{0};
    for (const char c : message)
        if (c == ' ')
            lengths.push_back(0);
        else
            ++lengths.back();
    std::size_t letters = 0;
    std::string each;
    for (const std::size_t n : lengths) {
        letters += n;
        each += (each.empty() ? "" : ", ") + std::to_string(n);
    }
    return std::to_string(letters) + " letters in " + std::to_string(lengths.size()) +
           (lengths.size() == 1 ? " word" : " words: " + each);
}

// The blanks the printed puzzle shows, and a field the script opens for the
// answer once every word is found.
void add_message(std::string &out, const engine::puzzle &p) {
    if (p.message.empty()) return;
    out += "<div class=\"message\"><p>Hidden message: <span class=\"blanks\" aria-hidden=\"true\">" +
           html_text(message_blanks(p.message)) + "</span><span class=\"sr\">" + message_shape(p.message) +
           "</span></p>"
           "<form class=\"answer\" hidden><label>Your answer <input type=\"text\" autocomplete=\"off\" "
           "autocapitalize=\"characters\" spellcheck=\"false\" disabled></label> "
           "<button type=\"submit\" disabled>Check</button>"
           "<span class=\"answer-note\">Find every word first: the letters left over hold the message.</span>"
           "</form></div>";
}

// ------------------------------------------------------------ masked data
// A JSON string: the words are letters and spaces, but the form is safe
// for anything.
std::string json_string(const std::string &utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Keeps text from a reader's eye, not from a reader of the script: each
// byte is mixed with a key that changes with its place and written as two
// hex digits, so that no word of it shows in the source or under a search
// of it.  The script's unmask() undoes it.
constexpr unsigned MASK_START = 77, MASK_STEP = 151;
std::string masked(const std::string &utf8) {
    constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    unsigned key = MASK_START;
    for (const char c : utf8) {
        const unsigned m = (static_cast<unsigned char>(c) ^ key) & 0xFFu;
        out += HEX[m >> 4];
        out += HEX[m & 0xFu];
        key = (key + MASK_STEP) & 0xFFu;
    }
    return out;
}

// The secret words the grid holds and the message, masked: "" when there
// are neither.
std::string hidden_data(const engine::puzzle &p) {
    std::string secrets;
    for (int k = 0; k < p.number_of_words(); ++k)
        if (const engine::word_record &w = p.word[k]; w.secret && p.is_placed(k))
            secrets += std::string(secrets.empty() ? "" : ",") + "{\"letters\":" + json_string(letters_shown(p, w.letter)) +
                       ",\"listed\":" + json_string(words_shown(p, w.listed())) +
                       ",\"dirs\":" + std::to_string(w.direction_allowed) + "}";
    if (secrets.empty() && p.message.empty()) return {};
    return masked("{\"secrets\":[" + secrets + "],\"message\":" + json_string(letters_shown(p, p.message)) + "}");
}

// A clue sheet lists the clues in place of the words, numbered as the
// printed page numbers them; each clue's word goes masked with it, so that
// the page reads no answer out before it is found.
void add_clues(std::string &out, const engine::puzzle &p, const std::vector<numbered_clue> &clues) {
    out += std::string("<ul class=\"words clues\"") + text_direction(p) + " aria-label=\"Clues\">";
    for (const numbered_clue &c : clues) {
        if (!p.is_placed(c.word)) continue;
        const engine::word_record &w = p.word[c.word];
        const std::string answer = "{\"letters\":" + json_string(letters_shown(p, w.letter)) +
                                   ",\"listed\":" + json_string(words_shown(p, w.listed())) + "}";
        out += "<li data-dirs=\"" + std::to_string(w.direction_allowed) + "\" data-answer=\"" + masked(answer) +
               "\"><span class=\"n\">" + clue_label(c.number) + "</span> <span class=\"clue\">" + escaped(*c.clue) +
               "</span></li>";
    }
    out += "</ul>";
}

// Shown by the script, which alone can play.
constexpr const char *CONTROLS =
    "<p class=\"help\" hidden>Drag from the first letter of a word to its last, or click or tap the two "
    "letters; pinch to zoom in. Keyboard: the arrow keys move, Space marks the first letter and then the last.</p>"
    "<div class=\"controls\" hidden><p class=\"progress\"></p>"
    "<label><input type=\"checkbox\" class=\"timer-on\"> Timer</label> <span class=\"timer\" hidden>0:00</span> "
    "<button type=\"button\" class=\"show\">Show answers</button></div>"
    "<p class=\"status\" role=\"status\"></p>";

void add_puzzle(std::string &out, const engine::puzzle &p, const page_text &t, const page_options &o, std::size_t k) {
    out += "<section class=\"puzzle";
    if (o.large_print) out += " large";
    const crowding c = crowding_of(p);
    if (c.long_list) out += " long-list";
    if (c.large_grid) out += " large-grid";
    out += "\" id=\"" + section_id(o, k) + "\" aria-label=\"" + section_name(o, k) + "\"";
    if (const std::string hidden = hidden_data(p); !hidden.empty()) out += " data-hidden=\"" + hidden + "\"";
    out += ">";
    add_heading(out, t, o);
    out += CONTROLS;
    out += "<div class=\"play\">";
    add_grid(out, p);
    out += "<div class=\"side\">";
    if (const std::vector<numbered_clue> clues = clues_listed(p, t); !clues.empty())
        add_clues(out, p, clues);
    else
        add_words(out, p);
    add_message(out, p);
    out += "</div></div></section>";
}

// Shown by the script, which alone can mark the answers on a key.
std::string printing_controls(bool set) {
    return std::string("<div class=\"printing\" hidden><label><input type=\"checkbox\" class=\"keys-on\"> "
                       "Print the answer ") +
           (set ? "keys after the puzzles" : "key after the puzzle") +
           "</label> <button type=\"button\" class=\"print\">" + (set ? "Print all" : "Print") + "</button></div>";
}

void add_chooser(std::string &out, const std::vector<page_options> &options) {
    out += "<nav class=\"chooser\" aria-label=\"Puzzles\">";
    for (std::size_t k = 0; k < options.size(); ++k)
        out += "<a href=\"#" + section_id(options[k], k) + "\">" + section_name(options[k], k) + "</a> ";
    out += "</nav>";
}

// The rules for long lists and large grids, in the files that hold one.
std::string crowded_style(const std::vector<engine::puzzle> &puzzles) {
    const auto crowded = [](const engine::puzzle &p) { return crowding_of(p).any(); };
    return std::any_of(puzzles.begin(), puzzles.end(), crowded) ? HTML_CROWDED_STYLE : "";
}

// One HTML file that plays the puzzles in a browser (a chooser when there
// are several); options[k] belongs to puzzles[k].
std::string html_document(const std::vector<engine::puzzle> &puzzles, const page_text &t,
                          const std::vector<page_options> &options) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"" + language_of(puzzles) + "\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        // Nothing is ever fetched: everything the page needs is in it.
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
        "script-src 'unsafe-inline'; form-action 'none'\">"
        "<title>" +
        page_title(t) + "</title><style>" + HTML_STYLE + crowded_style(puzzles) + "</style></head>\n<body>";
    if (puzzles.size() > 1) add_chooser(out, options);
    out += "<main>";
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        add_puzzle(out, puzzles[k], t, options[k], k);
        out += "\n";
    }
    out += printing_controls(puzzles.size() > 1);
    out += "</main><script>";
    out += HTML_SCRIPT;
    out += "</script></body></html>\n";
    return out;
}

// The page plays the puzzle and shows its answers itself: one section a
// puzzle, whichever pages were asked for.  The whole document is made at
// the end, since its chooser names every puzzle.
class html_writer : public page_writer {
public:
    explicit html_writer(std::FILE *out) : out_(out) {}
    void puzzle_page(const engine::puzzle &p, const page_text &t, const page_options &o) override { add(p, t, o); }
    void answer_page(const engine::puzzle &p, const page_text &t, const page_options &o) override { add(p, t, o); }
    std::string finish() override {
        const std::string html = html_document(puzzles_, text_, options_);
        if (std::fwrite(html.data(), 1, html.size(), out_) != html.size() || std::fflush(out_) != 0)
            return std::strerror(errno ? errno : EIO);
        return {};
    }

private:
    // A puzzle asked for with its answers is one section, not two.
    void add(const engine::puzzle &p, const page_text &t, const page_options &o) {
        const auto same = [&o](const page_options &had) { return had.number == o.number; };
        if (std::any_of(options_.begin(), options_.end(), same)) return;
        if (puzzles_.empty()) text_ = t;
        puzzles_.push_back(p);
        options_.push_back(o);
    }
    std::FILE *out_;
    page_text text_;
    std::vector<engine::puzzle> puzzles_;
    std::vector<page_options> options_;
};

}  // namespace

std::unique_ptr<page_writer> open_html_writer(std::FILE *out) { return std::make_unique<html_writer>(out); }

}  // namespace pages
