// The book's pages drawn into one PDF, in the order of its plan: the
// title, the text page, the contents, the puzzles, the keys, and the
// blank pages between and after them.  Every sheet is the same size (the
// trim, with the bleed round it when asked), and its boxes say where the
// trim is; each page's room is set by its side of the spine.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "book_parts.h"
#include "pages/book.h"
#include "parts.h"
#include "pdf_boxes.h"
#include "print_parts.h"

namespace pages {
namespace {

using book::book_style;
using print::face;

// Cairo's scale runs from 0 for black to 1 for white, so the dots stay fainter than the text they
// join.
constexpr double LEADER_GREY = 0.55;
constexpr double KEY_GAP = 8;  // between the keys of a page
constexpr double COLUMN_GAP = 24;

// Where each key of a page goes: columns by rows.
struct key_grid {
    // per_page must equal columns times rows, because key() places by column and row but ends the
    // page by count.
    int per_page, columns, rows;
};
constexpr key_grid KEY_GRIDS[] = {{2, 1, 2}, {4, 2, 2}, {6, 2, 3}};

const key_grid &key_grid_for(int per_page) {
    for (const key_grid &g : KEY_GRIDS)
        if (g.per_page == per_page) return g;
    // A count the table does not hold gets the two-by-two grid. The reference stays valid because
    // the table has static storage.
    return KEY_GRIDS[1];
}

// Corners go left, bottom, right, top, as a PDF rectangle wants them. A trim of 432 by 648 points
// without bleed gives 0.000 0.000 432.000 648.000.
std::string box_text(const char *name, double x0, double y0, double x1, double y1) {
    char text[128];
    std::snprintf(text, sizeof text, "   /%s [ %.3f %.3f %.3f %.3f ]\n", name, x0, y0, x1, y1);
    return text;
}

// Ordinary print keeps 20 * 1.5 = 30 points, large print 26 * 1.5 = 39. The cell height and the
// first row's position both use this, so they agree.
double heading_room(const book_style &style) { return style.heading * 1.5; }

struct cell_size {
    double width, height;
};
// A key's share of a page's room, under the page's heading.
cell_size key_cell(const book_setup &s, const page_frame &f) {
    const book_style &style = book::style_of(s);
    const key_grid &g = key_grid_for(s.keys_per_page);
    // Gaps stand only between cells, hence the minus one. With a room of 372 by 576 points,
    // ordinary print and six keys, the width is (372 - 8) / 2 = 182 and the height (576 - 24 - 30
    // - 16) / 3, about 168.7.
    return {(f.live_width - (g.columns - 1) * KEY_GAP) / g.columns,
            (f.live_height - book::FOOTER_BAND - heading_room(style) - (g.rows - 1) * KEY_GAP) / g.rows};
}

// Puzzles are numbered from 1 and the plan's list from 0. The number must have an entry in the
// plan.
std::string key_label(const book_plan &plan, int number) {
    return "Puzzle " + std::to_string(number) + " \u00b7 page " +
           std::to_string(plan.puzzle_page[static_cast<std::size_t>(number - 1)]);
}

// The grid's label size counts only when the sheet shows answers. 1e9 stands in for a missing grid
// so that the size of a text wins; a sheet with neither grid nor text returns 1e9 itself.
double least_type(const print::laid_sheet &s) {
    double least = s.grid ? std::min(s.grid->letter, s.grid->answers ? s.grid->label : s.grid->letter) : 1e9;
    for (const print::placed_text &t : s.texts) least = std::min(least, t.size);
    return least;
}

// Borrowed pointers, passed through a void pointer to boxes_of_page; what they point to must
// outlive the box writer.
struct book_context {
    const book_setup *setup;
    const book_plan *plan;
};

// A PDF's boxes stand from the sheet's bottom-left corner.
std::string boxes_of_page(const void *context, int page) {
    const auto *c = static_cast<const book_context *>(context);
    const page_frame f = frame_of(*c->setup, *c->plan, page);
    // The frame measures down from the top and the PDF up from the bottom. A 666-point sheet with
    // the trim 9 points down and 648 high leaves 666 - 9 - 648 = 9 below it.
    const double bottom = f.sheet_height - f.trim_top - c->setup->trim.height;
    return box_text("TrimBox", f.trim_left, bottom, f.trim_left + c->setup->trim.width, bottom + c->setup->trim.height) +
           box_text("BleedBox", 0, 0, f.sheet_width, f.sheet_height);
}

// Cairo's stream callback. A failed write becomes a write error in the surface's status, which
// finish() tells apart from other cairo failures.
cairo_status_t write_through(void *closure, const unsigned char *data, unsigned int length) {
    return static_cast<pdf_boxes *>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Draws strictly forwards: next_page_ is the page being drawn, and showing it moves on by one. The
// constructor draws the title, text and contents; then come the puzzles, then the keys, each in
// number order, then finish(). Pages are found by skipping ahead to the planned number, so a call
// out of order would draw on whatever page is open.
class cairo_book : public book_writer {
public:
    // Setup and plan are copied first, then context_ points at the copies and boxes_ at context_.
    // Members are initialised in the order of their declaration, so that order must stay.
    cairo_book(std::FILE *out, const book_setup &s, const book_plan &plan)
        : setup_(s),
          plan_(plan),
          context_{&setup_, &plan_},
          boxes_(out, boxes_of_page, &context_),
          style_(book::style_of(setup_)) {
        const page_frame f = frame_of(setup_, plan_, 1);
        // The sheet's size does not depend on the page number, so page 1's size serves the whole
        // surface.
        surface_ = cairo_pdf_surface_create_for_stream(write_through, &boxes_, f.sheet_width, f.sheet_height);
        cr_ = cairo_create(surface_);
        print::use_plain_metrics(cr_);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Lexigrv");
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, setup_.title.c_str());
        if (!setup_.author.empty()) cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_AUTHOR, setup_.author.c_str());
        // The date is set only when reproducible_date() gives one; otherwise cairo's own default
        // stands.
        if (const std::string date = reproducible_date(); !date.empty())
            cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
        const auto held = print::hold_fonts();
        title_page();
        if (plan_.front_page) front_page();
        contents_pages();
    }
    // A book dropped without finish() is closed here, with no padding to the planned length and
    // its status discarded.
    ~cairo_book() override { close(); }
    // A copy's context_ and boxes_ would still point into the first object, so copying is ruled
    // out.
    cairo_book(const cairo_book &) = delete;
    cairo_book &operator=(const cairo_book &) = delete;

    void puzzle(int number, const engine::puzzle &p, const page_text &t, const page_options &o) override {
        const auto held = print::hold_fonts();
        // Must come before frame(), which reads next_page_: the side of the spine depends on the
        // page reached here.
        blank_to(plan_.puzzle_page[static_cast<std::size_t>(number - 1)]);
        const page_frame f = frame();
        // The footer's band is held back from the layout because end_page() puts the page number
        // there.
        const print::laid_sheet s =
            print::lay_out_in_room(p, t, o, f.live_width, f.live_height - book::FOOTER_BAND);
        cairo_save(cr_);
        cairo_translate(cr_, f.live_left, f.live_top);
        print::draw_sheet(cr_, p, s);
        // The shift to the live corner has to be undone before end_page(), which places the number
        // in whole-sheet coordinates.
        cairo_restore(cr_);
        end_page();
    }

    // The first key on a page opens it and draws the heading; later ones join it. The cell comes
    // from keys_on_page_, not from the number, so keys must arrive in order.
    void key(int number, const engine::puzzle &p, const page_text &, const page_options &o) override {
        const auto held = print::hold_fonts();
        const int page = plan_.key_page[static_cast<std::size_t>(number - 1)];
        if (keys_on_page_ == 0) {
            blank_to(page);
            key_heading();
        }
        const page_frame f = frame();
        const key_grid &g = key_grid_for(setup_.keys_per_page);
        const double top = f.live_top + heading_room(style_);
        const auto [width, height] = key_cell(setup_, f);
        const int at = keys_on_page_++;
        const print::laid_sheet s = print::lay_out_key_cell(p, key_label(plan_, number), o, width, height);
        cairo_save(cr_);
        // Cells fill row by row. With two columns, at = 3 gives column 1 and row 1, both counted
        // from 0.
        cairo_translate(cr_, f.live_left + (at % g.columns) * (width + KEY_GAP), top + (at / g.columns) * (height + KEY_GAP));
        print::draw_sheet(cr_, p, s);
        cairo_restore(cr_);
        // A full page ends at once; a part-filled last page waits for finish().
        if (keys_on_page_ == setup_.keys_per_page) end_page(), keys_on_page_ = 0;
    }

    // Returns an empty string on success and a sentence for the user otherwise. A second call is
    // refused because surface_ is then null.
    std::string finish() override {
        if (!surface_) return "The book is already finished.";
        {
            // The inner block drops this before close() runs.
            const auto held = print::hold_fonts();
            if (keys_on_page_ > 0) end_page();
            // blank_to() stops short of the page it is given, so one past the end makes
            // plan_.pages the last sheet.
            blank_to(plan_.pages + 1);
        }
        // Closing comes before the flush because cairo still writes the end of the PDF when its
        // surface is finished.
        const cairo_status_t status = close();
        errno = 0;
        const bool flushed = boxes_.flush();
        // Either sign of a failed write is reported as such, with EIO when boxes_ has no error
        // number.
        if (status == CAIRO_STATUS_WRITE_ERROR || !flushed)
            return std::string("The book could not be written: ") + std::strerror(boxes_.error() ? boxes_.error() : EIO) +
                   ".";
        if (status != CAIRO_STATUS_SUCCESS)
            return std::string("The book could not be made (") + cairo_status_to_string(status) + ").";
        return {};
    }

private:
    page_frame frame() const { return frame_of(setup_, plan_, next_page_); }

    // --------------------------------------------------------------- text
    double width_of(face f, double size, const std::string &utf8) {
        print::use_face(cr_, f, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, utf8.c_str(), &e);
        // The advance counts trailing spaces, which the ink width would miss; the leader dots end
        // in one.
        return e.x_advance;
    }
    void text_at(face f, double size, double x, double baseline, const std::string &utf8, double grey = 0) {
        print::use_face(cr_, f, size);
        cairo_set_source_rgb(cr_, grey, grey, grey);
        cairo_move_to(cr_, x, baseline);
        cairo_show_text(cr_, utf8.c_str());
    }
    // A line set smaller where it is wider than the room.
    double fitted(face f, double size, const std::string &utf8, double room) {
        const double w = width_of(f, size, utf8);
        return w > room ? size * room / w : size;
    }
    // Shrinks an over-wide line to the live width rather than breaking it.
    void centred(face f, double size, double baseline, const std::string &utf8) {
        const page_frame fr = frame();
        const double set = fitted(f, size, utf8, fr.live_width);
        text_at(f, set, fr.live_left + (fr.live_width - width_of(f, set, utf8)) / 2, baseline, utf8);
    }
    // Greedy lines of whole words.
    std::vector<std::string> wrapped(face f, double size, const std::string &utf8, double room) {
        std::vector<std::string> lines;
        std::string line;
        std::size_t at = 0;
        // Each turn steps past one space, and after the last word at passes the size and ends the
        // loop. Runs of spaces give empty words, which are skipped, so empty text gives no lines.
        while (at <= utf8.size()) {
            const std::size_t end = std::min(utf8.find(' ', at), utf8.size());
            const std::string word = utf8.substr(at, end - at);
            at = end + 1;
            if (word.empty()) continue;
            const std::string longer = line.empty() ? word : line + " " + word;
            // A single word wider than the room still gets a line to itself; the callers shrink it
            // with fitted().
            if (!line.empty() && width_of(f, size, longer) > room) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

    // -------------------------------------------------------------- pages
    void end_page() {
        const page_frame f = frame();
        // The title page carries no number. Blank sheets carry none either, since blank_to() shows
        // them without coming here.
        if (next_page_ > 1) {
            const std::string n = std::to_string(next_page_);
            text_at(print::SANS, style_.footer, f.live_left + (f.live_width - width_of(print::SANS, style_.footer, n)) / 2,
                    f.live_top + f.live_height - 2, n);
        }
        cairo_show_page(cr_);
        ++next_page_;
    }
    // Does nothing when the page is already reached or passed; it cannot go back.
    void blank_to(int page) {
        while (next_page_ < page) {
            cairo_show_page(cr_);
            ++next_page_;
        }
    }

    void title_page() {
        const page_frame f = frame();
        double y = f.live_top + f.live_height / 3;
        for (const std::string &l : wrapped(print::SANS_BOLD, style_.title, setup_.title, f.live_width)) {
            centred(print::SANS_BOLD, style_.title, y, l);
            y += style_.title * 1.25;
        }
        if (!setup_.subtitle.empty())
            for (const std::string &l : wrapped(print::SANS, style_.subtitle, setup_.subtitle, f.live_width)) {
                // Half a size before the line and three quarters after make a step of 1.25 sizes,
                // as in the title, plus a little air below the title.
                y += style_.subtitle * 0.5;
                centred(print::SANS, style_.subtitle, y, l);
                y += style_.subtitle * 0.75;
            }
        // Placed from the page, not from y, so the author's line stands at the same height
        // whatever the title's length.
        if (!setup_.author.empty()) centred(print::SANS, style_.author, f.live_top + f.live_height * 0.75, setup_.author);
        end_page();
    }

    void front_page() {
        blank_to(plan_.front_page);
        const page_frame f = frame();
        const double line = style_.text * book::LINE_SPACING;
        double y = f.live_top + style_.text;
        for (const std::string &paragraph : setup_.front) {
            for (const std::string &l : wrapped(print::SANS, style_.text, paragraph, f.live_width)) {
                // Leaves only this paragraph, but y stays past the limit, so later paragraphs draw
                // nothing either: text beyond one page is left out.
                if (y > f.live_top + f.live_height - book::FOOTER_BAND) break;
                text_at(print::SANS, fitted(print::SANS, style_.text, l, f.live_width), f.live_left, y, l);
                y += line;
            }
            // An empty paragraph has no lines and adds no space.
            y += paragraph.empty() ? 0 : line / 2;
        }
        end_page();
    }

    void contents_pages() {
        blank_to(plan_.contents_first);
        const std::vector<book::contents_line> lines = book::contents_of(setup_, plan_);
        // The plan's own count is used so that the pages drawn match the pages reserved.
        const int per_column = plan_.contents_lines;
        const int per_page = per_column * style_.contents_columns;
        for (std::size_t first = 0; first < lines.size(); first += static_cast<std::size_t>(per_page)) {
            const page_frame f = frame();
            centred(print::SANS_BOLD, style_.heading, f.live_top + style_.heading, first == 0 ? "Contents" : "Contents, continued");
            const double column = (f.live_width - (style_.contents_columns - 1) * COLUMN_GAP) / style_.contents_columns;
            const double top = f.live_top + book::CONTENTS_HEADING_LINES * style_.text * book::LINE_SPACING;
            for (int k = 0; k < per_page && first + k < lines.size(); ++k) {
                const double x = f.live_left + (k / per_column) * (column + COLUMN_GAP);
                const double y = top + (k % per_column) * style_.text * book::LINE_SPACING;
                contents_entry(lines[first + static_cast<std::size_t>(k)], x, y, column);
            }
            end_page();
        }
    }

    // "Puzzle 7 . . . . 12", the number at the column's right edge.
    void contents_entry(const book::contents_line &l, double x, double y, double column) {
        const face f = l.chapter ? print::SANS_BOLD : print::SANS;
        const std::string page = std::to_string(l.page);
        const double number = width_of(print::SANS, style_.text, page);
        // Two text sizes stay free between the name and the number, so a long chapter name shrinks
        // before it reaches the number.
        const double room = column - number - style_.text * 2;
        const double size = fitted(f, style_.text, l.text, room);
        text_at(f, size, x, y, l.text);
        text_at(print::SANS, style_.text, x + column - number, y, page);
        const double dot = width_of(print::SANS, style_.text, ". ");
        const double from = x + width_of(f, size, l.text) + style_.text / 2, to = x + column - number - style_.text / 2;
        std::string dots;
        for (double at = from; at + dot <= to; at += dot) dots += ". ";
        // Set back from the number's side, so the dots line up between lines whose page numbers
        // are equally wide, and the uneven gap falls next to the name.
        if (!dots.empty()) text_at(print::SANS, style_.text, to - width_of(print::SANS, style_.text, dots), y, dots, LEADER_GREY);
    }

    // Reads next_page_, so the page must already be reached.
    void key_heading() {
        centred(print::SANS_BOLD, style_.heading, frame().live_top + style_.heading,
                next_page_ == plan_.keys_first ? "Answers" : "Answers, continued");
    }

    cairo_status_t close() { return print::close_document(cr_, surface_); }

    const book_setup setup_;
    const book_plan plan_;
    book_context context_;
    pdf_boxes boxes_;
    const book_style &style_;
    cairo_surface_t *surface_ = nullptr;
    cairo_t *cr_ = nullptr;
    int next_page_ = 1;
    // Keys on the page now open; 0 means that the next key must open one.
    int keys_on_page_ = 0;
};

}  // namespace

// Lays out a sample puzzle and its key just as the writer would, without drawing. The live room is
// the same size on both sides of the spine, so one page speaks for the whole book. The first value
// is 0 when the sheet has no grid.
book_type print::type_of_book(const book_setup &s, const book_plan &plan, const engine::puzzle &p, const page_text &t,
                       const page_options &o) {
    const auto held = print::hold_fonts();
    const page_frame f = frame_of(s, plan, plan.puzzle_page.empty() ? 1 : plan.puzzle_page.front());
    const print::laid_sheet page = print::lay_out_in_room(p, t, o, f.live_width, f.live_height - book::FOOTER_BAND);
    const auto [width, height] = key_cell(s, f);
    const print::laid_sheet key = print::lay_out_key_cell(p, key_label(plan, 1), o, width, height);
    return {page.grid ? page.grid->letter : 0, least_type(page), least_type(key)};
}

// The writer keeps its own copies of setup and plan, so the caller's may go; the stream must stay
// open while the book is written.
std::unique_ptr<book_writer> print::open_book(std::FILE *out, const book_setup &s, const book_plan &plan) {
    return std::make_unique<cairo_book>(out, s, plan);
}

}  // namespace pages
