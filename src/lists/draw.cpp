#include "lists/draw.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace lists {
namespace {

// splitmix64: portable, so a seed draws the same words on any machine, and
// fed from the seed with a mark of its own, so that its numbers share
// nothing with the engine's generator fed from the same seed.
class draw_stream {
public:
    explicit draw_stream(std::uint32_t seed) : state_(DRAW_MARK ^ seed) {}

    // 0 to n - 1, each as likely: the top of the range that would favour
    // the smaller numbers is drawn again.
    std::size_t below(std::size_t n) {
        const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
        const std::uint64_t fair = most - most % n;
        for (;;)
            if (const std::uint64_t z = next(); z < fair) return static_cast<std::size_t>(z % n);
    }

private:
    static constexpr std::uint64_t DRAW_MARK = 0x6C65786967727644ull;
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

}  // namespace

int listed_count(const word_list &list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const word_record &w) { return !w.secret; }));
}

word_list drawn_words(const word_list &from, int n, std::uint32_t seed) {
    std::vector<const word_record *> listed, secret;
    for (const word_record &w : from) (w.secret ? secret : listed).push_back(&w);
    // The first n places of a shuffle (Fisher and Yates), drawn one by one.
    draw_stream draw(seed);
    const std::size_t taken = std::min(listed.size(), static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t k = 0; k < taken; ++k) std::swap(listed[k], listed[k + draw.below(listed.size() - k)]);
    word_list out(static_cast<int>(taken + secret.size()));
    for (std::size_t k = 0; k < taken; ++k) out.add(*listed[k]);
    for (const word_record *w : secret) out.add(*w);
    out.sort();
    return out;
}

}  // namespace lists
