// kbhit may be called far more often than a terminal needs asking (a
// build asks before every direction of every search).  The gate lets only
// a few of those calls through to the terminal: it reads the clock once every CALLS_PER_CLOCK_READ calls and
// opens when POLL_INTERVAL has passed since it last opened.
#pragma once

#include <chrono>

namespace con::detail {

class PollGate {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Clock = Time (*)();
    static constexpr int CALLS_PER_CLOCK_READ = 64;
    static constexpr std::chrono::milliseconds POLL_INTERVAL{5};

    explicit PollGate(Clock clock = &std::chrono::steady_clock::now) : clock_(clock) {}

    bool due() {
        if (!fresh_ && ++calls_ < CALLS_PER_CLOCK_READ) return false;
        calls_ = 0;
        const Time now = clock_();
        if (!fresh_ && now - last_ < POLL_INTERVAL) return false;
        fresh_ = false;
        last_ = now;
        return true;
    }

    // After a key was read the next kbhit asks the terminal at once, so a
    // single kbhit after a pause sees what the user typed.
    void open() { fresh_ = true; }

private:
    Clock clock_;
    Time last_{};
    int calls_ = 0;
    bool fresh_ = true;
};

}  // namespace con::detail
