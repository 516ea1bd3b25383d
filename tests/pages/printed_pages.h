// Reading printed pages back as a reader sees them, for the suites of the
// PDF and of the pictures: word boxes from pdftotext -bbox, and pages
// rendered to grey pixels by pdftoppm (or an SVG by rsvg-convert).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace printed {

inline std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Blanks of any kind collapsed to one space, none at the ends.
inline std::string collapsed(const std::string &line) {
    std::string out;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\f' || c == '\n') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A word box from pdftotext -bbox, in points from the page's top-left.
struct word_box {
    std::string text;
    double x_min, y_min, x_max, y_max;
    double cx() const { return (x_min + x_max) / 2; }
    double cy() const { return (y_min + y_max) / 2; }
    // DejaVu's boxes are 1.164 of the font size high.
    double font_size() const { return (y_max - y_min) / 1.164; }
};

inline double attribute(const std::string &line, const std::string &name) {
    const std::size_t at = line.find(" " + name + "=\"");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + name.size() + 3);
}

inline std::vector<word_box> boxes(const std::string &pdf, int page) {
    std::vector<word_box> words;
    const std::string n = std::to_string(page);
    for (const std::string &l :
         lines_of(test::run_command("pdftotext -bbox -enc UTF-8 -f " + n + " -l " + n + " '" + pdf + "' -"))) {
        const std::size_t open = l.find('>'), close = l.rfind("</word>");
        if (l.find("<word ") == std::string::npos || close == std::string::npos) continue;
        words.push_back({l.substr(open + 1, close - open - 1), attribute(l, "xMin"), attribute(l, "yMin"),
                         attribute(l, "xMax"), attribute(l, "yMax")});
    }
    return words;
}

// A page in grey levels; at() takes points at the dots an inch it was
// rendered at.
struct grey_image {
    int width = 0, height = 0;
    double scale = 1;  // pixels a point
    std::string pixels;

    int pixel(int i, int j) const {
        if (i < 0 || j < 0 || i >= width || j >= height) return 255;
        return static_cast<unsigned char>(pixels[static_cast<std::size_t>(j) * width + i]);
    }
    int at(double x, double y) const {
        return pixel(static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale)));
    }
};

inline grey_image read_pgm(const std::string &path, double scale) {
    std::istringstream in(test::read_file(path));
    grey_image img;
    img.scale = scale;
    std::string magic;
    int maxval = 0;
    in >> magic >> img.width >> img.height >> maxval;
    in.get();
    img.pixels.assign(std::istreambuf_iterator<char>(in), {});
    if (magic != "P5" || img.pixels.size() != static_cast<std::size_t>(img.width) * img.height) img = {};
    return img;
}

// A PDF page at the dots an inch; 72 makes a pixel a point.
inline grey_image rendered_page(const std::string &pdf, int page, int dpi = 72) {
    const std::string n = std::to_string(page);
    const std::string out = pdf + ".page" + n + "-" + std::to_string(dpi);
    test::run_command("pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " -f " + n + " -l " + n + " '" + pdf +
                      "' '" + out + "'");
    return read_pgm(out + ".pgm", dpi / 72.0);
}

// The darkest pixel along a segment, in points.
inline int darkest_along(const grey_image &img, double x0, double y0, double x1, double y1) {
    int darkest = 255;
    const double length = std::hypot(x1 - x0, y1 - y0);
    const double step = 0.25 / img.scale;
    for (double t = 0; t <= length; t += step) {
        const double k = length > 0 ? t / length : 0;
        darkest = std::min(darkest, img.at(x0 + k * (x1 - x0), y0 + k * (y1 - y0)));
    }
    return darkest;
}

// The tallest band of blank rows between the top and bottom margins, as a
// share of the page's height.
inline double tallest_blank_share(const grey_image &img, double margin) {
    const int top = static_cast<int>(margin * img.scale), bottom = img.height - top;
    int run = 0, tallest = 0;
    for (int j = top; j < bottom; ++j) {
        bool blank = true;
        for (int i = 0; i < img.width && blank; ++i) blank = img.pixel(i, j) > 250;
        run = blank ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return static_cast<double>(tallest) / img.height;
}

}  // namespace printed
