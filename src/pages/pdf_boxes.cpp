/*
 * Copies a PDF to its file line by line, adding lines to its pages and correcting the offsets this
 * shifts. write() gathers bytes in line_ across calls and hands each whole line to line_done(),
 * which follows the file from objects through table and trailer to startxref. Insertions are
 * recorded in added_, from which moved() corrects the offsets that come later. flush() belongs
 * after the last write, as an unended line still waits in line_.
 */
#include "pdf_boxes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pages {
namespace {

// The MediaBox stands this many lines into a page object at the most.
constexpr int MEDIA_BOX_WITHIN = 4;
constexpr std::size_t OFFSET_DIGITS = 10;

bool starts(const std::string &line, const char *prefix) { return line.rfind(prefix, 0) == 0; }

// "0000012345 00000 n \n": an object in use, at that offset.
bool table_entry(const std::string &line) {
    // Ten digits, a blank, five digits and a blank put the mark at 17; a free entry has f there
    // and passes unchanged.
    return line.size() == 20 && line[OFFSET_DIGITS] == ' ' && line[17] == 'n' &&
           std::all_of(line.begin(), line.begin() + OFFSET_DIGITS, [](char c) { return c >= '0' && c <= '9'; });
}

std::string padded_offset(long long n) {
    char text[24];
    std::snprintf(text, sizeof text, "%010lld", n);
    return text;
}

}  // namespace

long long pdf_boxes::moved(long long offset) const {
    long long by = 0;
    // Offsets ascend and totals run on, so the last match wins: with {1000, 80} and {2000, 160},
    // 1500 becomes 1580 and 2500 becomes 2660.
    for (const auto &[at, total] : added_)
        if (at <= offset) by = total;
    return offset + by;
}

bool pdf_boxes::emit(const std::string &bytes) {
    if (error_) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
    // A nonzero error_ is what stops later output, so EIO stands in when errno is 0.
    error_ = errno ? errno : EIO;
    return false;
}

bool pdf_boxes::line_done() {
    std::string line = std::move(line_);
    line_.clear();
    // Counted before the line is changed, so read_ is the input offset just past it, where an
    // insertion is recorded.
    read_ += static_cast<long long>(line.size());
    if (in_stream_) {
        in_stream_ = line != "endstream\n";
        return emit(line);
    }
    switch (part_) {
    case part::objects:
        if (line == "stream\n") in_stream_ = true;
        if (line == "xref\n") part_ = part::table;
        // The count is 0 on the page's own line, 1 to 4 on those after it, and -1 when no MediaBox
        // is awaited.
        if (starts(line, "<< /Type /Page %")) lines_into_page_ = 0;
        else if (lines_into_page_ >= 0 && ++lines_into_page_ > MEDIA_BOX_WITHIN) lines_into_page_ = -1;
        if (lines_into_page_ > 0 && starts(line, "   /MediaBox [")) {
            lines_into_page_ = -1;
            const std::string more = boxes_(context_, ++pages_);
            const long long before = added_.empty() ? 0 : added_.back().second;
            added_.push_back({read_, before + static_cast<long long>(more.size())});
            return emit(line) && emit(more);
        }
        return emit(line);
    case part::table:
        if (line == "trailer\n") part_ = part::trailer;
        if (table_entry(line))
            line.replace(0, OFFSET_DIGITS, padded_offset(moved(std::atoll(line.substr(0, OFFSET_DIGITS).c_str()))));
        return emit(line);
    case part::trailer:
        if (line == "startxref\n") part_ = part::start;
        return emit(line);
    case part::start:
        part_ = part::objects;
        // An empty line is ruled out first, since all_of holds for no characters and would turn it
        // into a number.
        if (line != "\n" && std::all_of(line.begin(), line.end() - 1, [](char c) { return c >= '0' && c <= '9'; }))
            return emit(std::to_string(moved(std::atoll(line.c_str()))) + "\n");
        return emit(line);
    }
    return emit(line);
}

bool pdf_boxes::write(const unsigned char *data, std::size_t length) {
    const char *at = reinterpret_cast<const char *>(data), *end = at + length;
    while (at < end) {
        const char *newline = static_cast<const char *>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        const char *stop = newline ? newline + 1 : end;
        line_.append(at, stop);
        at = stop;
        if (newline && !line_done()) return false;
    }
    return !error_;
}

bool pdf_boxes::flush() {
    if (line_.empty()) return !error_;
    const std::string rest = std::move(line_);
    line_.clear();
    return emit(rest);
}

}  // namespace pages
