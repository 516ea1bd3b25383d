// The printed pages as pictures, a file a sheet: SVG (cairo draws every
// glyph as a path, so the file needs no font) and PNG at the page's dots
// an inch.  Both are drawn by the same code as the PDF, from the same
// layout, so each looks as the PDF page does.
#include <cairo-svg.h>
#include <cairo.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "parts.h"
#include "print_parts.h"

namespace pages {
namespace print {
namespace {

cairo_status_t append_to(void *closure, const unsigned char *data, unsigned int length) {
    static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string xml_escaped(const std::string &utf8) {
    std::string out;
    for (const char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// cairo gives an SVG no title of its own: it goes first inside the root.
std::string titled_svg(std::string svg, const std::string &title) {
    const std::size_t root = svg.find("<svg");
    const std::size_t open = root == std::string::npos ? root : svg.find('>', root);
    if (open != std::string::npos) svg.insert(open + 1, "\n<title>" + xml_escaped(title) + "</title>");
    return svg;
}

// ----------------------------------------------------------------- PNG
std::uint32_t crc32_of(const std::string &bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string big_endian(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}

std::string png_chunk(const std::string &type, const std::string &data) {
    return big_endian(static_cast<std::uint32_t>(data.size())) + type + data + big_endian(crc32_of(type + data));
}

// cairo writes neither the resolution nor a title: both go after the
// header chunk, so that a PNG prints at the size of the paper.
std::string described_png(std::string png, int dpi, const std::string &title) {
    constexpr std::size_t AFTER_HEADER = 8 + 4 + 4 + 13 + 4;
    if (png.size() < AFTER_HEADER) return png;
    const auto per_metre = static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
    const std::string extra = png_chunk("pHYs", big_endian(per_metre) + big_endian(per_metre) + '\x01') +
                              png_chunk("tEXt", std::string("Title") + '\0' + title) +
                              png_chunk("tEXt", std::string("Software") + '\0' + "Lexigrv");
    png.insert(AFTER_HEADER, extra);
    return png;
}

// A tEXt chunk holds Latin-1; a title beyond it keeps the letters it can.
std::string latin1_of(const std::string &utf8) {
    std::string out;
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        const auto c = static_cast<unsigned char>(utf8[k]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && k + 1 < utf8.size()) {
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++k]) & 0x3F));
        } else {
            out += '?';
            while (k + 1 < utf8.size() && (static_cast<unsigned char>(utf8[k + 1]) & 0xC0) == 0x80) ++k;
        }
    }
    return out;
}

using sheet_drawer = std::string (*)(const engine::puzzle &z, const laid_sheet &s, const page_options &o,
                                     const std::string &title, std::string *error);

std::string svg_sheet(const engine::puzzle &z, const laid_sheet &s, const page_options &, const std::string &title,
                      std::string *error) {
    std::string svg;
    const auto held = hold_fonts();  // the glyphs are written out as the surface finishes
    cairo_surface_t *surface = cairo_svg_surface_create_for_stream(append_to, &svg, s.width, s.height);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_t *cr = cairo_create(surface);
    draw_sheet(cr, z, s);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status == CAIRO_STATUS_SUCCESS) return titled_svg(std::move(svg), title);
    *error = std::string("The SVG could not be made (") + cairo_status_to_string(status) + ").";
    return {};
}

// The page on white, its points scaled to dots.
std::string png_sheet(const engine::puzzle &z, const laid_sheet &s, const page_options &o, const std::string &title,
                      std::string *error) {
    const double scale = o.dpi / 72.0;
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(s.width * scale)),
                                                          static_cast<int>(std::lround(s.height * scale)));
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    {
        const auto held = hold_fonts();
        cairo_t *cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, scale, scale);
        draw_sheet(cr, z, s);
        status = cairo_status(cr);
        cairo_destroy(cr);
    }
    // The picture is drawn; its compression needs no font, so pages made
    // on other threads go on meanwhile.
    std::string png;
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, append_to, &png);
    cairo_surface_destroy(surface);
    if (status == CAIRO_STATUS_SUCCESS) return described_png(std::move(png), o.dpi, latin1_of(title));
    *error = std::string("The PNG could not be made (") + cairo_status_to_string(status) + ").";
    return {};
}

std::vector<std::string> sheets_drawn(sheet_drawer draw, const engine::puzzle &z, const page_text &t,
                                      const page_options &o, bool answers, std::string *error) {
    std::vector<std::string> files;
    std::string problem;
    const std::string title = sheet_title(t, o, answers);
    std::vector<laid_sheet> sheets;
    {
        const auto held = hold_fonts();  // the layout measures its texts in the fonts
        sheets = lay_out_page(z, t, o, answers, chosen_paper());
    }
    for (const laid_sheet &s : sheets) {
        files.push_back(draw(z, s, o, title, &problem));
        if (!problem.empty()) {
            if (error) *error = problem;
            return {};
        }
    }
    return files;
}

}  // namespace

std::vector<std::string> svg_sheets(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers,
                                    std::string *error) {
    return sheets_drawn(svg_sheet, z, t, o, answers, error);
}

std::vector<std::string> png_sheets(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers,
                                    std::string *error) {
    return sheets_drawn(png_sheet, z, t, o, answers, error);
}

}  // namespace print

namespace {

using sheets_function = std::vector<std::string> (*)(const engine::puzzle &, const page_text &, const page_options &,
                                                     bool, std::string *);

// A sheet form's file as a stream: it takes one sheet, and says so when
// it is given more (a puzzle with its answers, or a key that runs on).
class sheet_writer : public page_writer {
public:
    sheet_writer(std::FILE *out, const char *shown_name, sheets_function sheets)
        : out_(out), shown_name_(shown_name), sheets_(sheets) {}

    void puzzle_page(const engine::puzzle &p, const page_text &t, const page_options &o) override { add(p, t, o, false); }
    void answer_page(const engine::puzzle &p, const page_text &t, const page_options &o) override { add(p, t, o, true); }

    std::string finish() override {
        if (!problem_.empty()) return problem_;
        errno = 0;
        if (std::fflush(out_) != 0 || std::ferror(out_))
            return std::string("The ") + shown_name_ + " could not be written: " + std::strerror(errno ? errno : EIO) +
                   ".";
        return {};
    }

private:
    void add(const engine::puzzle &p, const page_text &t, const page_options &o, bool answers) {
        if (!problem_.empty()) return;
        const std::string one_page = std::string("A file of ") + shown_name_ + " holds one page";
        if (written_) {
            problem_ = one_page + ": write the puzzle and its answers to files of their own.";
            return;
        }
        written_ = true;
        const std::vector<std::string> files = sheets_(p, t, o, answers, &problem_);
        if (files.size() > 1) problem_ = one_page + "; this one takes " + std::to_string(files.size()) + ".";
        if (!problem_.empty()) return;
        std::fwrite(files[0].data(), 1, files[0].size(), out_);
    }

    std::FILE *out_;
    const char *shown_name_;
    sheets_function sheets_;
    std::string problem_;
    bool written_ = false;
};

}  // namespace

std::unique_ptr<page_writer> print::open_svg(std::FILE *out) {
    return std::make_unique<sheet_writer>(out, "SVG", print::svg_sheets);
}

std::unique_ptr<page_writer> print::open_png(std::FILE *out) {
    return std::make_unique<sheet_writer>(out, "PNG", print::png_sheets);
}

}  // namespace pages
