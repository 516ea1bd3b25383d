/*
 * Feeds puzzle and answer pages into one named output in one of three forms, all kept in the same
 * staged files. Text pages are appended as they come, PDF pages are drawn on a stream opened at
 * construction, and the HTML form keeps copies and writes its single document in finish(). The
 * caller therefore ends with finish() before committing the staged files, which must outlive the
 * sink.
 */
#include "sinks.h"

#include <vector>

#include "batch.h"
#include "host/host.h"
#include "program/lexigrv.h"

namespace batch {
namespace {

const char CRLF[] = "\r\n";

// The number of a puzzle in a set on its own line over each of its pages,
// with the seed that builds it again at the other end of the line.
std::string numbered(const char *what, const page_options &o, const std::string &page) {
    // A number of 0 or less marks a page that gets no heading line.
    if (o.number <= 0) return page;
    const std::string left = std::string(what) + " " + std::to_string(o.number);
    const std::string right = "seed " + std::to_string(o.seed);
    // Pads the line to PRINT_WIDTH: "Puzzle 12" and "seed 345" take 9 and 8 characters, leaving
    // PRINT_WIDTH - 17 blanks. At least one blank stays, so long numbers overrun the width rather
    // than run together.
    const int gap = std::max(1, PRINT_WIDTH - static_cast<int>(left.size() + right.size()));
    return left + std::string(static_cast<std::size_t>(gap), ' ') + right + CRLF + CRLF + page;
}

std::string text_page(page_printer print, const char *what, const engine::puzzle &p, const page_options &o) {
    return host::cp437_to_utf8(numbered(what, o, printed_text(print, p, CRLF)));
}

class text_sink : public page_sink {
public:
    text_sink(staged_files &out, const std::string &name) : out_(out), name_(name) {}
    void puzzle_page(const engine::puzzle &p, const page_options &o) override {
        check(out_.append(name_, text_page(print_puzzle, "Puzzle", p, o)));
    }
    void answer_page(const engine::puzzle &p, const page_options &o) override {
        check(out_.append(name_, text_page(print_solution, "Answers", p, o)));
    }
    bool answer_page_at_end(const engine::puzzle &p, const page_options &o) override {
        check(out_.append_at_end(name_, text_page(print_solution, "Answers", p, o)));
        return true;
    }
    void finish() override {}

private:
    staged_files &out_;
    std::string name_;
};

class pdf_sink : public page_sink {
public:
    pdf_sink(staged_files &out, const std::string &name) : name_(name) {
        std::string problem;
        std::FILE *file = out.stream(name, &problem);
        // Has to come before open_pdf_stream, so that a stream that could not be opened is
        // reported and not drawn on.
        check(problem);
        pdf_ = open_pdf_stream(file);
    }
    void puzzle_page(const engine::puzzle &p, const page_options &o) override { pdf_->puzzle_page(p, o); }
    void answer_page(const engine::puzzle &p, const page_options &o) override { pdf_->answer_page(p, o); }
    // A PDF's pages go in the order drawn.
    bool answer_page_at_end(const engine::puzzle &, const page_options &) override { return false; }
    void finish() override {
        const std::string problem = pdf_->finish();
        if (!problem.empty()) fail(EXIT_USAGE, name_ + ": " + problem);
    }

private:
    std::string name_;
    std::unique_ptr<pdf_stream> pdf_;
};

// The page plays the puzzle and shows its answers itself: one section a
// puzzle, whichever pages were asked for.
class html_sink : public page_sink {
public:
    html_sink(staged_files &out, const std::string &name) : out_(out), name_(name) {}
    void puzzle_page(const engine::puzzle &p, const page_options &o) override { add(p, o); }
    void answer_page(const engine::puzzle &p, const page_options &o) override { add(p, o); }
    bool answer_page_at_end(const engine::puzzle &p, const page_options &o) override {
        add(p, o);
        return true;
    }
    void finish() override {
        // These pointers into puzzles_ hold because nothing is added to it before the document is
        // written.
        std::vector<const engine::puzzle *> shown;
        for (const engine::puzzle &p : puzzles_) shown.push_back(&p);
        check(out_.append(name_, html_document(shown, options_)));
    }

private:
    // Puzzle and answer calls with the same number end as one section: the first call's copy and
    // options stay, later ones are dropped. The two vectors grow together, so entry k of each
    // belongs to the same puzzle.
    void add(const engine::puzzle &p, const page_options &o) {
        for (const page_options &had : options_)
            if (had.number == o.number) return;
        puzzles_.push_back(p);
        options_.push_back(o);
    }
    staged_files &out_;
    std::string name_;
    std::vector<engine::puzzle> puzzles_;
    std::vector<page_options> options_;
};

}  // namespace

std::unique_ptr<page_sink> open_sink(page_format format, staged_files &out, const std::string &name) {
    switch (format) {
    case page_format::pdf: return std::make_unique<pdf_sink>(out, name);
    case page_format::html: return std::make_unique<html_sink>(out, name);
    case page_format::text: break;
    }
    return std::make_unique<text_sink>(out, name);
}

}  // namespace batch
