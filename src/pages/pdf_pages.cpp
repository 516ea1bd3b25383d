// The puzzle and answer pages as a PDF, drawn with cairo.
//
// Each page is a stack, top to bottom: the headings, the grid in its frame,
// then the word list (or the answer table).  The grid takes whatever the
// text leaves, so its letters come out as large as the page allows; the
// page turns to landscape when that makes them larger.  The text is set in
// DejaVu Sans and the grid in DejaVu Sans Mono, embedded, so every accented
// letter of our character set prints.
//
// Pages go to the output as each one is finished: a set of a thousand
// puzzles never waits in memory.
#include <cairo-pdf.h>
#include <cairo.h>
#include <langinfo.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "host/host.h"
#include "lists/directions.h"
#include "parts.h"

namespace pages {
namespace {

// ------------------------------------------------------------------ paper
struct paper_size {
    const char *name;
    double width, height;     // points, portrait
    int width_mm, height_mm;  // as the locale gives them
};
// A4 first: it is the fallback.
constexpr paper_size PAPERS[] = {
    {"a4", 595.276, 841.89, 210, 297},
    {"letter", 612.0, 792.0, 216, 279},
};

const paper_size *paper_named(const char *name) {
    for (const paper_size &p : PAPERS)
        if (strcasecmp(p.name, name) == 0) return &p;
    return nullptr;
}

// glibc hands the numeric LC_PAPER items back in the pointer itself.
int locale_paper_item(nl_item item) {
    return static_cast<int>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(nl_langinfo(item))));
}

// Only LC_PAPER is switched, and only for the look-up, so nothing else in
// the program sees the user's locale.  The switch is process-wide: pages
// laid out on other threads at the same time wait their turn.
std::mutex locale_switch;

const paper_size *locale_paper() {
    const std::lock_guard<std::mutex> hold(locale_switch);
    const char *current = std::setlocale(LC_PAPER, nullptr);
    const std::string previous = current ? current : "C";
    const paper_size *found = nullptr;
    if (std::setlocale(LC_PAPER, "")) {
        const int w = locale_paper_item(_NL_PAPER_WIDTH);
        const int h = locale_paper_item(_NL_PAPER_HEIGHT);
        for (const paper_size &p : PAPERS)
            if (p.width_mm == w && p.height_mm == h) found = &p;
    }
    std::setlocale(LC_PAPER, previous.c_str());
    return found;
}

// An unknown LEXIGRV_PAPER is passed over rather than refused: the pages
// still come out, on the locale's paper.
const paper_size &chosen_paper() {
    if (const char *env = std::getenv("LEXIGRV_PAPER"))
        if (const paper_size *p = paper_named(env)) return *p;
    if (const paper_size *p = locale_paper()) return *p;
    return PAPERS[0];
}

// ------------------------------------------------------------------ fonts
enum face { SANS, SANS_BOLD, MONO };
struct face_info {
    const char *family;
    cairo_font_weight_t weight;
};
constexpr face_info FACES[] = {
    {"DejaVu Sans", CAIRO_FONT_WEIGHT_NORMAL},
    {"DejaVu Sans", CAIRO_FONT_WEIGHT_BOLD},
    {"DejaVu Sans Mono", CAIRO_FONT_WEIGHT_NORMAL},
};

void use_face(cairo_t *cr, face f, double size) {
    cairo_select_font_face(cr, FACES[f].family, CAIRO_FONT_SLANT_NORMAL, FACES[f].weight);
    cairo_set_font_size(cr, size);
}

double text_width(cairo_t *cr, face f, double size, const std::string &utf8) {
    use_face(cr, f, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    return e.x_advance;
}

double ascent_of(cairo_t *cr, face f, double size) {
    use_face(cr, f, size);
    cairo_font_extents_t e;
    cairo_font_extents(cr, &e);
    return e.ascent;
}

std::string utf8_of(const std::string &cp437) { return host::cp437_to_utf8(cp437); }

// ----------------------------------------------------------------- design
constexpr double PAGE_MARGIN = 36;  // half an inch all round
constexpr double LINE_SPACING = 1.25;
// The two looks of a page, in points.
struct print_style {
    double title, heading, text, list;
    double least_letter;     // grid letters at least this large where the page holds them
    double letter_of_pitch;  // letter size for a cell pitch
};
constexpr print_style STYLES[] = {
    {22, 13, 11, 12, 0, 0.6},    // ordinary
    {28, 17, 14, 16, 18, 0.7},   // large print
};
const print_style &style_of(const page_options &o) { return STYLES[o.large_print ? 1 : 0]; }

constexpr double SEED_SIZE = 8;
constexpr double SEED_GREY = 0.3;
constexpr double BLOCK_GAP = 12;      // between the headings, the grid and the list
constexpr double MOST_PITCH = 40;     // a small grid need not fill a page
constexpr double LEAST_PITCH = 10;    // below this the text gives way
constexpr double TIGHTEST_LETTER = 0.8;  // letter size for a cell pitch at the most
// A text too tall for the page is set smaller by this step, so far.
constexpr double TEXT_SHRINK = 0.9, LEAST_TEXT_SCALE = 0.5;

// The grid block, in cell pitches: the frame stands a little off the
// letters; the answer page's row letters and column numbers lie outside it.
constexpr double FRAME_PAD = 0.3;
constexpr double LABEL_ROOM = 0.9;
constexpr double LABEL_OF_PITCH = 0.4;
constexpr double LABEL_GREY = 0.35;
constexpr double FRAME_WIDTH = 1.0;
constexpr double FILLER_GREY = 0.6;
// Bands: radius in cell pitches, so that the bands of neighbouring
// parallel words do not touch; line width in pitches, but never hairline.
constexpr double BAND_RADIUS = 0.45;
constexpr double BAND_WIDTH = 0.05, LEAST_BAND_WIDTH = 0.75;
constexpr double BAND_GREY = 0.3;

// The word list and the answer table: fields within an entry, entries in
// as many groups side by side as fit.
constexpr double FIELD_GAP = 1.0;  // in font sizes
constexpr double GROUP_GAP = 2.5;
constexpr int MOST_LIST_GROUPS = 4;
constexpr int MOST_TABLE_GROUPS = 2;

// ------------------------------------------------------------ what a page says
struct text_line {
    std::string utf8;
    face f;
    double size;
    double space_after;
};

struct table_plan {
    std::vector<std::string> header;                 // bold, over each group; none when empty
    std::vector<std::vector<std::string>> entries;  // the fields of each
    double size = 0;
    int most_groups = 1;
};

struct page_plan {
    std::vector<text_line> above, below;  // round the grid
    table_plan table;
    bool answers = false;
    std::string seed;  // "" for none
    const print_style *style = nullptr;
};

std::string numbered(const char *word, int number) {
    return number > 0 ? std::string(word) + " " + std::to_string(number) : word;
}

void add_title(page_plan &plan, const page_text &t, double size) {
    if (!t.title.empty()) plan.above.push_back({utf8_of(t.title), SANS_BOLD, size, 0});
}

void add_common(page_plan &plan, const page_options &o) {
    plan.style = &style_of(o);
    if (o.number > 0) plan.seed = "seed " + std::to_string(o.seed);
}

void end_block(std::vector<text_line> &lines) {
    if (!lines.empty()) lines.back().space_after = BLOCK_GAP;
}

page_plan puzzle_plan(const engine::puzzle &z, const page_text &t, const page_options &o) {
    page_plan plan;
    add_common(plan, o);
    const print_style &s = *plan.style;
    if (o.number > 0) plan.above.push_back({numbered("Puzzle", o.number), SANS_BOLD, s.heading, 0});
    add_title(plan, t, s.title);
    end_block(plan.above);
    if (o.name_line) plan.above.push_back({"Name ______  Date ______", SANS, s.text, BLOCK_GAP});
    for (const std::string &line : t.instructions) plan.above.push_back({utf8_of(line), SANS, s.text, 0});
    end_block(plan.above);
    plan.below.push_back({"Find these words", SANS_BOLD, s.heading, BLOCK_GAP / 2});
    if (!z.message.empty())
        plan.below.push_back({"Hidden message: " + message_blanks(z.message), SANS, s.text, BLOCK_GAP / 2});
    for (int k : words_listed(z)) plan.table.entries.push_back({utf8_of(z.word[k].listed())});
    plan.table.size = s.list;
    plan.table.most_groups = MOST_LIST_GROUPS;
    return plan;
}

// Where a word runs, as the printed solution names it, without the
// printed page's padding.
std::string direction_name(int bit) {
    std::string name = printed_direction(bit);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

page_plan answer_plan(const engine::puzzle &z, const page_text &t, const page_options &o) {
    page_plan plan;
    add_common(plan, o);
    const print_style &s = *plan.style;
    plan.answers = true;
    plan.above.push_back({numbered("Answers", o.number), SANS_BOLD, s.title, 0});
    add_title(plan, t, s.text);
    end_block(plan.above);
    if (!z.message.empty())
        plan.below.push_back({"Hidden message: " + utf8_of(z.message), SANS_BOLD, s.text, BLOCK_GAP / 2});
    plan.table.header = {"Word", "Start", "Direction"};
    for (int k = 0; k < z.number_of_words(); ++k)
        plan.table.entries.push_back({utf8_of(z.word[k].listed()) + (z.word[k].secret ? " (secret)" : ""),
                                      start_of(z, k), direction_name(z.place[k].direction)});
    plan.table.size = s.text;
    plan.table.most_groups = MOST_TABLE_GROUPS;
    return plan;
}

// ------------------------------------------------------------------ layout
struct placed_text {
    std::string utf8;
    face f;
    double size, grey;
    double x, baseline;
};

struct grid_place {
    double left = 0, top = 0;  // the frame's corner
    double pitch = 0, letter = 0;
};

struct laid_page {
    double width = 0, height = 0;
    std::vector<placed_text> texts;
    grid_place grid;
};

struct grid_units {
    double width, height;
};

grid_units units_of(const engine::puzzle &z, bool answers) {
    const double labels = answers ? LABEL_ROOM : 0;
    return {z.n_col + 2 * FRAME_PAD + 2 * labels, z.n_row + 2 * FRAME_PAD + labels};
}

// Lays out lines and tables top-down from y, each line centred and set
// smaller when it would not fit the width.
class stack {
public:
    stack(cairo_t *cr, laid_page &page, double scale) : cr_(cr), page_(page), scale_(scale) {}
    double usable_width() const { return page_.width - 2 * PAGE_MARGIN; }

    void lines(const std::vector<text_line> &ls) {
        for (const text_line &l : ls) line(l);
    }
    void line(const text_line &l) {
        double size = l.size * scale_;
        const double w = text_width(cr_, l.f, size, l.utf8);
        if (w > usable_width()) size *= usable_width() / w;
        put(l.utf8, l.f, size, (page_.width - std::min(w, usable_width())) / 2);
        y += size * LINE_SPACING + l.space_after * scale_;
    }
    void table(const table_plan &t);
    void put(const std::string &utf8, face f, double size, double x, double grey = 0) {
        page_.texts.push_back({utf8, f, size, grey, x, y + ascent_of(cr_, f, size)});
    }

    double y = PAGE_MARGIN;

private:
    cairo_t *cr_;
    laid_page &page_;
    double scale_;
};

// The entries run down the first group, then down the next, in list order.
void stack::table(const table_plan &t) {
    if (t.entries.empty()) return;
    double size = t.size * scale_;
    const std::size_t n_fields = t.entries[0].size();
    std::vector<double> field(n_fields, 0);
    const auto widen = [&](const std::vector<std::string> &cells, face f) {
        for (std::size_t k = 0; k < n_fields && k < cells.size(); ++k)
            field[k] = std::max(field[k], text_width(cr_, f, size, cells[k]));
    };
    widen(t.header, SANS_BOLD);
    for (const auto &e : t.entries) widen(e, SANS);
    double entry = (n_fields - 1) * FIELD_GAP * size;
    for (double w : field) entry += w;
    // Widths grow with the size: one group too wide is set smaller.
    if (entry > usable_width()) {
        const double k = usable_width() / entry;
        size *= k, entry *= k;
        for (double &w : field) w *= k;
    }
    const double gap = GROUP_GAP * size;
    const int n = static_cast<int>(t.entries.size());
    const int fit = static_cast<int>((usable_width() + gap) / (entry + gap));
    const int groups = std::clamp(std::min(fit, t.most_groups), 1, n);
    const int rows = (n + groups - 1) / groups;
    const double left = (page_.width - groups * entry - (groups - 1) * gap) / 2;
    const auto row = [&](const std::vector<std::string> &cells, face f, int g) {
        double x = left + g * (entry + gap);
        for (std::size_t k = 0; k < n_fields && k < cells.size(); ++k) {
            put(cells[k], f, size, x);
            x += field[k] + FIELD_GAP * size;
        }
    };
    if (!t.header.empty()) {
        for (int g = 0; g < groups; ++g) row(t.header, SANS_BOLD, g);
        y += size * LINE_SPACING;
    }
    for (int r = 0; r < rows; ++r) {
        for (int g = 0; g < groups; ++g)
            if (g * rows + r < n) row(t.entries[g * rows + r], SANS, g);
        y += size * LINE_SPACING;
    }
}

// Everything but the grid, laid out with the grid's place left open; then
// the grid gets the height that is left.
laid_page lay_out(cairo_t *cr, const engine::puzzle &z, const page_plan &plan, double width, double height,
                  double scale) {
    laid_page page;
    page.width = width, page.height = height;
    stack top(cr, page, scale);
    top.lines(plan.above);
    const double grid_top = top.y;
    // The text under the grid is laid out once to learn its height, then
    // moved down under the grid.
    const std::size_t first_below = page.texts.size();
    stack bottom(cr, page, scale);
    bottom.y = 0;
    bottom.lines(plan.below);
    bottom.table(plan.table);
    const double below_height = bottom.y;

    const grid_units u = units_of(z, plan.answers);
    const double room = height - PAGE_MARGIN - grid_top - below_height - BLOCK_GAP;
    const double pitch = std::min({MOST_PITCH, top.usable_width() / u.width, room / u.height});
    const double labels = plan.answers ? LABEL_ROOM * pitch : 0;
    page.grid.pitch = pitch;
    page.grid.letter = std::min(std::max(pitch * plan.style->letter_of_pitch, plan.style->least_letter),
                                pitch * TIGHTEST_LETTER);
    page.grid.left = (width - (z.n_col + 2 * FRAME_PAD) * pitch) / 2;
    page.grid.top = grid_top + labels;
    const double below_top = grid_top + u.height * pitch + BLOCK_GAP;
    for (std::size_t k = first_below; k < page.texts.size(); ++k) page.texts[k].baseline += below_top;
    if (!plan.seed.empty()) {
        const double w = text_width(cr, SANS, SEED_SIZE, plan.seed);
        page.texts.push_back({plan.seed, SANS, SEED_SIZE, SEED_GREY, width - PAGE_MARGIN - w,
                              PAGE_MARGIN + ascent_of(cr, SANS, SEED_SIZE)});
    }
    return page;
}

// The text gives way only as far as the grid needs; of the two ways round
// the paper, the one with the larger letters wins (portrait when equal).
laid_page best_layout(cairo_t *cr, const engine::puzzle &z, const page_plan &plan, const paper_size &paper) {
    const double sides[2][2] = {{paper.width, paper.height}, {paper.height, paper.width}};
    laid_page best;
    for (const auto &side : sides) {
        laid_page page;
        for (double scale = 1; scale >= LEAST_TEXT_SCALE; scale *= TEXT_SHRINK) {
            page = lay_out(cr, z, plan, side[0], side[1], scale);
            if (page.grid.pitch >= LEAST_PITCH) break;
        }
        if (best.width == 0 || page.grid.letter > best.grid.letter) best = page;
    }
    return best;
}

// ----------------------------------------------------------------- drawing
void set_grey(cairo_t *cr, double grey) { cairo_set_source_rgb(cr, grey, grey, grey); }

void draw_texts(cairo_t *cr, const laid_page &page) {
    for (const placed_text &t : page.texts) {
        use_face(cr, t.f, t.size);
        set_grey(cr, t.grey);
        cairo_move_to(cr, t.x, t.baseline);
        cairo_show_text(cr, t.utf8.c_str());
    }
}

struct point {
    double x, y;
};

point cell_centre(const grid_place &g, int i, int j) {
    return {g.left + (FRAME_PAD + j + 0.5) * g.pitch, g.top + (FRAME_PAD + i + 0.5) * g.pitch};
}

// A letter centred on its cell: across by its advance, up and down by the
// height of a capital.
void draw_centred(cairo_t *cr, point c, const std::string &utf8, double cap) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    cairo_move_to(cr, c.x - e.x_advance / 2, c.y + cap / 2);
    cairo_show_text(cr, utf8.c_str());
}

double cap_height(cairo_t *cr) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, "H", &e);
    return -e.y_bearing;
}

void draw_frame(cairo_t *cr, const engine::puzzle &z, const grid_place &g) {
    set_grey(cr, 0);
    cairo_set_line_width(cr, FRAME_WIDTH);
    cairo_rectangle(cr, g.left, g.top, (z.n_col + 2 * FRAME_PAD) * g.pitch, (z.n_row + 2 * FRAME_PAD) * g.pitch);
    cairo_stroke(cr);
}

// On the answer page the filler letters stand back in grey.
void draw_letters(cairo_t *cr, const engine::puzzle &z, const grid_place &g, bool answers) {
    use_face(cr, MONO, g.letter);
    const double cap = cap_height(cr);
    for (int i = 0; i < z.n_row; ++i)
        for (int j = 0; j < z.n_col; ++j) {
            const int r = z.start_row + i, c = z.start_col + j;
            const bool filler = z.grid[r][c] == engine::BLANK;
            set_grey(cr, answers && filler ? FILLER_GREY : 0);
            draw_centred(cr, cell_centre(g, i, j), utf8_of(std::string(1, z.puzzle_letter(r, c))), cap);
        }
}

// Column numbers over the frame, row letters to its left: the names the
// answer table gives the starts by.
void draw_labels(cairo_t *cr, const engine::puzzle &z, const grid_place &g) {
    use_face(cr, SANS, LABEL_OF_PITCH * g.pitch);
    set_grey(cr, LABEL_GREY);
    const double cap = cap_height(cr);
    const double off = (FRAME_PAD + LABEL_ROOM / 2) * g.pitch;
    for (int j = 0; j < z.n_col; ++j) {
        const point c = cell_centre(g, 0, j);
        draw_centred(cr, {c.x, c.y - off - 0.5 * g.pitch}, std::to_string(j + 1), cap);
    }
    for (int i = 0; i < z.n_row; ++i) {
        const point c = cell_centre(g, i, 0);
        draw_centred(cr, {c.x - off - 0.5 * g.pitch, c.y}, row_label(i), cap);
    }
}

// A stadium: two edges parallel to the word's line, joined by half circles
// round its first and last letters.
void stroke_band(cairo_t *cr, point a, point b, double r) {
    const double angle = std::atan2(b.y - a.y, b.x - a.x);
    const double quarter = M_PI / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x, b.y, r, angle - quarter, angle + quarter);
    cairo_arc(cr, a.x, a.y, r, angle + quarter, angle + 3 * quarter);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

bool in_rectangle(const engine::puzzle &z, int i, int j) { return i >= 0 && i < z.n_row && j >= 0 && j < z.n_col; }

void draw_bands(cairo_t *cr, const engine::puzzle &z, const grid_place &g) {
    set_grey(cr, BAND_GREY);
    cairo_set_line_width(cr, std::max(BAND_WIDTH * g.pitch, LEAST_BAND_WIDTH));
    for (int k = 0; k < z.number_of_words(); ++k) {
        const lists::direction_info *d = lists::direction_by_bit(z.place[k].direction);
        if (!d) continue;
        const int last = z.word[k].length() - 1;
        const int i0 = z.place[k].row - z.start_row, j0 = z.place[k].col - z.start_col;
        const int i1 = i0 + last * d->dy, j1 = j0 + last * d->dx;
        if (!in_rectangle(z, i0, j0) || !in_rectangle(z, i1, j1)) continue;
        stroke_band(cr, cell_centre(g, i0, j0), cell_centre(g, i1, j1), BAND_RADIUS * g.pitch);
    }
}

void draw_page(cairo_t *cr, const engine::puzzle &z, const laid_page &page, bool answers) {
    draw_texts(cr, page);
    draw_frame(cr, z, page.grid);
    draw_letters(cr, z, page.grid, answers);
    if (!answers) return;
    draw_labels(cr, z, page.grid);
    draw_bands(cr, z, page.grid);
}

// ------------------------------------------------------------------ stream
// Where cairo's bytes go, and why the first write that failed did: cairo
// itself only knows that one did.
struct pdf_sink {
    std::FILE *file;
    int error = 0;
};

cairo_status_t write_to_file(void *closure, const unsigned char *data, unsigned int length) {
    auto *sink = static_cast<pdf_sink *>(closure);
    if (std::fwrite(data, 1, length, sink->file) == length) return CAIRO_STATUS_SUCCESS;
    if (!sink->error) sink->error = errno ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
}

// cairo dates every PDF with the time it was made, so that the same pages
// made twice differ; SOURCE_DATE_EPOCH, the usual way to ask for the same
// bytes every time, gives the date instead.
std::string reproducible_date() {
    const char *epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch || !*epoch) return {};
    char *end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end || seconds < 0) return {};
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (!gmtime_r(&t, &utc)) return {};
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return date;
}

class cairo_stream : public page_writer {
public:
    explicit cairo_stream(std::FILE *out)
        : sink_{out},
          paper_(chosen_paper()),
          surface_(cairo_pdf_surface_create_for_stream(write_to_file, &sink_, paper_.width, paper_.height)),
          cr_(cairo_create(surface_)) {
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Lexigrv");
        if (const std::string date = reproducible_date(); !date.empty())
            cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
    }
    ~cairo_stream() override { close(); }
    cairo_stream(const cairo_stream &) = delete;
    cairo_stream &operator=(const cairo_stream &) = delete;

    void puzzle_page(const engine::puzzle &p, const page_text &t, const page_options &o) override {
        add(p, puzzle_plan(p, t, o));
    }
    void answer_page(const engine::puzzle &p, const page_text &t, const page_options &o) override {
        add(p, answer_plan(p, t, o));
    }

    std::string finish() override {
        if (!surface_) return "The PDF is already finished.";
        const cairo_status_t status = close();
        // cairo may not pass a failed write on; the file remembers it.
        errno = 0;
        const bool unwritten = std::fflush(sink_.file) != 0 || std::ferror(sink_.file);
        if (unwritten && !sink_.error) sink_.error = errno ? errno : EIO;
        if (status == CAIRO_STATUS_WRITE_ERROR || unwritten)
            return std::string("The PDF could not be written: ") + std::strerror(sink_.error ? sink_.error : EIO) +
                   ".";
        if (status != CAIRO_STATUS_SUCCESS)
            return std::string("The PDF could not be made (") + cairo_status_to_string(status) + ").";
        return {};
    }

private:
    bool failed() const { return !surface_ || cairo_status(cr_) != CAIRO_STATUS_SUCCESS; }

    void add(const engine::puzzle &p, const page_plan &plan) {
        if (failed()) return;
        const laid_page page = best_layout(cr_, p, plan, paper_);
        cairo_pdf_surface_set_size(surface_, page.width, page.height);
        draw_page(cr_, p, page, plan.answers);
        cairo_show_page(cr_);
    }

    cairo_status_t close() {
        if (!surface_) return CAIRO_STATUS_SUCCESS;
        cairo_status_t status = cairo_status(cr_);
        cairo_destroy(cr_);
        cairo_surface_finish(surface_);
        if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        cr_ = nullptr;
        return status;
    }

    pdf_sink sink_;
    const paper_size &paper_;
    cairo_surface_t *surface_;
    cairo_t *cr_;
};

}  // namespace

std::unique_ptr<page_writer> open_pdf_writer(std::FILE *out) { return std::make_unique<cairo_stream>(out); }

}  // namespace pages

// fontconfig, which cairo asks for the fonts, keeps what it read of the
// font configuration for the life of the process and never frees it; the
// leak checker of a sanitizer build is told so, once for every program.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEXIGRV_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(LEXIGRV_LEAK_CHECKED)
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
