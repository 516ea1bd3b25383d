// A laid-out sheet drawn with cairo, on whatever surface the form gives.
//
// On a key every word lies on a band: a filled, translucent stadium under
// its letters, in one of a few tones chosen so that words that touch or
// cross never share one (they stay apart in black-and-white print), a
// thin outline, and a darker arc round each end letter, so that words
// that run on from each other along one line still read as two.  A word
// that shares cells with another along the same line gets a narrower band
// inside the other's.  No stroke crosses a letter: outlines and end marks
// are clipped away from every glyph.  A secret word's outline is dashed.
// The filler stands back in grey; the hidden message's letters print
// black, each on a short rule like the blank the puzzle page gives it.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"
#include "lists/directions.h"
#include "parts.h"
#include "print_parts.h"

namespace pages::print {
namespace {

constexpr double FRAME_WIDTH = 1.0;
constexpr double FILLER_GREY = 0.6;
constexpr double LABEL_GREY = 0.35;

// Bands, in cell pitches: the half-width along a row or a column and
// along a diagonal (whose neighbours' letters lie nearer its edge), and
// the narrower band of a word nested in another on its line.
constexpr double BAND_RADIUS[2][2] = {{0.42, 0.31}, {0.36, 0.26}};  // [diagonal][nested]
// The tones of the fills, as the share of black laid over the paper;
// the first is the one most words get.
constexpr double TONES[] = {0.22, 0.10, 0.34};
constexpr int N_TONES = static_cast<int>(std::size(TONES));
constexpr double OUTLINE_GREY = 0.25;
constexpr double OUTLINE = 0.035, LEAST_OUTLINE = 0.5;  // pitches; points
constexpr double END_MARK = 0.08, LEAST_END_MARK = 1.2;
constexpr double SECRET_DASH[] = {0.22, 0.14};  // pitches
// Room kept clear round each glyph, past half the widest stroke.
constexpr double GLYPH_CLEARANCE = 0.4;
// The message's marks under its letters, in pitches.
constexpr double MESSAGE_RULE = 0.56, MESSAGE_DROP = 0.14, MESSAGE_WIDTH = 0.06, LEAST_MESSAGE_WIDTH = 1.0;

void set_grey(cairo_t *cr, double grey) { cairo_set_source_rgb(cr, grey, grey, grey); }

// Text at the current point.  A bitmap would have its glyphs moved to
// whole pixels; filled as outlines they keep their exact places, as a
// PDF's or an SVG's renderer draws them.  Vector surfaces keep the text
// as text (a PDF's can be searched and copied).
void show(cairo_t *cr, const std::string &utf8) {
    if (cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_show_text(cr, utf8.c_str());
        return;
    }
    cairo_text_path(cr, utf8.c_str());
    cairo_fill(cr);
}

struct point {
    double x, y;
};

point cell_centre(const grid_place &g, int i, int j) {
    return {g.left + (FRAME_PAD + j + 0.5) * g.pitch, g.top + (FRAME_PAD + i + 0.5) * g.pitch};
}

// A label centred on a point: across by its advance, up and down by the
// height of a capital, so that a row of labels shares one baseline.
void draw_centred(cairo_t *cr, point c, const std::string &utf8, double cap) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    cairo_move_to(cr, c.x - e.x_advance / 2, c.y + cap / 2);
    show(cr, utf8);
}

double cap_height(cairo_t *cr) {
    cairo_text_extents_t h;
    cairo_text_extents(cr, "H", &h);
    return -h.y_bearing;
}

// A letter as it stands on its cell: where it is drawn from, and the box
// of its ink.
struct glyph {
    std::string utf8;
    point origin;
    double x0, y0, x1, y1;
    double grey;
};

// The grid's face: the fixed pitch one, which has no Hebrew letters; a
// Hebrew grid takes the text's face, whose letters are as even.
face grid_face(const engine::puzzle &z) {
    return reads_right_to_left(z) ? SANS : MONO;
}

// Every cell's letter, centred across by its advance and up and down by
// the height of a capital.  On a key the filler stands back in grey.
std::vector<glyph> glyphs_of(cairo_t *cr, const engine::puzzle &z, const grid_place &g) {
    use_face(cr, grid_face(z), g.letter);
    const double cap = cap_height(cr);
    std::set<int> message(z.message_cells.begin(), z.message_cells.end());
    std::vector<glyph> out;
    for (int i = 0; i < z.n_row; ++i)
        for (int j = 0; j < z.n_col; ++j) {
            const int r = z.start_row + i, c = z.start_col + j;
            const std::string utf8 = letters_shown(z, std::string(1, z.puzzle_letter(r, c)));
            cairo_text_extents_t e;
            cairo_text_extents(cr, utf8.c_str(), &e);
            if (e.width <= 0) continue;
            const point c0 = cell_centre(g, i, j);
            const point o{c0.x - e.x_advance / 2, c0.y + cap / 2};
            const bool filler = z.grid[r][c] == engine::BLANK && !message.count(r * z.cols + c);
            out.push_back({utf8, o, o.x + e.x_bearing, o.y + e.y_bearing, o.x + e.x_bearing + e.width,
                           o.y + e.y_bearing + e.height, g.answers && filler ? FILLER_GREY : 0});
        }
    return out;
}

void draw_glyphs(cairo_t *cr, const engine::puzzle &z, const std::vector<glyph> &glyphs, const grid_place &g) {
    use_face(cr, grid_face(z), g.letter);
    for (const glyph &l : glyphs) {
        set_grey(cr, l.grey);
        cairo_move_to(cr, l.origin.x, l.origin.y);
        show(cr, l.utf8);
    }
}

void draw_frame(cairo_t *cr, const engine::puzzle &z, const grid_place &g) {
    set_grey(cr, 0);
    cairo_set_line_width(cr, FRAME_WIDTH);
    cairo_rectangle(cr, g.left, g.top, (z.n_col + 2 * FRAME_PAD) * g.pitch, (z.n_row + 2 * FRAME_PAD) * g.pitch);
    cairo_stroke(cr);
}

// Column numbers over the frame, row letters to its left, each in the
// middle of its room (staggered numbers in the middle of their half): the
// names the answer table gives the starts by.
void draw_labels(cairo_t *cr, const engine::puzzle &z, const grid_place &g) {
    use_face(cr, SANS, g.label);
    set_grey(cr, LABEL_GREY);
    const double cap = cap_height(cr);
    for (int j = 0; j < z.n_col; j += g.label_every) {
        const double over = !g.staggered ? 0.5 : j % 2 == 0 ? 0.25 : 0.75;
        draw_centred(cr, {cell_centre(g, 0, j).x, g.top - g.label_room_top * over}, std::to_string(j + 1), cap);
    }
    for (int i = 0; i < z.n_row; i += g.label_every)
        draw_centred(cr, {g.left - g.label_room / 2, cell_centre(g, i, 0).y}, row_label(i), cap);
}

// ------------------------------------------------------------------ bands
struct band {
    int word;
    int i0, j0, i1, j1;  // first and last letter in the rectangle
    std::vector<std::pair<int, int>> cells;
    bool diagonal;
    bool nested = false;
    int tone = 0;
};

bool in_rectangle(const engine::puzzle &z, int i, int j) { return i >= 0 && i < z.n_row && j >= 0 && j < z.n_col; }

std::vector<band> bands_of(const engine::puzzle &z) {
    std::vector<band> bands;
    for (int k = 0; k < z.number_of_words(); ++k) {
        const lists::direction_info *d = lists::direction_by_bit(z.place[k].direction);
        if (!d) continue;
        const int last = z.word[k].length() - 1;
        band b{k, z.place[k].row - z.start_row, z.place[k].col - z.start_col, 0, 0, {}, d->dx != 0 && d->dy != 0};
        b.i1 = b.i0 + last * d->dy, b.j1 = b.j0 + last * d->dx;
        if (!in_rectangle(z, b.i0, b.j0) || !in_rectangle(z, b.i1, b.j1)) continue;
        for (int l = 0; l <= last; ++l) b.cells.emplace_back(b.i0 + l * d->dy, b.j0 + l * d->dx);
        bands.push_back(std::move(b));
    }
    return bands;
}

bool parallel(const band &a, const band &b) {
    const int ax = a.j1 - a.j0, ay = a.i1 - a.i0, bx = b.j1 - b.j0, by = b.i1 - b.i0;
    return ax * by == ay * bx;
}

// Tones by a greedy colouring, word by word: the first tone no touching
// word has yet, else the one fewest of them have; a word sharing cells
// with a word of a full band along the same line nests inside it.
void choose_looks(const engine::puzzle &z, std::vector<band> &bands) {
    std::vector<std::vector<int>> at(static_cast<std::size_t>(z.n_row) * z.n_col);
    for (std::size_t b = 0; b < bands.size(); ++b)
        for (const auto &[i, j] : bands[b].cells) at[static_cast<std::size_t>(i) * z.n_col + j].push_back(static_cast<int>(b));
    for (std::size_t b = 0; b < bands.size(); ++b) {
        std::set<int> near, sharing;
        for (const auto &[i, j] : bands[b].cells)
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) {
                    if (!in_rectangle(z, i + di, j + dj)) continue;
                    for (int o : at[static_cast<std::size_t>(i + di) * z.n_col + j + dj]) {
                        if (o >= static_cast<int>(b)) continue;
                        near.insert(o);
                        if (di == 0 && dj == 0) sharing.insert(o);
                    }
                }
        int used[N_TONES] = {};
        for (int o : near) ++used[bands[o].tone];
        bands[b].tone = static_cast<int>(std::min_element(used, used + N_TONES) - used);
        for (int o : sharing)
            if (parallel(bands[b], bands[o]) && !bands[o].nested) bands[b].nested = true;
    }
}

struct band_shape {
    point a, b;
    double radius, angle;
};

band_shape shape_of(const grid_place &g, const band &b) {
    const point a = cell_centre(g, b.i0, b.j0), e = cell_centre(g, b.i1, b.j1);
    const double angle = b.i0 == b.i1 && b.j0 == b.j1 ? 0 : std::atan2(e.y - a.y, e.x - a.x);
    return {a, e, BAND_RADIUS[b.diagonal][b.nested] * g.pitch, angle};
}

// A stadium: two edges parallel to the word's line, joined by half circles
// round its first and last letters.
void band_path(cairo_t *cr, const band_shape &s) {
    const double quarter = M_PI / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, s.b.x, s.b.y, s.radius, s.angle - quarter, s.angle + quarter);
    cairo_arc(cr, s.a.x, s.a.y, s.radius, s.angle + quarter, s.angle + 3 * quarter);
    cairo_close_path(cr);
}

void fill_bands(cairo_t *cr, const grid_place &g, const std::vector<band> &bands) {
    for (const band &b : bands) {
        cairo_set_source_rgba(cr, 0, 0, 0, TONES[b.tone]);
        band_path(cr, shape_of(g, b));
        cairo_fill(cr);
    }
}

// Everywhere but the letters (and a little room round each).
void clip_off_glyphs(cairo_t *cr, const laid_sheet &s, const std::vector<glyph> &glyphs, double clearance) {
    cairo_rectangle(cr, 0, 0, s.width, s.height);
    for (const glyph &l : glyphs)
        cairo_rectangle(cr, l.x0 - clearance, l.y0 - clearance, l.x1 - l.x0 + 2 * clearance, l.y1 - l.y0 + 2 * clearance);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void stroke_bands(cairo_t *cr, const grid_place &g, const engine::puzzle &z, const std::vector<band> &bands) {
    const double quarter = M_PI / 2;
    const double outline = std::max(OUTLINE * g.pitch, LEAST_OUTLINE);
    const double dashes[] = {SECRET_DASH[0] * g.pitch, SECRET_DASH[1] * g.pitch};
    for (const band &b : bands) {
        const band_shape s = shape_of(g, b);
        set_grey(cr, OUTLINE_GREY);
        cairo_set_line_width(cr, outline);
        if (z.word[b.word].secret) cairo_set_dash(cr, dashes, 2, 0);
        band_path(cr, s);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        // The end marks: the arcs round the first and the last letter.
        set_grey(cr, 0);
        cairo_set_line_width(cr, std::max(END_MARK * g.pitch, LEAST_END_MARK));
        cairo_new_sub_path(cr);
        cairo_arc(cr, s.b.x, s.b.y, s.radius, s.angle - quarter, s.angle + quarter);
        cairo_new_sub_path(cr);
        cairo_arc(cr, s.a.x, s.a.y, s.radius, s.angle + quarter, s.angle + 3 * quarter);
        cairo_stroke(cr);
    }
}

void mark_message(cairo_t *cr, const engine::puzzle &z, const grid_place &g, double baseline_drop) {
    set_grey(cr, 0);
    cairo_set_line_width(cr, std::max(MESSAGE_WIDTH * g.pitch, LEAST_MESSAGE_WIDTH));
    for (int cell : z.message_cells) {
        const int i = cell / z.cols - z.start_row, j = cell % z.cols - z.start_col;
        if (!in_rectangle(z, i, j)) continue;
        const point c = cell_centre(g, i, j);
        const double y = c.y + baseline_drop + MESSAGE_DROP * g.pitch;
        cairo_move_to(cr, c.x - MESSAGE_RULE * g.pitch / 2, y);
        cairo_line_to(cr, c.x + MESSAGE_RULE * g.pitch / 2, y);
    }
    cairo_stroke(cr);
}

void draw_grid(cairo_t *cr, const engine::puzzle &z, const laid_sheet &s, const grid_place &g) {
    const std::vector<glyph> glyphs = glyphs_of(cr, z, g);
    if (g.answers) {
        std::vector<band> bands = bands_of(z);
        choose_looks(z, bands);
        fill_bands(cr, g, bands);
        cairo_save(cr);
        clip_off_glyphs(cr, s, glyphs, std::max(END_MARK * g.pitch, LEAST_END_MARK) / 2 + GLYPH_CLEARANCE);
        stroke_bands(cr, g, z, bands);
        cairo_restore(cr);
        use_face(cr, grid_face(z), g.letter);
        mark_message(cr, z, g, cap_height(cr) / 2);
    }
    draw_frame(cr, z, g);
    draw_glyphs(cr, z, glyphs, g);
    if (g.answers) draw_labels(cr, z, g);
}

}  // namespace

void draw_sheet(cairo_t *cr, const engine::puzzle &z, const laid_sheet &s) {
    use_plain_metrics(cr);
    for (const placed_text &t : s.texts) {
        use_face(cr, t.f, t.size);
        set_grey(cr, t.grey);
        cairo_move_to(cr, t.x, t.baseline);
        show(cr, t.utf8);
    }
    set_grey(cr, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const placed_rule &r : s.rules) {
        cairo_set_line_width(cr, r.width);
        cairo_move_to(cr, r.x0, r.y0);
        cairo_line_to(cr, r.x1, r.y1);
        cairo_stroke(cr);
    }
    if (s.grid) draw_grid(cr, z, s, *s.grid);
}

}  // namespace pages::print
