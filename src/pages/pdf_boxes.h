// PAGES: the trim and bleed boxes of a PDF's pages, which cairo has no
// way to write.  Its bytes pass through this on their way to the file:
// after each page's MediaBox go that page's TrimBox and BleedBox, and the
// cross-reference table and startxref are moved by the bytes added, so
// the file stays whole.  It knows the layout of cairo's own PDF (a page
// object is "<< /Type /Page %" and a MediaBox line a few lines on; the
// table comes last, after every object), and reads nothing inside a
// stream, whose bytes may hold anything.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace pages {

class pdf_boxes {
public:
    // boxes(k) gives the lines to add to page k (from 1).
    pdf_boxes(std::FILE *file, std::string (*boxes)(const void *, int), const void *context)
        : file_(file), boxes_(boxes), context_(context) {}
    // cairo's write callback; false once a write failed (see error()).
    bool write(const unsigned char *data, std::size_t length);
    // The last bytes, which end no line.
    bool flush();
    int error() const { return error_; }

private:
    enum class part { objects, table, trailer, start };
    bool line_done();
    bool emit(const std::string &bytes);
    long long moved(long long offset) const;
    std::FILE *file_;
    std::string (*boxes_)(const void *, int);
    const void *context_;
    std::string line_;
    long long read_ = 0;  // input bytes before line_
    // Where bytes were added, in input offsets, and how many in all up to there.
    std::vector<std::pair<long long, long long>> added_;
    part part_ = part::objects;
    bool in_stream_ = false;
    int lines_into_page_ = -1;
    int pages_ = 0;
    int error_ = 0;
};

}  // namespace pages
