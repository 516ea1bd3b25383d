// The draws past a full list, 64 at a time.  Which draws let in does not
// depend on the walk, only on where the generator stands, so a block of
// 64 is tested at once, each draw from the state before the block (the
// state k draws on is a fixed multiple of it plus a fixed sum), and the
// walk only counts along the mask.  A draw that lets in is an offer's
// unless the draw before it let its offer in: then it is that offer's slot.
#include "engine/draws_ahead.h"

#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#define LEXIGRV_X86_LANES 1
#endif

#include "internal.h"

namespace engine {
namespace {

constexpr int LIST_SIZE = 20;
constexpr int DRAWS_AT_ONCE = 64;

struct draws_ahead {
    // From one state, the state k draws on: times[k] * state + plus[k],
    // for k up to two past a block (its last offer let in, and its slot).
    std::uint32_t times[DRAWS_AT_ONCE + 2], plus[DRAWS_AT_ONCE + 2];
};
constexpr draws_ahead DRAWS_AHEAD = [] {
    draws_ahead ahead{};
    std::uint32_t times = 1, plus = 0;
    for (int k = 0; k < DRAWS_AT_ONCE + 2; ++k) {
        ahead.times[k] = times, ahead.plus[k] = plus;
        times *= classic_random::TIMES;
        plus = plus * classic_random::TIMES + classic_random::PLUS;
    }
    return ahead;
}();

std::uint32_t state_after(std::uint32_t state, int k) { return DRAWS_AHEAD.times[k] * state + DRAWS_AHEAD.plus[k]; }

bool lets_in(std::uint32_t state) { return classic_random::drawn(state) % LIST_SIZE == 0; }

// Bit k: draw k + 1 from state lets in.
std::uint64_t letting_in_one_by_one(std::uint32_t state) {
    std::uint64_t in = 0;
    for (int k = 0; k < DRAWS_AT_ONCE; ++k) in |= static_cast<std::uint64_t>(lets_in(state_after(state, k + 1))) << k;
    return in;
}

#ifdef LEXIGRV_X86_LANES
// In the lanes, the numbers drawn (15 bits) go to 16-bit lanes, where a
// multiple of 20 is one of 4 whose product with the inverse of 5 is at
// most a fifth of the range.
constexpr std::uint16_t INVERSE_OF_5 = 0xCCCD, FIFTH = 0xFFFF / 5;

// Four states a lane: the multiplier of each of the block's draws, and
// what is added, in the order of the draws.
struct by_four {
    alignas(16) std::uint32_t times[DRAWS_AT_ONCE], plus[DRAWS_AT_ONCE];
};
constexpr by_four BY_FOUR = [] {
    by_four ahead{};
    for (int k = 0; k < DRAWS_AT_ONCE; ++k) ahead.times[k] = DRAWS_AHEAD.times[k + 1], ahead.plus[k] = DRAWS_AHEAD.plus[k + 1];
    return ahead;
}();

__m128i numbers_drawn_by_four(__m128i from, int k) {
    const auto *times = reinterpret_cast<const __m128i *>(BY_FOUR.times + k);
    const auto *plus = reinterpret_cast<const __m128i *>(BY_FOUR.plus + k);
    // The baseline multiplies two lanes at once, into 64 bits.
    const __m128i even = _mm_mul_epu32(_mm_load_si128(times), from);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(_mm_load_si128(times), 32), from);
    const __m128i product = _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                                               _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
    const __m128i state = _mm_add_epi32(product, _mm_load_si128(plus));
    return _mm_and_si128(_mm_srli_epi32(state, 16), _mm_set1_epi32(0x7fff));
}

std::uint64_t letting_in_by_four(std::uint32_t state) {
    const __m128i from = _mm_set1_epi32(static_cast<int>(state));
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(INVERSE_OF_5)), fifth = _mm_set1_epi16(FIFTH);
    const __m128i threes = _mm_set1_epi16(3), zero = _mm_setzero_si128();
    std::uint64_t in = 0;
    for (int k = 0; k < DRAWS_AT_ONCE; k += 8) {
        const __m128i numbers = _mm_packs_epi32(numbers_drawn_by_four(from, k), numbers_drawn_by_four(from, k + 4));
        const __m128i by_five = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_mullo_epi16(numbers, inverse), fifth), zero);
        const __m128i by_four_too = _mm_cmpeq_epi16(_mm_and_si128(numbers, threes), zero);
        const __m128i both = _mm_and_si128(by_five, by_four_too);
        in |= static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(both, both)) & 0xff) << k;
    }
    return in;
}

// Eight states a lane.  The packs work within each half of a register,
// so 32 draws come out of a step in an order of their own: the draw of
// each lane is placed where its bit lands.
struct by_eight {
    alignas(32) std::uint32_t times[DRAWS_AT_ONCE], plus[DRAWS_AT_ONCE];
};
constexpr by_eight BY_EIGHT = [] {
    by_eight ahead{};
    for (int bit = 0; bit < DRAWS_AT_ONCE; ++bit) {
        // Of 32 bits, byte b of the packed result: its half of the
        // register, which of the four vectors, and which lane of it.
        const int b = bit % 32, half = b / 16, vector = (b % 16) / 4, lane = b % 4 + 4 * half;
        const int at = (bit / 32) * 32 + vector * 8 + lane;
        ahead.times[at] = DRAWS_AHEAD.times[bit + 1], ahead.plus[at] = DRAWS_AHEAD.plus[bit + 1];
    }
    return ahead;
}();

__attribute__((target("avx2"))) __m256i numbers_drawn_by_eight(__m256i from, int k) {
    const auto *times = reinterpret_cast<const __m256i *>(BY_EIGHT.times + k);
    const auto *plus = reinterpret_cast<const __m256i *>(BY_EIGHT.plus + k);
    const __m256i state = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_load_si256(times), from), _mm256_load_si256(plus));
    return _mm256_and_si256(_mm256_srli_epi32(state, 16), _mm256_set1_epi32(0x7fff));
}

__attribute__((target("avx2"))) __m256i multiples_of_20(__m256i numbers) {
    const __m256i inverse = _mm256_set1_epi16(static_cast<short>(INVERSE_OF_5)), fifth = _mm256_set1_epi16(FIFTH);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i by_five = _mm256_cmpeq_epi16(_mm256_subs_epu16(_mm256_mullo_epi16(numbers, inverse), fifth), zero);
    const __m256i by_four = _mm256_cmpeq_epi16(_mm256_and_si256(numbers, _mm256_set1_epi16(3)), zero);
    return _mm256_and_si256(by_five, by_four);
}

__attribute__((target("avx2"))) std::uint64_t letting_in_by_eight(std::uint32_t state) {
    const __m256i from = _mm256_set1_epi32(static_cast<int>(state));
    std::uint64_t in = 0;
    for (int k = 0; k < DRAWS_AT_ONCE; k += 32) {
        const __m256i low = _mm256_packs_epi32(numbers_drawn_by_eight(from, k), numbers_drawn_by_eight(from, k + 8));
        const __m256i high =
            _mm256_packs_epi32(numbers_drawn_by_eight(from, k + 16), numbers_drawn_by_eight(from, k + 24));
        const __m256i both = _mm256_packs_epi16(multiples_of_20(low), multiples_of_20(high));
        in |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(both))) << k;
    }
    return in;
}
#endif

using letting_in = std::uint64_t (*)(std::uint32_t state);

letting_in letting_in_with(draw_lanes lanes) {
#ifdef LEXIGRV_X86_LANES
    const draw_lanes widest = widest_draw_lanes();
    if (lanes == draw_lanes::eight && widest == draw_lanes::eight) return letting_in_by_eight;
    if (lanes != draw_lanes::one) return letting_in_by_four;
#endif
    (void)lanes;
    return letting_in_one_by_one;
}

// Of the draws that let in, those that are offers': two in a row are
// rare, and then the second is the first one's slot, the third an offer
// again, and so on along the run.
std::uint64_t offers_let_in(std::uint64_t let_in) {
    std::uint64_t offers = 0;
    for (std::uint64_t rest = let_in; rest;) {
        const std::uint64_t first = rest & -rest;
        offers |= first;
        rest &= ~(first | first << 1);
    }
    return offers;
}

}  // namespace

draw_lanes widest_draw_lanes() {
#ifdef LEXIGRV_X86_LANES
    static const draw_lanes widest = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? draw_lanes::eight : draw_lanes::four;
    }();
    return widest;
#else
    return draw_lanes::one;
#endif
}

void draw_past_full_list(classic_random &random, long n, draw_lanes lanes) {
    const letting_in letting_in_from = letting_in_with(lanes);
    std::uint32_t state = random.state();
    bool opens_on_slot = false;  // the block's first draw is the last one's slot
    while (n > 0) {
        std::uint64_t let_in = letting_in_from(state) & ~static_cast<std::uint64_t>(opens_on_slot);
        if (let_in & (let_in << 1)) let_in = offers_let_in(let_in);
        const std::uint64_t offers = ~(let_in << 1 | static_cast<std::uint64_t>(opens_on_slot));
        const int in_block = count_ones(offers);
        if (in_block < n) {
            n -= in_block;
            state = state_after(state, DRAWS_AT_ONCE);
            opens_on_slot = let_in >> (DRAWS_AT_ONCE - 1);
            continue;
        }
        std::uint64_t last = offers;
        for (long k = 1; k < n; ++k) last &= last - 1;
        const int at = std::countr_zero(last);
        state = state_after(state, at + 1 + static_cast<int>((let_in >> at) & 1));
        break;
    }
    random.seed(state);
}

}  // namespace engine
