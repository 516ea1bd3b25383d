// The puzzle title menu.
#include <cstring>

#include "support/harness.h"

namespace {

// Drives the puzzle title menu on a headless console and checks the title kept in the session, the
// items drawn and the highlight. A test sets a title if it needs one, queues its keys and then
// calls run(); a run that ends for lack of keys leaves the screen as the menu last drew it.
// Whether the title is empty decides which of the two item lists is expected. Loops over cases
// reset the program state first, so no title or key carries over.
constexpr int MENU_FORE = 10, MENU_HIGHLIGHT = 11, PROMPT_FORE = 11, INPUT_FORE = 10;

class TitleMenu : public test::Screen {
protected:
    // Runs the menu until the keys run out; true when it was still running.
    bool run() { return test::run_until_keys_run_out([] { title_menu(); }); }

    void expect_items(const std::vector<std::string> &items, int highlighted) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Items stand on every second row from 8: item 2 is on row 12, item 5 on row 18.
            const int y = 8 + 2 * static_cast<int>(i);
            EXPECT_EQ(test::trimmed_row(y), items[i]) << "row " << y;
            EXPECT_EQ(test::fg(1, y), static_cast<int>(i) == highlighted ? MENU_HIGHLIGHT : MENU_FORE)
                << items[i];
        }
        // For the short menu this is row 14, where a fourth item would show if the long menu were
        // drawn instead.
        EXPECT_EQ(test::trimmed_row(8 + 2 * static_cast<int>(items.size())), "");
    }
};

const std::vector<std::string> SHORT_MENU = {"Title is satisfactory", "Make a puzzle title",
                                             "Change Screen Colours"};
const std::vector<std::string> LONG_MENU = {
    "Title is satisfactory",           "Edit the title",
    "Erase the title",                 "Put title into uppercase letters",
    "Put title into lowercase letters", "Change Screen Colours"};

}  // namespace

TEST_F(TitleMenu, WithoutTitleThreeItems) {
    test::set_words({"LION", "TIGER"});
    EXPECT_TRUE(run());
    EXPECT_NE(test::row(2).find("P U Z Z L E   T I T L E   M E N U"), std::string::npos);
    EXPECT_EQ(test::trimmed_row(4), "Number of words being used:  2");
    EXPECT_EQ(test::trimmed_row(5), "The puzzle has no title.");
    EXPECT_EQ(test::trimmed_row(6), "");
    EXPECT_EQ(test::bg(1, 6), 1);  // the information window reaches row 6
    expect_items(SHORT_MENU, 0);
}

TEST_F(TitleMenu, TypingATitleGivesSixItemsWithTheSameItemHighlighted) {
    test::down();
    test::enter();
    test::keys("Big Cats\r");
    EXPECT_TRUE(run());
    EXPECT_EQ(session.text.title, "Big Cats");
    EXPECT_EQ(test::trimmed_row(5), "Title:  Big Cats");
    // Item 1 is "Make a puzzle title" before and "Edit the title" after, so the highlight number
    // need not change.
    expect_items(LONG_MENU, 1);
}

TEST_F(TitleMenu, PromptAndFieldPlaces) {
    struct {
        const char *title, *prompt;
    } cases[] = {
        {"", "Enter the desired title:"},
        {"Old", "Edit the title, and then hit ENTER."},
    };
    for (const auto &c : cases) {
        test::reset_program_state();
        session.text.title = c.title;
        test::down();
        test::enter();
        // Without ENTER the run ends with the field still open, leaving prompt and input on
        // screen.
        test::keys("!");
        EXPECT_TRUE(run());
        EXPECT_EQ(test::trimmed_row(1), c.prompt);
        EXPECT_EQ(test::fg(1, 1), PROMPT_FORE);
        EXPECT_EQ(test::trimmed_row(3), std::string(c.title) + "!");
        EXPECT_EQ(test::fg(1, 3), INPUT_FORE);
    }
}

TEST_F(TitleMenu, EraseAndEmptyEntryBothLeaveTheShortMenuOnMakeATitle) {
    session.text.title = "Animals";
    test::down(2);
    test::enter();
    EXPECT_TRUE(run());
    EXPECT_EQ(session.text.title, "");
    // Erasing was item 2, but the highlight moves to 1; number 2 in the short menu would be the
    // colours item.
    expect_items(SHORT_MENU, 1);

    test::reset_program_state();
    session.text.title = "Animals";
    test::down();
    test::enter();
    // Ctrl-X empties the field, so the ENTER after it stores an empty title.
    test::key(con::K_CTRL_X);
    test::enter();
    EXPECT_TRUE(run());
    EXPECT_EQ(session.text.title, "");
    expect_items(SHORT_MENU, 1);
}

TEST_F(TitleMenu, CaseChangesTouchOnlyAToZ) {
    struct {
        int item;
        const char *expected;
    } cases[] = {
        {3, "CAF\x82 AU LAIT 42"},
        {4, "caf\x82 au lait 42"},
    };
    for (const auto &c : cases) {
        test::reset_program_state();
        // \x82 is an accented e in CP437: a letter, but outside A to Z, so both conversions must
        // leave it alone.
        session.text.title = "Caf\x82 au Lait 42";
        test::down(c.item);
        test::enter();
        EXPECT_TRUE(run());
        EXPECT_EQ(session.text.title, c.expected);
        expect_items(LONG_MENU, c.item);
    }
}

TEST_F(TitleMenu, SeventyCharactersFitAndTheSeventyFirstIsDropped) {
    test::down();
    test::enter();
    // The 71st character is dropped without a bell, and the ENTER after it still accepts the other
    // 70.
    test::keys(std::string(71, 'a') + "\r");
    EXPECT_TRUE(run());
    EXPECT_EQ(session.text.title, std::string(70, 'a'));
    EXPECT_EQ(test::bells(), 0);
    EXPECT_EQ(test::trimmed_row(5), "Title:  " + std::string(70, 'a'));
}

TEST_F(TitleMenu, EscapeKeepsTheOldTitle) {
    session.text.title = "Keep me";
    test::down();
    test::enter();
    test::keys("xyz");
    test::esc();
    // ESC ends only the editing: the typed text is discarded and the menu goes on running.
    EXPECT_TRUE(run());
    EXPECT_EQ(session.text.title, "Keep me");
}

TEST_F(TitleMenu, ColourMenuReturnsToItsItem) {
    struct {
        const char *title;
        // The colours item is last in both menus: number 2 without a title, 5 with one.
        int colours_item;
    } cases[] = {{"", 2}, {"T", 5}};
    for (const auto &c : cases) {
        test::reset_program_state();
        session.text.title = c.title;
        test::down(c.colours_item);
        test::enter();
        test::enter();  // "Exit this menu."
        EXPECT_TRUE(run());
        EXPECT_EQ(test::fg(1, 8 + 2 * c.colours_item), MENU_HIGHLIGHT);
        EXPECT_EQ(test::trimmed_row(8 + 2 * c.colours_item), "Change Screen Colours");
    }
}

TEST_F(TitleMenu, TitleIsSatisfactoryLeaves) {
    session.text.title = "T";
    // One ENTER is enough even with a title set: item 0 asks nothing before leaving.
    test::enter();
    EXPECT_FALSE(run());
}
