// The double-line frames the puzzle screens draw around their panels.
#pragma once

namespace test {

namespace box {
constexpr char TL = '\xC9', TR = '\xBB', BL = '\xC8', BR = '\xBC', HZ = '\xCD', VT = '\xBA';
}  // namespace box

// Checks the frame of a width x height box at (x, y).  A panel's heading
// covers part of its top edge: with_top false skips that edge.
void expect_frame(int x, int y, int width, int height, bool with_top = true);

}  // namespace test
