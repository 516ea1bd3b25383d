// The draws past a full list of twenty, worked out many at a time in
// lanes, against a walk of one draw at a time: every width must leave the
// generator where the walk does, or a seed's puzzle changes.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/draws_ahead.h"

namespace {

// Each offer draws; a multiple of twenty lets it in, and it draws its slot.
std::uint32_t walked(std::uint32_t state, long n) {
    engine::classic_random random;
    random.seed(state);
    for (; n > 0; --n)
        if (random.draw() % 20 == 0) random.draw();
    return random.state();
}

TEST(DrawsAhead, EveryWidthLeavesTheGeneratorWhereOneDrawAtATimeDoes) {
    // Runs of two and three draws that let in, and blocks that end on an
    // offer let in, come up many times among these.
    constexpr engine::draw_lanes WIDTHS[] = {engine::draw_lanes::one, engine::draw_lanes::four,
                                             engine::draw_lanes::eight};
    engine::classic_random made;
    made.seed(2024);
    for (int trial = 0; trial < 20000; ++trial) {
        const auto state = static_cast<std::uint32_t>(made.draw()) << 17 ^ static_cast<std::uint32_t>(made.draw());
        const long n = trial % 10 == 0 ? 1000 + made.draw() % 9000 : made.draw() % 300;
        const std::uint32_t expected = walked(state, n);
        for (const engine::draw_lanes lanes : WIDTHS) {
            engine::classic_random random;
            random.seed(state);
            engine::draw_past_full_list(random, n, lanes);
            ASSERT_EQ(random.state(), expected)
                << "state " << state << ", " << n << " offers, lanes " << static_cast<int>(lanes);
        }
    }
}

}  // namespace
