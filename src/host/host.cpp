// The seed of the random numbers.
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "host/host.h"

namespace host {
namespace {

constexpr unsigned CLOCK_SEED_MASK = 0xFFFF;

}  // namespace

environment_seed seed_from_environment() {
    environment_seed out;
    const char *env = std::getenv("LEXIGRV_SEED");
    // strtoull takes a minus sign and wraps the value, so a leading one is turned away here as no
    // number.
    if (!env || !*env || env[0] == '-') return out;
    char *end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(env, &end, 10);
    // "12x" stops at the x and gives neither seed nor problem.
    if (*end != 0) return out;
    // ERANGE catches what overflows strtoull itself; the comparison refuses the rest, from
    // 4294967296 up.
    if (errno == ERANGE || value > LARGEST_SEED) {
        out.problem = std::string("LEXIGRV_SEED: ") + env + " is not a seed (0 to " + std::to_string(LARGEST_SEED) + ")";
        return out;
    }
    out.given = true;
    out.seed = static_cast<std::uint32_t>(value);
    return out;
}

unsigned clock_seed() {
    // An environment seed skips the mask and keeps all its bits.
    if (const environment_seed s = seed_from_environment(); s.given) return s.seed;
    return static_cast<unsigned>(std::time(nullptr)) & CLOCK_SEED_MASK;
}

}  // namespace host
