// The colour menu on the headless console (screen, pointer, hints, the
// stepping rules, saving) and the colour file (round trip, damaged files).
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <filesystem>
#include <string>
#include <vector>

#include "support/distinct_colours.h"
#include "support/harness.h"

namespace {

// Every test runs in a directory of its own with an empty PATH, so the
// colour file is looked for and written only there.
class ColourMenu : public test::Screen {
protected:
    // Members are built in the order they are declared, so both directories exist before path and
    // in take their names, and both outlast them. Keep this order when adding members.
    test::TempDir dir, empty;
    test::EnvVar path{"PATH", empty.path().c_str()};
    test::ChangeDir in{dir.path()};
};

int row_of(int i) { return 2 * i + 8; }
// The pointer's first cell: 2 for the left column and 42 for the right. The text it points at
// starts three cells further on, at 5 or 45.
int pointer_x(int p) { return p * 40 + 2; }

// Runs the colour menu; true when it returned.
bool run_colour_menu() {
    // The helper is true when the queued keys ran out with the menu still waiting, hence the
    // negation. Most tests expect false here: the menu is still open and its last screen can be
    // read.
    return !test::run_until_keys_run_out([] { colour_menu(); });
}

// A role's place in the table, by its name in the colour file.
int role_named(const char *name) {
    for (int k = 0; k < N_COLOUR_ROLES; ++k)
        if (std::string(colour_roles[k].name) == name) return k;
    // A misspelt name stops the test here, so no caller indexes the colours with a place that does
    // not exist.
    throw std::runtime_error(name);
}

// Gives a reference into the live session, so tests both set and read a role's colours through it.
// The index is the role's place in colour_roles, as role_named returns it.
colour_pair &pair_of(int k) { return session.colours[static_cast<std::size_t>(k)]; }

// Where the pointer stands, read off the screen: its row and column.
std::pair<int, int> pointer_at() {
    // Takes the first >> it meets, left before right on each row, and gives -1, -1 when there is
    // none. A second pointer would go unnoticed, so the movement test counts them itself.
    for (int row = 0; row <= 6; ++row)
        for (int column : {0, 1})
            if (test::text_at(pointer_x(column), row_of(row), 2) == ">>") return {row, column};
    return {-1, -1};
}

// Plain means 15 on 0, the colours expected of whatever lies outside the samples and the reports.
void expect_plain(int x, int y) {
    EXPECT_EQ(test::fg(x, y), 15) << x << "," << y;
    EXPECT_EQ(test::bg(x, y), 0) << x << "," << y;
}

// Each role writes in its own pair, the one the colour menu and the colour
// file know it by.
TEST_F(ColourMenu, EachNamedRoleWritesInItsOwnPair) {
    // With the default colours menu, input and old_word are all 10 on 0, so a mix-up among them
    // would not show.
    test::use_distinct_colours();
    const struct {
        ::role r;
        const char *name;
    } cases[] = {
        {::role::menu, "menu"},         {::role::menu_hi, "menu_highlighted"}, {::role::pop, "pop"},
        {::role::pop_hi, "pop_highlighted"}, {::role::title, "title"},      {::role::analysis, "analysis"},
        {::role::input, "input"},       {::role::prompt, "prompt"},            {::role::message, "message"},
        {::role::cross, "cross"},       {::role::new_word, "new_word"},        {::role::old_word, "old_word"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing also homes the cursor, so the x is written at 1, 1, where the checks look.
        con::clrscr();
        use_colours(c.r);
        con::cputs("x");
        EXPECT_EQ(test::fg(1, 1), pair_of(role_named(c.name)).fore);
        EXPECT_EQ(test::bg(1, 1), pair_of(role_named(c.name)).back);
    }
}

TEST_F(ColourMenu, OpeningScreen) {
    // No key is queued, so the menu draws itself and stops at its first read.
    EXPECT_FALSE(run_colour_menu());
    EXPECT_EQ(test::text_at(15, 2, 49), "C O L O U R   C O N F I G U R A T I O N   M E N U");
    EXPECT_EQ(test::trimmed_row(4), "Use the arrow keys to point to a different menu item.");
    EXPECT_EQ(test::text_at(13, 8, 15), "Exit this menu.");
    EXPECT_EQ(test::text_at(45, 8, 29), "Save these colours onto disk.");
    EXPECT_EQ(test::text_at(2, 8, 2), ">>");
    // The trailing blanks pad the hint to 38 cells, the length of the longest one, so that it
    // fully covers whichever hint stood there before.
    EXPECT_EQ(test::text_at(1, 5, 38), "Hit ENTER to exit from this menu.     ");
    EXPECT_EQ(test::trimmed_row(6), "");
    for (int x : {1, 15, 45}) expect_plain(x, 8);
    expect_plain(2, 8);
    expect_plain(15, 2);
    expect_plain(1, 4);
    EXPECT_EQ(pointer_at(), std::make_pair(0, 0));
    for (int k = 0; k < N_COLOUR_ROLES; ++k) {
        const colour_role &r = colour_roles[k];
        SCOPED_TRACE(r.name);
        int x0 = r.column * 40 + 5, y = row_of(r.row);
        EXPECT_EQ(test::text_at(x0, y, static_cast<int>(std::strlen(r.label))), r.label);
        // A sample is 31 cells wide, x0 to x0 + 30. Its two end cells must carry the role's
        // colours and the cells just outside must not, which catches a sample painted one cell too
        // wide or too narrow.
        for (int x : {x0, x0 + 30}) {
            EXPECT_EQ(test::fg(x, y), pair_of(k).fore);
            EXPECT_EQ(test::bg(x, y), pair_of(k).back);
        }
        expect_plain(x0 - 1, y);
        expect_plain(x0 + 31, y);
    }
    // The cursor rests just after the pointer, which fills cells 2 and 3.
    EXPECT_EQ(con::wherex(), 4);
    EXPECT_EQ(con::wherey(), 8);
}

TEST_F(ColourMenu, FirstEnterLeavesWithNothingChanged) {
    test::enter();
    EXPECT_TRUE(run_colour_menu());
    EXPECT_EQ(pointer_at(), std::make_pair(0, 0));
    EXPECT_EQ(colours_of(role::menu).fore, 10);
    EXPECT_EQ(colours_of(role::title).back, 4);
    // Leaving by the exit item does not save.
    EXPECT_FALSE(std::filesystem::exists(dir.file("VERUDAR.CFG")));
    EXPECT_EQ(test::bells(), 0);
}

// One run of the menu: the keys to feed it and where the pointer must end, counted from row 0,
// column 0.
struct move_case {
    const char *what;
    // An arrow or other extended key takes two entries, 0 and then its scan code; an ordinary key
    // takes one. The capitals H, P, K, M and G have the same values as the scan codes of up, down,
    // left, right and home, and move the pointer likewise.
    std::vector<int> keys;  // raw getch codes
    int row, column;
};

TEST_F(ColourMenu, PointerMovesWithinTheTwoColumnsSilently) {
    using namespace con;
    const move_case cases[] = {
        {"up on row 0", {0, SC_UP}, 0, 0},
        {"left in the left column", {0, SC_LEFT}, 0, 0},
        {"right", {0, SC_RIGHT}, 0, 1},
        {"right in the right column", {0, SC_RIGHT, 0, SC_RIGHT}, 0, 1},
        {"down to row 6 and no further", {0, SC_DOWN, 0, SC_DOWN, 0, SC_DOWN, 0, SC_DOWN, 0, SC_DOWN, 0, SC_DOWN,
                                          0, SC_DOWN}, 6, 0},
        {"home from a sample", {0, SC_DOWN, 0, SC_RIGHT, 0, SC_HOME}, 0, 0},
        {"capital P down, capital M right", {'P', 'P', 'M'}, 2, 1},
        {"capital H up, capital K left", {'P', 'P', 'M', 'H', 'K'}, 1, 0},
        {"lower-case h p k m do nothing", {'P', 'h', 'p', 'k', 'm'}, 1, 0},
        {"capital G goes home", {'P', 'M', 'G'}, 0, 0},
        {"ESC, digits, PgDn do nothing", {K_ESC, '7', 0, SC_PGDN, 'P'}, 1, 0},
        {"f, b and F on row 0 do nothing", {'f', 'b', 'F', 'P'}, 1, 0},
    };
    for (const move_case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so each starts afresh; otherwise the pointer, screen and
        // colours of the case before would carry over.
        test::reset_program_state();
        for (int k : c.keys) test::key(k);
        EXPECT_FALSE(run_colour_menu());
        EXPECT_EQ(pointer_at(), std::make_pair(c.row, c.column));
        // Counts the pointers at all fourteen places, to show that a move wipes the old one.
        int pointers = 0;
        for (int y = 8; y <= 20; y += 2)
            for (int p : {0, 1}) pointers += test::text_at(pointer_x(p), y, 2) == ">>";
        EXPECT_EQ(pointers, 1);
        EXPECT_EQ(con::wherex(), pointer_x(c.column) + 2);
        EXPECT_EQ(con::wherey(), row_of(c.row));
        EXPECT_EQ(colours_of(role::menu).fore, 10);
        EXPECT_EQ(colours_of(role::menu).back, 0);
        EXPECT_EQ(test::bells(), 0);
    }
}

struct hint_case {
    std::vector<int> keys;
    const char *first;
    const char *second;
};

TEST_F(ColourMenu, HintsFollowThePointer) {
    using namespace con;
    // Stands for an empty second hint, 27 cells like the background hint it must wipe out. The
    // cases keep a bare pointer into it, so it has to outlive them.
    const std::string blanks(27, ' ');
    const hint_case cases[] = {
        {{0, SC_RIGHT}, "Hit ENTER to save this set of colours.", blanks.c_str()},
        {{0, SC_DOWN}, "Hit f to change foreground.           ", "Hit b to change background."},
        {{0, SC_DOWN, 0, SC_UP}, "Hit ENTER to exit from this menu.     ", blanks.c_str()},
    };
    for (const hint_case &c : cases) {
        test::reset_program_state();
        for (int k : c.keys) test::key(k);
        run_colour_menu();
        EXPECT_EQ(test::text_at(1, 5, 38), c.first);
        EXPECT_EQ(test::text_at(1, 6, 27), c.second);
        expect_plain(1, 5);
        expect_plain(1, 6);
    }
}

// Down leads to the sample on row 1. Two presses of ENTER there must neither leave the menu nor
// write a file.
TEST_F(ColourMenu, EnterOnASampleDoesNothing) {
    test::down();
    test::enter();
    test::enter();
    EXPECT_FALSE(run_colour_menu());
    EXPECT_EQ(pointer_at(), std::make_pair(1, 0));
    EXPECT_FALSE(std::filesystem::exists(dir.file("VERUDAR.CFG")));
}

// A role's starting pair, the key pressed on its sample and how often, and the pair that must
// result.
struct step_case {
    const char *role;
    int fore, back;
    char key;
    int presses;
    int expect_fore, expect_back;
};

// Foregrounds run from 0 to 15 and backgrounds from 0 to 7, and a step passes over the value the
// other colour holds. In the last case background 1 goes through 2 to 7 in six presses and reaches
// 0 with the seventh; foreground 12 is no background, so nothing is skipped.
TEST_F(ColourMenu, SteppingSkipsTheOtherColourOfThePair) {
    const step_case cases[] = {
        {"menu", 15, 0, 'f', 1, 1, 0},        // 16 wraps to 0, the background, skipped
        {"menu", 0, 7, 'b', 1, 0, 1},         // 8 wraps to 0, the foreground, skipped
        {"pop", 14, 6, 'f', 1, 15, 6},
        {"pop", 5, 6, 'F', 1, 7, 6},          // 6 is the background
        {"title", 14, 4, 'B', 1, 14, 5},
        {"old_word", 3, 0, 'f', 15, 3, 0},    // fifteen steps come round
        {"input", 3, 0, 'b', 7, 3, 0},        // seven with a foreground 0 to 7
        {"cross", 12, 1, 'b', 8, 12, 1},      // eight with a foreground 8 to 15
        {"cross", 12, 1, 'b', 7, 12, 0},
    };
    for (const step_case &c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.key);
        test::reset_program_state();
        const int k = role_named(c.role);
        const colour_role &r = colour_roles[k];
        // Set after the reset, which would undo it, and before the menu runs, so that the menu
        // starts from this pair.
        pair_of(k) = {c.fore, c.back};
        for (int i = 0; i < r.row; ++i) test::down();
        if (r.column == 1) test::ext(con::SC_RIGHT);
        for (int i = 0; i < c.presses; ++i) test::key(c.key);
        EXPECT_FALSE(run_colour_menu());
        EXPECT_EQ(pair_of(k).fore, c.expect_fore);
        EXPECT_EQ(pair_of(k).back, c.expect_back);
        // The sample is repainted in the new colours.
        int x = r.column * 40 + 5, y = row_of(r.row);
        EXPECT_EQ(test::fg(x + 30, y), c.expect_fore);
        EXPECT_EQ(test::bg(x + 30, y), c.expect_back);
        EXPECT_EQ(test::text_at(x, y, static_cast<int>(std::strlen(r.label))), r.label);
    }
}

TEST_F(ColourMenu, SavingWritesTheFileAndReportsIt) {
    // Moves one colour off its default of 10, so that a file of mere defaults would not match.
    colours_of(role::menu).fore = 3;
    // From the exit item, right leads to the save item, on row 0 of the second column.
    test::ext(con::SC_RIGHT);
    test::enter();
    EXPECT_FALSE(run_colour_menu());
    EXPECT_EQ(test::trimmed_row(23), " Colours saved in VERUDAR.CFG.");
    EXPECT_EQ(test::fg(2, 23), colours_of(role::message).fore);
    EXPECT_EQ(test::bg(2, 23), colours_of(role::message).back);
    EXPECT_EQ(test::text_at(2, 24, 16), "Hit any key ... ");
    EXPECT_EQ(test::fg(2, 24), colours_of(role::prompt).fore);
    EXPECT_EQ(dir.read("VERUDAR.CFG"), colour_file_text());
}

TEST_F(ColourMenu, ReportLinesAreClearedByAnyKey) {
    test::ext(con::SC_RIGHT);
    test::enter();
    test::ext(con::SC_F1);  // one key, both halves
    EXPECT_FALSE(run_colour_menu());
    EXPECT_EQ(test::trimmed_row(23), "");
    EXPECT_EQ(test::trimmed_row(24), "");
    // The report's colours must go as well as its text, out to cell 56, the widest a report may
    // be.
    expect_plain(2, 23);
    expect_plain(56, 23);
    expect_plain(41, 24);
    // The key that clears the report is used up by that and does not move the pointer.
    EXPECT_EQ(pointer_at(), std::make_pair(0, 1));
}

TEST_F(ColourMenu, SavesWhereTheFileWasFoundOnPath) {
    test::TempDir elsewhere;
    // The name is in lower case to show that the file is found in either case and rewritten under
    // the name it already has, with no second file beside it.
    elsewhere.write("verudar.cfg", "# old\n");
    setenv("PATH", elsewhere.path().c_str(), 1);
    test::ext(con::SC_RIGHT);
    test::enter();
    run_colour_menu();
    EXPECT_EQ(elsewhere.read("verudar.cfg"), colour_file_text());
    EXPECT_FALSE(std::filesystem::exists(dir.file("VERUDAR.CFG")));
    std::string report = test::trimmed_row(23);
    // The directory's path may be too long for the 56 cells, so only the report's fixed start and
    // the file name at its end are compared.
    EXPECT_LE(report.size(), 56u);
    EXPECT_EQ(report.substr(0, 18), " Colours saved in ");
    EXPECT_EQ(report.substr(report.size() - 13), "/verudar.cfg.");
}

TEST_F(ColourMenu, AFailedSaveIsReportedWithinTheLine) {
    // A directory in the way of the file: the write must fail, even for root.
    std::filesystem::create_directory(dir.file("VERUDAR.CFG"));
    test::ext(con::SC_RIGHT);
    test::enter();
    EXPECT_FALSE(run_colour_menu());
    std::string report = test::trimmed_row(23);
    EXPECT_EQ(report, " Colours not saved: it is a directory.");
    EXPECT_EQ(test::trimmed_row(22), "");
    // The failed save must leave the directory as it was, neither removed nor replaced.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("VERUDAR.CFG")));
}

// ----------------------------------------------------------- the file
class ColourFile : public test::Screen {};

TEST_F(ColourFile, RoundTripRestoresEveryRole) {
    // The background is three steps on from the foreground, modulo 8, so the two never match: role
    // 13 gets 13 on 0. A matching pair would be refused on reading and break the round trip.
    for (int n = 0; n < N_COLOUR_ROLES; ++n) pair_of(n) = {n % 16, (n + 3) % 8};
    const std::string text = colour_file_text();
    EXPECT_EQ(text[0], '#');
    // Puts the defaults back, so that only reading the text can restore the pairs.
    session.colours = default_colours(false);
    apply_colour_file_text(text);
    for (int n = 0; n < N_COLOUR_ROLES; ++n) {
        SCOPED_TRACE(colour_roles[n].name);
        EXPECT_EQ(pair_of(n), (colour_pair{n % 16, (n + 3) % 8}));
    }
}

TEST_F(ColourFile, DamagedLinesAreIgnoredOneByOne) {
    using namespace std::string_literals;
    // The text goes over the default colours, so a refused line shows as a role still at its
    // default. The s suffix on the literal keeps the zero byte inside it; as a plain C string the
    // text would end there and the cross and new_word lines would be lost.
    apply_colour_file_text(
        "# comment\n"
        "menu 1 2\n"                      // taken
        "MENU_HIGHLIGHTED 3 4 # ok\r\n"    // any case, comment and CR
        "pop 16 0\n"                      // foreground out of range
        "pop_highlighted 1 8\n"           // background out of range
        "title 5 5\n"                     // invisible text
        "analysis 7\n"                    // partial
        "input 1 2 3\n"                   // too much
        "prompt -1 2\n"
        "message x1 2\n"
        "unknown 1 2\n"
        "\x01\xff\x00 binary \x80\n"
        "cross\t 9\t2\n"                  // taken: tabs
        "new_word 6 1"s);                 // taken: no final line feed
    // Only menu, menu_highlighted, cross and new_word change; the other eight rows are defaults.
    struct {
        const char *name;
        int fore, back;
    } expected[] = {
        {"menu", 1, 2},      {"menu_highlighted", 3, 4}, {"pop", 14, 6},    {"pop_highlighted", 11, 0},
        {"title", 14, 4},    {"analysis", 15, 1},        {"input", 10, 0},  {"prompt", 11, 0},
        {"message", 12, 0},  {"cross", 9, 2},            {"new_word", 6, 1}, {"old_word", 10, 0},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(pair_of(role_named(e.name)).fore, e.fore);
        EXPECT_EQ(pair_of(role_named(e.name)).back, e.back);
    }
}

TEST_F(ColourFile, StartUpReadsTheFileFoundOnPath) {
    // This fixture sets up no directories, so the test makes its own: here stays empty, which
    // leaves PATH as the one place to find the file.
    test::TempDir here, on_path;
    on_path.write("VERUDAR.CFG", "title 1 2\n");
    {
        test::EnvVar path("PATH", on_path.path().c_str());
        test::ChangeDir in(here.path());
        read_libcolr();
    }
    EXPECT_EQ(colours_of(role::title).fore, 1);
    EXPECT_EQ(colours_of(role::title).back, 2);
}

TEST_F(ColourFile, NoFileKeepsTheDefaults) {
    // Neither the current directory nor PATH holds a colour file, so the read must leave the
    // colours alone.
    test::TempDir here, empty;
    {
        test::EnvVar path("PATH", empty.path().c_str());
        test::ChangeDir in(here.path());
        read_libcolr();
    }
    EXPECT_EQ(colours_of(role::menu).fore, 10);
    EXPECT_EQ(colours_of(role::message).fore, 12);
}

}  // namespace
