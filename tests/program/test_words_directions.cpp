// The per-word and global direction editors on the headless console.
#include <cstring>
#include <string>

#include "support/harness.h"
#include "support/word_list.h"

namespace {

using test::put_words;

// Item k of a one-column menu, then option `option` of its pop-up.
void choose(int k, int option) {
    // The highlight stays where the last choice left it, so Home takes it back to item 0 and `k`
    // counts from the top each time. These calls only queue keys, which the editor reads once the
    // test runs it.
    test::ext(con::SC_HOME);
    test::down(k);
    test::enter();
    // A negative `option` means the item acts at once and has no pop-up. Option 0 is a real
    // choice, the first line of the pop-up, and needs Enter but no Down.
    if (option >= 0) {
        test::down(option);
        test::enter();
    }
}

// Bits of `direction_allowed`. In these tests pop-up option n stands for bit n-1: option 1 is east
// (1), option 2 is south (2), option 5 is 16 and option 8 is 128.
constexpr int EAST = 1, SOUTH = 2;

// ------------------------------------------------------- per-word editor
class WordDirections : public test::Screen {};

// No keys are queued, so the editor draws its first screen and stops at once, and the checks read
// that untouched screen.
TEST_F(WordDirections, ShowsTheSetAndTheItems) {
    put_words({{"CAT", EAST | SOUTH}});
    test::run_until_keys_run_out([] { edit_directions(0); });
    EXPECT_EQ(test::trimmed_row(2).substr(22), "DIRECTION EDITOR for the word CAT");
    EXPECT_EQ(test::trimmed_row(4), "Currently allowed directions for this word are:");
    // Eighteen columns take in the two blanks after "South", so a third direction name right
    // behind it would fail the check.
    EXPECT_EQ(test::row(5).substr(0, 18), "      East South  ");
    EXPECT_EQ(test::bg(80, 5), colours_of(role::analysis).back);
    const char *texts[] = {"Displayed directions are OK",     "Prohibit one specific direction",
                           "Allow one specific direction",    "Prohibit all diagonal directions",
                           "Allow East and South only",       "Allow all directions",
                           "Change Screen Colours"};
    // The items stand on every second row: item 0 on row 8, item 6 on row 20.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(test::trimmed_row(8 + 2 * i), texts[i]);
}

// The set goes from 3 to 2 to 0. With no direction left item 0 must not leave, so the keys run out
// while the notice is open and the run returns true. A return of false would mean that the editor
// ended by itself.
TEST_F(WordDirections, ProhibitingEveryDirectionBlocksTheWayOut) {
    put_words({{"CAT", EAST | SOUTH}});
    choose(1, 1);  // prohibit east
    choose(1, 2);  // prohibit south
    choose(0, -1);  // the notice opens instead of leaving
    EXPECT_TRUE(test::run_until_keys_run_out([] { edit_directions(0); }));
    EXPECT_EQ(session.words[0].direction_allowed, 0);
    // The row that names the allowed directions has to be blank when the set is 0.
    EXPECT_EQ(test::row(5), std::string(80, ' '));
    EXPECT_NE(test::row(8).find("You must allow at least one direction"), std::string::npos);

    // Closing the notice leaves the editor where it was; allowing one
    // direction lets the user out.
    choose(0, -1);
    test::enter();
    // Option 8 sets bit 7, so the set goes from 0 to 128. One direction is enough for item 0 to
    // leave, and the run then returns false.
    choose(2, 8);  // allow southwest
    choose(0, -1);
    EXPECT_FALSE(test::run_until_keys_run_out([] { edit_directions(0); }));
    EXPECT_EQ(session.words[0].direction_allowed, 128);
}

// Each case starts from the set `before`, picks one item and compares the set left in the session
// with `after`.
TEST_F(WordDirections, SetActions) {
    struct Case {
        int before, item, option, after;
    };
    // The four low bits are the straight directions and the four high bits the diagonals. Item 3
    // keeps the low ones, so a full set becomes 15 and 48 (16 + 32) becomes 0; an empty set is
    // therefore allowed inside the editor. Item 2 with option 5 adds 16, so 1 becomes 17, and item
    // 1 with option 5 takes it away again.
    const Case cases[] = {
        {ALL_DIRECTIONS, 3, -1, 15},  {48, 3, -1, 0},      {0, 4, -1, 3},
        {8, 5, -1, ALL_DIRECTIONS},   {1, 2, 5, 17},       {17, 1, 5, 1},
        {1, 1, 0, 1},  // "no change"
    };
    for (const Case &c : cases) {
        // The program state is reset for every case, so that no result depends on the case before
        // it.
        test::reset_program_state();
        put_words({{"CAT", c.before}});
        choose(c.item, c.option);
        // The editor is still open when the keys run out, so the check below shows that a change
        // reaches the session at once and not only on leaving.
        test::run_until_keys_run_out([] { edit_directions(0); });
        EXPECT_EQ(session.words[0].direction_allowed, c.after) << c.before << " item " << c.item;
    }
}

// ------------------------------------------------------- global editor
class GlobalDirections : public test::Screen {};

// Three words with every direction give a count of 3 on all eight lines. The labels differ in
// length, so the padding has to differ too: "East:" takes four blanks and "South:" three, and both
// lines end in their tenth column.
TEST_F(GlobalDirections, CountLinesAreRightAlignedInTwoColumns) {
    put_words({{"ANT", ALL_DIRECTIONS}, {"BEE", ALL_DIRECTIONS}, {"COW", ALL_DIRECTIONS}});
    test::run_until_keys_run_out([] { edit_global_directions(); });
    EXPECT_EQ(test::trimmed_row(2).substr(15), "G L O B A L   D I R E C T I O N S   E D I T O R");
    EXPECT_EQ(test::trimmed_row(4), "Currently allowed directions for ALL words are:");
    const char *lines[] = {"East:    3", "South:   3", "West:    3", "North:   3"};
    const char *right[] = {"Northeast:   3", "Southeast:   3", "Northwest:   3", "Southwest:   3"};
    // Rows 5 to 8 hold the straight directions from column 7 and the diagonals from column 47.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(test::text_at(7, 5 + i, 10), lines[i]);
        EXPECT_EQ(test::text_at(47, 5 + i, 14), right[i]);
    }
    EXPECT_EQ(test::bg(80, 8), colours_of(role::analysis).back);
    // Items stand on consecutive rows here, so item k is on row 10 + k and the last two, 7 and 8,
    // are on rows 17 and 18.
    EXPECT_EQ(test::trimmed_row(10), "Displayed directions are OK");
    EXPECT_EQ(test::trimmed_row(17), "See list of words that are allowed in one particular direction");
    EXPECT_EQ(test::trimmed_row(18), "Change Screen Colours");
}

// With no words every count is 0, and no word lacks a direction either, so item 0 still lets the
// user out.
TEST_F(GlobalDirections, TwoDigitCountsAndAnEmptyList) {
    test::run_until_keys_run_out([] { edit_global_directions(); });
    EXPECT_EQ(test::text_at(7, 5, 10), "East:    0");
    EXPECT_EQ(test::trimmed_row(10), "Displayed directions are OK");

    test::reset_program_state();
    // Ten words allow east only and two allow east and south (3), which makes 12 for east and 2
    // for south. The two-digit count takes one blank less, so the line keeps its width.
    put_words({{"AA", 1}, {"BB", 1}, {"CC", 1}, {"DD", 1}, {"EE", 1}, {"FF", 1},
               {"GG", 1}, {"HH", 1}, {"II", 1}, {"JJ", 1}, {"KK", 3}, {"LL", 3}});
    test::run_until_keys_run_out([] { edit_global_directions(); });
    EXPECT_EQ(test::text_at(7, 5, 10), "East:   12");
    EXPECT_EQ(test::text_at(7, 6, 10), "South:   2");
}

// Prohibiting east takes the only direction from ANT, while BEE keeps the rest. East is part of
// `ALL_DIRECTIONS`, so subtracting it clears just that bit.
TEST_F(GlobalDirections, AWordLeftWithoutDirectionsMustBeMended) {
    put_words({{"ANT", EAST}, {"BEE", ALL_DIRECTIONS}});
    choose(1, 1);  // prohibit east for every word
    test::run_until_keys_run_out([] { edit_global_directions(); });
    EXPECT_EQ(session.words[0].direction_allowed, 0);
    EXPECT_EQ(session.words[1].direction_allowed, ALL_DIRECTIONS - EAST);
    EXPECT_EQ(test::text_at(7, 5, 10), "East:    0");
    // Item 0 changes its text as soon as some word has an empty set, and names that word instead
    // of offering the way out.
    EXPECT_EQ(test::trimmed_row(10), "Edit directions for ANT");

    // Item 0 now opens the two-option pop-up; its second option opens the
    // per-word editor on that word.
    choose(0, 1);
    // The second run goes on from the session the first one left. The keys run out inside the
    // per-word editor, so its title is what remains on the screen.
    test::run_until_keys_run_out([] { edit_global_directions(); });
    EXPECT_EQ(test::trimmed_row(2).substr(22), "DIRECTION EDITOR for the word ANT");
}

// One key queue serves both editors: the first choice is read by the global editor, the next two
// by ANT's editor, and the end of the queue is met back in the global one. By then ANT is mended,
// so item 0 names COW, the next word with an empty set.
TEST_F(GlobalDirections, CannotLeaveUntilEveryWordHasADirection) {
    put_words({{"ANT", 0}, {"BEE", ALL_DIRECTIONS}, {"COW", 0}});
    choose(0, 1);  // mend ANT
    choose(5, -1);  // allow all directions in ANT's editor
    choose(0, -1);  // leave it
    test::run_until_keys_run_out([] { edit_global_directions(); });
    EXPECT_EQ(session.words[0].direction_allowed, ALL_DIRECTIONS);
    EXPECT_EQ(test::trimmed_row(10), "Edit directions for COW");
    EXPECT_TRUE(test::fg(1, 10) == colours_of(role::menu_hi).fore);

    test::reset_program_state();
    put_words({{"ANT", 0}});
    // Option 0 of the pop-up changes nothing, so ANT still has no direction and the editor must
    // stay open until the keys run out.
    choose(0, 0);  // "do nothing"
    EXPECT_TRUE(test::run_until_keys_run_out([] { edit_global_directions(); }));
    // Item 5 of the global menu works on all words at once, so it mends ANT without a visit to the
    // per-word editor, and item 0 then leaves.
    choose(5, -1);  // allow all directions for every word
    choose(0, -1);
    EXPECT_FALSE(test::run_until_keys_run_out([] { edit_global_directions(); }));
}

// Columns fill downwards from row 3 to row 20. The 18th word, RR, ends the first column, and the
// 19th and 20th, SS and TT, start the second beside AA and BB.
TEST_F(GlobalDirections, ListsTheWordsAllowedOneDirectionInColumnsOfEighteen) {
    put_words({{"AA", 1}, {"BB", 1}, {"CC", 1}, {"DD", 1}, {"EE", 1}, {"FF", 1}, {"GG", 1},
               {"HH", 1}, {"II", 1}, {"JJ", 1}, {"KK", 1}, {"LL", 1}, {"MM", 1}, {"NN", 1},
               {"OO", 1}, {"PP", 1}, {"QQ", 1}, {"RR", 1}, {"SS", 1}, {"TT", 1}});
    choose(7, 1);  // east
    // The keys run out at the pause under the list, so the list is still on the screen for the
    // checks.
    test::run_until_keys_run_out([] { edit_global_directions(); });
    EXPECT_EQ(test::trimmed_row(1), "The following words are allowed the direction EAST");
    EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
    EXPECT_EQ(test::trimmed_row(3), "AA                        SS");
    EXPECT_EQ(test::trimmed_row(4), "BB                        TT");
    EXPECT_EQ(test::trimmed_row(20), "RR");
    EXPECT_EQ(test::trimmed_row(23), "Hit the ENTER key to continue ...");

    // Only words with the bit are listed, in list order.
    test::reset_program_state();
    // South is bit 2, which is in 2 and in 3 (1 + 2) but not in 1, so BEE and COW are listed and
    // ANT is not.
    put_words({{"ANT", 1}, {"BEE", 2}, {"COW", 3}});
    choose(7, 2);  // south
    test::run_until_keys_run_out([] { edit_global_directions(); });
    EXPECT_EQ(test::trimmed_row(1), "The following words are allowed the direction SOUTH");
    EXPECT_EQ(test::trimmed_row(3), "BEE");
    EXPECT_EQ(test::trimmed_row(4), "COW");
    EXPECT_EQ(test::trimmed_row(5), "");

    // After the pause the editor comes back with the highlight on item 7.
    test::reset_program_state();
    put_words({{"ANT", 1}});
    choose(7, 1);
    test::enter();
    test::run_until_keys_run_out([] { edit_global_directions(); });
    // Item 7 is on row 10 + 7 = 17.
    EXPECT_EQ(test::fg(1, 17), colours_of(role::menu_hi).fore);
}

}  // namespace
