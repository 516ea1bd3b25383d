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

shape_mask builtin_shape(const std::string &name, int rows, int cols) {
    const builtin *b = shape_named(name);
    shape_mask mask(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double u = (c + 0.5) / cols * 2 - 1, v = (r + 0.5) / rows * 2 - 1;
            if (b && b->inside(u, v)) mask[r][c] = '#';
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
    while (!mask.empty() && mask.back().find('#') == std::string::npos) mask.pop_back();
    std::size_t width = 0;
    for (std::string &row : mask) width = std::max(width, row.size());
    for (std::string &row : mask) row.resize(width, '.');
    if (mask.empty()) *problem = "no cell of the puzzle ('#') in it";
    return mask;
}

}  // namespace batch
