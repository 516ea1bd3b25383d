#include "json_out.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

namespace batch {
namespace {

constexpr int INDENT = 2;

// What each ASCII byte becomes inside a string: the dump names five
// controls, writes the others as \u00xx (lower-case hex), and escapes the
// quote and the backslash; an empty entry stands for the byte itself.
constexpr std::array<std::string_view, 0x80> ASCII_ESCAPES = [] {
    std::array<std::string_view, 0x80> table{};
    constexpr std::string_view CONTROLS[0x20] = {
        "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
        "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
        "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
        "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f"};
    for (int c = 0; c < 0x20; ++c) table[c] = CONTROLS[c];
    table['"'] = "\\\"";
    table['\\'] = "\\\\";
    return table;
}();

// The bytes a UTF-8 sequence may go on with after its first, by the first
// (Unicode's table of well-formed sequences): no overlong forms, no
// surrogates, nothing past U+10FFFF.  A first byte of no length cannot
// start one.
struct sequence_rule {
    int length;
    unsigned char second_low, second_high;
};

constexpr sequence_rule rule_of(unsigned char first) {
    if (first < 0x80) return {1, 0, 0};
    if (first < 0xC2) return {0, 0, 0};
    if (first < 0xE0) return {2, 0x80, 0xBF};
    if (first == 0xE0) return {3, 0xA0, 0xBF};
    if (first == 0xED) return {3, 0x80, 0x9F};
    if (first < 0xF0) return {3, 0x80, 0xBF};
    if (first == 0xF0) return {4, 0x90, 0xBF};
    if (first < 0xF4) return {4, 0x80, 0xBF};
    if (first == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

constexpr std::array<sequence_rule, 0x100> SEQUENCES = [] {
    std::array<sequence_rule, 0x100> table{};
    for (int b = 0; b < 0x100; ++b) table[b] = rule_of(static_cast<unsigned char>(b));
    return table;
}();

std::string hex_byte(unsigned char b) {
    constexpr char HEX[] = "0123456789ABCDEF";
    return {HEX[b >> 4], HEX[b & 0xF]};
}

// The dump refuses text that is not UTF-8 with its type error 316; a
// report would be refused the same way, with the same words.
[[noreturn]] void not_utf8(std::string_view s, std::size_t at) {
    using error = nlohmann::ordered_json::type_error;
    if (at >= s.size())
        throw error::create(316, "incomplete UTF-8 string; last byte: 0x" + hex_byte(static_cast<unsigned char>(s.back())),
                            nullptr);
    throw error::create(316,
                        "invalid UTF-8 byte at index " + std::to_string(at) + ": 0x" +
                            hex_byte(static_cast<unsigned char>(s[at])),
                        nullptr);
}

// The length of the well-formed sequence that starts at `at`.
std::size_t sequence_at(std::string_view s, std::size_t at) {
    const sequence_rule &rule = SEQUENCES[static_cast<unsigned char>(s[at])];
    if (rule.length == 0) not_utf8(s, at);
    for (int k = 1; k < rule.length; ++k) {
        if (at + k >= s.size()) not_utf8(s, s.size());
        const auto b = static_cast<unsigned char>(s[at + k]);
        const bool fits = k == 1 ? b >= rule.second_low && b <= rule.second_high : b >= 0x80 && b <= 0xBF;
        if (!fits) not_utf8(s, at + k);
    }
    return static_cast<std::size_t>(rule.length);
}

void append_escaped(std::string &out, std::string_view s) {
    out += '"';
    std::size_t plain = 0;  // where the bytes not yet copied begin
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x80) {
            i += sequence_at(s, i);
            continue;
        }
        if (!ASCII_ESCAPES[b].empty()) {
            out.append(s, plain, i - plain);
            out += ASCII_ESCAPES[b];
            plain = i + 1;
        }
        ++i;
    }
    out.append(s, plain);
    out += '"';
}

// A finite double as the dump writes it: the shortest digits that read
// back as the same double, then as printf's %g would place them with the
// point kept in from 1e-5 up to 1e15 (and ".0" on a whole number), in
// exponent form, at least two digits to it, outside.  The dump finds its
// digits by Grisu2, which gives the shortest for every share the report
// holds (three places).
void append_double(std::string &out, double x) {
    if (std::signbit(x)) out += '-';
    x = std::fabs(x);
    if (x == 0) {
        out += "0.0";
        return;
    }
    char sci[32];
    const std::string_view shortest(sci, std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific).ptr);
    const std::size_t e = shortest.find('e');
    std::string digits(shortest.substr(0, e));
    if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
    const int exponent = std::stoi(std::string(shortest.substr(e + 1)));
    constexpr int MIN_EXP = -4, MAX_EXP = 15;
    const int k = static_cast<int>(digits.size()), n = exponent + 1;  // n: where the point falls in the digits
    if (k <= n && n <= MAX_EXP) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= MAX_EXP) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (MIN_EXP < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) out += '.' + digits.substr(1);
        const int shown = std::abs(exponent);
        out += exponent < 0 ? "e-" : "e+";
        if (shown < 10) out += '0';
        out += std::to_string(shown);
    }
}

}  // namespace

json_out::json_out(std::string &out, int level, bool first) : out_(out), base_(level), open_{{']', first}} {}

void json_out::new_line(int level) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(level * INDENT), ' ');
}

// An item of the open array, or a member of the open object, starts a line
// of its own, after a comma unless it is the first.
void json_out::start_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    level_open &open = open_.back();
    if (!open.empty) out_ += ',';
    open.empty = false;
    new_line(base_ + static_cast<int>(open_.size()) - 1);
}

json_out &json_out::key(std::string_view name) {
    start_value();
    append_escaped(out_, name);
    out_ += ": ";
    after_key_ = true;
    return *this;
}

json_out &json_out::open_object() {
    start_value();
    out_ += '{';
    open_.push_back({'}', true});
    return *this;
}

json_out &json_out::open_array() {
    start_value();
    out_ += '[';
    open_.push_back({']', true});
    return *this;
}

json_out &json_out::close() {
    const level_open closed = open_.back();
    open_.pop_back();
    if (!closed.empty) new_line(base_ + static_cast<int>(open_.size()) - 1);
    out_ += closed.closing;
    return *this;
}

json_out &json_out::text(std::string_view s) {
    start_value();
    append_escaped(out_, s);
    return *this;
}

json_out &json_out::number(double x) {
    start_value();
    if (std::isfinite(x))
        append_double(out_, x);
    else
        out_ += "null";
    return *this;
}

json_out &json_out::boolean(bool b) { return raw(b ? "true" : "false"); }
json_out &json_out::null() { return raw("null"); }

json_out &json_out::raw(std::string_view value) {
    start_value();
    out_ += value;
    return *this;
}

}  // namespace batch
