// The puzzle and answer pages as a PDF: every sheet of every page, as it
// is laid out and drawn for all the printed forms, one PDF page each, in
// DejaVu fonts embedded so that every accented letter of our character
// set prints.
//
// Pages go to the output as each one is finished: a set of a thousand
// puzzles never waits in memory.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "host/host.h"
#include "parts.h"
#include "print_parts.h"

namespace pages {
namespace {

using print::laid_sheet;

// ------------------------------------------------------------------ stream
// Where cairo's bytes go, and why the first write that failed did: cairo
// itself only knows that one did.
struct pdf_sink {
    std::FILE *file;
    int error = 0;
};

cairo_status_t write_to_file(void *closure, const unsigned char *data, unsigned int length) {
    auto *sink = static_cast<pdf_sink *>(closure);
    if (std::fwrite(data, 1, length, sink->file) == length) return CAIRO_STATUS_SUCCESS;
    if (!sink->error) sink->error = errno ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

// cairo dates every PDF with the time it was made, so that the same pages
// made twice differ; SOURCE_DATE_EPOCH, the usual way to ask for the same
// bytes every time, gives the date instead.
std::string reproducible_date() {
    const char *epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch || !*epoch) return {};
    char *end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end || seconds < 0) return {};
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (!gmtime_r(&t, &utc)) return {};
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return date;
}

namespace {

class cairo_stream : public page_writer {
public:
    explicit cairo_stream(std::FILE *out)
        : sink_{out},
          paper_(print::chosen_paper()),
          surface_(cairo_pdf_surface_create_for_stream(write_to_file, &sink_, paper_.width, paper_.height)),
          cr_(cairo_create(surface_)) {
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Lexigrv");
        if (const std::string date = reproducible_date(); !date.empty())
            cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
    }
    ~cairo_stream() override { close(); }
    cairo_stream(const cairo_stream &) = delete;
    cairo_stream &operator=(const cairo_stream &) = delete;

    void puzzle_page(const engine::puzzle &p, const page_text &t, const page_options &o) override {
        add(p, t, o, false);
    }
    void answer_page(const engine::puzzle &p, const page_text &t, const page_options &o) override {
        add(p, t, o, true);
    }

    std::string finish() override {
        if (!surface_) return "The PDF is already finished.";
        const cairo_status_t status = close();
        // cairo may not pass a failed write on; the file remembers it.
        errno = 0;
        const bool unwritten = std::fflush(sink_.file) != 0 || std::ferror(sink_.file);
        if (unwritten && !sink_.error) sink_.error = errno ? errno : EIO;
        if (status == CAIRO_STATUS_WRITE_ERROR || unwritten)
            return std::string("The PDF could not be written: ") + std::strerror(sink_.error ? sink_.error : EIO) +
                   ".";
        if (status != CAIRO_STATUS_SUCCESS)
            return std::string("The PDF could not be made (") + cairo_status_to_string(status) + ").";
        return {};
    }

private:
    bool failed() const { return !surface_ || cairo_status(cr_) != CAIRO_STATUS_SUCCESS; }

    void add(const engine::puzzle &p, const page_text &t, const page_options &o, bool answers) {
        if (failed()) return;
        const auto held = print::hold_fonts();
        if (!described_) describe(t, o);
        for (const laid_sheet &s : print::lay_out_page(p, t, o, answers, paper_)) {
            cairo_pdf_surface_set_size(surface_, s.width, s.height);
            print::draw_sheet(cr_, p, s);
            cairo_show_page(cr_);
        }
    }

    // The file is named after its first page: the set's title, and the
    // seed that builds its first puzzle again.
    void describe(const page_text &t, const page_options &o) {
        described_ = true;
        const std::string title = t.title.empty() ? "Word search" : text_shown(t, t.title);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
        const std::string subject = o.seed_known ? "Word search, seed " + std::to_string(o.seed) : "Word search";
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_SUBJECT, subject.c_str());
    }

    cairo_status_t close() { return print::close_document(cr_, surface_); }

    pdf_sink sink_;
    const print::paper_size &paper_;
    bool described_ = false;
    cairo_surface_t *surface_;
    cairo_t *cr_;
};

}  // namespace

std::unique_ptr<page_writer> print::open_pdf(std::FILE *out) { return std::make_unique<cairo_stream>(out); }

}  // namespace pages
