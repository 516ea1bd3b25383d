/*
 * Compares a box's edges with the screen, ignoring its inside.
 */
#include "support/frame.h"

#include <string>

#include "support/console.h"

namespace test {

using namespace box;

void expect_frame(int x, int y, int width, int height, bool with_top) {
    // Width 5 gives three bars; width must be at least 2.
    const std::string horizontal(width - 2, HZ);
    if (with_top) {
        EXPECT_EQ(text_at(x, y, width), TL + horizontal + TR);
    }
    EXPECT_EQ(text_at(x, y + height - 1, width), BL + horizontal + BR);
    // Rows strictly between the edges: y 3, height 4 gives 4 and 5.
    for (int r = y + 1; r < y + height - 1; ++r) {
        EXPECT_EQ(text_at(x, r, 1), std::string(1, VT)) << "row " << r;
        EXPECT_EQ(text_at(x + width - 1, r, 1), std::string(1, VT)) << "row " << r;
    }
}

}  // namespace test
