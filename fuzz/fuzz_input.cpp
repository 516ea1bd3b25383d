// libFuzzer harness: the line editor alone (layout of an input in
// tests/support/fuzz_targets.h).
#include "support/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::run_line_editor(data, size);
    return 0;
}
