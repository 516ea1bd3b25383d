// How hard a puzzle is to solve, measured on the puzzle as the pages show
// it, for the JSON report.
#pragma once

#include "engine/puzzle.h"
#include "json_out.h"

namespace batch {

// Writes the "difficulty" object of a puzzle's report: the share of the words in
// each direction, backwards and diagonal, the crossings, the decoys, the
// filler's share of the cells, and one score from 0 to 100.
void write_difficulty(json_out &out, const engine::puzzle &p);

}  // namespace batch
