// The drawn forms as the rest of the pages reach them: through the table
// of the seam, which a program that loads it looks for only here, the
// first time a drawn page is asked for.  Forms that cannot be had still
// give a writer, one that writes nothing and says why when it is
// finished, so that a caller's file is refused as any failed file is.
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drawing.h"
#include "parts.h"

namespace pages {
namespace {

std::string cannot_make(const char *form, const std::string &why) {
    return std::string("The ") + form + " cannot be made: " + why;
}

class refusing_writer : public page_writer {
public:
    explicit refusing_writer(std::string problem) : problem_(std::move(problem)) {}
    void puzzle_page(const engine::puzzle &, const page_text &, const page_options &) override {}
    void answer_page(const engine::puzzle &, const page_text &, const page_options &) override {}
    std::string finish() override { return problem_; }

private:
    std::string problem_;
};

class refusing_book : public book_writer {
public:
    explicit refusing_book(std::string problem) : problem_(std::move(problem)) {}
    void puzzle(int, const engine::puzzle &, const page_text &, const page_options &) override {}
    void key(int, const engine::puzzle &, const page_text &, const page_options &) override {}
    std::string finish() override { return problem_; }

private:
    std::string problem_;
};

using open_function = std::unique_ptr<page_writer> (*drawing::*)(std::FILE *);

std::unique_ptr<page_writer> open_drawn(open_function open, const char *form, std::FILE *out) {
    std::string why;
    if (const drawing *d = drawn_forms(&why)) return (d->*open)(out);
    return std::make_unique<refusing_writer>(cannot_make(form, why));
}

using sheets_function = std::vector<std::string> (*drawing::*)(const engine::puzzle &, const page_text &,
                                                                const page_options &, bool, std::string *);

std::vector<std::string> drawn_sheets(sheets_function sheets, const char *form, const engine::puzzle &z,
                                      const page_text &t, const page_options &o, bool answers, std::string *error) {
    std::string why;
    if (const drawing *d = drawn_forms(&why)) return (d->*sheets)(z, t, o, answers, error);
    if (error) *error = cannot_make(form, why);
    return {};
}

}  // namespace

std::string why_not_drawn(const char *form) {
    std::string why;
    return drawn_forms(&why) ? std::string() : cannot_make(form, why);
}

std::unique_ptr<page_writer> open_pdf_writer(std::FILE *out) { return open_drawn(&drawing::open_pdf, "PDF", out); }
std::unique_ptr<page_writer> open_svg_writer(std::FILE *out) { return open_drawn(&drawing::open_svg, "SVG", out); }
std::unique_ptr<page_writer> open_png_writer(std::FILE *out) { return open_drawn(&drawing::open_png, "PNG", out); }

std::vector<std::string> sheets_of_svg(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers,
                                       std::string *error) {
    return drawn_sheets(&drawing::svg_sheets, "SVG", z, t, o, answers, error);
}

std::vector<std::string> sheets_of_png(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers,
                                       std::string *error) {
    return drawn_sheets(&drawing::png_sheets, "PNG", z, t, o, answers, error);
}

std::unique_ptr<book_writer> open_book_writer(std::FILE *out, const book_setup &s, const book_plan &plan) {
    std::string why;
    if (const drawing *d = drawn_forms(&why)) return d->open_book(out, s, plan);
    return std::make_unique<refusing_book>(cannot_make("book", why));
}

// A book that cannot be drawn is set in no type too small: its writer
// says why it cannot be made.
book_type book_type_of(const book_setup &s, const book_plan &plan, const engine::puzzle &p, const page_text &t,
                       const page_options &o) {
    std::string why;
    if (const drawing *d = drawn_forms(&why)) return d->type_of_book(s, plan, p, t, o);
    constexpr double ANY = std::numeric_limits<double>::infinity();
    return {ANY, ANY, ANY};
}

}  // namespace pages
