#include "shapes.h"

#include <algorithm>
#include <cmath>

#include "lists/stored_list.h"

namespace batch {
namespace {

constexpr double PI = 3.14159265358979323846;

// Each shape as a test on a cell's centre, in coordinates that run from
// -1 to 1 across the field (u rightwards, v downwards).
bool in_circle(double u, double v) { return u * u + v * v <= 1.0; }
bool in_diamond(double u, double v) { return std::fabs(u) + std::fabs(v) <= 1.0; }
// Its point at the top, its base the bottom row.
bool in_triangle(double u, double v) { return std::fabs(u) <= (v + 1.0) / 2.0; }

bool in_heart(double u, double v) {
    const double x = 1.15 * u, y = -1.1 * v + 0.1;
    const double a = x * x + y * y - 1.0;
    return a * a * a - x * x * y * y * y <= 0.0;
}

// A five-pointed star, one point up: inside when inside one of the five
// triangles of its points or the pentagon they stand on.
bool in_star(double u, double v) {
    constexpr int POINTS = 5;
    constexpr double INNER = 0.5;
    // The star reaches from 1 above its centre to cos 36 below it.
    const double y = -0.905 * v + 0.095, x = u;
    double angle = std::atan2(x, y);  // 0 up, clockwise
    if (angle < 0) angle += 2 * PI;
    const double sector = 2 * PI / POINTS;
    const double a = std::fmod(angle + sector / 2, sector) - sector / 2;  // -half .. half around a point
    const double r = std::sqrt(x * x + y * y);
    // The edge from the point (radius 1, angle 0) to the inner corner
    // (radius INNER, angle half a sector), in polar form.
    const double half = sector / 2;
    const double px = 0, py = 1, qx = INNER * std::sin(half), qy = INNER * std::cos(half);
    const double dx = std::sin(std::fabs(a)), dy = std::cos(std::fabs(a));
    // Where the ray at that angle meets the edge.
    const double ex = qx - px, ey = qy - py;
    const double t = (px * ey - py * ex) / (dx * ey - dy * ex);
    return r <= t;
}

struct builtin {
    const char *name;
    bool (*inside)(double u, double v);
};
constexpr builtin SHAPES[] = {
    {"circle", in_circle}, {"diamond", in_diamond}, {"heart", in_heart}, {"star", in_star}, {"triangle", in_triangle},
};

const builtin *shape_named(const std::string &name) {
    for (const builtin &b : SHAPES)
        if (name == b.name) return &b;
    return nullptr;
}

}  // namespace

bool is_builtin_shape(const std::string &name) { return shape_named(name) != nullptr; }

namespace {

// The shape drawn on the cells' centres, its size scaled by su across and
// sv down (1: the shape reaches the edges of the field).
shape_mask drawn(const builtin &b, int rows, int cols, double su, double sv) {
    shape_mask mask(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double u = ((c + 0.5) / cols * 2 - 1) / su, v = ((r + 0.5) / rows * 2 - 1) / sv;
            if (b.inside(u, v)) mask[r][c] = '#';
        }
    return mask;
}

bool row_has_cell(const shape_mask &m, std::size_t r) { return m[r].find('#') != std::string::npos; }
bool column_has_cell(const shape_mask &m, std::size_t c) {
    for (const std::string &row : m)
        if (row[c] == '#') return true;
    return false;
}

}  // namespace

// A point or a curve reaches the edge between two cells' centres, so drawn
// as it stands the shape may leave an edge row or column empty (a star in
// 6x6 has 5 rows).  It is drawn larger, a little at a time, until it takes
// the whole box it was asked for.
shape_mask builtin_shape(const std::string &name, int rows, int cols) {
    const builtin *b = shape_named(name);
    if (!b) return shape_mask(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
    constexpr double GROWTH = 1.02;
    constexpr int MOST_STEPS = 60;
    double su = 1, sv = 1;
    shape_mask mask = drawn(*b, rows, cols, su, sv);
    for (int step = 0; step < MOST_STEPS; ++step) {
        const bool full_height = row_has_cell(mask, 0) && row_has_cell(mask, mask.size() - 1);
        const bool full_width = column_has_cell(mask, 0) && column_has_cell(mask, mask[0].size() - 1);
        if (full_height && full_width) break;
        if (!full_height) sv *= GROWTH;
        if (!full_width) su *= GROWTH;
        mask = drawn(*b, rows, cols, su, sv);
    }
    return mask;
}

shape_mask shape_from_text(const std::string &text, std::string *problem) {
    shape_mask mask;
    for (lists::list_line line : lists::list_lines_of(text)) {
        for (char &c : line.text) {
            if (c == ' ') c = '.';
            if (c != '#' && c != '.') {
                *problem = "line " + std::to_string(line.number) + ": only '#', '.' and blanks may draw a shape";
                return {};
            }
        }
        mask.push_back(line.text);
    }
    // Rows and columns with no cell are no part of the shape: the mask is
    // what its cells cover, so that it sits in the middle of the page.
    std::size_t width = 0;
    for (std::string &row : mask) width = std::max(width, row.size());
    for (std::string &row : mask) row.resize(width, '.');
    while (!mask.empty() && !row_has_cell(mask, mask.size() - 1)) mask.pop_back();
    while (!mask.empty() && !row_has_cell(mask, 0)) mask.erase(mask.begin());
    if (mask.empty()) {
        *problem = "no cell of the puzzle ('#') in it";
        return mask;
    }
    std::size_t left = 0, right = width;
    while (!column_has_cell(mask, left)) ++left;
    while (!column_has_cell(mask, right - 1)) --right;
    for (std::string &row : mask) row = row.substr(left, right - left);
    return mask;
}

}  // namespace batch
