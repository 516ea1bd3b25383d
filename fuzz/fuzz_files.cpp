// libFuzzer harness: the file readers, chosen by an input's first byte.
#include "support/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::run_file_reader(data, size);
    return 0;
}
