// The clock seed.
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "host/host.h"

namespace host {
namespace {

constexpr unsigned CLOCK_SEED_MASK = 0xFFFF;

}  // namespace

unsigned clock_seed() {
    if (const char *env = std::getenv("LEXIGRV_SEED"); env && *env) {
        char *end = nullptr;
        errno = 0;
        unsigned long seed = std::strtoul(env, &end, 10);
        if (*end == 0 && errno == 0 && env[0] != '-') return static_cast<unsigned>(seed);
    }
    return static_cast<unsigned>(std::time(nullptr)) & CLOCK_SEED_MASK;
}

}  // namespace host
