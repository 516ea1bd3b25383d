// The printed pages laid out by rule.
//
// A puzzle page is a column: the headings, the name line, the
// instructions and the hint line, then the grid in its frame, then "Find
// these words", the message's blanks and the word list (on a clue sheet,
// its numbered clues, each wrapped in its column).  The grid takes
// the height the text leaves; the word list follows the grid's letters
// and takes what height is still free, and what is left after that is
// shared among the gaps, so that a small grid does not sit over an empty
// half page.
//
// A key shows its grid exactly as large as its puzzle page's: the puzzle
// page's grid never grows past what its key can hold with row and column
// labels round it, and the key's table of starts goes under the grid,
// beside it, or onto a sheet of its own, whichever keeps it readable.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/host.h"
#include "lists/directions.h"
#include "parts.h"
#include "print_parts.h"

namespace pages::print {
namespace {

// ----------------------------------------------------------------- design
constexpr double MARGIN = 36;  // half an inch all round
constexpr double LINE_SPACING = 1.25;
constexpr double BLOCK_GAP = 12;      // the least room between the blocks of a page
constexpr double MOST_EXTRA_GAP = 40;  // the free height one gap takes at most

// The two looks of a page, in points.
struct print_style {
    double title, heading, text;
    double least_list, most_list;    // the word list's size, by the grid's letters between these
    double least_table, most_table;  // the key's table, and a long list's least (see style_for)
    double least_letter;             // grid letters at least this large wherever the grid holds them
    double letter_of_pitch;          // letter size for a cell pitch
    double least_label;              // the key's row and column labels
    double text_room;                // the height text takes round a grid, for choosing the way round
    double least_text = 0;           // no text set smaller when it gives way (0: no floor)
    // Column numbers too crowded to stand side by side stand on every few
    // rows and columns instead, on one line, rather than on two or smaller.
    bool labels_may_thin = false;
};
constexpr print_style STYLES[] = {
    {22, 13, 11, 11, 18, 8, 12, 0, 0.6, 6.5, 200},   // ordinary
    {28, 17, 14, 14, 24, 12, 16, 18, 0.7, 9, 260},   // large print
};

constexpr double LIST_OF_LETTER = 0.75;  // the word list beside letters of a size
constexpr double TIGHTEST_LETTER = 0.8;  // letter size for a cell pitch at the most
constexpr double MOST_PITCH = 66;        // letters of 40 points on a small grid
constexpr double LEAST_PITCH = 10;       // below this the text gives way
// A text too tall for the page is set smaller by this step, so far.
constexpr double TEXT_SHRINK = 0.9, LEAST_TEXT_SCALE = 0.5;
// A puzzle's grid gives up this much of its pitch at the most so that its
// key fits on one sheet; a key that would need more runs on to a second.
constexpr double ONE_SHEET_KEY = 0.85;

// The key's labels: their size and room in cell pitches.
constexpr double LABEL_OF_PITCH = 0.42;
constexpr double LABEL_ROOM = 0.7, LABEL_GAP = 0.3;
constexpr double MOST_NUMBER = 0.75;  // the widest column number, in pitches

constexpr double SEED_SIZE = 8;
constexpr double SEED_GREY = 0.3;
// Rules to write on: 3 inches for the name, 1.5 for the date.
constexpr double NAME_RULE = 216, DATE_RULE = 108;
constexpr double RULE_WIDTH = 0.8;
// A message's blanks, in text sizes: wide enough to write a letter on,
// with more room between its words than between its letters.
constexpr double BLANK = 1.3, BLANK_GAP = 0.45, BLANKS_WORD_GAP = 1.6, BLANKS_LINE = 2.0;

// The word list and the answer table: fields within an entry, entries in
// as many groups side by side as fit.
constexpr double FIELD_GAP = 1.0;  // in font sizes
constexpr double GROUP_GAP = 2.5;
constexpr int MOST_LIST_GROUPS = 4;
constexpr int MOST_TABLE_GROUPS = 4;
// A group holds this many lines before a list or a table takes more
// groups than the most above (a long list's does: see crowding_of), as
// many as it needs so far as they fit.
constexpr int GROUP_LINES = 15;

int most_groups_for(int entries, int most) { return std::max(most, (entries + GROUP_LINES - 1) / GROUP_LINES); }

// The least type of the pages of a long list or a large grid, its grid
// letters and any text that gives way: the cells take letters up to their
// tightest fit before they are set smaller.
constexpr double LEAST_CROWDED_TYPE = 7;

print_style scaled(const print_style &s, double k) {
    print_style out = s;
    for (double *size : {&out.title, &out.heading, &out.text, &out.least_list, &out.most_list, &out.least_table,
                         &out.most_table})
        *size = std::max(*size * k, s.least_text);
    return out;
}

double letter_for(const print_style &s, double pitch) {
    return std::min(std::max(pitch * s.letter_of_pitch, s.least_letter), pitch * TIGHTEST_LETTER);
}

// The largest x in [lo, hi] for which ok holds, ok holding up to some
// point and not after it; lo when it holds nowhere.
template <class Ok>
double largest(double lo, double hi, Ok ok) {
    if (hi <= lo || ok(hi)) return std::max(lo, hi);
    for (int k = 0; k < 40; ++k) {
        const double mid = (lo + hi) / 2;
        (ok(mid) ? lo : hi) = mid;
    }
    return lo;
}


// ---------------------------------------------------------------- measure
// Text is measured on a scratch surface with the metrics every form draws
// with.  The searches of a layout ask for the same texts at the same sizes
// over and over (a long list's every word at each size tried), so every
// answer is kept for the page.
class measure {
public:
    measure() : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cr_(cairo_create(surface_)) {
        use_plain_metrics(cr_);
    }
    ~measure() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    measure(const measure &) = delete;
    measure &operator=(const measure &) = delete;

    double width(face f, double size, const std::string &utf8) const {
        std::unordered_map<std::string, double> &known = widths_[{f, size}];
        if (const auto at = known.find(utf8); at != known.end()) return at->second;
        use_face(cr_, f, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, utf8.c_str(), &e);
        return known[utf8] = e.x_advance;
    }
    double ascent(face f, double size) const {
        if (const auto at = ascents_.find({f, size}); at != ascents_.end()) return at->second;
        use_face(cr_, f, size);
        cairo_font_extents_t e;
        cairo_font_extents(cr_, &e);
        return ascents_[{f, size}] = e.ascent;
    }

private:
    using face_size = std::pair<face, double>;
    cairo_surface_t *surface_;
    cairo_t *cr_;
    mutable std::map<face_size, std::unordered_map<std::string, double>> widths_;
    mutable std::map<face_size, double> ascents_;
};

// ------------------------------------------------------------------ blocks
// A part of a page, from its own top-left corner.
struct block {
    double width = 0, height = 0;
    std::vector<placed_text> texts;
    std::vector<placed_rule> rules;
    std::optional<grid_place> grid;

    void text(const measure &m, std::string utf8, face f, double size, double x, double top, double grey = 0) {
        const double baseline = top + m.ascent(f, size);
        texts.push_back({std::move(utf8), f, size, grey, x, baseline});
    }
};

// Everything a block holds, moved by (left, top) into a larger block or a
// sheet.
template <class Into>
void put(Into &into, const block &b, double left, double top) {
    for (placed_text t : b.texts) {
        t.x += left, t.baseline += top;
        into.texts.push_back(std::move(t));
    }
    for (const placed_rule &r : b.rules) into.rules.push_back({r.x0 + left, r.y0 + top, r.x1 + left, r.y1 + top, r.width});
    if (b.grid) {
        into.grid = b.grid;
        into.grid->left += left, into.grid->top += top;
    }
}

// Blocks one over another, each centred; the gap after an item that
// stretches takes extra points of the free height.
struct stack_item {
    block b;
    double gap_after = BLOCK_GAP;
    bool stretches = false;
};

block column(const std::vector<stack_item> &items, double extra = 0) {
    block out;
    for (const stack_item &i : items) out.width = std::max(out.width, i.b.width);
    double y = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        put(out, items[k].b, (out.width - items[k].b.width) / 2, y);
        y += items[k].b.height;
        if (k + 1 < items.size()) y += items[k].gap_after + (items[k].stretches ? extra : 0);
    }
    out.height = y;
    return out;
}

double column_height(const std::vector<stack_item> &items) { return column(items).height; }

// The room of a sheet inside its margins.
struct room {
    double width, height;
};

room inside(double width, double height) { return {width - 2 * MARGIN, height - 2 * MARGIN}; }

// A sheet holding a column: the free height is shared among the gaps
// that stretch (never past MOST_EXTRA_GAP each), and what they leave
// goes half over the column and half under it.
laid_sheet sheet_of(double width, double height, const std::vector<stack_item> &items) {
    int stretching = 0;
    for (std::size_t k = 0; k + 1 < items.size(); ++k) stretching += items[k].stretches;
    const double free = std::max(0.0, inside(width, height).height - column_height(items));
    const double extra = stretching ? std::min(free / stretching, MOST_EXTRA_GAP) : 0;
    const block page = column(items, extra);
    laid_sheet s;
    s.width = width, s.height = height;
    put(s, page, (width - page.width) / 2, MARGIN + (free - extra * stretching) / 2);
    return s;
}

// ------------------------------------------------------------------- text
struct line_spec {
    std::string utf8;
    face f;
    double size;
};

enum class align { centre, left };

// Lines one under another; a line wider than the room is set smaller.
block lines_block(const measure &m, const std::vector<line_spec> &lines, double room_width, align a) {
    block b;
    std::vector<double> sizes, widths;
    for (const line_spec &l : lines) {
        double size = l.size, w = m.width(l.f, size, l.utf8);
        if (w > room_width) size *= room_width / w, w = room_width;
        sizes.push_back(size), widths.push_back(w);
        b.width = std::max(b.width, w);
    }
    double y = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const double x = a == align::centre ? (b.width - widths[k]) / 2 : 0;
        b.text(m, lines[k].utf8, lines[k].f, sizes[k], x, y);
        y += sizes[k] * LINE_SPACING;
    }
    b.height = y;
    return b;
}

bool fits(const measure &m, face f, double size, const std::string &utf8, double room_width) {
    return m.width(f, size, utf8) <= room_width;
}

// The bytes of a UTF-8 text's first characters, fewer than n bytes in all
// but at least one character: where a word too long for a line may break.
std::size_t whole_characters(const std::string &utf8, std::size_t n) {
    while (n > 1 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    return n;
}

// Greedy lines at one size: words kept whole where they fit a line, a
// word longer than a line broken where it must be.
std::vector<std::string> wrapped(const measure &m, face f, double size, const std::string &utf8, double room_width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t end = std::min(utf8.find(' ', at), utf8.size());
        std::string word = utf8.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (const std::string longer = line.empty() ? word : line + " " + word; fits(m, f, size, longer, room_width)) {
            line = longer;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        while (whole_characters(word, word.size() - 1) < word.size() && !fits(m, f, size, word, room_width)) {
            std::size_t keep = whole_characters(word, word.size() - 1);
            while (keep > 1 && !fits(m, f, size, word.substr(0, keep), room_width))
                keep = whole_characters(word, keep - 1);
            lines.push_back(word.substr(0, keep));
            word.erase(0, keep);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A title too wide for one line wraps to two, broken where the halves come
// out most even, before it is set smaller; it is never set smaller than
// least (the size of the page's headings), and wraps further instead.
std::vector<line_spec> title_lines(const measure &m, const std::string &utf8, double size, double least,
                                   double room_width) {
    if (fits(m, SANS_BOLD, size, utf8, room_width)) return {{utf8, SANS_BOLD, size}};
    double longer = 0;
    std::size_t best = std::string::npos;
    for (std::size_t at = utf8.find(' '); at != std::string::npos; at = utf8.find(' ', at + 1)) {
        const double w =
            std::max(m.width(SANS_BOLD, size, utf8.substr(0, at)), m.width(SANS_BOLD, size, utf8.substr(at + 1)));
        if (best == std::string::npos || w < longer) longer = w, best = at;
    }
    if (best != std::string::npos && size * room_width / longer >= least) {
        const double set = std::min(size, size * room_width / longer);
        return {{utf8.substr(0, best), SANS_BOLD, set}, {utf8.substr(best + 1), SANS_BOLD, set}};
    }
    std::vector<line_spec> lines;
    for (const std::string &l : wrapped(m, SANS_BOLD, least, utf8, room_width)) lines.push_back({l, SANS_BOLD, least});
    return lines;
}

// A heading's line across the room: the page's name in the middle, the
// seed small at the right.
block header_block(const measure &m, const std::string &name, double size, const page_options &o, double room_width) {
    block b;
    b.width = room_width;
    b.text(m, name, SANS_BOLD, size, (room_width - m.width(SANS_BOLD, size, name)) / 2, 0);
    if (o.number > 0) {
        const std::string seed = "seed " + std::to_string(o.seed);
        b.text(m, seed, SANS, SEED_SIZE, room_width - m.width(SANS, SEED_SIZE, seed), 0, SEED_GREY);
    }
    b.height = size * LINE_SPACING;
    return b;
}

// "Name" and "Date", each on the start of a rule to write on.
block name_block(const measure &m, double size) {
    block b;
    const double baseline = m.ascent(SANS, size) + 0.6 * size;  // room over the rules for handwriting
    double x = 0;
    for (const auto &[label, length] : {std::pair{"Name", NAME_RULE}, std::pair{"Date", DATE_RULE}}) {
        if (x > 0) x += 1.5 * size;
        b.texts.push_back({label, SANS, size, 0, x, baseline});
        x += m.width(SANS, size, label) + 0.3 * size;
        b.rules.push_back({x, baseline + 1, x + length, baseline + 1, RULE_WIDTH});
        x += length;
    }
    b.width = x;
    b.height = baseline + 0.4 * size;
    return b;
}

// The arrows of the directions, in the engine's order.
constexpr const char *ARROWS[lists::N_DIRECTIONS] = {"\u2192", "\u2193", "\u2190", "\u2191",
                                                     "\u2197", "\u2198", "\u2196", "\u2199"};

// "Words run → ↓ ↘   +2 secret words": every direction some word may take.
std::string hint_text(const engine::puzzle &z) {
    int allowed = 0, secrets = 0;
    for (const engine::word_record &w : z.word) allowed |= w.direction_allowed, secrets += w.secret;
    std::string text = "Words run";
    for (int k = 0; k < lists::N_DIRECTIONS; ++k)
        if (allowed & engine::STEPS[k].bit) text += std::string(" ") + ARROWS[k];
    if (secrets > 0) text += "   +" + std::to_string(secrets) + (secrets == 1 ? " secret word" : " secret words");
    return text;
}

// "Hidden message:" and a rule to write each letter on, a wider gap where
// a word ends; the blanks wrap by words onto lines under the first blank.
block blanks_block(const measure &m, const std::string &message, double size, double room_width) {
    block b;
    const std::string label = "Hidden message:";
    b.text(m, label, SANS, size, 0, 0);
    const double baseline = b.texts[0].baseline;
    const double start = m.width(SANS, size, label) + BLANKS_WORD_GAP * size / 2;
    std::vector<int> words;
    for (std::size_t at = 0; at < message.size();) {
        const std::size_t end = std::min(message.find(' ', at), message.size());
        if (end > at) words.push_back(static_cast<int>(end - at));
        at = end + 1;
    }
    const auto word_width = [](int letters, double k) { return (letters * BLANK + (letters - 1) * BLANK_GAP) * k; };
    double k = size;
    for (int w : words) k = std::min(k, (room_width - start) / word_width(w, 1));
    double x = start, line = 0;
    for (int w : words) {
        if (x > start && x + word_width(w, k) > room_width) x = start, ++line;
        for (int l = 0; l < w; ++l) {
            const double y = baseline + 1 + line * BLANKS_LINE * size;
            b.rules.push_back({x, y, x + BLANK * k, y, RULE_WIDTH});
            x += (BLANK + BLANK_GAP) * k;
        }
        b.width = std::max(b.width, x - BLANK_GAP * k);
        x += (BLANKS_WORD_GAP - BLANK_GAP) * k;
    }
    b.height = line * BLANKS_LINE * size + size * LINE_SPACING;
    return b;
}

// ------------------------------------------------------------------ tables
struct table_plan {
    std::vector<std::string> header;                 // bold, over each group; none when empty
    std::vector<std::vector<std::string>> entries;  // the fields of each
    // Fields measured but not shown: the widest any puzzle of the size
    // could have, so that every key of a set is laid out alike.
    std::vector<std::vector<std::string>> widest;
    int most_groups = 1;
    // A field of running text (a clue) that wraps onto further lines,
    // as wide as the room leaves it, and a field of numbers set at its
    // right; -1 for none.
    int wraps = -1, numbers = -1;
    // The puzzle whose text order wrapped lines are drawn in.
    const engine::puzzle *puzzle = nullptr;
};

struct table_measure {
    std::vector<double> field;
    double entry = 0;  // one entry's width
};

// A clue is not wrapped narrower than this, in font sizes, while fewer
// groups side by side would give it more.
constexpr double LEAST_WRAPPED = 14;

// The wrapping field takes the width the room leaves it in the most groups
// that keep it LEAST_WRAPPED wide, but no more than its longest text needs.
void fit_wrapping(const table_plan &t, table_measure &tm, double size, double room_width) {
    double &field = tm.field[static_cast<std::size_t>(t.wraps)];
    const double others = tm.entry - field, gap = GROUP_GAP * size, least = LEAST_WRAPPED * size;
    constexpr double ROUNDING = 1e-6;  // so that the groups counted later are these
    double width = least;
    for (int g = std::min(t.most_groups, static_cast<int>(t.entries.size())); g >= 1; --g)
        if (const double w = (room_width + gap) / g - gap - others - ROUNDING; w >= least) {
            width = w;
            break;
        }
    field = std::min(field, width);
    tm.entry = others + field;
}

table_measure measured(const measure &m, const table_plan &t, double size, double room_width) {
    table_measure out;
    const std::size_t n_fields = t.entries.empty() ? 0 : t.entries[0].size();
    out.field.assign(n_fields, 0);
    const auto widen = [&](const std::vector<std::string> &cells, face f) {
        for (std::size_t k = 0; k < n_fields && k < cells.size(); ++k)
            out.field[k] = std::max(out.field[k], m.width(f, size, cells[k]));
    };
    widen(t.header, SANS_BOLD);
    for (const auto &e : t.entries) widen(e, SANS);
    for (const auto &e : t.widest) widen(e, SANS);
    out.entry = n_fields > 0 ? (n_fields - 1) * FIELD_GAP * size : 0;
    for (double w : out.field) out.entry += w;
    if (t.wraps >= 0 && n_fields > 0) fit_wrapping(t, out, size, room_width);
    return out;
}

// Where each group's entries begin: the entries in list order, down as
// few lines a group as hold them all in the groups.  Entries of one line
// each fill every group but the last alike.
std::vector<std::size_t> group_starts(const std::vector<int> &lines, int groups) {
    int total = 0, tallest = 0;
    for (const int n : lines) total += n, tallest = std::max(tallest, n);
    for (int height = std::max(tallest, (total + groups - 1) / groups);; ++height) {
        std::vector<std::size_t> starts{0};
        int used = 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (used + lines[k] > height) starts.push_back(k), used = 0;
            used += lines[k];
        }
        if (starts.size() <= static_cast<std::size_t>(groups)) return starts;
    }
}

// Each entry's fields as the lines they are drawn on: one, or the
// wrapping field's lines.
using table_cells = std::vector<std::vector<std::string>>;
std::vector<table_cells> cells_of(const measure &m, const table_plan &t, const table_measure &tm, double size) {
    std::vector<table_cells> out;
    for (const auto &e : t.entries) {
        table_cells cells;
        for (std::size_t k = 0; k < e.size(); ++k) {
            if (static_cast<int>(k) != t.wraps) {
                cells.push_back({e[k]});
                continue;
            }
            std::vector<std::string> lines = wrapped(m, SANS, size, e[k], tm.field[k]);
            if (t.puzzle)
                for (std::string &l : lines) l = drawn_order(*t.puzzle, l);
            cells.push_back(std::move(lines));
        }
        out.push_back(std::move(cells));
    }
    return out;
}

// The entries run down the first group, then down the next, in list
// order; one group too wide for the room is set smaller.
block table_block(const measure &m, const table_plan &t, double size, double room_width) {
    block b;
    if (t.entries.empty()) return b;
    table_measure tm = measured(m, t, size, room_width);
    if (tm.entry > room_width) {
        const double k = room_width / tm.entry;
        size *= k, tm.entry *= k;
        for (double &w : tm.field) w *= k;
    }
    const double gap = GROUP_GAP * size, line = size * LINE_SPACING;
    const int n = static_cast<int>(t.entries.size());
    const int fit = static_cast<int>((room_width + gap) / (tm.entry + gap));
    const int groups = std::clamp(std::min(fit, t.most_groups), 1, n);
    const std::vector<table_cells> cells = cells_of(m, t, tm, size);
    const auto draw = [&](const table_cells &entry, face f, int g, double y) {
        double x = g * (tm.entry + gap);
        for (std::size_t k = 0; k < tm.field.size() && k < entry.size(); ++k) {
            for (std::size_t l = 0; l < entry[k].size(); ++l) {
                const double right = static_cast<int>(k) == t.numbers ? tm.field[k] - m.width(f, size, entry[k][l]) : 0;
                b.text(m, entry[k][l], f, size, x + right, y + l * line);
            }
            x += tm.field[k] + FIELD_GAP * size;
        }
    };
    double top = 0;
    if (!t.header.empty()) {
        table_cells header;
        for (const std::string &h : t.header) header.push_back({h});
        for (int g = 0; g < groups; ++g) draw(header, SANS_BOLD, g, 0);
        top = line;
    }
    std::vector<int> lines;
    for (const table_cells &e : cells) {
        std::size_t most = 1;
        for (const auto &field : e) most = std::max(most, field.size());
        lines.push_back(static_cast<int>(most));
    }
    std::vector<std::size_t> starts = group_starts(lines, groups);
    starts.push_back(cells.size());
    // Row by row across the groups, as a reader's eye goes.
    std::vector<double> y(starts.size() - 1, top);
    for (std::size_t r = 0;; ++r) {
        bool any = false;
        for (std::size_t g = 0; g + 1 < starts.size(); ++g)
            if (const std::size_t k = starts[g] + r; k < starts[g + 1]) {
                draw(cells[k], SANS, static_cast<int>(g), y[g]);
                y[g] += lines[k] * line;
                any = true;
            }
        if (!any) break;
    }
    b.width = groups * tm.entry + (groups - 1) * gap;
    b.height = *std::max_element(y.begin(), y.end());
    // Clues that read right to left start at the right: the number, then
    // the clue, and its word after it on a key.
    if (t.puzzle && reads_right_to_left(*t.puzzle))
        for (placed_text &p : b.texts) p.x = b.width - p.x - m.width(p.f, p.size, p.utf8);
    return b;
}

// One group of the table fits the room at this size, unshrunk.
bool table_fits(const measure &m, const table_plan &t, double size, double room_width) {
    return measured(m, t, size, room_width).entry <= room_width;
}

// Where a word runs, as the printed solution names it, without the
// printed page's padding.
std::string direction_name(int bit) {
    std::string name = printed_direction(bit);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// The words to find, or on a clue sheet the clues in their place.
table_plan word_list(const engine::puzzle &z, const page_text &t) {
    table_plan list;
    const std::vector<numbered_clue> clues = clues_listed(z, t);
    for (const numbered_clue &c : clues) list.entries.push_back({clue_label(c.number), *c.clue});
    if (!clues.empty()) list.numbers = 0, list.wraps = 1, list.puzzle = &z;
    if (clues.empty())
        for (int k : words_in_reading_order(z)) list.entries.push_back({drawn_order(z, words_shown(z, z.word[k].listed()))});
    list.most_groups = most_groups_for(static_cast<int>(list.entries.size()), MOST_LIST_GROUPS);
    return list;
}

// The page's look: a long list may be set as small as the key's table, so
// that the grid keeps its room; a long list or a large grid keeps its
// letters and text at the least crowded type.
print_style style_for(const engine::puzzle &z, const page_options &o) {
    print_style s = STYLES[o.large_print ? 1 : 0];
    const crowding c = crowding_of(z);
    if (c.long_list) s.least_list = s.least_table;
    if (c.any()) {
        s.least_letter = std::max(s.least_letter, LEAST_CROWDED_TYPE);
        s.least_text = LEAST_CROWDED_TYPE;
    }
    return s;
}

// Every word of the key, the secret ones among the others in the same
// reader's order, and marked.
std::string key_word(const engine::puzzle &z, int k) {
    return drawn_order(z, words_shown(z, z.word[k].listed())) + (z.word[k].secret ? " (secret)" : "");
}

// A clue sheet's key: each clue with its number, its word and its place,
// in the clues' order, and the secret words after them.
table_plan clue_table(const engine::puzzle &z, const std::vector<numbered_clue> &clues) {
    table_plan t;
    t.header = {"", "Clue", "Word", "Start", "Direction"};
    t.numbers = 0, t.wraps = 1, t.puzzle = &z;
    const auto add = [&](int k, const std::string &number, const std::string &clue) {
        t.entries.push_back({number, clue, key_word(z, k), start_of(z, k), direction_name(z.place[k].direction)});
    };
    for (const numbered_clue &c : clues) add(c.word, clue_label(c.number), *c.clue);
    for (int k = 0; k < z.number_of_words(); ++k)
        if (z.word[k].secret) add(k, "", "");
    const std::string last_cell = row_label(z.n_row - 1) + "-" + std::to_string(z.n_col);
    for (const lists::direction_info &d : lists::directions) t.widest.push_back({"", "", "", last_cell, direction_name(d.bit)});
    t.most_groups = most_groups_for(static_cast<int>(t.entries.size()), MOST_TABLE_GROUPS);
    return t;
}

table_plan answer_table(const engine::puzzle &z, const page_text &text) {
    if (const std::vector<numbered_clue> clues = clues_listed(z, text); !clues.empty()) return clue_table(z, clues);
    engine::puzzle all;
    all.word = z.word;
    for (engine::word_record &w : all.word) w.secret = false;
    table_plan t;
    t.header = {"Word", "Start", "Direction"};
    for (int k : words_in_reading_order(all))
        t.entries.push_back({key_word(z, k), start_of(z, k), direction_name(z.place[k].direction)});
    const std::string last_cell = row_label(z.n_row - 1) + "-" + std::to_string(z.n_col);
    for (const lists::direction_info &d : lists::directions) t.widest.push_back({"", last_cell, direction_name(d.bit)});
    t.most_groups = most_groups_for(static_cast<int>(t.entries.size()), MOST_TABLE_GROUPS);
    return t;
}

// -------------------------------------------------------------------- grid
// Every few rows and columns labelled, on one line, as few as give each
// label its room at its size: a number its width, a letter its line.
void thin_labels(grid_place &g, double number, double pitch) {
    g.staggered = false;
    g.label_every = 2;
    while (number > g.label_every * MOST_NUMBER * pitch || g.label * LINE_SPACING > g.label_every * pitch)
        ++g.label_every;
}

// The grid in its frame; on a key with the column numbers over it and the
// row letters to its left.
block grid_block(const measure &m, const engine::puzzle &z, const print_style &s, double pitch, bool answers) {
    grid_place g;
    g.pitch = pitch;
    g.letter = letter_for(s, pitch);
    g.answers = answers;
    if (answers) {
        g.label = std::min(std::max(LABEL_OF_PITCH * pitch, s.least_label), g.letter);
        // Column numbers of two figures stay apart: set smaller, or where
        // the text may give no more, every other one on a line above.
        const double number = m.width(SANS, g.label, std::to_string(z.n_col));
        g.staggered = s.least_text > 0 && number > MOST_NUMBER * pitch;
        const double room = (g.staggered ? 2 : 1) * MOST_NUMBER * pitch;
        if (g.staggered && s.labels_may_thin)
            thin_labels(g, number, pitch);
        else if (number > room)
            g.label *= room / number;
        const double widest = std::max(m.width(SANS, g.label, row_label(z.n_row - 1)),
                                       m.width(SANS, g.label, std::to_string(z.n_col)));
        g.label_room = std::max(LABEL_ROOM * pitch, widest + LABEL_GAP * pitch);
        g.label_room_top =
            std::max(LABEL_ROOM * pitch, (g.staggered ? 2 : 1) * g.label * LINE_SPACING + LABEL_GAP * pitch);
    }
    g.left = g.label_room, g.top = g.label_room_top;
    block b;
    b.width = (z.n_col + 2 * FRAME_PAD) * pitch + g.label_room;
    b.height = (z.n_row + 2 * FRAME_PAD) * pitch + g.label_room_top;
    b.grid = g;
    return b;
}

// The largest pitch at which the grid block fits the room.
double largest_pitch(const measure &m, const engine::puzzle &z, const print_style &s, bool answers, room r) {
    return largest(1, MOST_PITCH, [&](double pitch) {
        const block b = grid_block(m, z, s, pitch, answers);
        return b.width <= r.width && b.height <= r.height;
    });
}

// --------------------------------------------------------------- the way round
// Portrait or landscape by the grid's size alone: the way that gives a
// key's grid (the larger of the two) the larger cells once a fixed room is
// kept for the text.  Every page of a set of one size turns the same way.
bool turned(const engine::puzzle &z, const print_style &s, const paper_size &paper) {
    const auto pitch_on = [&](double width, double height) {
        const room r = inside(width, height);
        return std::min(r.width / (z.n_col + 2 * FRAME_PAD + LABEL_ROOM),
                        (r.height - s.text_room) / (z.n_row + 2 * FRAME_PAD + LABEL_ROOM));
    };
    return pitch_on(paper.height, paper.width) > pitch_on(paper.width, paper.height);
}

// ------------------------------------------------------------------- pages
struct sheet_size {
    double width, height;
    room r() const { return inside(width, height); }
};

std::string numbered(const char *word, int number) {
    return number > 0 ? std::string(word) + " " + std::to_string(number) : word;
}

// The key's headings: its name, the puzzle's title and the message.
std::vector<stack_item> key_top(const measure &m, const engine::puzzle &z, const page_text &t, const page_options &o,
                                const print_style &s, double room_width) {
    std::vector<stack_item> items;
    items.push_back({header_block(m, numbered("Answers", o.number), s.title, o, room_width), BLOCK_GAP / 2});
    if (!t.title.empty())
        items.push_back({lines_block(m, title_lines(m, drawn_order(z, text_shown(t, t.title)), s.heading, s.heading, room_width), room_width,
                                     align::centre),
                         BLOCK_GAP / 2});
    if (!z.message.empty())
        items.push_back(
            {lines_block(m, {{"Hidden message: " + drawn_order(z, words_shown(z, z.message)), SANS_BOLD, s.text}}, room_width, align::centre)});
    items.back().gap_after = BLOCK_GAP;
    items.back().stretches = true;
    return items;
}

// The largest grid a key can show at all: its headings and the labelled
// grid alone on the sheet.
double key_capacity(const measure &m, const engine::puzzle &z, const page_text &t, const page_options &o,
                    const print_style &s, sheet_size size) {
    const room r = size.r();
    const double top = column_height(key_top(m, z, t, o, s, r.width)) + BLOCK_GAP;
    return largest_pitch(m, z, s, true, {r.width, r.height - top});
}

// Where a key's table goes at a pitch: under the grid or beside it,
// whichever sets it larger (under when both do alike), at the size it is
// set in; 0 for neither.
struct key_arrangement {
    double under = 0, beside = 0;
    double beside_width = 0;
};

// Whether the table at size l goes under the grid, or beside it.
bool fits_under(const measure &m, const table_plan &table, double l, room r, double top, const block &grid) {
    const double under_height = r.height - top - grid.height - BLOCK_GAP;
    return table_fits(m, table, l, r.width) && table_block(m, table, l, r.width).height <= under_height;
}

double beside_width(room r, const block &grid) { return r.width - grid.width - 2 * BLOCK_GAP; }

bool fits_beside(const measure &m, const table_plan &table, double l, room r, double top, const block &grid) {
    const double width = beside_width(r, grid);
    return width > 0 && table_fits(m, table, l, width) &&
           table_block(m, table, l, width).height <= r.height - top - grid.grid->top;
}

key_arrangement arranged(const measure &m, const table_plan &table, const print_style &s, room r, double top,
                         const block &grid) {
    key_arrangement a;
    a.beside_width = beside_width(r, grid);
    const auto under_ok = [&](double l) { return fits_under(m, table, l, r, top, grid); };
    const auto beside_ok = [&](double l) { return fits_beside(m, table, l, r, top, grid); };
    if (under_ok(s.least_table)) a.under = largest(s.least_table, s.most_table, under_ok);
    if (beside_ok(s.least_table)) a.beside = largest(s.least_table, s.most_table, beside_ok);
    return a;
}

// Whether the table goes under or beside the grid at all: at its least size.
bool table_fits_round(const measure &m, const table_plan &table, const print_style &s, room r, double top,
                      const block &grid) {
    return fits_under(m, table, s.least_table, r, top, grid) || fits_beside(m, table, s.least_table, r, top, grid);
}

// The largest pitch at which a key holds its table on its own sheet.
double key_one_sheet_capacity(const measure &m, const engine::puzzle &z, const page_text &t, const page_options &o,
                              const print_style &s, sheet_size size) {
    const room r = size.r();
    const double top = column_height(key_top(m, z, t, o, s, r.width)) + BLOCK_GAP;
    const table_plan table = answer_table(z, t);
    return largest(1, MOST_PITCH,
                   [&](double p) { return table_fits_round(m, table, s, r, top, grid_block(m, z, s, p, true)); });
}

// The key at the puzzle page's pitch, its table on a sheet of its own when
// neither under nor beside the grid holds it at the least size.
std::vector<laid_sheet> key_sheets(const measure &m, const engine::puzzle &z, const page_text &t,
                                   const page_options &o, const print_style &s, double pitch, sheet_size size) {
    const room r = size.r();
    std::vector<stack_item> items = key_top(m, z, t, o, s, r.width);
    const double top = column_height(items) + BLOCK_GAP;
    const block grid = grid_block(m, z, s, pitch, true);
    const table_plan table = answer_table(z, t);
    const key_arrangement a = arranged(m, table, s, r, top, grid);
    if (a.under > 0 && a.under >= a.beside) {
        items.push_back({grid, BLOCK_GAP, true});
        items.push_back({table_block(m, table, a.under, r.width)});
        return {sheet_of(size.width, size.height, items)};
    }
    if (a.beside > 0) {
        // The table stands level with the top of the frame.
        const block b = table_block(m, table, a.beside, a.beside_width);
        block side;
        put(side, grid, 0, 0);
        put(side, b, grid.width + 2 * BLOCK_GAP, grid.grid->top);
        side.width = grid.width + 2 * BLOCK_GAP + b.width;
        side.height = std::max(grid.height, grid.grid->top + b.height);
        items.push_back({std::move(side)});
        return {sheet_of(size.width, size.height, items)};
    }
    items.back().stretches = false;
    items.push_back({grid});
    std::vector<stack_item> rest;
    rest.push_back({header_block(m, numbered("Answers", o.number) + ", continued", s.heading, o, r.width), BLOCK_GAP});
    const double room_left = r.height - column_height(rest) - BLOCK_GAP;
    const double rest_size = largest(s.least_table, s.most_table, [&](double l) {
        return table_fits(m, table, l, r.width) && table_block(m, table, l, r.width).height <= room_left;
    });
    rest.push_back({table_block(m, table, rest_size, r.width)});
    return {sheet_of(size.width, size.height, items), sheet_of(size.width, size.height, rest)};
}

std::vector<stack_item> puzzle_top(const measure &m, const engine::puzzle &z, const page_text &t,
                                   const page_options &o, const print_style &s, double room_width) {
    std::vector<stack_item> items;
    if (o.number > 0)
        items.push_back({header_block(m, numbered("Puzzle", o.number), s.heading, o, room_width), BLOCK_GAP / 2});
    if (!t.title.empty())
        items.push_back({lines_block(m, title_lines(m, drawn_order(z, text_shown(t, t.title)), s.title, s.most_list, room_width), room_width,
                                     align::centre)});
    if (o.name_line) items.push_back({name_block(m, s.text)});
    if (!t.instructions.empty()) {
        std::vector<line_spec> lines;
        for (const std::string &l : t.instructions) lines.push_back({drawn_order(z, text_shown(t, l)), SANS, s.text});
        items.push_back({lines_block(m, lines, room_width, align::left), BLOCK_GAP / 2});
    }
    if (o.hint_line) items.push_back({lines_block(m, {{hint_text(z), SANS, s.text}}, room_width, align::centre)});
    if (items.empty()) return items;
    items.back().gap_after = BLOCK_GAP;
    items.back().stretches = true;
    return items;
}

// "Find these words" (never smaller than the list under it), the
// message's blanks, and the list at a size.
block puzzle_bottom(const measure &m, const engine::puzzle &z, const page_text &t, const print_style &s,
                    double list_size, double room_width) {
    std::vector<stack_item> items;
    const char *heading = t.clues.empty() ? "Find these words" : "Find the word for each clue";
    items.push_back({lines_block(m, {{heading, SANS_BOLD, std::max(s.heading, list_size)}}, room_width, align::centre),
                     BLOCK_GAP / 2});
    if (!z.message.empty()) items.push_back({blanks_block(m, z.message, s.text, room_width), BLOCK_GAP / 2});
    items.push_back({table_block(m, word_list(z, t), list_size, room_width)});
    return column(items);
}

struct puzzle_layout {
    laid_sheet sheet;
    double pitch;
};

// The grid as large as the page and its key allow with the list at the
// size its letters call for; then the list grows into what height is
// still free, never past the grid's letters.
puzzle_layout puzzle_sheet(const measure &m, const engine::puzzle &z, const page_text &t, const page_options &o,
                           const print_style &s, sheet_size size, double most_pitch) {
    const room r = size.r();
    std::vector<stack_item> items = puzzle_top(m, z, t, o, s, r.width);
    const double top = items.empty() ? 0 : column_height(items) + items.back().gap_after;
    const double rows = z.n_row + 2 * FRAME_PAD, cols = z.n_col + 2 * FRAME_PAD;
    const auto grid_room = [&](double list_size) {
        return r.height - top - BLOCK_GAP - puzzle_bottom(m, z, t, s, list_size, r.width).height;
    };
    const auto pitch_for = [&](double list_size) {
        return std::max(1.0, std::min({most_pitch, r.width / cols, grid_room(list_size) / rows}));
    };
    const auto called_for = [&](double list_size) {
        return std::clamp(LIST_OF_LETTER * letter_for(s, pitch_for(list_size)), s.least_list, s.most_list);
    };
    const double first = largest(s.least_list, s.most_list, [&](double l) { return called_for(l) >= l; });
    const double pitch = pitch_for(first);
    const double free = grid_room(first) - rows * pitch;
    const double base = puzzle_bottom(m, z, t, s, first, r.width).height;
    const double list_size =
        largest(first, std::max(first, std::min(s.most_list, letter_for(s, pitch))), [&](double l) {
            return puzzle_bottom(m, z, t, s, l, r.width).height <= base + free;
        });
    items.push_back({grid_block(m, z, s, pitch, false), BLOCK_GAP, true});
    items.push_back({puzzle_bottom(m, z, t, s, list_size, r.width)});
    return {sheet_of(size.width, size.height, items), pitch};
}

// The page's text gives way only as far as the grid needs, and no
// further than a grid as wide as the sheet lets a key be: past that,
// smaller text gives it nothing.
struct page_design {
    print_style style;
    puzzle_layout puzzle;
};

double widest_pitch(const measure &m, const engine::puzzle &z, const print_style &s, sheet_size size) {
    constexpr double ANY_HEIGHT = 1e9;
    return std::min(MOST_PITCH, largest_pitch(m, z, s, true, {size.r().width, ANY_HEIGHT}));
}

page_design puzzle_design(const measure &m, const engine::puzzle &z, const page_text &t, const page_options &o,
                          sheet_size size) {
    const print_style base = style_for(z, o);
    for (double scale = 1;; scale *= TEXT_SHRINK) {
        const print_style s = scaled(base, scale);
        const double alone = std::min(MOST_PITCH, key_capacity(m, z, t, o, s, size));
        puzzle_layout p = puzzle_sheet(m, z, t, o, s, size, alone);
        if (const double one_sheet = key_one_sheet_capacity(m, z, t, o, s, size);
            one_sheet < p.pitch && one_sheet >= ONE_SHEET_KEY * p.pitch)
            p = puzzle_sheet(m, z, t, o, s, size, one_sheet);
        if (p.pitch >= LEAST_PITCH || p.pitch >= widest_pitch(m, z, s, size) || scale * TEXT_SHRINK < LEAST_TEXT_SCALE)
            return {s, std::move(p)};
    }
}

std::vector<laid_sheet> lay_out_sized(const engine::puzzle &z, const page_text &t, const page_options &o,
                                      bool answers, sheet_size size) {
    const measure m;
    page_design d = puzzle_design(m, z, t, o, size);
    if (!answers) return {std::move(d.puzzle.sheet)};
    return key_sheets(m, z, t, o, d.style, d.puzzle.pitch, size);
}

// Everything on a sheet moved by (dx, dy).
void shift(laid_sheet &s, double dx, double dy) {
    for (placed_text &t : s.texts) t.x += dx, t.baseline += dy;
    for (placed_rule &r : s.rules) r.x0 += dx, r.x1 += dx, r.y0 += dy, r.y1 += dy;
    if (s.grid) s.grid->left += dx, s.grid->top += dy;
}

}  // namespace

std::vector<laid_sheet> lay_out_page(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers,
                                     const paper_size &paper) {
    const bool landscape = turned(z, STYLES[o.large_print ? 1 : 0], paper);
    const sheet_size size = landscape ? sheet_size{paper.height, paper.width} : sheet_size{paper.width, paper.height};
    return lay_out_sized(z, t, o, answers, size);
}

// The sheet's own margins are the room's surround, taken off again: a
// book's page has margins of its own, set by its binding.
laid_sheet lay_out_in_room(const engine::puzzle &z, const page_text &t, const page_options &o, double width,
                           double height) {
    laid_sheet s = std::move(lay_out_sized(z, t, o, false, {width + 2 * MARGIN, height + 2 * MARGIN}).front());
    shift(s, -MARGIN, -MARGIN);
    s.width = width, s.height = height;
    return s;
}

// A key among others on a page: its label and its labelled grid, as large
// as the cell holds; the table of starts is left to the grid's bands, and
// no letter or label goes under the least type the pages print.
laid_sheet lay_out_key_cell(const engine::puzzle &z, const std::string &label, const page_options &o, double width,
                            double height) {
    const measure m;
    print_style s = style_for(z, o);
    s.least_letter = std::max(s.least_letter, LEAST_CROWDED_TYPE);
    s.least_label = std::max(s.least_label, LEAST_CROWDED_TYPE);
    s.least_text = std::max(s.least_text, LEAST_CROWDED_TYPE);  // column numbers stagger rather than shrink
    s.labels_may_thin = true;
    std::vector<stack_item> items;
    items.push_back({lines_block(m, {{label, SANS_BOLD, std::max(s.text, LEAST_CROWDED_TYPE)}}, width, align::centre),
                     BLOCK_GAP / 2});
    const double top = column_height(items) + BLOCK_GAP / 2;
    items.push_back({grid_block(m, z, s, largest_pitch(m, z, s, true, {width, height - top}), true)});
    const block cell = column(items);
    laid_sheet out;
    out.width = width, out.height = height;
    put(out, cell, (width - cell.width) / 2, 0);
    return out;
}

std::string sheet_title(const page_text &t, const page_options &o, bool answers) {
    const std::string name = numbered(answers ? "Answers" : "Puzzle", o.number);
    return t.title.empty() ? name : name + ": " + text_shown(t, t.title);
}

}  // namespace pages::print
