// The program's entry and its main menu.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "host/host.h"
#include "support/harness.h"
#include "support/program_state.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Compared whole against the captured output, and its length marks off the tail of longer output,
// so each space and the last line feed count.
const std::string BANNER =
    "--------------------------------------------------------\n"
    "LEXIGRV:  Version 1.0:  January 1992 - August 1994\n"
    "Syntax:  lexigrv [mono] [list] [colour] [local]\n"
    "--------------------------------------------------------\n";

// Foreground numbers of the menu rows: 10 in the colour set, 15 once the word mono is given, 11
// for the row the highlight stands on.
constexpr int MENU_FORE = 10, MENU_FORE_MONO = 15, MENU_HIGHLIGHT = 11;
constexpr int ANALYSIS_FORE = 15, ANALYSIS_BACK = 1;

// A whole run of the program in-process: its own directory (no stored
// colours, no LIST.COM), line mode at first as on a real start.
class Run : public test::Screen {
protected:
    // Must stay declared ahead of path: members are initialised in the order of declaration, and
    // path takes its value from dir.path().
    test::TempDir dir;
    test::EnvVar path{"PATH", dir.path().c_str()};
    std::string stdout_text;
    std::string directory_after;

    void SetUp() override {
        test::Screen::SetUp();
        con::end_screen();
    }

    // Runs lexigrv_main on the given words with the program's name put in front, and keeps its
    // output and final directory for the test to look at. The keys the run needs must be queued
    // beforehand. For example, run({"?"}) passes a count of 2 and the pointers "lexigrv", "?" and
    // null.
    int run(std::vector<std::string> words) {
        test::ChangeDir cd(dir.path());
        words.insert(words.begin(), "lexigrv");
        std::vector<char *> argv;
        // The pointers lead into the strings of words, so words must not grow or change from here
        // until the program has returned.
        for (std::string &w : words) argv.push_back(w.data());
        // The null that ends argv is not part of the count, which is why the call passes
        // words.size() and not argv.size().
        argv.push_back(nullptr);
        CaptureStdout();
        int status = lexigrv_main(static_cast<int>(words.size()), argv.data());
        // Read while cd is still in scope, so that this is the directory the program itself left
        // behind.
        directory_after = host::current_directory();
        // Text still in the stdio buffer belongs to this run, so it is pushed out before the
        // capture ends.
        std::fflush(stdout);
        stdout_text = GetCapturedStdout();
        return status;
    }
};

// What one session leaves behind is gone after the reset the tests run
// between sessions, the start-up record included.
TEST(ProgramState, ResetGivesEveryModuleItsStartState) {
    // Each value set here differs from its start value, so a part the reset passed over would show
    // up in the checks below.
    session.text = {"Old", {"one", "two"}};
    session.start.initial_directory = "/old";
    session.start.initial_info.currmode = 99;
    session.start.mono_flag = 1;
    colours_of(role::menu).fore = 4;
    session.words.add({"CAT"});
    session.puzzle.puzzle_flag = true;
    test::reset_session_for_tests();
    EXPECT_EQ(session.text.title, "");
    EXPECT_TRUE(session.text.instructions.empty());
    EXPECT_EQ(session.start.initial_directory, "");
    EXPECT_EQ(session.start.initial_info.currmode, 0);
    EXPECT_EQ(session.start.mono_flag, 0);
    // The expected colour is read from the table of roles, where the menu is entry 0, so a change
    // of the default colour does not break this test.
    EXPECT_EQ(colours_of(role::menu).fore, colour_roles[0].colour.fore);
    EXPECT_EQ(session.words.size(), 0);
    EXPECT_FALSE(session.puzzle.puzzle_flag);
}

}  // namespace

TEST_F(Run, QuestionMarkWordsPrintTheBannerAndEndWithStatusOne) {
    // The three words share just their first character: what follows the question mark makes no
    // difference.
    for (const char *banner_word : {"?", "?help", "?X"}) {
        test::reset_program_state();
        con::end_screen();
        EXPECT_EQ(run({banner_word}), 1) << banner_word;
        EXPECT_EQ(stdout_text, BANNER) << banner_word;
        EXPECT_FALSE(con::screen_started());
    }
}

TEST_F(Run, UnknownWordIsToldAndWaitsBeforeTheNextWord) {
    test::enter();  // for the wait after the message
    // "/?" begins with a slash, so it is not taken for the question mark word. The run goes on to
    // "?", which prints the banner and gives the status 1.
    EXPECT_EQ(run({"/?", "?"}), 1);
    const std::string told = "Argument not understood:  \"/?\"\n";
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests that the output begins with the message.
    ASSERT_EQ(stdout_text.rfind(told, 0), 0u) << stdout_text;
    EXPECT_NE(stdout_text.find("Hit the ENTER key to continue"), std::string::npos);
    EXPECT_EQ(stdout_text.substr(stdout_text.size() - BANNER.size()), BANNER);
    // The one ENTER queued was used up by the wait; the banner asks for no key.
    EXPECT_EQ(con::headless::keys_left(), 0);
}

TEST_F(Run, WordsOfEightyOneCharactersAreSkippedSilently) {
    // No key is queued, since a skipped word gives no message to wait after. The status 1 comes
    // from the "?" that follows.
    EXPECT_EQ(run({std::string(81, 'x'), "?"}), 1);
    EXPECT_EQ(stdout_text, BANNER);

    test::reset_program_state();
    con::end_screen();
    // 80 characters is the longest word still reported, and the report waits for this ENTER.
    test::enter();
    EXPECT_EQ(run({std::string(80, 'x'), "?"}), 1);
    EXPECT_EQ(stdout_text.rfind("Argument not understood:  \"" + std::string(80, 'x') + "\"\n", 0), 0u);
}

TEST_F(Run, LeavingTheMainMenuEndsWithStatusZeroInTheStartDirectory) {
    test::key('x');  // the credits screen
    test::enter();   // "Leave this menu"
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(con::headless::keys_left(), 0);
    EXPECT_FALSE(con::screen_started());
    // The temporary path is resolved first, because the current directory may be given with
    // symbolic links already followed.
    EXPECT_EQ(std::filesystem::path(directory_after), std::filesystem::canonical(dir.path()));
}

TEST_F(Run, KeysRunningOutGiveTheTerminalBackWithStatusZero) {
    test::key('x');
    test::down();
    // With the highlight on the second item and no key left, the run must still come to an end by
    // itself instead of waiting.
    EXPECT_EQ(run({}), 0);
    EXPECT_FALSE(con::screen_started());
}

TEST_F(Run, ColourSetFollowsMonoWords) {
    struct {
        std::vector<std::string> words;
        // The word counts in any of the three spellings, and each mono switches the set over: one
        // turns colour_flag from 1 to 0, a second turns it back to 1.
        int colour_flag, menu_fore;
    } cases[] = {
        {{}, 1, MENU_FORE},
        {{"mono"}, 0, MENU_FORE_MONO},
        {{"MONO"}, 0, MENU_FORE_MONO},
        {{"Mono"}, 0, MENU_FORE_MONO},
        {{"mono", "mono"}, 1, MENU_FORE},
    };
    for (const auto &c : cases) {
        test::reset_program_state();
        con::end_screen();
        test::key('x');
        test::enter();
        EXPECT_EQ(run(c.words), 0);
        EXPECT_EQ(session.start.colour_flag, c.colour_flag) << testing::PrintToString(c.words);
        EXPECT_EQ(colours_of(role::menu).fore, c.menu_fore) << testing::PrintToString(c.words);
    }
}

// LIST.COM is looked for on PATH only: one in the current directory (the
// run's own) does not count.
TEST_F(Run, ListFlagFromTheSearchForListComAndTheListWord) {
    enum where { nowhere, on_path, here };
    struct {
        where list_com;
        std::vector<std::string> words;
        // The flag starts as whether LIST.COM was found on PATH, and the word list reverses it:
        // found gives 1, found with the word gives 0, not found with the word gives 1.
        int list_flag;
    } cases[] = {
        {nowhere, {}, 0},
        {on_path, {}, 1},
        {nowhere, {"list"}, 1},
        {on_path, {"list"}, 0},
        {here, {}, 0},
        {here, {"list"}, 1},
    };
    for (const auto &c : cases) {
        test::reset_program_state();
        con::end_screen();
        test::TempDir bin;
        // Written in small letters, so this case also shows that the search does not depend on the
        // case of the name.
        if (c.list_com == on_path) bin.write("list.com", "");
        if (c.list_com == here) dir.write("LIST.COM", "");
        // Takes the place of the fixture's PATH, which is the run's own directory; otherwise the
        // "here" cases would find the file there.
        setenv("PATH", bin.path().c_str(), 1);
        test::key('x');
        test::enter();
        EXPECT_EQ(run(c.words), 0);
        EXPECT_EQ(session.start.list_flag, c.list_flag) << c.list_com << testing::PrintToString(c.words);
        // dir outlives the pass, unlike bin, so the file must not stay for later cases. Removing a
        // file that is not there does no harm.
        std::filesystem::remove(dir.file("LIST.COM"));
    }
}

// ---------------------------------------------------------------- main menu
class MainMenu : public test::Screen {};

TEST_F(MainMenu, ScreenShowsInformationAndSixItems) {
    test::set_words({"ELEPHANT", "GIRAFFE", "ZEBRA"});
    session.text = {"Animals of Africa", {"", ""}};
    // True means the menu was still waiting when the keys ran out; with none queued, the screen is
    // as first drawn.
    EXPECT_TRUE(test::run_until_keys_run_out([] { main_menu(); }));

    EXPECT_NE(test::row(2).find("W O R D   D E D A R I D E Z   ---   M A I N   M E N U"), std::string::npos);
    EXPECT_EQ(test::trimmed_row(4), "Number of words being used:  3");
    EXPECT_EQ(test::trimmed_row(5), "Title:  Animals of Africa");
    EXPECT_EQ(test::trimmed_row(6), "Number of lines of instructions:  2");
    // Column 80 lies beyond the text, so this shows that the analysis colours fill the rows to the
    // edge; row 7 below is back to background 0.
    for (int y = 4; y <= 6; ++y) {
        EXPECT_EQ(test::fg(80, y), ANALYSIS_FORE);
        EXPECT_EQ(test::bg(80, y), ANALYSIS_BACK);
    }
    EXPECT_EQ(test::bg(80, 7), 0);

    const char *items[] = {"Leave this menu", "Word List Menu", "Make a puzzle", "Access the Title Menu",
                           "Access the Instructions Menu", "Change Screen Colours"};
    for (int i = 0; i < 6; ++i) {
        // Items stand on every second row with a blank one after each: item 0 on row 8, item 3 on
        // row 14, item 5 on row 18.
        const int y = 8 + 2 * i;
        EXPECT_EQ(test::trimmed_row(y), items[i]);
        EXPECT_EQ(test::fg(1, y), i == 0 ? MENU_HIGHLIGHT : MENU_FORE) << items[i];
        EXPECT_EQ(test::trimmed_row(y + 1), "");
    }
}

TEST_F(MainMenu, PuzzleWithoutTitleSaysSo) {
    EXPECT_TRUE(test::run_until_keys_run_out([] { main_menu(); }));
    EXPECT_EQ(test::trimmed_row(4), "Number of words being used:  0");
    EXPECT_EQ(test::trimmed_row(5), "The puzzle has no title.");
    EXPECT_EQ(test::trimmed_row(6), "Number of lines of instructions:  0");
}

TEST_F(MainMenu, EnterOnLeaveThisMenuReturns) {
    test::enter();
    EXPECT_FALSE(test::run_until_keys_run_out([] { main_menu(); }));
}

// Work that was never saved, or changed since it was saved or brought in,
// is not dropped at once: a pop-up asks, and its first option stays.  An
// empty list or set, and work edited back to what was saved, lose nothing.
TEST_F(MainMenu, LeavingAsksBeforeUnsavedWorkIsLost) {
    const struct {
        const char *what;
        // Run afresh after each reset, as one case goes through the menu up to three times. The
        // lambdas must capture nothing to fit a plain function pointer.
        void (*make)();
        bool asks;
    } cases[] = {
        {"nothing done", [] {}, false},
        {"words typed", [] { test::set_words({"CAT", "DOG"}); }, true},
        {"a title", [] { session.text.title = "Farm"; }, true},
        {"instructions", [] { session.text.instructions = {"Find them."}; }, true},
        {"words saved",
         [] {
             test::set_words({"CAT", "DOG"});
             note_words_saved();
         },
         false},
        {"words changed after saving",
         [] {
             test::set_words({"CAT", "DOG"});
             note_words_saved();
             // The letters stay the same here: a change to a word's directions alone is enough to
             // count as unsaved.
             session.words[1].direction_allowed = 1;
         },
         true},
        {"words changed back",
         [] {
             test::set_words({"CAT", "DOG"});
             note_words_saved();
             session.words.add({"EMU"});
             // Positions count from 0, so 2 is the EMU just added, and the list is CAT and DOG
             // again as saved.
             delete_word(2);
         },
         false},
        {"words saved, then erased",
         [] {
             test::set_words({"CAT", "DOG"});
             note_words_saved();
             initialize_word_list();
         },
         false},
        {"instructions saved",
         [] {
             session.text.instructions = {"Find them."};
             note_instructions_saved();
         },
         false},
        {"instructions edited after saving",
         [] {
             session.text.instructions = {"Find them."};
             note_instructions_saved();
             session.text.instructions[0] = "Find them all.";
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::reset_program_state();
        c.make();
        test::enter();
        // After a single ENTER the pop-up, if there is one, is left waiting for a key, which gives
        // true; without it the menu returns and gives false.
        EXPECT_EQ(test::run_until_keys_run_out([] { main_menu(); }), c.asks);
        const std::string screen = con::headless::dump();
        EXPECT_EQ(screen.find("stay in the program") != std::string::npos, c.asks) << screen;
        EXPECT_EQ(screen.find("leave without saving the changes") != std::string::npos, c.asks) << screen;
        if (!c.asks) continue;
        // Just the 15 characters of the item are compared, since the pop-up is still on the
        // screen; once it is gone, the whole row is checked.
        EXPECT_EQ(test::trimmed_row(8).substr(0, 15), "Leave this menu");

        test::reset_program_state();
        c.make();
        test::enter();
        test::enter();  // "stay in the program"
        EXPECT_TRUE(test::run_until_keys_run_out([] { main_menu(); }));
        EXPECT_EQ(con::headless::dump().find("stay in the program"), std::string::npos);
        EXPECT_EQ(test::trimmed_row(8), "Leave this menu");

        test::reset_program_state();
        c.make();
        test::enter();
        test::down();
        test::enter();  // "leave without saving the changes"
        EXPECT_FALSE(test::run_until_keys_run_out([] { main_menu(); }));
    }
}

// Saving the list, and bringing a list in, make the words as they stand
// the saved ones; appending a stored list to words already there does not.
TEST_F(MainMenu, SavingAndRetrievingTheListMakeItSaved) {
    test::TempDir dir;
    test::ChangeDir in(dir.path());
    dir.write("stored.txt", "CAT\nDOG\n");
    test::set_words({"EMU", "GNU"});
    test::keys("mine.txt\r");
    test::enter();
    EXPECT_FALSE(test::run_until_keys_run_out([] { save_word_list(); }));
    EXPECT_FALSE(work_unsaved());

    // Empties the list in memory but leaves the files, so the words counted below can have come
    // from mine.txt alone.
    test::reset_program_state();
    test::down(2);
    test::enter();  // the first file after "../": mine.txt
    test::enter();  // the report
    EXPECT_FALSE(test::run_until_keys_run_out([] { retrieve_word_list(); }));
    EXPECT_EQ(session.words.size(), 2);
    EXPECT_FALSE(work_unsaved());

    // No reset before this one: the two words brought in must still be there, so that the two of
    // stored.txt make four.
    test::down(3);
    test::enter();  // stored.txt, appended
    test::enter();
    EXPECT_FALSE(test::run_until_keys_run_out([] { retrieve_word_list(); }));
    EXPECT_EQ(session.words.size(), 4);
    EXPECT_TRUE(work_unsaved());
}

TEST_F(MainMenu, HighlightReturnsToTheItemJustUsed) {
    test::down(3);  // "Access the Title Menu"
    test::enter();
    test::keys("\r");  // "Title is satisfactory"
    EXPECT_TRUE(test::run_until_keys_run_out([] { main_menu(); }));
    // Three steps down from row 8 at two rows an item is row 14, and row 8 is back in the plain
    // menu colour.
    EXPECT_EQ(test::fg(1, 14), MENU_HIGHLIGHT);
    EXPECT_EQ(test::fg(1, 8), MENU_FORE);

    test::reset_program_state();
    test::down(5);  // "Change Screen Colours", then "Exit this menu."
    test::enter();
    test::enter();
    EXPECT_TRUE(test::run_until_keys_run_out([] { main_menu(); }));
    EXPECT_EQ(test::fg(1, 18), MENU_HIGHLIGHT);
    EXPECT_EQ(test::trimmed_row(18), "Change Screen Colours");
}
