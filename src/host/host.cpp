// The random generator and the clock seed.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "host/host.h"

namespace host {
namespace {

// The classic portable generator, so that a seed gives the same puzzle on
// any machine.
std::uint32_t next_value = 1;
constexpr std::uint32_t RAND_MULTIPLIER = 1103515245;
constexpr std::uint32_t RAND_INCREMENT = 12345;
constexpr unsigned CLOCK_SEED_MASK = 0xFFFF;

}  // namespace

int rand() {
    next_value = next_value * RAND_MULTIPLIER + RAND_INCREMENT;
    return static_cast<int>((next_value / 65536) % 32768);
}

void srand(unsigned seed) { next_value = seed; }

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
