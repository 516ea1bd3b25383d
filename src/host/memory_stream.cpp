// Streams held in memory, for writers that write to a stream when the bytes
// are wanted in hand.
#include <cstdlib>

#include "host/host.h"

namespace host {

bool capture_stream(const std::function<void(std::FILE *)> &write, std::string *bytes) {
    char *buffer = nullptr;
    std::size_t size = 0;
    std::FILE *p = open_memstream(&buffer, &size);
    if (!p) return false;
    write(p);
    std::fclose(p);
    bytes->assign(buffer, size);
    std::free(buffer);
    return true;
}

}  // namespace host
