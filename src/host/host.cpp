// Host layer: paths, files, printer, random numbers.
#include "host/host.h"

namespace host {
std::string resolve_path(const std::string &typed) { return typed; }
std::string searchpath(const std::string &) { return {}; }
bool file_exists(const std::string &) { return false; }
bool is_regular_file(const std::string &) { return false; }
std::string current_directory() { return {}; }
bool change_directory(const std::string &) { return false; }
std::vector<std::string> list_files(const std::string &) { return {}; }
std::string write_file_atomic(const std::string &, const std::string &) { return "not written"; }
std::string utf8_to_cp437(const std::string &s) { return s; }
std::string cp437_to_utf8(const std::string &s) { return s; }
std::string print_bytes(const std::string &) { return "no printer"; }
static unsigned long next_value = 1;
int rand() { next_value = next_value * 1103515245 + 12345; return (unsigned)(next_value / 65536) % 32768; }
void srand(unsigned seed) { next_value = seed; }
unsigned clock_seed() { return 1; }
}  // namespace host
