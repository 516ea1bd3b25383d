// Reading keys from the terminal in line mode, before curses runs (the
// start-up messages wait for a key there): the terminal is put in raw mode
// for the read only and given back at once.
#pragma once

#include <string>

namespace con::detail {

class LineKeyReader {
public:
    explicit LineKeyReader(int fd) : fd_(fd) {}
    // One key (as key_from_bytes gives it).  When wait is false and no key
    // is there, returns NOT_A_KEY at once.  Throws EndOfInput when the
    // terminal is gone.
    int read(bool wait);

private:
    bool fill(int timeout_ms);
    int fd_;
    std::string bytes_;  // read but not yet taken apart into keys
};

}  // namespace con::detail
