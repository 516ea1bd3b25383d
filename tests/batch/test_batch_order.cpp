// The values made ahead on threads come back in their order, whatever the
// makers' and the taker's speeds, and a value that failed on a maker is
// made again by the taker.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "made_in_order.h"

namespace {

using std::chrono::microseconds;

struct pace {
    const char *label;
    int threads, count;
    microseconds make, take;  // time a value takes to make, and to take
};

// A slow taker keeps the window full, so that makers sleep for room; a slow
// maker keeps the taker waiting; a run shorter than the window does neither.
constexpr pace PACES[] = {
    {"slow taker", 4, 600, microseconds{0}, microseconds{40}},
    {"slow makers", 4, 300, microseconds{150}, microseconds{0}},
    {"even", 8, 2000, microseconds{5}, microseconds{5}},
    {"shorter than the window", 8, 20, microseconds{0}, microseconds{0}},
    {"one thread", 1, 50, microseconds{0}, microseconds{0}},
};

TEST(MadeInOrder, EveryValueComesInItsOrderAtAnyPace) {
    for (const pace &p : PACES) {
        SCOPED_TRACE(p.label);
        std::atomic<int> made{0};
        batch::made_in_order<long> values(1, p.count, p.threads, [&](int n) {
            if (p.make.count()) std::this_thread::sleep_for(p.make);
            ++made;
            return 1000L * n + 7;
        });
        for (int n = 1; n <= p.count; ++n) {
            ASSERT_EQ(values.next(), 1000L * n + 7) << "value " << n;
            if (p.take.count()) std::this_thread::sleep_for(p.take);
        }
        EXPECT_EQ(made.load(), p.count);
    }
}

TEST(MadeInOrder, AValueThatFailedOnAMakerIsMadeAgainByTheTaker) {
    const std::thread::id taker = std::this_thread::get_id();
    batch::made_in_order<int> values(1, 40, 4, [&](int n) {
        if (n % 7 == 0 && std::this_thread::get_id() != taker) throw std::runtime_error("not here");
        return n * n;
    });
    for (int n = 1; n <= 40; ++n) EXPECT_EQ(values.next(), n * n);
}

// The run ends early (a puzzle that cannot be built): the makers held back
// for room are let go, not waited for.
TEST(MadeInOrder, ARunLeftEarlyEndsItsMakers) {
    for (int taken : {0, 1, 100}) {
        batch::made_in_order<int> values(1, 100000, 4, [](int n) { return n; });
        for (int n = 1; n <= taken; ++n) ASSERT_EQ(values.next(), n);
    }
}

}  // namespace
