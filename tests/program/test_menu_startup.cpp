// Start-up and leaving: the command-line words, the syntax banner, the
// start directory, the colour set chosen from the video mode, the credits
// screen, the state put back at exit, and find_and_open.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/harness.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

const char BANNER[] =
    "--------------------------------------------------------\n"
    "LEXIGRV:  Version 1.0:  January 1992 - August 1994\n"
    "Syntax:  lexigrv [mono] [list] [colour] [local]\n"
    "--------------------------------------------------------\n";

// process_argument works on a writable buffer of 81 characters.
void argument(const char *word) {
    char buffer[81];
    // snprintf cuts the word to 80 characters and ends it with a zero, as the buffer needs.
    std::snprintf(buffer, sizeof buffer, "%s", word);
    // A word that waits for a key with none queued ends the run here instead of hanging the test.
    test::run_until_keys_run_out([&] { process_argument(buffer); });
}

std::string cwd() { return std::filesystem::current_path().string(); }

class StartUp : public test::Screen {};

// A null second word means one word is given. The flag pointer refers to the live session, so it
// is read after the words have acted.
struct flag_case {
    const char *words[2];
    char *flag;
    char expected;
};

TEST_F(StartUp, WordsFlipTheirFlagsInAnyCase) {
    // Each word flips its flag from the starting value set in the loop: "mono" twice goes 0, 1, 0,
    // while "colour" starts at 1 and goes to 0 first. The case with blanks and a line end shows
    // that trailing white space does not count.
    const flag_case cases[] = {
        {{"mono", nullptr}, &session.start.mono_flag, 1},
        {{"MONO", nullptr}, &session.start.mono_flag, 1},
        {{"Mono  \r\n", nullptr}, &session.start.mono_flag, 1},
        {{"mono", "mono"}, &session.start.mono_flag, 0},
        {{"list", nullptr}, &session.start.list_flag, 1},
        {{"LIST", "list"}, &session.start.list_flag, 0},
        {{"colour", nullptr}, &session.start.libcolr_flag, 0},
        {{"Colour", "COLOUR"}, &session.start.libcolr_flag, 1},
    };
    for (const flag_case &c : cases) {
        SCOPED_TRACE(c.words[0]);
        // Set afresh for each case, because a flip depends on what the previous case left.
        session.start.mono_flag = session.start.list_flag = 0;
        session.start.libcolr_flag = 1;
        for (const char *w : c.words)
            if (w) argument(w);
        EXPECT_EQ(*c.flag, c.expected);
    }
}

// "?" ends with 1 as it always has; --help, -h and --version are answers
// and end with 0.
TEST_F(StartUp, HelpWordsPrintTheBannerOrTheVersionAndEnd) {
    test::TempDir start, elsewhere;
    const struct {
        const char *word;
        std::string printed;
        int status;
    } cases[] = {
        {"?", BANNER, 1},
        {"?help", BANNER, 1},
        {"--help", BANNER, 0},
        {"-H", BANNER, 0},
        {"--Version", "LEXIGRV:  Version 1.0:  January 1992 - August 1994\n", 0},
    };
    for (const auto &c : cases) {
        const char *word = c.word;
        SCOPED_TRACE(word);
        // Start directory and current directory differ on purpose, so the last check can tell that
        // ending the program goes back to the start directory first.
        session.start.initial_directory = start.path();
        test::ChangeDir in(elsewhere.path());
        char buffer[81];
        std::snprintf(buffer, sizeof buffer, "%s", word);
        CaptureStdout();
        // Ending is reported by a thrown ProgramExit. If none comes, -1 remains and matches no
        // case.
        int status = -1;
        try {
            process_argument(buffer);
        } catch (const ProgramExit &e) {
            status = e.status;
        }
        EXPECT_EQ(GetCapturedStdout(), c.printed);
        EXPECT_EQ(status, c.status);
        // Both sides are made canonical, since a temporary directory may be reached through a
        // symbolic link and the two spellings would differ.
        EXPECT_EQ(std::filesystem::canonical(cwd()), std::filesystem::canonical(start.path()));
    }
}

TEST_F(StartUp, SyntaxWritesTheFourLines) {
    CaptureStdout();
    syntax();
    EXPECT_EQ(GetCapturedStdout(), BANNER);
}

// The word is shown lower-cased, and with every byte that could act on the
// terminal written out instead: C0 and C1 controls (as UTF-8 or bare), DEL
// and bytes that are not UTF-8.
TEST_F(StartUp, OtherWordsAreReportedOnStandardOutputAndWaitForEnter) {
    // Literals such as "\x9B" "2J" are split because a hex escape swallows the hex digits that
    // follow it, and the 2 would become part of the code. Two bytes C2 9B form one C1 control and
    // both are written out, while C3 A9 is an ordinary letter and passes unchanged.
    const struct {
        const char *word, *shown;
    } cases[] = {
        {"/?", "/?"},
        {"Verbose", "verbose"},
        {"monochrome", "monochrome"},
        {"AB\033]2;PWNED\007", "ab\\x1b]2;pwned\\x07"},
        {"csi\xC2\x9B" "2J", "csi\\xc2\\x9b" "2j"},
        {"bare\x9B" "2J\x7F", "bare\\x9b" "2j\\x7f"},
        {"caf\xC3\xA9 \xFF", "caf\xC3\xA9 \\xff"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        // A known start for the flags, so the checks below notice a word that flipped one although
        // it was not understood.
        session.start.mono_flag = session.start.list_flag = 0;
        session.start.libcolr_flag = 1;
        // The message waits for this Enter, and no key left afterwards shows that it was read.
        test::enter();
        CaptureStdout();
        argument(c.word);
        std::string out = GetCapturedStdout();
        // Just the first line is compared, newline included. Without a newline, npos + 1 wraps to
        // 0 and the empty string fails the comparison.
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), "Argument not understood:  \"" + std::string(c.shown) + "\"\n");
        EXPECT_EQ(session.start.mono_flag, 0);
        EXPECT_EQ(session.start.list_flag, 0);
        EXPECT_EQ(session.start.libcolr_flag, 1);
        EXPECT_EQ(con::headless::keys_left(), 0);
        con::headless::clear_keys();
    }
}

TEST_F(StartUp, LocalMakesTheStartDirectoryCurrent) {
    test::TempDir start, elsewhere;
    session.start.initial_directory = start.path();
    test::ChangeDir in(elsewhere.path());
    argument("LOCAL");
    EXPECT_EQ(std::filesystem::canonical(cwd()), std::filesystem::canonical(start.path()));
}

TEST_F(StartUp, RecordsTheCurrentDirectoryAsAnAbsolutePath) {
    test::TempDir dir;
    test::ChangeDir in(dir.path());
    move_to_correct_directory();
    EXPECT_EQ(session.start.initial_directory[0], '/');
    EXPECT_EQ(std::filesystem::canonical(session.start.initial_directory), std::filesystem::canonical(dir.path()));
}

// mode_while_running is the mode between configure_text and restore_text.
struct mode_case {
    int mode;
    char mono;
    char colour_expected;
    int mode_while_running;
};

TEST_F(StartUp, VideoModeAndMonoChooseTheColourSet) {
    // The 40-column modes run in their 80-column partners and are put back at the end. The mono
    // flag in MODE_C80 changes the colour set but not the video mode.
    const mode_case cases[] = {
        {con::MODE_C80, 0, 1, con::MODE_C80},  {con::MODE_C80, 1, 0, con::MODE_C80},
        {con::MODE_C40, 0, 1, con::MODE_C80},  {con::MODE_MONO, 0, 0, con::MODE_MONO},
        {con::MODE_BW80, 0, 0, con::MODE_BW80}, {con::MODE_BW40, 0, 0, con::MODE_BW80},
    };
    for (const mode_case &c : cases) {
        // Joins mode and flag into one number for the trace.
        SCOPED_TRACE(c.mode * 10 + c.mono);
        test::reset_program_state();
        con::reset();
        // Must come after con::reset and before configure_text, which records this mode as the one
        // to return to.
        con::headless::set_video_mode(c.mode);
        session.start.mono_flag = c.mono;
        // Keeps stored colours out, so the built-in sets are what is checked.
        session.start.libcolr_flag = 0;
        test::key('x');  // the credits screen
        configure_text();
        EXPECT_EQ(session.start.colour_flag, c.colour_expected);
        EXPECT_EQ(colours_of(role::menu).fore, c.colour_expected ? 10 : 15);
        EXPECT_EQ(colours_of(role::menu_hi).back, c.colour_expected ? 0 : 7);
        EXPECT_EQ(colours_of(role::title).back, c.colour_expected ? 4 : 0);
        con::text_info info;
        con::gettextinfo(&info);
        EXPECT_EQ(info.currmode, c.mode_while_running);
        EXPECT_EQ(session.start.initial_info.currmode, c.mode);

        restore_text();
        con::gettextinfo(&info);
        EXPECT_EQ(info.currmode, c.mode);
        // After restore_text the console counts as not started, beyond having its old mode back.
        EXPECT_FALSE(con::screen_started());
    }
}

TEST_F(StartUp, CreditsScreen) {
    // With no key queued, credits stops at its prompt and leaves the screen standing for the
    // checks.
    EXPECT_TRUE(test::run_until_keys_run_out([] { credits(); }));
    EXPECT_EQ(test::text_at(32, 5, 14), "Word Lexigrove");
    EXPECT_EQ(test::text_at(34, 16, 11), "Version 1.0");
    EXPECT_EQ(test::text_at(33, 17, 13), "January, 1992");
    EXPECT_EQ(test::fg(32, 5), colours_of(role::menu_hi).fore);
    EXPECT_EQ(test::fg(34, 16), colours_of(role::menu_hi).fore);
    EXPECT_EQ(test::fg(45, 17), colours_of(role::menu_hi).fore);
    EXPECT_EQ(test::bg(40, 5), colours_of(role::menu_hi).back);
    EXPECT_EQ(test::text_at(26, 24, 28), "Hit any key to continue ... ");
    // The coloured bar spans columns 25 to 55, one blank more than the 28 characters of text on
    // either side. Columns 24 and 56 must already be back in the menu colour.
    EXPECT_EQ(test::bg(25, 24), colours_of(role::title).back);
    EXPECT_EQ(test::bg(55, 24), colours_of(role::title).back);
    EXPECT_EQ(test::fg(26, 24), colours_of(role::title).fore);
    EXPECT_EQ(test::bg(24, 24), colours_of(role::menu).back);
    EXPECT_EQ(test::bg(56, 24), colours_of(role::menu).back);
    EXPECT_EQ(test::bg(1, 1), colours_of(role::menu).back);
}

TEST_F(StartUp, CreditsTakeOneKeyWholeAndClearTheScreen) {
    test::ext(con::SC_DOWN);  // both halves of an extended key go
    EXPECT_FALSE(test::run_until_keys_run_out([] { credits(); }));
    EXPECT_EQ(con::headless::keys_left(), 0);
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(test::trimmed_row(y), "");
    // This cell lay inside the prompt bar, so its colour proves the bar was cleared along with the
    // text.
    EXPECT_EQ(test::bg(30, 24), colours_of(role::menu).back);
    // Back to the whole screen as window.
    con::gotoxy(80, 25);
    EXPECT_EQ(con::wherey(), 25);
}

TEST_F(StartUp, StoredColoursAreLoadedUnlessColourWasGiven) {
    test::TempDir dir, empty;
    dir.write("VERUDAR.CFG", "title 2 3\n");
    test::ChangeDir in(dir.path());
    // Pointing PATH at an empty directory leaves the current directory as the place where the
    // colour file can be found.
    test::EnvVar path("PATH", empty.path());
    for (char load : {1, 0}) {
        SCOPED_TRACE(static_cast<int>(load));
        // Without this reset, the colours loaded in the first round would still be there in the
        // round that must show the built-in 14 on 4.
        test::reset_program_state();
        con::reset();
        session.start.libcolr_flag = load;
        test::key('x');
        configure_text();
        EXPECT_EQ(colours_of(role::title).fore, load ? 2 : 14);
        EXPECT_EQ(colours_of(role::title).back, load ? 3 : 4);
        restore_text();
    }
}

TEST_F(StartUp, RestoreTextPutsBackAttributeAndDirectory) {
    test::TempDir start, elsewhere;
    con::reset();
    // This attribute is on the console before configure_text runs, so it is the one to come back
    // at the end.
    con::textattr(0x1E);
    session.start.libcolr_flag = 0;
    test::key('x');
    configure_text();
    session.start.initial_directory = start.path();
    test::ChangeDir in(elsewhere.path());
    // Covers the screen in another attribute, so that 0x1E in both corners can come only from
    // restore_text.
    con::textattr(0x4F);
    con::clrscr();
    restore_text();
    EXPECT_EQ(std::filesystem::canonical(cwd()), std::filesystem::canonical(start.path()));
    EXPECT_EQ(con::cell_at(1, 1).attr, 0x1E);
    EXPECT_EQ(con::cell_at(80, 25).attr, 0x1E);
}
}  // namespace
