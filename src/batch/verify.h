// lexigrv-make --verify: the checker of finished grids.  It reads a grid's
// letters (from a JSON report, text pages or a plain file, of this program
// or any other maker) and looks for every word of a list, and for every
// blocked word, in the eight directions.  It knows nothing of how the grid
// was built and shares no code with the engine's searches or its filler,
// so that it can be the proof that they work.
#pragma once

#include <string>
#include <vector>

#include "word_pool.h"

namespace batch {

struct verify_request {
    std::string grid_file;
    // The word list, read as a build reads it.  When each puzzle drew its
    // words from it (--pick, or a bank), the report names them.
    word_source words;
    std::string avoid_file;  // more blocked words; "" for the built-in ones alone
    int puzzle = 0;          // the one puzzle of the file to check; 0 for every one
    std::string json_file;   // a JSON document instead of lines ("-" standard output); "" for lines
    bool force = false;
    bool standard_output_open = true;
};

// Checks every grid of the file and writes one line per fault and a
// summary (or the JSON document).  Returns 0 when every list word reads
// exactly once (readings inside a longer listed word aside) and no blocked
// word reads outside a listed word, 1 when a grid has a fault; an input or
// usage error stops the run through batch::fail (status 2).  The words of
// a puzzle that drew them are those its report names, which must be words
// of the list, as many as it drew.
int verify_grids(const verify_request &request);

}  // namespace batch
