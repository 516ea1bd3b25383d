// Values made for a run of numbers on threads of their own, a window
// ahead of the one thread that takes them in their order.  The taker's
// bytes are then the same for any number of threads, and memory holds the
// window, not the run.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "host/host.h"

namespace batch {

// The window holds this many values a thread: enough that a slow one
// seldom keeps the others waiting.
constexpr int MADE_AHEAD_PER_THREAD = 16;
// The taker, once it has to wait, sleeps until this share of the window
// lies made before it, and makers that found the window full sleep until
// this share of it is free again: waking a thread is a system call, which
// a value made in a fraction of a millisecond cannot afford each time.
constexpr int WINDOW_PER_WAKE = 4;

// The threads worth starting for --jobs N: those past the machine's
// processors add nothing but memory.
inline int threads_for(int jobs) {
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(jobs, 1, processors);
}

template <class T>
class made_in_order {
public:
    // make(n) for each n of first..last; with one thread it is called by
    // next() itself, as each value is taken.
    made_in_order(int first, int last, int threads, std::function<T(int)> make)
        : make_(std::move(make)), last_(last), claimed_(first), taken_(first),
          window_(static_cast<std::size_t>(std::max(1, threads)) * MADE_AHEAD_PER_THREAD),
          stretch_(std::max(1, static_cast<int>(window_.size()) / WINDOW_PER_WAKE)) {
        if (threads <= 1 || first >= last) return;
        const host::cleanup_signals_held held;  // the makers leave the signals that clean up to this thread
        for (int j = 0; j < threads; ++j) {
            try {
                threads_.emplace_back([this] { make_ahead(); });
            } catch (const std::exception &) {
                break;  // no more threads: fewer do the same work
            }
        }
    }
    ~made_in_order() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
        }
        room_.notify_all();
        for (std::thread &t : threads_) t.join();
    }
    made_in_order(const made_in_order &) = delete;
    made_in_order &operator=(const made_in_order &) = delete;

    // The value of the next number, in order.
    T next() {
        const int number = taken_;
        if (threads_.empty()) {
            ++taken_;
            return make_(number);
        }
        slot s;
        {
            std::unique_lock<std::mutex> hold(lock_);
            slot &at = slot_of(number);
            if (!at.ready()) {
                // Makers held back for room go on while the taker waits:
                // there is room, if less than a stretch of it.
                wake_makers();
                waiting_for_ = std::min(number + stretch_ - 1, last_);
                ready_.wait(hold, [&] { return stretch_made(); });
                waiting_for_ = NOT_WAITING;
            }
            s = std::move(at);
            at = {};
            ++taken_;
            if (claimed_ + stretch_ <= taken_ + static_cast<int>(window_.size())) wake_makers();
        }
        // What failed on a maker (memory that ran out among many threads, a
        // refusal) is made again here, alone: what is believed, and thrown,
        // is this thread's own outcome, in the order of the run.
        if (s.error) return make_(number);
        return std::move(*s.made);
    }

private:
    struct slot {
        std::optional<T> made;
        std::exception_ptr error;

        bool ready() const { return made || error; }
    };
    static constexpr int NOT_WAITING = -1;

    // What the taker waits for: its next value and the last of its stretch.
    bool stretch_made() { return slot_of(taken_).ready() && slot_of(waiting_for_).ready(); }

    slot &slot_of(int number) { return window_[static_cast<std::size_t>(number) % window_.size()]; }

    void wake_makers() {
        if (held_back_ > 0) room_.notify_all();
    }

    void make_ahead() {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            ++held_back_;
            room_.wait(hold, [&] { return stopping_ || claimed_ > last_ || claimed_ < taken_ + static_cast<int>(window_.size()); });
            --held_back_;
            if (stopping_ || claimed_ > last_) return;
            const int number = claimed_++;
            hold.unlock();
            slot s;
            try {
                s.made = make_(number);
            } catch (...) {
                s.error = std::current_exception();
            }
            hold.lock();
            slot_of(number) = std::move(s);
            // The taker is the one thread that waits for values.
            if (waiting_for_ != NOT_WAITING && stretch_made()) ready_.notify_one();
        }
    }

    const std::function<T(int)> make_;
    const int last_;
    int claimed_, taken_;
    std::vector<slot> window_;
    const int stretch_;
    int waiting_for_ = NOT_WAITING;
    int held_back_ = 0;  // makers asleep for want of room
    std::vector<std::thread> threads_;
    std::mutex lock_;
    std::condition_variable ready_, room_;
    bool stopping_ = false;
};

}  // namespace batch
