// Puzzles in other alphabets, read back as a reader would: the report's
// grid holds only the alphabet's letters and every word at one place (by
// a search of the test's own, and by --verify), the PDF shows the same
// letters with every font embedded, the levels run the way the alphabet
// reads, and the errors name what is wrong.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_program.h"

namespace {

using nlohmann::json;

// The characters of a UTF-8 text.
std::vector<std::string> characters_of(const std::string &utf8) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(utf8.substr(at, n));
        at += n;
    }
    return out;
}

struct language {
    const char *alphabet;
    const char *letters;  // every capital of it, as a teacher would list them
    const char *words;    // a list, as typed
    const char *title;
};

const language LANGUAGES[] = {
    {"latin", "ABCDEFGHIJKLMNOPQRSTUVWXYZÇÉÑ", "cat\ndog\nhorse\nbird\nfish\nlion\ntiger\nelephant\nturtle\nwolf\n", "Animals"},
    {"es", "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ", "gato\nperro\ncaballo\npájaro\npez\nleón\ntigre\nelefante\ntortuga\naraña\n",
     "Animales"},
    {"fr", "AÀÂÆBCÇDEÉÈÊËFGHIÎÏJKLMNOÔŒPQRSTUÙÛÜVWXYŸZ",
     "chat\nchien\ncheval\noiseau\npoisson\nlion\ntigre\néléphant\ntortue\nloup\n", "Animaux"},
    {"el", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", "γάτα\nσκύλος\nάλογο\nπουλί\nψάρι\nλιοντάρι\nτίγρης\nελέφαντας\nχελώνα\nλύκος\n",
     "Ζώα"},
    {"ru", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "кошка\nсобака\nлошадь\nптица\nрыба\nлев\nтигр\nслон\nчерепаха\nволк\n",
     "Животные"},
    {"uk", "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ", "кіт\nсобака\nкінь\nптах\nриба\nлев\nїжак\nслон\nчерепаха\nвовк\n",
     "Тварини"},
    {"bg", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ", "котка\nкуче\nкон\nптица\nриба\nлъв\nтигър\nслон\nкостенурка\nвълк\n",
     "Животни"},
    {"he", "אבגדהוזחטיכלמנסעפצקרשת", "חתול\nכלב\nסוס\nציפור\nארנב\nאריה\nנמר\nפיל\nקוף\nזאב\n", "חיות"},
    {"de", "AÄBCDEFGHIJKLMNOÖPQRSTUÜVWXYZ", "Katze\nHund\nPferd\nVogel\nFisch\nLöwe\nTiger\nElefant\nSchildkröte\nBär\n",
     "Tiere"},
    {"tr", "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ", "kedi\nköpek\nayı\nkuş\nbalık\naslan\nkaplan\nfil\nkaplumbağa\nkurt\n",
     "Hayvanlar"},
    {"pl", "AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUVWXYZŹŻ", "kot\npies\nkoń\nptak\nryba\nlew\ntygrys\nsłoń\nżółw\nwilk\n",
     "Zwierzęta"},
};

const language &language_named(const std::string &alphabet) {
    return *std::find_if(std::begin(LANGUAGES), std::end(LANGUAGES), [&](const language &l) { return l.alphabet == alphabet; });
}

class Alphabets : public ::testing::Test {
protected:
    test::TempDir dir;
    test::program_run make(const std::vector<std::string> &args) {
        return test::run_program(LEXIGRV_MAKE_BINARY, args, {}, dir.path());
    }
};

// Every place a word reads on the grid, in any of the eight directions.
int readings(const std::vector<std::vector<std::string>> &grid, const std::vector<std::string> &word) {
    int found = 0;
    const int rows = static_cast<int>(grid.size()), n = static_cast<int>(word.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < static_cast<int>(grid[r].size()); ++c)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!dx && !dy) continue;
                    int k = 0;
                    for (; k < n; ++k) {
                        const int y = r + k * dy, x = c + k * dx;
                        if (y < 0 || y >= rows || x < 0 || x >= static_cast<int>(grid[y].size()) || grid[y][x] != word[k])
                            break;
                    }
                    found += k == n;
                }
    // A word that reads the same backwards reads twice on the same cells.
    const bool palindrome = std::equal(word.begin(), word.end(), word.rbegin());
    return palindrome ? found / 2 : found;
}

// A page rendered as grey levels (pdftoppm -gray, a PGM file).
struct grey_page {
    int width = 0, height = 0;
    std::string pixels;
    bool dark(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]) < 128;
    }
};

grey_page read_pgm(const std::string &file) {
    grey_page g;
    std::size_t at = 0;
    const auto number = [&]() {
        while (at < file.size() && std::isspace(static_cast<unsigned char>(file[at]))) ++at;
        std::size_t end = at;
        while (end < file.size() && std::isdigit(static_cast<unsigned char>(file[end]))) ++end;
        const int n = std::stoi(file.substr(at, end - at));
        at = end;
        return n;
    };
    if (file.compare(0, 2, "P5") != 0) return g;
    at = 2;
    g.width = number();
    g.height = number();
    number();  // the largest grey level
    g.pixels = file.substr(at + 1);
    return g;
}

// A letter box as a text reader's tool gives it (pdftotext -bbox), in points.
struct glyph_box {
    double x0, y0, x1, y1;
    std::string text;
};

std::vector<glyph_box> glyph_boxes(const std::string &xhtml) {
    std::vector<glyph_box> boxes;
    const auto value = [&](std::size_t from, const char *name) {
        const std::size_t at = xhtml.find(name, from) + std::strlen(name);
        return std::stod(xhtml.substr(at, xhtml.find('"', at) - at));
    };
    for (std::size_t at = xhtml.find("<word "); at != std::string::npos; at = xhtml.find("<word ", at + 1)) {
        const std::size_t open = xhtml.find('>', at) + 1;
        boxes.push_back({value(at, "xMin=\""), value(at, "yMin=\""), value(at, "xMax=\""), value(at, "yMax=\""),
                         xhtml.substr(open, xhtml.find('<', open) - open)});
    }
    return boxes;
}

// Whether the ink inside a letter's box is a hollow rectangle: the box a
// font draws for a character it does not have.  No letter of these
// alphabets is closed on all four sides by straight lines.
bool drawn_as_missing(const grey_page &g, const glyph_box &b, double scale) {
    int x0 = g.width, y0 = g.height, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(b.y0 * scale); y <= static_cast<int>(b.y1 * scale); ++y)
        for (int x = static_cast<int>(b.x0 * scale); x <= static_cast<int>(b.x1 * scale); ++x)
            if (g.dark(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 - x0 < 4 || y1 - y0 < 4) return false;
    const auto inked = [&](int from_x, int from_y, int dx, int dy, int n) {
        int dark = 0;
        for (int k = 0; k < n; ++k)
            dark += g.dark(from_x + k * dx, from_y + k * dy) || g.dark(from_x + k * dx + dy, from_y + k * dy + dx) ||
                    g.dark(from_x + k * dx - dy, from_y + k * dy - dx);
        return dark * 10 >= n * 9;
    };
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // A box is hollow, and wider than a stroke (ו is a bar).
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    if (w * 3 < h || g.dark(cx, cy) || g.dark(cx - 1, cy) || g.dark(cx + 1, cy)) return false;
    return inked(x0, y0, 1, 0, w) && inked(x0, y1, 1, 0, w) && inked(x0, y0, 0, 1, h) && inked(x1, y0, 0, 1, h);
}

// The letters on page `page` of a PDF that are drawn as a missing glyph's
// box, and every letter it shows.
std::vector<std::string> missing_glyphs(const test::TempDir &dir, const std::string &pdf, int page, std::set<std::string> *shown) {
    const std::string n = std::to_string(page);
    constexpr int DPI = 144;
    test::run_program("/usr/bin/pdftoppm", {"-gray", "-r", std::to_string(DPI), "-f", n, "-l", n, "-singlefile", pdf, "page"}, {},
                      dir.path());
    const test::program_run boxes =
        test::run_program("/usr/bin/pdftotext", {"-bbox", "-f", n, "-l", n, pdf, "-"}, {}, dir.path());
    const grey_page g = read_pgm(dir.read("page.pgm"));
    std::vector<std::string> missing;
    for (const glyph_box &b : glyph_boxes(boxes.out)) {
        if (characters_of(b.text).size() != 1) continue;
        if (shown) shown->insert(b.text);
        if (drawn_as_missing(g, b, DPI / 72.0)) missing.push_back(b.text);
    }
    return missing;
}

// The box test knows a missing glyph when it sees one: a font without
// Hebrew draws two boxes among A and O.
TEST_F(Alphabets, AMissingGlyphIsSeenOnTheRender) {
    EXPECT_EQ(missing_glyphs(dir, LEXIGRV_FIXTURES "/pdf/missing-glyph.pdf", 1, nullptr), (std::vector<std::string>{"א", "ב"}));
}

#ifdef LEXIGRV_SANITIZED
constexpr int PUZZLES_EACH = 100;
#else
constexpr int PUZZLES_EACH = 1000;
#endif

void PrintTo(const language &l, std::ostream *os) { *os << l.alphabet; }

class EveryAlphabet : public Alphabets, public ::testing::WithParamInterface<language> {};

// A thousand puzzles of each alphabet, read back as a reader would: only
// the alphabet's letters, every word at one place (by the test's own
// search), each puzzle page's grid as pdftotext reads it the report's,
// and no letter drawn as a missing glyph's box.
TEST_P(EveryAlphabet, AThousandPuzzlesReadBack) {
    const language &l = GetParam();
    dir.write("list.txt", l.words);
    const test::program_run run = make({"list.txt", "--alphabet", l.alphabet, "-s", "9", "-n", std::to_string(PUZZLES_EACH),
                                        "-o", "p.pdf", "-j", "report.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> alphabet = characters_of(l.letters);
    const std::set<std::string> letters(alphabet.begin(), alphabet.end());
    const json report = json::parse(dir.read("report.json"));
    ASSERT_EQ(report["puzzles"].size(), static_cast<std::size_t>(PUZZLES_EACH));
    const std::string text =
        test::run_program("/usr/bin/pdftotext", {"-layout", "-l", std::to_string(PUZZLES_EACH), "p.pdf", "-"}, {}, dir.path()).out;
    std::vector<std::string> pages;
    for (std::size_t from = 0, at; (at = text.find('\f', from)) != std::string::npos; from = at + 1)
        pages.push_back(text.substr(from, at - from));
    ASSERT_GE(pages.size(), static_cast<std::size_t>(PUZZLES_EACH));
    std::set<std::string> seen;
    int k = 0;
    for (const json &puzzle : report["puzzles"]) {
        SCOPED_TRACE("puzzle " + std::to_string(puzzle["number"].get<int>()));
        std::vector<std::vector<std::string>> grid;
        for (const json &row : puzzle["puzzle"]) grid.push_back(characters_of(row.get<std::string>()));
        for (const auto &row : grid)
            for (const std::string &cell : row) {
                EXPECT_TRUE(letters.count(cell)) << cell;
                seen.insert(cell);
            }
        for (const json &w : puzzle["words"]) EXPECT_EQ(readings(grid, characters_of(w["word"].get<std::string>())), 1) << w["word"];
        // The page's rows, their blanks dropped; a reader's copy turns the
        // runs of a right-to-left text round (in runs it chooses), so a
        // Hebrew row is known by its letters.
        const bool right_to_left = std::string(l.alphabet) == "he";
        const auto key = [right_to_left](std::vector<std::string> cells) {
            if (right_to_left) std::sort(cells.begin(), cells.end());
            std::string row;
            for (const std::string &c : cells) row += c;
            return row;
        };
        std::vector<std::string> page_rows;
        std::size_t from = 0;
        const std::string &page = pages[static_cast<std::size_t>(k++)];
        for (std::size_t at; (at = page.find('\n', from)) != std::string::npos; from = at + 1) {
            std::vector<std::string> cells;
            for (const std::string &ch : characters_of(page.substr(from, at - from)))
                if (ch != " " && !(ch >= "\u202A" && ch <= "\u202E")) cells.push_back(ch);
            page_rows.push_back(key(cells));
        }
        for (const auto &cells : grid)
            EXPECT_TRUE(std::count(page_rows.begin(), page_rows.end(), key(cells)) > 0) << key(cells);
        if (HasFailure()) return;
    }
    // The filler draws the whole alphabet, not only the words' letters.
    EXPECT_GT(seen.size(), letters.size() * 3 / 4);
    // The maker's own checker, which knows the alphabet from the report.
    const test::program_run checked = make({"--verify", "report.json", "list.txt"});
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    EXPECT_NE(checked.out.find("puzzles checked: " + std::to_string(PUZZLES_EACH) + ", with faults: 0"), std::string::npos)
        << checked.out;
    // Pages rendered, the first that shows each letter not drawn yet, until
    // every letter the puzzles hold has been drawn.
    std::set<std::string> drawn;
    k = 0;
    for (const json &puzzle : report["puzzles"]) {
        ++k;
        bool new_letter = false;
        for (const json &row : puzzle["puzzle"])
            for (const std::string &cell : characters_of(row.get<std::string>())) new_letter = new_letter || !drawn.count(cell);
        if (new_letter) {
            EXPECT_EQ(missing_glyphs(dir, "p.pdf", k, &drawn), std::vector<std::string>{}) << "page " << k;
        }
    }
    for (const std::string &letter : seen) EXPECT_TRUE(drawn.count(letter)) << letter << " was never rendered";
}

INSTANTIATE_TEST_SUITE_P(Alphabets, EveryAlphabet, ::testing::ValuesIn(LANGUAGES),
                         [](const ::testing::TestParamInfo<language> &p) { return std::string(p.param.alphabet); });

// The checker reads a grid in the report's alphabet, or in the list's from
// text pages, and finds what is wrong with it as it does in the program's
// own letters: a word gone, an answer that points at nothing, a letter of
// another alphabet.
TEST_F(Alphabets, TheCheckerFindsFaultsInAnyAlphabet) {
    for (const language &l : LANGUAGES) {
        SCOPED_TRACE(l.alphabet);
        dir.write("list.txt", l.words);
        ASSERT_EQ(make({"list.txt", "--alphabet", l.alphabet, "-s", "6", "-n", "5", "-o", "p.txt", "-j", "r.json"}).status, 0);
        EXPECT_EQ(make({"--verify", "p.txt", "list.txt", "--alphabet", l.alphabet}).status, 0);
        json report = json::parse(dir.read("r.json"));
        EXPECT_EQ(report["alphabet"], l.alphabet);
        // The first letter of the first word, changed for a letter it does not hold.
        json &puzzle = report["puzzles"][0];
        const json &w = puzzle["words"][0];
        const std::vector<std::string> word = characters_of(w["word"].get<std::string>());
        const std::vector<std::string> alphabet = characters_of(l.letters);
        const std::string other =
            *std::find_if(alphabet.begin(), alphabet.end(), [&](const std::string &x) { return std::count(word.begin(), word.end(), x) == 0; });
        const auto set_cell = [&](const std::string &letter) {
            std::vector<std::string> row = characters_of(puzzle["puzzle"][w["row"].get<int>()].get<std::string>());
            row[w["column"].get<std::size_t>()] = letter;
            std::string joined;
            for (const std::string &c : row) joined += c;
            puzzle["puzzle"][w["row"].get<int>()] = joined;
        };
        set_cell(other);
        dir.write("bad.json", report.dump());
        const test::program_run faulty = make({"--verify", "bad.json", "list.txt"});
        EXPECT_EQ(faulty.status, 1) << faulty.err;
        EXPECT_NE(faulty.out.find(w["word"].get<std::string>() + " does not read anywhere"), std::string::npos) << faulty.out;
        EXPECT_NE(faulty.out.find("the answers give " + w["word"].get<std::string>() + " at "), std::string::npos) << faulty.out;
        set_cell("Q");
        dir.write("bad.json", report.dump());
        const test::program_run foreign = make({"--verify", "bad.json", "list.txt"});
        const bool latin_q = std::count(alphabet.begin(), alphabet.end(), "Q") > 0;
        EXPECT_EQ(foreign.status, latin_q ? 1 : 2) << foreign.err;
        if (!latin_q)
            EXPECT_NE(foreign.err.find("U+0051 (Q) is not a letter of the " + std::string(l.alphabet) + " alphabet"),
                      std::string::npos)
                << foreign.err;
    }
    // A report says its alphabet; --alphabet may repeat it, not contradict it.
    dir.write("list.txt", language_named("ru").words);
    ASSERT_EQ(make({"list.txt", "-s", "6", "--pages", "none", "-j", "r.json"}).status, 0);
    EXPECT_EQ(make({"--verify", "r.json", "list.txt", "--alphabet", "ru"}).status, 0);
    const test::program_run contradicted = make({"--verify", "r.json", "list.txt", "--alphabet", "uk"});
    EXPECT_EQ(contradicted.status, 2);
    EXPECT_EQ(contradicted.err, "lexigrv-make: --alphabet uk: the puzzles of r.json are in the ru alphabet\n");
    std::string renamed = dir.read("r.json");
    renamed.replace(renamed.find("\"ru\""), 4, "\"xx\"");
    dir.write("r.json", renamed);
    const test::program_run unknown = make({"--verify", "r.json", "list.txt"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.rfind("lexigrv-make: r.json: its puzzles are in an alphabet named xx, which is none of latin, ", 0), 0u)
        << unknown.err;
}

// The grid a reader copies out of the PDF is the report's, and nothing is
// drawn from a font that is not in the file.
TEST_F(Alphabets, ThePdfShowsTheReportsLetters) {
    for (const language &l : LANGUAGES) {
        SCOPED_TRACE(l.alphabet);
        dir.write("list.txt", l.words);
        ASSERT_EQ(make({"list.txt", "--alphabet", l.alphabet, "-s", "4", "-t", l.title, "-o", "p.pdf", "-j", "report.json"}).status,
                  0);
        const json puzzle = json::parse(dir.read("report.json"))["puzzles"][0];
        const test::program_run text =
            test::run_program("/usr/bin/pdftotext", {"-f", "1", "-l", "1", "-layout", "p.pdf", "-"}, {}, dir.path());
        // The page's letters, blanks, line ends and the marks that tell a
        // reader's tools which way a run reads (U+202A to U+202E) dropped.
        std::vector<std::string> page;
        for (const std::string &ch : characters_of(text.out))
            if (ch != " " && ch != "\n" && ch != "\f" && !(ch >= "\u202A" && ch <= "\u202E")) page.push_back(ch);
        // Each row of the grid stands on the page as a row of letters: as
        // it is, or for Hebrew, whose runs a reader's copy turns round, as
        // the same letters.
        const bool right_to_left = std::string(l.alphabet) == "he";
        const auto same = [right_to_left](std::vector<std::string> a, std::vector<std::string> b) {
            if (right_to_left) std::sort(a.begin(), a.end()), std::sort(b.begin(), b.end());
            return a == b;
        };
        for (const json &row : puzzle["puzzle"]) {
            const std::vector<std::string> cells = characters_of(row.get<std::string>());
            bool found = false;
            for (std::size_t at = 0; !found && at + cells.size() <= page.size(); ++at)
                found = same(cells, std::vector<std::string>(page.begin() + at, page.begin() + at + cells.size()));
            EXPECT_TRUE(found) << row;
        }
        const test::program_run fonts = test::run_program("/usr/bin/pdffonts", {"p.pdf"}, {}, dir.path());
        std::size_t lines = 0, embedded = 0;
        for (std::size_t at = fonts.out.find('\n', fonts.out.find("---")); at != std::string::npos;
             at = fonts.out.find('\n', at + 1))
            if (at + 1 < fonts.out.size()) {
                ++lines;
                embedded += fonts.out.find(" yes ", at) < fonts.out.find('\n', at + 1);
            }
        EXPECT_GT(lines, 0u);
        EXPECT_EQ(embedded, lines) << fonts.out;
    }
}

// The lines of a text page, its CR LF ends and form feeds taken off.
std::vector<std::string> lines_of(const std::string &page) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = page.find("\r\n", from)) != std::string::npos; from = at + 2) {
        std::string line = page.substr(from, at - from);
        line.erase(0, line.find_first_not_of('\f'));
        lines.push_back(line);
    }
    return lines;
}

// Where a text on a line begins, counted in characters as a reader's
// screen shows them; npos when it is not there.
std::size_t column_of(const std::string &line, const std::string &text) {
    const std::size_t at = line.find(text);
    return at == std::string::npos ? at : characters_of(line.substr(0, at)).size();
}

// Text pages in an alphabet of its own are UTF-8, laid out in characters:
// the grid's rows are the report's, each row at the same margin, and the
// columns of the answers' table stand one under another.
TEST_F(Alphabets, TextPagesAreUtf8AndKeepTheirColumns) {
    for (const language &l : LANGUAGES) {
        SCOPED_TRACE(l.alphabet);
        dir.write("list.txt", l.words);
        ASSERT_EQ(make({"list.txt", "--alphabet", l.alphabet, "-s", "5", "-t", l.title, "-o", "p.txt", "-j", "r.json"}).status, 0);
        const std::vector<std::string> lines = lines_of(dir.read("p.txt"));
        const json puzzle = json::parse(dir.read("r.json"))["puzzles"][0];
        EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string &x) { return x.find(l.title) != std::string::npos; }),
                  lines.end());
        std::set<std::size_t> margins;
        for (const json &row : puzzle["puzzle"]) {
            std::string spaced;
            for (const std::string &cell : characters_of(row.get<std::string>())) spaced += (spaced.empty() ? "" : " ") + cell;
            // Twice: on the puzzle and on the answers, after the row label.
            int found = 0;
            for (const std::string &line : lines)
                if (line.size() >= spaced.size() && line.compare(line.size() - spaced.size(), spaced.size(), spaced) == 0) {
                    ++found;
                    margins.insert(characters_of(line).size());
                }
            EXPECT_GE(found, 1) << row;
        }
        EXPECT_LE(margins.size(), 2u);  // the puzzle's rows end at one column, the answers' at another at most
        std::set<std::size_t> starts;
        for (const json &w : puzzle["words"]) {
            const std::string word = w["word"].get<std::string>();
            for (const std::string &line : lines)
                if (line.find(word) != std::string::npos && line.find('-') != std::string::npos &&
                    line.find("Hidden") == std::string::npos) {
                    const std::size_t dash = column_of(line.substr(line.find(word)), "-");
                    starts.insert(column_of(line, word) + dash);
                }
        }
        // The start column of a two-column table: at most two places.
        EXPECT_GE(starts.size(), 1u);
        EXPECT_LE(starts.size(), 2u);
    }
}

// A level runs forward the way its alphabet reads: east in Russian, west
// in Hebrew, and the two diagonals down in either; the report counts
// nothing of an easy puzzle as backwards.
TEST_F(Alphabets, LevelsRunForwardTheWayTheAlphabetReads) {
    const struct {
        const language &in;
        const char *level;
        std::set<std::string> directions;
    } cases[] = {
        {language_named("ru"), "easy", {"east", "south"}},
        {language_named("ru"), "medium", {"east", "south", "southeast", "southwest"}},
        {language_named("he"), "easy", {"west", "south"}},
        {language_named("he"), "medium", {"west", "south", "southwest", "southeast"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.in.alphabet) + " " + c.level);
        dir.write("list.txt", c.in.words);
        ASSERT_EQ(make({"list.txt", "--level", c.level, "-s", "12", "-n", "30", "--pages", "none", "-j", "r.json"}).status, 0);
        std::set<std::string> seen;
        const json report = json::parse(dir.read("r.json"));
        for (const json &p : report["puzzles"]) {
            for (const json &w : p["words"]) seen.insert(w["direction"].get<std::string>());
            if (c.directions.size() == 2) EXPECT_EQ(p["difficulty"]["backwards"], 0.0);
        }
        EXPECT_EQ(seen, c.directions);
    }
}

// A word that ends in a final form is listed so on every page, and found
// by its usual letter on the grid, which has no final forms.
TEST_F(Alphabets, ListsWriteFinalFormsAndTheGridTheUsualLetters) {
    dir.write("list.txt", "חתול\nכלב\nסוס\nקוף\nזאב\nנמר\n");
    ASSERT_EQ(make({"list.txt", "-s", "6", "-o", "p.txt", "-j", "r.json"}).status, 0);
    ASSERT_EQ(make({"list.txt", "-s", "6", "-o", "p.pdf"}).status, 0);
    ASSERT_EQ(make({"list.txt", "-s", "6", "-o", "p.html"}).status, 0);
    EXPECT_NE(dir.read("p.txt").find("קוף"), std::string::npos);
    std::string pdf;
    for (const std::string &ch : characters_of(test::run_program("/usr/bin/pdftotext", {"p.pdf", "-"}, {}, dir.path()).out))
        if (!(ch >= "\u202A" && ch <= "\u202E")) pdf += ch;
    EXPECT_NE(pdf.find("קוף"), std::string::npos) << pdf;
    EXPECT_NE(dir.read("p.html").find("data-word=\"קופ\">קוף<"), std::string::npos);
    const json report = json::parse(dir.read("r.json"));
    for (const json &row : report["puzzles"][0]["puzzle"])
        for (const char *final_form : {"ך", "ם", "ן", "ף", "ץ"}) EXPECT_EQ(row.get<std::string>().find(final_form), std::string::npos) << row;
}

TEST_F(Alphabets, WrongLettersAndNamesAreRefused) {
    dir.write("mixed.txt", "кошка\nсобака\nлошадь\ncat\n");
    struct refusal {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {{"mixed.txt", "--alphabet", "ru", "-F", "pdf", "-o", "out.pdf"},
         "mixed.txt:4: cat: U+0063 (c) is not a letter of the ru alphabet"},
        {{"mixed.txt", "--alphabet", "klingon", "-o", "out.pdf"}, "--alphabet: no alphabet named klingon; the alphabets are latin, de"},
    };
    for (const refusal &c : cases) {
        const test::program_run run = make(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Small letters for young readers, on the grid and in the list alike.
TEST_F(Alphabets, SmallLettersOnGridAndList) {
    dir.write("list.txt", "cat\ndog\nowl\nhen\nfox\n");
    ASSERT_EQ(make({"list.txt", "-s", "2", "--case", "lower", "-o", "/dev/null", "-F", "pdf", "-j", "r.json"}).status, 0);
    const json puzzle = json::parse(dir.read("r.json"))["puzzles"][0];
    for (const json &row : puzzle["puzzle"])
        for (const char c : row.get<std::string>()) EXPECT_TRUE(c >= 'a' && c <= 'z') << row;
    for (const json &w : puzzle["words"]) EXPECT_EQ(w["word"].get<std::string>().find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
}

}  // namespace
