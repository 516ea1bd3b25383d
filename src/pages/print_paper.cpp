// The paper the printed pages are laid out on, and the fonts they are set
// in: DejaVu Sans for the text and DejaVu Sans Mono for the grid, found by
// fontconfig, so that every accented letter of our character set prints.
#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

#include "print_parts.h"

namespace pages::print {
namespace {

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

struct face_info {
    const char *family;
    cairo_font_weight_t weight;
};
constexpr face_info FACES[] = {
    {"DejaVu Sans", CAIRO_FONT_WEIGHT_NORMAL},
    {"DejaVu Sans", CAIRO_FONT_WEIGHT_BOLD},
    {"DejaVu Sans Mono", CAIRO_FONT_WEIGHT_NORMAL},
};

}  // namespace

// An unknown LEXIGRV_PAPER is passed over rather than refused: the pages
// still come out, on the locale's paper.
const paper_size &chosen_paper() {
    if (const char *env = std::getenv("LEXIGRV_PAPER"))
        if (const paper_size *p = paper_named(env)) return *p;
    if (const paper_size *p = locale_paper()) return *p;
    return PAPERS[0];
}

std::unique_lock<std::mutex> hold_fonts() {
    static std::mutex fonts;
    return std::unique_lock<std::mutex>(fonts);
}

cairo_status_t close_document(cairo_t *&cr, cairo_surface_t *&surface) {
    if (!surface) return CAIRO_STATUS_SUCCESS;
    const auto held = hold_fonts();
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    surface = nullptr;
    cr = nullptr;
    return status;
}

void use_plain_metrics(cairo_t *cr) {
    cairo_font_options_t *o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

void use_face(cairo_t *cr, face f, double size) {
    cairo_select_font_face(cr, FACES[f].family, CAIRO_FONT_SLANT_NORMAL, FACES[f].weight);
    cairo_set_font_size(cr, size);
}

}  // namespace pages::print
