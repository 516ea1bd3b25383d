// The instructions menu and the stored instructions.
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "support/harness.h"

namespace {

// Drives the instructions menu on a headless console and checks both the screen it leaves and the
// lines held in the session. A test sets the lines, queues keys, and only then calls run(), which
// feeds those keys to the menu; the checks read the screen as it stood when the keys ran out or
// the menu returned. Session and screen are shared state, so a second scenario in the same test
// mostly starts with a reset and sets its lines again. The stored-set tests add a temporary
// directory, made the current one, in which the menu saves and finds its files.
constexpr int MENU_FORE = 10, MENU_HIGHLIGHT = 11, MESSAGE_FORE = 12;
constexpr int ANALYSIS_BACK = 1, MENU_BACK = 0;

// The instruction lines as they stand, and line k of them ("" past the end).
int n_lines() { return static_cast<int>(session.text.instructions.size()); }
// Since a missing line and an empty one both give "", tests that care also check n_lines(). k must
// not be negative: the cast would turn it into a huge index.
std::string line(int k) { return k < n_lines() ? session.text.instructions[static_cast<std::size_t>(k)] : ""; }

class Instructions : public test::Screen {
protected:
    // True when the keys ran out with the menu still waiting, false when the menu returned by
    // itself.
    bool run() { return test::run_until_keys_run_out([] { instructions_menu(); }); }

    static void set_lines(std::initializer_list<const char *> lines) {
        session.text.instructions = {lines.begin(), lines.end()};
    }

    // Item k of the menu for n lines stands on row n + 6 + k.
    static void expect_items(const std::vector<std::string> &items, int highlighted) {
        // Read after the run, so the expected rows follow the count the menu left, not the one the
        // test set. With 6 lines, item 0 is on row 12 and item 9 on row 21.
        const int n = n_lines();
        for (std::size_t k = 0; k < items.size(); ++k) {
            const int y = n + 6 + static_cast<int>(k);
            EXPECT_EQ(test::trimmed_row(y), items[k]) << "row " << y;
            EXPECT_EQ(test::fg(1, y), static_cast<int>(k) == highlighted ? MENU_HIGHLIGHT : MENU_FORE)
                << items[k];
        }
        // The row below the last item must be blank, which catches a menu with too many items.
        EXPECT_EQ(test::trimmed_row(n + 6 + static_cast<int>(items.size())), "");
    }

    static bool screen_shows(const std::string &text) {
        return con::headless::dump().find(text) != std::string::npos;
    }
    // Rows count from 1, so 0 can mean that no row holds the text.
    static int row_holding(const std::string &text) {
        for (int y = 1; y <= con::SCREEN_ROWS; ++y)
            if (test::row(y).find(text) != std::string::npos) return y;
        return 0;
    }
};

}  // namespace

TEST_F(Instructions, WithoutLinesFourItemsAndItemZeroLeavesAtOnce) {
    EXPECT_TRUE(run());
    EXPECT_NE(test::row(2).find("I N S T R U C T I O N S   M E N U"), std::string::npos);
    EXPECT_EQ(test::trimmed_row(4), "Number of lines of instructions:  0");
    // With no lines the information window ends at row 4; column 80 shows that its background
    // spans the full width.
    EXPECT_EQ(test::bg(80, 4), ANALYSIS_BACK);
    EXPECT_EQ(test::bg(80, 5), MENU_BACK);
    expect_items({"Instructions are satisfactory", "Enter a first line of instructions",
                  "Bring in a file of previously stored instructions", "Change Screen Colours"},
                 0);

    // Item 0 opens no pop-up while there are no lines, so a single ENTER returns from the menu.
    test::enter();
    EXPECT_FALSE(run());
}

TEST_F(Instructions, SixLinesGiveTenItemsOnRowsTwelveToTwentyOneAndNoRoom) {
    set_lines({"one", "two", "three", "four", "five", "six"});
    // With n lines, items 1 to n edit, n + 1 adds, n + 2 deletes and n + 3 changes colours; for n
    // = 6 adding is item 7.
    test::down(7);  // "Add another line"
    test::enter();  // its pop-up
    EXPECT_TRUE(run());
    EXPECT_TRUE(screen_shows("No more room available"));

    test::reset_program_state();
    set_lines({"one", "two", "three", "four", "five", "six"});
    test::down(7);
    test::enter();
    // This second ENTER closes the pop-up. The first run stops one key earlier, while the message
    // is still on screen.
    test::enter();
    EXPECT_TRUE(run());
    EXPECT_EQ(n_lines(), 6);
    // Line k is drawn on row 4 + k behind five blanks, which trimmed_row keeps because it trims
    // only the right end.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(test::trimmed_row(4 + k), "     " + line(k - 1));
    expect_items({"Instructions are satisfactory", "Edit Line 1", "Edit Line 2", "Edit Line 3", "Edit Line 4",
                  "Edit Line 5", "Edit Line 6", "Add another line", "Delete last line", "Change Screen Colours"},
                 7);
    // Literal rows, so that a mistake in the row formula of expect_items cannot hide itself.
    EXPECT_EQ(test::trimmed_row(12), "Instructions are satisfactory");
    EXPECT_EQ(test::trimmed_row(21), "Change Screen Colours");
}

TEST_F(Instructions, AddingLinesEmptyOnesIncluded) {
    test::down();
    test::enter();
    test::keys("Find the words.\r");
    EXPECT_TRUE(run());
    EXPECT_EQ(n_lines(), 1);
    EXPECT_EQ(line(0), "Find the words.");
    expect_items({"Instructions are satisfactory", "Edit Line 1", "Add another line", "Delete last line",
                  "Change Screen Colours"},
                 1);

    test::reset_program_state();
    set_lines({"Find the words."});
    test::down(2);  // "Add another line"
    test::enter();
    test::enter();  // an empty line still counts
    EXPECT_TRUE(run());
    EXPECT_EQ(n_lines(), 2);
    EXPECT_EQ(test::trimmed_row(4), "Number of lines of instructions:  2");
    // The empty second line still takes row 6, and the background shows that the window has grown
    // to cover it.
    EXPECT_EQ(test::row(6), std::string(80, ' '));
    EXPECT_EQ(test::bg(1, 6), ANALYSIS_BACK);
    EXPECT_EQ(test::fg(1, 10), MENU_HIGHLIGHT);  // now "Edit Line 2"
    EXPECT_EQ(test::trimmed_row(10), "Edit Line 2");
}

TEST_F(Instructions, EditingALinePromptsAndKeepsTheHighlight) {
    set_lines({"Old line", "Second"});
    test::down(2);
    test::enter();
    // No ENTER follows, so the run stops inside the field and the prompt can be checked. The "!"
    // lands after the old text, as editing starts at its end.
    test::keys("!");
    EXPECT_TRUE(run());
    EXPECT_EQ(test::trimmed_row(1), "Please edit line # 2, and then hit ENTER.");
    EXPECT_EQ(test::trimmed_row(3), "Second!");

    test::reset_program_state();
    set_lines({"Old line", "Second"});
    test::down(2);
    test::enter();
    test::keys("!\r");
    EXPECT_TRUE(run());
    EXPECT_EQ(line(1), "Second!");
    EXPECT_EQ(n_lines(), 2);
    EXPECT_EQ(test::fg(1, 10), MENU_HIGHLIGHT);
}

// The delete item is number n + 2, so it moves up with each deletion and the highlight has to
// follow: from item 5 with three lines to item 4 with two. With none left, number 2 is "Bring in a
// file".
TEST_F(Instructions, RepeatedDeleteRemovesFromTheEndDownToBringIn) {
    set_lines({"a", "b", "c"});
    test::down(5);  // "Delete last line"
    test::enter();
    EXPECT_TRUE(run());
    EXPECT_EQ(n_lines(), 2);
    EXPECT_EQ(line(2), "");
    EXPECT_EQ(test::trimmed_row(2 + 6 + 4), "Delete last line");
    EXPECT_EQ(test::fg(1, 2 + 6 + 4), MENU_HIGHLIGHT);

    test::reset_program_state();
    set_lines({"a", "b", "c"});
    test::down(5);
    // No arrow keys in between: repeated ENTER works only if the highlight stays on the delete
    // item.
    for (int i = 0; i < 3; ++i) test::enter();
    EXPECT_TRUE(run());
    EXPECT_EQ(n_lines(), 0);
    expect_items({"Instructions are satisfactory", "Enter a first line of instructions",
                  "Bring in a file of previously stored instructions", "Change Screen Colours"},
                 2);
}

TEST_F(Instructions, SeventyCharacterLineOnOneRow) {
    const std::string line(70, 'w');
    set_lines({line.c_str()});
    EXPECT_TRUE(run());
    // 5 blanks, 70 characters and 5 blanks fill the 80 columns exactly, so the longest line must
    // not wrap to row 6.
    EXPECT_EQ(test::row(5), "     " + line + "     ");
    EXPECT_EQ(test::trimmed_row(6), "");
}

TEST_F(Instructions, ExitPopUpStaysOrLeaves) {
    set_lines({"x"});
    test::enter();
    test::enter();  // "do not exit"
    EXPECT_TRUE(run());
    EXPECT_EQ(test::fg(1, 7), MENU_HIGHLIGHT);

    // No reset here: the line is still in the session, and the new run starts on item 0 again.
    test::enter();
    test::down();
    test::enter();  // "exit without saving ..."
    EXPECT_FALSE(run());
}

TEST_F(Instructions, ColourMenuReturnsToItsItem) {
    set_lines({"x"});
    // With one line the colours item is 1 + 3 = 4, drawn on row 1 + 6 + 4 = 11.
    test::down(4);
    test::enter();
    test::enter();  // "Exit this menu."
    EXPECT_TRUE(run());
    EXPECT_EQ(test::trimmed_row(11), "Change Screen Colours");
    EXPECT_EQ(test::fg(1, 11), MENU_HIGHLIGHT);
}

// ------------------------------------------------------------ stored sets
class StoredInstructions : public Instructions {
protected:
    // Made anew for each test, so the file a test writes is the only one the file list offers.
    test::TempDir dir;
};

TEST_F(StoredInstructions, SaveThenBringBack) {
    test::ChangeDir cd(dir.path());
    // The literal is split after \x80 because the "a" that follows would be read as another hex
    // digit.
    set_lines({"Find the animals.", "\x80" "a va: \x82t\x82!", ""});
    test::enter();
    test::down(2);
    test::enter();  // "save these instructions onto disk; then exit"
    test::keys("stored.txt\r");
    test::enter();  // after "Written to ..."
    EXPECT_FALSE(run());
    // In memory the text is CP437, on disk UTF-8: 0x80 becomes C3 87 and 0x82 becomes C3 A9. The
    // empty third line is kept as a bare newline.
    EXPECT_EQ(dir.read("stored.txt"), "Find the animals.\n\xC3\x87" "a va: \xC3\xA9t\xC3\xA9!\n\n");

    test::reset_program_state();
    test::down(2);  // "Bring in a file of previously stored instructions"
    test::enter();
    test::down(2);  // the only file, after "../"
    test::enter();
    EXPECT_TRUE(run());
    EXPECT_EQ(n_lines(), 3);
    EXPECT_EQ(line(0), "Find the animals.");
    EXPECT_EQ(line(1), "\x80" "a va: \x82t\x82!");
    EXPECT_EQ(line(2), "");
    EXPECT_EQ(test::trimmed_row(5), "     Find the animals.");
}

// Six lines of seventy box-drawing characters, three bytes each in UTF-8,
// ended by CR LF: the largest stored set there can be.
std::string largest_set() {
    // A line takes 70 * 3 + 2 = 212 bytes, the set 6 * 212 = 1272; one more byte must be refused.
    std::string line;
    for (int k = 0; k < MAX_INSTRUCT_LEN; ++k) line += "\xE2\x95\x90";  // CP437 0xCD
    std::string set;
    for (int k = 0; k < MAX_INSTRUCT; ++k) set += line + "\r\n";
    return set;
}

TEST_F(StoredInstructions, OversizedFilesAreCutAndTheUserIsTold) {
    constexpr off_t SIX_HUNDRED_MB = off_t{600} << 20;
    const char *too_large = "is too large to be a file of instructions";
    struct {
        std::string contents;
        // An empty says means that no message is expected.
        int lines;
        std::string first, says;
        off_t sparse_size = 0;  // the file is then stretched to this size
    } cases[] = {
        {largest_set(), 6, std::string(MAX_INSTRUCT_LEN, '\xCD'), ""},
        {largest_set() + "x", 0, "", too_large},
        {"Find the animals.\n", 0, "", too_large, SIX_HUNDRED_MB},
        {"1\n2\n3\n4\n5\n6\n7\n", 6, "1", "only its first 6 lines were brought in"},
        {std::string(80, 'x') + "\r\nshort\n", 2, std::string(70, 'x'),
         "lines longer than 70 characters were shortened"},
        {"tab\there\n", 1, "tab here", ""},
        {"", 0, "", "holds no instructions"},
    };
    test::ChangeDir cd(dir.path());
    for (const auto &c : cases) {
        test::reset_program_state();
        dir.write("set.txt", c.contents);
        if (c.sparse_size) {
            // A failed stretch would leave a small valid file, so the test stops here.
            ASSERT_EQ(truncate(dir.file("set.txt").c_str(), c.sparse_size), 0);
        }
        test::down(2);
        test::enter();
        test::down(2);  // the only file, after "../"
        test::enter();
        // Where a message appears, no key is queued to dismiss it, so it is still on screen for
        // the checks below.
        EXPECT_TRUE(run());
        EXPECT_EQ(n_lines(), c.lines);
        EXPECT_EQ(line(0), c.first);
        if (c.says.empty()) continue;
        EXPECT_TRUE(screen_shows(c.says)) << con::headless::dump();
        EXPECT_TRUE(screen_shows("Hit the ENTER key to continue ... "));
        EXPECT_EQ(test::fg(1, row_holding("The file set.txt")), MESSAGE_FORE);
    }
}
