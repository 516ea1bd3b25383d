// lexigrv-make's JSON report, written a puzzle at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/puzzle.h"
#include "pages/pages.h"

namespace batch {

// Keys in the order written, so the report reads top-down.
using json = nlohmann::ordered_json;

// The report's opening, from its head (which ends in an empty "puzzles"
// array), up to and including the "[" of the puzzles.
std::string report_head(const json &head);
// One puzzle's entry, and where it goes after the head, laid out as one
// dump of the whole report would lay it out: clues, those of the list's
// words; first says it is the first puzzle; retried_from, the puzzle's own
// seed where another had to build it.  It touches nothing but out, so
// entries may be laid out on several threads at once.
void append_report_entry(std::string &out, const engine::puzzle &p, const pages::clue_map &clues, int number,
                         std::uint32_t seed, bool first, std::optional<std::uint32_t> retried_from = std::nullopt);
// The same entry as a string of its own.
std::string report_entry(const engine::puzzle &p, const pages::clue_map &clues, int number, std::uint32_t seed, bool first,
                         std::optional<std::uint32_t> retried_from = std::nullopt);
// What closes the report after the last puzzle.
std::string report_tail();

}  // namespace batch
