// Gives every colour role its own foreground, so that a screen check on a
// cell's colour tells which role drew it (the default sets share colours
// between roles).
#pragma once

namespace test {
void use_distinct_colours();
}
