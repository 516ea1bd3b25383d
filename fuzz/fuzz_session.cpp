// libFuzzer harness: random keys driving the whole program from start-up.
#include "support/fuzz_targets.h"

// The help viewer is another program, and a fuzzer must not start
// processes.  Linked ahead of the library, this stand-in keeps the real
// one out of the harness: the help item behaves as if the viewer had shown
// the file and been closed.
void help(const char *, const char *) {}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::run_session(data, size);
    return 0;
}
