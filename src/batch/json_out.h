// JSON written as it goes onto the end of a string, laid out byte for byte
// as nlohmann's dump(2) lays out the same value, so that a report written
// a piece at a time reads as one dump of the whole: a member or item a
// line, two spaces a level, "key": value, [] and {} when empty, strings
// escaped as the dump escapes them (UTF-8 as it stands), numbers as it
// writes them.  Nothing is shared between writers.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

class json_out {
public:
    // Goes on with an array, open in out, whose items sit `level` levels
    // in; first says none of them is written yet.
    json_out(std::string &out, int level, bool first);

    json_out &open_object();
    json_out &open_array();
    // Closes the object or array opened last.
    json_out &close();
    // The name of the next member of the open object.
    json_out &key(std::string_view name);

    // Throws nlohmann's own error for text that is not UTF-8, as its dump does.
    json_out &text(std::string_view s);
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    json_out &number(T n) {
        char digits[24];
        return raw({digits, std::to_chars(digits, digits + sizeof digits, n).ptr});
    }
    json_out &number(double x);
    json_out &boolean(bool b);
    json_out &null();

private:
    struct level_open {
        char closing;
        bool empty;
    };
    std::string &out_;
    int base_;
    std::vector<level_open> open_;
    bool after_key_ = false;

    void start_value();
    void new_line(int level);
    // A value already laid out.
    json_out &raw(std::string_view value);
};

}  // namespace batch
