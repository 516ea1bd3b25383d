/*
 * Works out the names of output files and refuses sets of them that would collide.
 * check_destinations notes the identity of each existing input, then fills in every output name
 * puzzle by puzzle, has reach_of resolve it, and compares identities, so two spellings of one file
 * still meet. The first problem throws through fail, and later ones go unreported. Names made by
 * answers_file and second_sheet_file are checked only if the caller puts them in outputs.
 */
#include "destinations.h"

#include <unistd.h>

#include <cstring>
#include <map>

#include "batch.h"
#include "host/host.h"

namespace batch {

bool numbered(const std::string &name) { return name.find(NUMBER_PLACEHOLDER) != std::string::npos; }

std::string name_for_puzzle(std::string name, int number, int count) {
    std::string n = std::to_string(number);
    // Needs number <= count, or the subtraction wraps around. Puzzle 7 of 120 gets 3 - 1 = 2
    // zeros: "007".
    n.insert(0, std::to_string(count).size() - n.size(), '0');
    // Ends because the digits put in can never form a new placeholder.
    for (std::size_t at; (at = name.find(NUMBER_PLACEHOLDER)) != std::string::npos;)
        name.replace(at, std::strlen(NUMBER_PLACEHOLDER), n);
    return name;
}

namespace {

// The suffix goes before the ending of the file's own name ("p.v2.png" to
// "p.v2-answers.png"), or after a name without one.
std::string with_suffix(const std::string &name, const std::string &suffix) {
    // Without a slash, npos + 1 wraps to 0, the start of the name.
    const std::size_t base = name.find_last_of('/') + 1;
    const std::size_t dot = name.find_last_of('.');
    // A dot at or before base is no ending: it belongs to a directory ("a.b/c") or opens a hidden
    // file's name (".png").
    const std::size_t at = dot == std::string::npos || dot <= base ? name.size() : dot;
    return name.substr(0, at) + suffix + name.substr(at);
}

// What one output file reaches, and which output named it so.
struct reached {
    std::string identity;
    std::string name;
    bool shared;  // a device or a pipe: outputs may take turns on it
};

reached reach_of(const std::string &name, const destination_rules &rules) {
    if (name == STANDARD_STREAM) {
        if (!rules.standard_output_open) fail(EXIT_USAGE, "standard output is closed; name a file with --output");
        // Not shared, so "-" given twice is refused even on a terminal.
        return {"stream:" + host::stream_identity(STDOUT_FILENO), name, false};
    }
    const host::write_target t = host::look_at_target(name);
    if (!t.problem.empty()) fail(EXIT_USAGE, name + ": " + t.problem);
    if (t.read_only && !rules.force) fail(EXIT_USAGE, name + ": the file is read-only; --force replaces it");
    return {host::file_identity(t.path), name, host::is_shared_kind(t.path)};
}

std::string standing_for(const input_file &in, const std::string &output) {
    return output + ": is the " + in.what + (output == in.name ? "" : " " + in.name) +
           "; an output may not overwrite it";
}

std::string clash(const std::string &first, const std::string &second) {
    if (first == second) return shown_name(first) + " is named for two outputs";
    return shown_name(first) + " and " + shown_name(second) + " are one file; each output needs its own";
}

}  // namespace

std::string answers_file(const std::string &name) { return with_suffix(name, "-answers"); }

std::string second_sheet_file(const std::string &name) { return with_suffix(name, "-2"); }

void check_destinations(const std::vector<std::string> &outputs, const std::vector<input_file> &inputs,
                        const destination_rules &rules) {
    std::map<std::string, const input_file *> read_from;
    // An input that does not exist yet has no identity to protect here.
    for (const input_file &in : inputs)
        if (!in.name.empty() && host::file_exists(in.name)) read_from.emplace(host::file_identity(in.name), &in);
    // Each file reached, by the name that first reached it.
    std::map<std::string, std::string> owner;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        // A name without {n} is looked at once; otherwise it would clash with itself at the second
        // puzzle.
        const int last = numbered(outputs[k]) ? rules.count : 1;
        for (int number = 1; number <= last; ++number) {
            const reached r = reach_of(name_for_puzzle(outputs[k], number, rules.count), rules);
            // Tested before sharing is considered, so even a device or pipe may not be both input
            // and output.
            if (const auto in = read_from.find(r.identity); in != read_from.end())
                fail(EXIT_USAGE, standing_for(*in->second, r.name));
            // try_emplace keeps the earlier name, which the clash message gives first.
            const auto [at, is_new] = owner.try_emplace(r.identity, r.name);
            if (!is_new && !r.shared) fail(EXIT_USAGE, clash(at->second, r.name));
        }
    }
}

}  // namespace batch
