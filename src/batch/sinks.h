// Where lexigrv-make's pages go: one output file of pages in one form
// (text, PDF or the page to play in a browser), fed a puzzle at a time.
#pragma once

#include <memory>
#include <string>

#include "staged_files.h"
#include "engine/puzzle.h"
#include "program/page_design.h"

namespace batch {

enum class page_format { text, pdf, html };

class page_sink {
public:
    virtual ~page_sink() = default;
    virtual void puzzle_page(const engine::puzzle &p, const page_options &o) = 0;
    virtual void answer_page(const engine::puzzle &p, const page_options &o) = 0;
    // An answer page given now that goes after every puzzle page; false
    // when this form cannot hold it back (the caller gives it later).
    virtual bool answer_page_at_end(const engine::puzzle &p, const page_options &o) = 0;
    // Everything written; problems come out as batch::failure.
    virtual void finish() = 0;
};

std::unique_ptr<page_sink> open_sink(page_format format, staged_files &out, const std::string &name);

}  // namespace batch
