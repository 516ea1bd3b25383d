// The drawn forms linked into the program that uses them: the tests, the
// benchmarks and the fuzzing harnesses, which draw in their own process.
#include "drawing.h"
#include "host/lifelong_leaks.h"

namespace pages {

const drawing *drawn_forms(std::string *) { return &DRAWN_FORMS; }

}  // namespace pages

LEXIGRV_FONTCONFIG_LIVES_ON
