// PUZZLE: the puzzle and solution pages as a PDF.
//
// The PDF is laid out from the very lines of the printed pages, so the two
// forms cannot drift apart.  Everything is set in Courier, one of the PDF
// base fonts, so no font file is needed.  The grid block is set larger than
// the rest where the page allows; within a block the pitch is Courier's
// fixed advance, so the letters keep to their columns, and a grid cell (two
// characters wide, one line high) comes out square, which keeps the word
// outlines of the solution page true in every direction.
#include <hpdf.h>
#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <memory>
#include <vector>

#include "host/host.h"
#include "lexigrv.h"
#include "page_design.h"

namespace {

// ------------------------------------------------------------------ paper
struct paper_size {
    const char *name;
    float width, height;      // points
    int width_mm, height_mm;  // as the locale gives them
};
// A4 first: it is the fallback.
constexpr paper_size PAPERS[] = {
    {"a4", 595.276f, 841.89f, 210, 297},
    {"letter", 612.0f, 792.0f, 216, 279},
};

const paper_size *paper_named(const char *name) {
    for (const paper_size &p : PAPERS)
        if (strcasecmp(p.name, name) == 0) return &p;
    return nullptr;
}

// glibc hands the numeric LC_PAPER items back in the pointer itself.
int locale_paper_item(nl_item item) {
    return static_cast<int>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(nl_langinfo(item))));
}

// Only LC_PAPER is switched, and only for the look-up, so nothing else
// in the program sees the user's locale.
const paper_size *locale_paper() {
    const char *current = std::setlocale(LC_PAPER, nullptr);
    const std::string previous = current ? current : "C";
    const paper_size *found = nullptr;
    if (std::setlocale(LC_PAPER, "")) {
        const int w = locale_paper_item(_NL_PAPER_WIDTH);
        const int h = locale_paper_item(_NL_PAPER_HEIGHT);
        for (const paper_size &p : PAPERS)
            if (p.width_mm == w && p.height_mm == h) found = &p;
    }
    std::setlocale(LC_PAPER, previous.c_str());
    return found;
}

// An unknown LEXIGRV_PAPER is passed over rather than refused: the pages
// still come out, on the locale's paper.
const paper_size &chosen_paper() {
    if (const char *env = std::getenv("LEXIGRV_PAPER"))
        if (const paper_size *p = paper_named(env)) return *p;
    if (const paper_size *p = locale_paper()) return *p;
    return PAPERS[0];
}

// --------------------------------------------------------------- geometry
constexpr float PAGE_MARGIN = 36.0f;  // half an inch all round
// Courier's advance, cap height and ascent as fractions of the font size.
constexpr float COURIER_ADVANCE = 0.6f;
constexpr float COURIER_CAP_HEIGHT = 0.562f;
constexpr float COURIER_ASCENT = 0.629f;
constexpr float LINE_SPACING = 1.2f;
// The printer's own size (ten characters an inch); A4 needs a little less
// for a full printing width.
constexpr float TEXT_SIZE_MAX = 12.0f;
constexpr float GRID_SIZE_MAX = 20.0f;
constexpr int CELL_CHARS = 2;  // a letter and its separating space
// Outlines: radius as a fraction of the cell pitch, so that the bands of
// neighbouring parallel words do not touch; line width per font size.
constexpr float OUTLINE_RADIUS = 0.45f;
constexpr float OUTLINE_WIDTH = 0.06f;
constexpr float OUTLINE_GREY = 0.35f;
// Control distance of a cubic Bezier quarter circle of radius 1.
constexpr float KAPPA = 0.5523f;

struct point {
    float x, y;
};
point operator+(point a, point b) { return {a.x + b.x, a.y + b.y}; }
point operator-(point a, point b) { return {a.x - b.x, a.y - b.y}; }
point operator*(float k, point a) { return {k * a.x, k * a.y}; }

// ------------------------------------------------------ the printed lines
std::vector<std::string> printed_lines(page_printer print, const engine::puzzle &z) {
    std::string text = printed_text(print, z, "\n");
    if (!text.empty() && text.back() == '\f') text.pop_back();
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        lines.push_back(text.substr(from, nl - from));
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

// One page: its lines, and where the grid block lies among them.
struct page_text {
    const engine::puzzle &z;
    std::vector<std::string> lines;
    int block_first = 0, block_count = 0;
    int first_row = 0;  // the line of the grid's first row
    int margin = 0;     // characters in front of the first letter of a block line
    bool outlines = false;
};

int title_lines() { return puzzle_title[0] ? 2 : 0; }
int instruction_lines() { return n_instruct > 0 ? n_instruct + 1 : 0; }
int grid_letters_width(const engine::puzzle &z) { return CELL_CHARS * z.n_col - 1; }

// Every line of the block is its margin (or row label) and then exactly the
// width of the grid's letters; a page that does not read so is set at one
// size throughout rather than misplaced.
void find_grid_block(page_text &page, int first, int count, int first_row) {
    const int n = static_cast<int>(page.lines.size());
    if (page.z.n_row <= 0 || page.z.n_col <= 0 || first + count > n) return;
    const int row_len = static_cast<int>(page.lines[first_row].size());
    const int margin = row_len - grid_letters_width(page.z);
    if (margin < 0) return;
    for (int k = first; k < first + count; ++k) {
        const int len = static_cast<int>(page.lines[k].size());
        if (len != 0 && len != row_len) return;
    }
    page.block_first = first;
    page.block_count = count;
    page.first_row = first_row;
    page.margin = margin;
}

page_text puzzle_page(const engine::puzzle &z) {
    page_text page{z, printed_lines(print_puzzle, z)};
    const int first = title_lines() + instruction_lines();
    find_grid_block(page, first, z.n_row, first);
    return page;
}

// The solution's block starts with the two column-number lines and the
// blank line under them, so the digits stay over their letters.
constexpr int COLUMN_NUMBER_LINES = 3;

page_text solution_page(const engine::puzzle &z) {
    page_text page{z, printed_lines(print_solution, z)};
    const int first = title_lines();
    find_grid_block(page, first, COLUMN_NUMBER_LINES + z.n_row, first + COLUMN_NUMBER_LINES);
    page.outlines = page.block_count > 0;
    return page;
}

bool in_block(const page_text &page, int k) {
    return k >= page.block_first && k < page.block_first + page.block_count;
}

int leading_blanks(const std::string &s) {
    const std::size_t k = s.find_first_not_of(' ');
    return k == std::string::npos ? static_cast<int>(s.size()) : static_cast<int>(k);
}

// ------------------------------------------------------------ font sizes
struct font_sizes {
    float text, grid;
};

font_sizes sizes_for(const page_text &page, const paper_size &paper) {
    const float usable_w = paper.width - 2 * PAGE_MARGIN;
    const float usable_h = paper.height - 2 * PAGE_MARGIN;
    const int total = static_cast<int>(page.lines.size());
    const int n_block = page.block_count;
    const int n_text = total - n_block;

    int widest = PRINT_WIDTH;
    int lead = page.margin;
    for (int k = 0; k < total; ++k) {
        const std::string &line = page.lines[k];
        if (!in_block(page, k))
            widest = std::max(widest, static_cast<int>(line.size()));
        else if (!line.empty())
            lead = std::min(lead, leading_blanks(line));
    }
    font_sizes s;
    s.text = std::min(TEXT_SIZE_MAX, usable_w / (COURIER_ADVANCE * widest));
    if (n_block == 0) {
        s.grid = s.text;
        return s;
    }
    // The letters are centred on the page; row labels hang to their left.
    const float half_letters = grid_letters_width(page.z) / 2.0f;
    const float left_chars = half_letters + static_cast<float>(page.margin - lead);
    const float grid_w = usable_w / 2 / (COURIER_ADVANCE * left_chars);
    const float lines_fit = usable_h / LINE_SPACING;
    if ((lines_fit - n_text * s.text) / n_block < s.text) s.text = std::min(s.text, lines_fit / total);
    const float grid_h = (lines_fit - n_text * s.text) / n_block;
    s.grid = std::min({GRID_SIZE_MAX, grid_w, grid_h});
    return s;
}

// ---------------------------------------------------------- characters
// The base fonts take WinAnsi (Windows-1252), which holds every accented
// letter of our character set: Latin-1 code points stand for themselves.
struct winansi_extra {
    char32_t code_point;
    unsigned char byte;
};
constexpr winansi_extra WINANSI_EXTRAS[] = {
    {0x0192, 0x83},  // f with hook
};
constexpr char UNPRINTABLE = '?';

// host's converter is the one mapping of our characters to Unicode.
char32_t code_point_of(unsigned char c) {
    const std::string u = host::cp437_to_utf8(std::string(1, static_cast<char>(c)));
    const auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(u[k])); };
    if (u.size() == 1) return b(0);
    if (u.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

char winansi_byte(unsigned char c) {
    if (c < 0x80) return static_cast<char>(c);
    const char32_t cp = code_point_of(c);
    if (cp >= 0xA0 && cp <= 0xFF) return static_cast<char>(cp);
    for (const winansi_extra &e : WINANSI_EXTRAS)
        if (e.code_point == cp) return static_cast<char>(e.byte);
    return UNPRINTABLE;
}

std::string winansi(const std::string &cp437) {
    std::string out;
    for (char c : cp437) out += winansi_byte(static_cast<unsigned char>(c));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// ------------------------------------------------------------- document
struct pdf_error {
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void note_pdf_error(HPDF_STATUS error, HPDF_STATUS detail, void *data) {
    auto *e = static_cast<pdf_error *>(data);
    if (e->error == HPDF_OK) *e = {error, detail};
}

class pdf_document {
public:
    pdf_document() : doc_(HPDF_New(note_pdf_error, &error_)) {}
    ~pdf_document() {
        if (doc_) HPDF_Free(doc_);
    }
    pdf_document(const pdf_document &) = delete;
    pdf_document &operator=(const pdf_document &) = delete;
    HPDF_Doc doc() const { return doc_; }
    bool failed() const { return !doc_ || error_.error != HPDF_OK; }
    std::string message() const {
        char text[80];
        std::snprintf(text, sizeof text, "The PDF could not be made (libharu error %04X, %u).",
                      static_cast<unsigned>(error_.error), static_cast<unsigned>(error_.detail));
        return text;
    }

private:
    pdf_error error_;
    HPDF_Doc doc_;
};

// Where one page's grid letters went, for the outlines.
struct grid_place {
    float left;          // left edge of the first column's letter
    float first_centre;  // height of the first row's letter centres
    float pitch;         // a cell's width and height
    float size;
};

float text_left(const paper_size &paper, float size) {
    return (paper.width - PRINT_WIDTH * COURIER_ADVANCE * size) / 2;
}

float grid_left(const engine::puzzle &z, const paper_size &paper, float size) {
    return (paper.width - grid_letters_width(z) * COURIER_ADVANCE * size) / 2;
}

grid_place draw_lines(HPDF_Page page, HPDF_Font font, const page_text &text, const paper_size &paper,
                      font_sizes sizes) {
    grid_place place{grid_left(text.z, paper, sizes.grid), 0, CELL_CHARS * COURIER_ADVANCE * sizes.grid,
                     sizes.grid};
    const float grid_line_left = place.left - text.margin * COURIER_ADVANCE * sizes.grid;
    float top = paper.height - PAGE_MARGIN;
    HPDF_Page_BeginText(page);
    for (int k = 0; k < static_cast<int>(text.lines.size()); ++k) {
        const bool block = in_block(text, k);
        const float size = block ? sizes.grid : sizes.text;
        // The letters sit centred in the line's height.
        const float baseline = top - size * ((LINE_SPACING - 1) / 2 + COURIER_ASCENT);
        if (k == text.first_row && block) place.first_centre = baseline + size * COURIER_CAP_HEIGHT / 2;
        const std::string line = winansi(text.lines[k]);
        if (!line.empty()) {
            HPDF_Page_SetFontAndSize(page, font, size);
            HPDF_Page_TextOut(page, block ? grid_line_left : text_left(paper, size), baseline, line.c_str());
        }
        top -= size * LINE_SPACING;
    }
    HPDF_Page_EndText(page);
    return place;
}

// A stadium: two edges parallel to the word's line, joined by half circles
// round its first and last letters, each half drawn as two quarter circles.
void stroke_band(HPDF_Page page, point a, point b, float r) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    const point u = len > 0 ? point{dx / len, dy / len} : point{1, 0};
    const point n{-u.y, u.x};
    const point ru = r * u, rn = r * n, ku = (KAPPA * r) * u, kn = (KAPPA * r) * n;
    const auto quarter = [&](point from, point to, point from_tangent, point to_tangent) {
        const point c1 = from + from_tangent, c2 = to + to_tangent;
        HPDF_Page_CurveTo(page, c1.x, c1.y, c2.x, c2.y, to.x, to.y);
    };
    HPDF_Page_MoveTo(page, (a + rn).x, (a + rn).y);
    HPDF_Page_LineTo(page, (b + rn).x, (b + rn).y);
    quarter(b + rn, b + ru, ku, kn);
    quarter(b + ru, b - rn, -1 * kn, ku);
    HPDF_Page_LineTo(page, (a - rn).x, (a - rn).y);
    quarter(a - rn, a - ru, -1 * ku, -1 * kn);
    quarter(a - ru, a + rn, kn, -1 * ku);
    HPDF_Page_ClosePath(page);
    HPDF_Page_Stroke(page);
}

point cell_centre(const grid_place &g, int i, int j) {
    return {g.left + j * g.pitch + COURIER_ADVANCE * g.size / 2, g.first_centre - i * g.pitch};
}

bool in_rectangle(const engine::puzzle &z, int i, int j) { return i >= 0 && i < z.n_row && j >= 0 && j < z.n_col; }

void draw_outlines(HPDF_Page page, const engine::puzzle &z, const grid_place &g) {
    HPDF_Page_SetLineWidth(page, OUTLINE_WIDTH * g.size);
    HPDF_Page_SetRGBStroke(page, OUTLINE_GREY, OUTLINE_GREY, OUTLINE_GREY);
    for (int k = 0; k < z.number_of_words(); ++k) {
        const direction_info *d = direction_by_bit(z.direction[k]);
        if (!d) continue;
        const int last = static_cast<int>(z.word[k].size()) - 1;
        const int i0 = z.yplace[k] - z.start_row, j0 = z.xplace[k] - z.start_col;
        const int i1 = i0 + last * d->dy, j1 = j0 + last * d->dx;
        if (!in_rectangle(z, i0, j0) || !in_rectangle(z, i1, j1)) continue;
        stroke_band(page, cell_centre(g, i0, j0), cell_centre(g, i1, j1), OUTLINE_RADIUS * g.pitch);
    }
}

void add_page(pdf_document &pdf, HPDF_Font font, const page_text &text, const paper_size &paper) {
    HPDF_Page page = HPDF_AddPage(pdf.doc());
    if (pdf.failed()) return;
    HPDF_Page_SetWidth(page, paper.width);
    HPDF_Page_SetHeight(page, paper.height);
    const grid_place place = draw_lines(page, font, text, paper, sizes_for(text, paper));
    if (text.outlines) draw_outlines(page, text.z, place);
}

std::string saved_bytes(pdf_document &pdf) {
    HPDF_SaveToStream(pdf.doc());
    if (pdf.failed()) return {};
    HPDF_UINT32 size = HPDF_GetStreamSize(pdf.doc());
    std::string bytes(size, '\0');
    HPDF_ReadFromStream(pdf.doc(), reinterpret_cast<HPDF_BYTE *>(bytes.data()), &size);
    bytes.resize(size);
    return bytes;
}

}  // namespace

std::string pdf_pages(const engine::puzzle &z, bool puzzle, bool solution, std::string *error) {
    pdf_document pdf;
    if (!pdf.failed()) {
        HPDF_SetCompressionMode(pdf.doc(), HPDF_COMP_ALL);
        HPDF_SetInfoAttr(pdf.doc(), HPDF_INFO_CREATOR, "Lexigrv");
    }
    HPDF_Font font = pdf.failed() ? nullptr : HPDF_GetFont(pdf.doc(), "Courier", "WinAnsiEncoding");
    const paper_size &paper = chosen_paper();
    if (puzzle && !pdf.failed()) add_page(pdf, font, puzzle_page(z), paper);
    if (solution && !pdf.failed()) add_page(pdf, font, solution_page(z), paper);
    std::string bytes = pdf.failed() ? std::string() : saved_bytes(pdf);
    if (pdf.failed() || bytes.empty()) {
        if (error) *error = pdf.failed() ? pdf.message() : "The PDF could not be made.";
        return {};
    }
    return bytes;
}

bool is_pdf_name(const std::string &name) {
    static const char SUFFIX[] = ".pdf";
    const std::size_t n = sizeof SUFFIX - 1;
    return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, SUFFIX) == 0;
}

namespace {

// Pages added one after another to one document, saved when it ends.
class haru_stream : public pdf_stream {
public:
    explicit haru_stream(std::FILE *out) : out_(out), paper_(chosen_paper()) {
        if (!pdf_.failed()) {
            HPDF_SetCompressionMode(pdf_.doc(), HPDF_COMP_ALL);
            HPDF_SetInfoAttr(pdf_.doc(), HPDF_INFO_CREATOR, "Lexigrv");
            font_ = HPDF_GetFont(pdf_.doc(), "Courier", "WinAnsiEncoding");
        }
    }
    void puzzle_page(const engine::puzzle &p, const page_options &) override {
        if (!pdf_.failed()) add_page(pdf_, font_, ::puzzle_page(p), paper_);
    }
    void answer_page(const engine::puzzle &p, const page_options &) override {
        if (!pdf_.failed()) add_page(pdf_, font_, ::solution_page(p), paper_);
    }
    std::string finish() override {
        const std::string bytes = pdf_.failed() ? std::string() : saved_bytes(pdf_);
        if (pdf_.failed() || bytes.empty()) return pdf_.failed() ? pdf_.message() : "The PDF could not be made.";
        if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) return "The PDF could not be written.";
        return {};
    }

private:
    std::FILE *out_;
    const paper_size &paper_;
    pdf_document pdf_;
    HPDF_Font font_ = nullptr;
};

}  // namespace

std::unique_ptr<pdf_stream> open_pdf_stream(std::FILE *out) { return std::make_unique<haru_stream>(out); }
