// The difficulty the report gives, measured again on the report's own
// grid by a count of this file's (no code of the engine's), and the
// decoys --level hard plants: many more false starts than easy, in filler
// cells alone, and never a word read twice or a blocked word, as the
// independent checker (--verify) finds.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "host/host.h"
#include "support/files.h"
#include "support/run_program.h"

namespace {

using nlohmann::json;

const char TWENTY_ANIMALS[] =
    "ELEPHANT\nGIRAFFE\nKANGAROO\nCROCODILE\nALLIGATOR\nHIPPOPOTAMUS\nRHINOCEROS\nCHIMPANZEE\nGORILLA\n"
    "LEOPARD\nCHEETAH\nPANTHER\nBUFFALO\nANTELOPE\nZEBRA\nOSTRICH\nPELICAN\nFLAMINGO\nPENGUIN\nDOLPHIN\n";

struct compass {
    int dx, dy;
};
const std::map<std::string, compass> COMPASS = {
    {"east", {1, 0}},       {"south", {0, 1}},      {"west", {-1, 0}},      {"north", {0, -1}},
    {"northeast", {1, -1}}, {"southeast", {1, 1}}, {"northwest", {-1, -1}}, {"southwest", {-1, 1}},
};

std::vector<std::string> rows_of(const json &rows) {
    std::vector<std::string> out;
    for (const json &r : rows) out.push_back(host::utf8_to_cp437(r.get<std::string>()));
    return out;
}

// A puzzle of the report as a solver sees it: the letters, which of them
// are words' own, and which cells lie inside the shape.
struct grid {
    std::vector<std::string> letters, solution;
    std::vector<std::vector<bool>> inside;

    explicit grid(const json &p) : letters(rows_of(p["puzzle"])), solution(rows_of(p["solution"])) {
        for (std::size_t r = 0; r < letters.size(); ++r) {
            inside.emplace_back();
            for (std::size_t c = 0; c < letters[r].size(); ++c)
                inside.back().push_back(!p.contains("cells") || !p["cells"][r][c].is_null());
        }
    }
    int rows() const { return static_cast<int>(letters.size()); }
    int cols() const { return rows() ? static_cast<int>(letters[0].size()) : 0; }
    bool on(int r, int c) const { return r >= 0 && r < rows() && c >= 0 && c < cols() && inside[r][c]; }
    bool filler(int r, int c) const { return solution[r][c] == ' '; }
};

// Each first cell and step from which the letters read three or more
// first letters of a word, not the whole of it, with a filler letter among
// them; counted once however many words' starts it reads.
int count_decoys(const grid &g, const std::vector<std::string> &words) {
    int decoys = 0;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            for (const auto &[name, d] : COMPASS) {
                bool found = false;
                for (const std::string &w : words) {
                    int k = 0;
                    bool filler = false;
                    for (; k < static_cast<int>(w.size()) && g.on(r + k * d.dy, c + k * d.dx) &&
                           g.letters[r + k * d.dy][c + k * d.dx] == w[k];
                         ++k)
                        filler = filler || g.filler(r + k * d.dy, c + k * d.dx);
                    found = found || (filler && k >= 3 && k < static_cast<int>(w.size()));
                }
                decoys += found;
            }
    return decoys;
}

std::vector<std::string> words_of(const json &p) {
    std::vector<std::string> words;
    for (const json &w : p["words"]) words.push_back(host::utf8_to_cp437(w["word"].get<std::string>()));
    return words;
}

// What the report's difficulty should say, counted from its words and grid.
struct measured {
    std::map<std::string, double> directions;
    double backwards = 0, diagonal = 0, decoys_per_word = 0, filler = 0;
    int crossing_cells = 0, crossing_words = 0, decoys = 0, score = 0;
};

// The cells a word of the report covers, walked from its start.
std::vector<std::pair<int, int>> cells_of_word(const json &w) {
    const int dx = w["dx"], dy = w["dy"], row = w["row"], col = w["column"];
    std::vector<std::pair<int, int>> cells;
    for (std::size_t k = 0; k < host::utf8_to_cp437(w["word"].get<std::string>()).size(); ++k)
        cells.push_back({row + static_cast<int>(k) * dy, col + static_cast<int>(k) * dx});
    return cells;
}

measured measure(const json &p) {
    measured m;
    const grid g(p);
    const double n = static_cast<double>(p["words"].size());
    std::map<std::pair<int, int>, int> cover;
    for (const json &w : p["words"]) {
        const int dx = w["dx"], dy = w["dy"];
        m.directions[w["direction"].get<std::string>()] += 1 / n;
        m.backwards += (dx < 0 || dy < 0) / n;
        m.diagonal += (dx != 0 && dy != 0) / n;
        for (const auto &cell : cells_of_word(w)) ++cover[cell];
    }
    for (const json &w : p["words"]) {
        const std::vector<std::pair<int, int>> cells = cells_of_word(w);
        m.crossing_words += std::any_of(cells.begin(), cells.end(), [&](const auto &cell) { return cover[cell] > 1; });
    }
    for (const auto &[cell, words] : cover) m.crossing_cells += words > 1;
    int shown = 0, filler = 0;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (g.on(r, c)) ++shown, filler += !cover.count({r, c});
    m.filler = static_cast<double>(filler) / shown;
    m.decoys = count_decoys(g, words_of(p));
    m.decoys_per_word = m.decoys / n;
    // The formula the README and lexigrv-make(1) give.
    const double decoy_share = std::min(m.decoys_per_word, 1.0);
    m.score = static_cast<int>(std::lround(25 * (m.diagonal + m.backwards + decoy_share + m.filler)));
    return m;
}

class BatchDifficulty : public ::testing::Test {
protected:
    test::TempDir dir;

    void SetUp() override { dir.write("animals.txt", TWENTY_ANIMALS); }
    test::program_run make(const std::vector<std::string> &args) {
        return test::run_program(LEXIGRV_MAKE_BINARY, args, {}, dir.path());
    }
    // The puzzles of a run of the list, as its report gives them.
    json report(const std::string &name, const std::vector<std::string> &options) {
        std::vector<std::string> args = {"animals.txt", "-o", "/dev/null", "-j", name};
        args.insert(args.end(), options.begin(), options.end());
        const test::program_run run = make(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.status == 0 ? json::parse(dir.read(name))["puzzles"] : json::array();
    }
};

double mean_decoys(const json &puzzles) {
    double total = 0;
    for (const json &p : puzzles) total += count_decoys(grid(p), words_of(p));
    return puzzles.empty() ? 0 : total / static_cast<double>(puzzles.size());
}

}  // namespace

TEST_F(BatchDifficulty, TheReportSaysWhatTheGridShows) {
    const std::vector<std::vector<std::string>> cases = {
        {"--level", "easy"},
        {"--level", "medium", "-m", "sparse"},
        {"--level", "hard", "-f", "words"},
        {"--level", "hard", "--shape", "heart", "--message", "Well done"},
        {"--directions", "west,north", "--size", "15x15"},
    };
    for (const std::vector<std::string> &c : cases) {
        std::vector<std::string> args = c;
        args.insert(args.end(), {"-s", "3", "-n", "4", "--own-sizes"});
        const json puzzles = report("r.json", args);
        EXPECT_EQ(puzzles.size(), 4u);
        for (const json &p : puzzles) {
            SCOPED_TRACE(testing::Message() << c[1] << ", puzzle " << p["number"]);
            const json &d = p["difficulty"];
            measured m = measure(p);  // a direction no word takes is read as 0
            for (const auto &[name, step] : COMPASS) EXPECT_NEAR(d["directions"][name], m.directions[name], 5e-4);
            EXPECT_NEAR(d["backwards"], m.backwards, 5e-4);
            EXPECT_NEAR(d["diagonal"], m.diagonal, 5e-4);
            EXPECT_NEAR(d["filler"], m.filler, 5e-4);
            EXPECT_NEAR(d["decoys_per_word"], m.decoys_per_word, 5e-4);
            EXPECT_EQ(d["crossing_cells"], m.crossing_cells);
            EXPECT_EQ(d["crossing_words"], m.crossing_words);
            EXPECT_EQ(d["decoys"], m.decoys);
            EXPECT_EQ(d["score"], m.score);
        }
    }
}

// Hard and --directions all lay the same words in the same places from a
// seed; the decoys are the only difference, and only in filler cells that
// hold no message letter.
TEST_F(BatchDifficulty, HardPlantsDecoysInTheFillerAndKeepsEveryRule) {
    const struct {
        const char *what;
        std::vector<std::string> options;
    } cases[] = {
        {"plain", {"-s", "11", "-n", "100", "--own-sizes"}},
        {"a shape and a message", {"-s", "12", "-n", "20", "--shape", "star", "--message", "Find them all"}},
        {"word list filler, fixed size", {"-s", "13", "-n", "20", "-f", "words", "--size", "16x16"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> hard = c.options, all = c.options;
        hard.insert(hard.end(), {"--level", "hard"});
        all.insert(all.end(), {"--directions", "all"});
        const json planted = report("hard.json", hard), plain = report("all.json", all);
        ASSERT_EQ(planted.size(), plain.size());
        int changed = 0;
        for (std::size_t k = 0; k < planted.size(); ++k) {
            EXPECT_EQ(planted[k]["words"], plain[k]["words"]);
            EXPECT_EQ(planted[k]["solution"], plain[k]["solution"]);
            const std::vector<std::string> was = rows_of(plain[k]["puzzle"]), now = rows_of(planted[k]["puzzle"]);
            const grid g(planted[k]);
            std::vector<std::vector<bool>> message(was.size(), std::vector<bool>(g.cols(), false));
            for (const json &cell : planted[k].value("message_cells", json::array()))
                message[cell[0].get<std::size_t>()][cell[1].get<std::size_t>()] = true;
            for (int r = 0; r < g.rows(); ++r)
                for (int col = 0; col < g.cols(); ++col)
                    if (was[r][col] != now[r][col]) {
                        ++changed;
                        EXPECT_TRUE(g.filler(r, col) && g.on(r, col) && !message[r][col]) << r << "," << col;
                    }
        }
        EXPECT_GT(changed, 0);
        const test::program_run checked = make({"--verify", "hard.json", "animals.txt"});
        EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    }
    const double easy = mean_decoys(report("easy.json", {"-s", "11", "-n", "100", "--own-sizes", "--level", "easy"}));
    const double hard = mean_decoys(report("hard.json", {"-s", "11", "-n", "100", "--own-sizes", "--level", "hard"}));
    EXPECT_GE(hard, 3 * easy) << "easy " << easy << ", hard " << hard;
}
