// The terminal backend (ncursesw).  Placeholder until the renderer lands:
// behaves like the headless backend so the program can be built.
#include "console/backend.h"

namespace con::detail {
std::unique_ptr<Backend> make_terminal_backend() { return make_headless_backend(); }
}  // namespace con::detail
