#include "support/program_state.h"

#include "program/lexigrv.h"

namespace test {

void reset_globals() {
    reset_session();
    session.puzzle.random.seed(1);
}

}  // namespace test
