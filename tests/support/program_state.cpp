/*
 * Resets the session first, then seeds it, so that runs repeat.
 */
#include "support/program_state.h"

#include "program/lexigrv.h"

namespace test {

void reset_session_for_tests() {
    reset_session();
    session.puzzle.random.seed(1);
}

}  // namespace test
