// ENGINE: the generator's draws past a full list of twenty.  Once the
// intricate method's list of equally good positions is full, every further
// offer draws, and one in twenty lets the offer in, which draws its slot;
// a word's scan on a large field offers thousands.  Which draws let in
// depends only on where the generator stands, so it is worked out for many
// draws side by side, in the widest lanes the processor has; every width
// gives the same draws, which is what keeps a seed's puzzle.
#pragma once

#include <cstdint>

#include "engine/puzzle.h"

namespace engine {

// Lanes a step: one draw at a time (any processor), four (SSE2, the
// baseline of 64-bit x86) or eight (AVX2).
enum class draw_lanes { one, four, eight };

// The widest this processor has.
draw_lanes widest_draw_lanes();

// The generator after n offers to a full list of twenty whose entries are
// then emptied: each offer draws, and a multiple of twenty lets it in and
// draws its slot.  Lanes the processor lacks are narrowed to those it has.
void draw_past_full_list(classic_random &random, long n, draw_lanes lanes = widest_draw_lanes());

}  // namespace engine
