/*
 * Answers questions about directions from one constant table: the entry for a bit, the set seen in
 * a mirror, and the text of a set in a stored list, written and read back. Each search walks the
 * table from its first row, so the table's order is also the order of written names.
 */
#include "lists/directions.h"

#include <cstdlib>

namespace lists {

const direction_info directions[N_DIRECTIONS] = {
    {1, +1, 0, "   east", "East ", "East:   %2d", "EAST", "right        ", "east"},
    {2, 0, +1, "  south", "South ", "South:  %2d", "SOUTH", "down         ", "south"},
    {4, -1, 0, "   west", "West ", "West:   %2d", "WEST", "left         ", "west"},
    {8, 0, -1, "  north", "North ", "North:  %2d", "NORTH", "up           ", "north"},
    {16, +1, -1, "northeast", "Northeast ", "Northeast:  %2d", "NORTHEAST", "up, right    ", "northeast"},
    {32, +1, +1, "southeast", "Southeast ", "Southeast:  %2d", "SOUTHEAST", "down, right  ", "southeast"},
    {64, -1, -1, "northwest", "Northwest ", "Northwest:  %2d", "NORTHWEST", "up, left     ", "northwest"},
    {128, -1, +1, "southwest", "Southwest ", "Southwest:  %2d", "SOUTHWEST", "down, left   ", "southwest"},
};

const direction_info *direction_by_bit(int bit) {
    for (const direction_info &d : directions)
        if (d.bit == bit) return &d;
    return nullptr;
}

// East and west swap while dy stays, so south and north map to themselves: 17 (east, northeast)
// gives 4 | 64 = 68 (west, northwest).
int mirrored(int set) {
    int out = 0;
    for (const direction_info &d : directions)
        if (set & d.bit)
            for (const direction_info &m : directions)
                if (m.dx == -d.dx && m.dy == d.dy) out |= m.bit;
    return out;
}

namespace {

constexpr const char *ALL_NAME = "all";

std::string lower_ascii(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

std::string direction_words(int set) {
    if (set == ALL_DIRECTIONS) return std::string(" ") + ALL_NAME;
    std::string names;
    // Names follow the table, not the order they were read in: 5 gives " east west".
    for (const direction_info &d : directions)
        if (set & d.bit) names += std::string(" ") + d.file_name;
    return names;
}

int direction_token(const std::string &token) {
    const std::string name = lower_ascii(token);
    if (name == ALL_NAME) return ALL_DIRECTIONS;
    for (const direction_info &d : directions)
        if (name == d.file_name) return d.bit;
    // At most three digits reach atoi, so the number cannot overflow; "0" and "256" pass here and
    // fall to the range check below.
    if (token.empty() || token.size() > 3 || token.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int value = std::atoi(token.c_str());
    return value >= 1 && value <= ALL_DIRECTIONS ? value : 0;
}

}  // namespace lists
