// The menu engine on the headless console: layout, title band, highlight,
// every key with its bell or silence, and pop-ups opened from items.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

// Item and option texts must outlive the menu call; they live here.
std::vector<std::string> item_texts, pop_texts;

// Sets the globals that menu() reads. The texts are moved into the file-level vectors before their
// addresses are taken, so the pointers in item and pops hold until the next call replaces those
// vectors.
void describe(std::vector<std::string> texts, int cols, int spc, int hdr, const char *title = "",
              std::vector<std::string> options = {}) {
    item_texts = std::move(texts);
    pop_texts = std::move(options);
    // Items without options get an empty string, which means no pop-up; a shorter options list is
    // therefore fine.
    pop_texts.resize(item_texts.size());
    for (std::size_t i = 0; i < item_texts.size(); ++i) {
        item[i] = item_texts[i].data();
        pops[i] = pop_texts[i].data();
    }
    n_items = static_cast<int>(item_texts.size());
    columns = cols;
    spacing = spc;
    headers = hdr;
    std::snprintf(menu_title, sizeof menu_title, "%s", title);
}

std::vector<std::string> numbered(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("Item " + std::to_string(i));
    return v;
}

// Runs the menu; true when it returned (rather than running out of keys).
bool run_menu() {
    // A test that queues no closing ENTER expects false here, then inspects the screen and globals
    // as the last key left them.
    return !test::run_until_keys_run_out([] { menu(); });
}

struct place {
    int x, y;
};
// Asks the menu's own itemxy for the position by letting it move the cursor and reading that back.
// The cursor stays there, so cursor checks must come before a call to this.
place place_of(int i) {
    itemxy(i);
    return {con::wherex(), con::wherey()};
}

class MenuEngine : public test::Screen {};

TEST_F(MenuEngine, LaysOutTwentyOneItemsInThreeColumns) {
    describe(numbered(21), 3, 1, 4);
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(column_width, 26);
    for (int i = 0; i < 21; ++i) {
        // Items run down the columns, 21 / 3 = 7 to a column, and a column is 80 / 3 = 26 wide.
        // Item 8 lands in the second column at x = 27, y = 6, the first row being the one after
        // the 4 header rows.
        int x = (i / 7) * 26 + 1, y = i % 7 + 5;
        SCOPED_TRACE(i);
        EXPECT_EQ(test::text_at(x, y, static_cast<int>(item_texts[i].size())), item_texts[i]);
        EXPECT_EQ(place_of(i).x, x);
        EXPECT_EQ(place_of(i).y, y);
    }
}

// With 6 header rows and a spacing of 2 the items stand on rows 8, 10 and 12. Column 15, just past
// the text, must keep the plain background, and so must the neighbouring items keep their plain
// foreground.
TEST_F(MenuEngine, HighlightCoversExactlyTheItemText) {
    describe({"Leave this menu", "Word List Menu", "Make a puzzle"}, 1, 2, 6);
    chosen_i = 1;
    EXPECT_FALSE(run_menu());
    // Item 1 on row 10, 14 characters long.
    EXPECT_EQ(test::fg(1, 10), menu_Fore);
    EXPECT_EQ(test::bg(1, 10), menu_Back);
    EXPECT_EQ(test::fg(14, 10), menu_Fore);
    EXPECT_EQ(test::bg(15, 10), menu_back);
    EXPECT_EQ(test::fg(1, 8), menu_fore);
    EXPECT_EQ(test::fg(1, 12), menu_fore);
    EXPECT_EQ(con::wherex(), 1);
    EXPECT_EQ(con::wherey(), 10);
}

TEST_F(MenuEngine, TitleBandIsCentredInTitleColours) {
    const char *title = "M A I N   M E N U";  // 17 characters: column (80 - 17) / 2 = 31
    describe(numbered(2), 1, 2, 6, title);
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(test::text_at(31, 2, 17), title);
    EXPECT_EQ(test::text_at(30, 2, 1), " ");
    // The band is three rows high and spans the full width, though the text is only on the middle
    // row; row 4 lies outside it.
    for (int y = 1; y <= 3; ++y) {
        EXPECT_EQ(test::fg(1, y), title_fore);
        EXPECT_EQ(test::bg(80, y), title_back);
    }
    EXPECT_EQ(test::bg(1, 4), 0);
}

// The caller's text is written before the menu runs, so it survives only if an empty title draws
// no band over it.
TEST_F(MenuEngine, EmptyTitleLeavesTheTopRowsAsDrawn) {
    con::gotoxy(1, 2);
    con::cputs("caller's own row");
    describe(numbered(2), 1, 2, 6);
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(test::text_at(1, 2, 16), "caller's own row");
    EXPECT_EQ(test::bg(1, 2), menu_back);
}

// Six items allow indexes 0 to 5. The menu must correct chosen_i itself as well as the highlight,
// since callers read it afterwards.
TEST_F(MenuEngine, OutOfRangeChosenItemHighlightsItemZero) {
    describe(numbered(6), 1, 1, 4);
    chosen_i = 7;
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(chosen_i, 0);
    EXPECT_EQ(test::fg(1, 5), menu_Fore);
}

// Keys as a script: E(n) an extended key, C(c) a character typed.
struct key_step {
    bool extended;
    int code;
};
key_step E(int scan) { return {true, scan}; }
key_step C(int c) { return {false, c}; }

// One row of the table: n items in cols columns, with the highlight at start. The keys must bring
// it to expected, and bells counts the rings over the whole script, not per key.
struct key_case {
    const char *what;
    int n, cols, start;
    std::vector<key_step> keys;
    int expected;
    int bells;
};

// GoogleTest finds this through the namespace of key_case and prints the description instead of
// raw bytes when a case fails.
void PrintTo(const key_case &c, std::ostream *os) { *os << c.what; }

class MenuKeys : public test::Screen, public ::testing::WithParamInterface<key_case> {};

TEST_P(MenuKeys, MovesTheHighlightOrRings) {
    const key_case &c = GetParam();
    describe(numbered(c.n), c.cols, 1, 4);
    chosen_i = c.start;
    // The whole script is queued before the menu starts; the menu then consumes it and stops when
    // the keys run out.
    for (const key_step &k : c.keys) k.extended ? test::ext(k.code) : test::key(k.code);
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(chosen_i, c.expected);
    EXPECT_EQ(test::bells(), c.bells);
    place p = place_of(c.expected);
    EXPECT_EQ(test::fg(p.x, p.y), menu_Fore);
    // When the highlight has not moved, the old place is also the new one and must stay
    // highlighted, so this check would contradict the one above.
    if (c.expected != c.start) {
        place old = place_of(c.start);
        EXPECT_EQ(test::fg(old.x, old.y), menu_fore);
    }
}

using namespace con;
INSTANTIATE_TEST_SUITE_P(
    Table, MenuKeys,
    ::testing::Values(
        key_case{"up on item 0 rings", 6, 1, 0, {E(SC_UP)}, 0, 1},
        key_case{"down on the last item rings", 6, 1, 5, {E(SC_DOWN)}, 5, 1},
        key_case{"home on item 0 rings", 6, 1, 0, {E(SC_HOME)}, 0, 1},
        key_case{"end on the last item rings", 6, 1, 5, {E(SC_END)}, 5, 1},
        key_case{"end and home", 6, 1, 2, {E(SC_END), E(SC_HOME)}, 0, 0},
        key_case{"down twice, up once", 6, 1, 0, {E(SC_DOWN), E(SC_DOWN), E(SC_UP)}, 1, 0},
        key_case{"left and right in one column ring", 6, 1, 2, {E(SC_LEFT), E(SC_RIGHT)}, 2, 2},
        key_case{"right from 3 of 7 in 2 columns rings", 7, 2, 3, {E(SC_RIGHT)}, 3, 1},
        key_case{"right from 2 goes to 6", 7, 2, 2, {E(SC_RIGHT)}, 6, 0},
        key_case{"down from 6 rings", 7, 2, 6, {E(SC_DOWN)}, 6, 1},
        key_case{"pgdn from 4 goes to 6", 7, 2, 4, {E(SC_PGDN)}, 6, 0},
        key_case{"pgdn on the lowest item rings", 7, 2, 3, {E(SC_PGDN)}, 3, 1},
        key_case{"pgup from 6 goes to 4", 7, 2, 6, {E(SC_PGUP)}, 4, 0},
        key_case{"pgup on a top item rings", 7, 2, 4, {E(SC_PGUP)}, 4, 1},
        key_case{"up from the top of column 2 rings", 7, 2, 4, {E(SC_UP)}, 4, 1},
        key_case{"down from the bottom of column 1 rings", 7, 2, 3, {E(SC_DOWN)}, 3, 1},
        key_case{"left from 5 goes to 1", 7, 2, 5, {E(SC_LEFT)}, 1, 0},
        key_case{"left from column 1 rings", 7, 2, 1, {E(SC_LEFT)}, 1, 1},
        key_case{"capital P moves down", 6, 1, 0, {C('P')}, 1, 0},
        key_case{"lower-case p rings", 6, 1, 0, {C('p')}, 0, 1},
        key_case{"capitals H G O act as up, home, end", 6, 1, 3, {C('H'), C('G'), C('O')}, 5, 0},
        key_case{"capitals K M I Q act as left, right, pgup, pgdn", 7, 2, 1,
                 {C('M'), C('Q'), C('K'), C('I')}, 0, 0},
        key_case{"ESC rings and stays", 6, 1, 2, {C(K_ESC)}, 2, 1},
        key_case{"digits and function keys ring", 6, 1, 2, {C('1'), E(SC_F1)}, 2, 2},
        key_case{"a second 0 is ignored", 6, 1, 2, {C(0), C(0)}, 2, 0}),
    [](const auto &param_info) {
        std::string name;
        // Test names may hold only letters, digits and underscores. Descriptions must still differ
        // after the replacement, because GoogleTest rejects duplicate names. The cast keeps
        // isalnum within its valid range for negative chars.
        for (const char *p = param_info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(MenuEngine, EnterOnAnItemWithoutPopUpReturnsAndClears) {
    describe(numbered(3), 1, 1, 4, "T I T L E");
    chosen_i = 2;
    test::enter();
    EXPECT_TRUE(run_menu());
    EXPECT_EQ(chosen_i, 2);
    EXPECT_EQ(chosen_p, 0);
    // Row 2 held the title, row 5 the first item and row 7 the chosen one; all must be blank after
    // the return.
    for (int y : {2, 5, 7}) EXPECT_EQ(test::trimmed_row(y), "");
    EXPECT_EQ(test::bg(1, 2), menu_back);
    EXPECT_EQ(test::bells(), 0);
}

// The first run only draws the menu, to get a reference dump. In the second, option 0 closes the
// pop-up without leaving the menu, so the run ends for lack of keys and the screen must match the
// dump exactly.
TEST_F(MenuEngine, PopUpFirstOptionKeepsTheMenuOnTheSameItem) {
    describe({"Leave this menu", "Change list"}, 1, 2, 6, "", {"", "$do nothing$previous list$next list"});
    chosen_i = 1;
    EXPECT_FALSE(run_menu());
    const std::string before = con::headless::dump();
    test::enter();  // opens the pop-up
    test::enter();  // "do nothing"
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(con::headless::dump(), before);
    EXPECT_EQ(chosen_i, 1);
    EXPECT_EQ(test::fg(1, 10), menu_Fore);
    EXPECT_EQ(con::wherex(), 1);
    EXPECT_EQ(con::wherey(), 10);
    EXPECT_EQ(test::bells(), 0);
}

// Options count from 0, so two steps down choose number 2, "next list". The last check makes sure
// that showing the pop-up leaves the caller's $-separated string unchanged.
TEST_F(MenuEngine, PopUpOptionReturnsWithItsNumber) {
    describe({"Leave this menu", "Change list"}, 1, 2, 6, "", {"", "$do nothing$previous list$next list"});
    chosen_i = 1;
    test::enter();
    test::down(2);
    test::enter();
    EXPECT_TRUE(run_menu());
    EXPECT_EQ(chosen_i, 1);
    EXPECT_EQ(chosen_p, 2);
    EXPECT_EQ(pop_texts[1], "$do nothing$previous list$next list");
}

TEST_F(MenuEngine, PopUpHangsFromTheMiddleOfTheItemColumn) {
    // Item 1 of 2 columns: column width 40, so the box is centred on column
    // 1 + 20 = 21 and row 10: options 10 characters wide start at 21 - 5 = 16
    // on rows 9 and 10.
    describe({"Leave", "Change", "x"}, 2, 2, 6, "", {"", "$do nothing$next list"});
    chosen_i = 1;
    test::enter();
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(test::text_at(16, 9, 10), "do nothing");
    EXPECT_EQ(test::text_at(16, 10, 10), "next list ");
    // The frame's corner sits one column left of and one row above the first option.
    EXPECT_EQ(static_cast<unsigned char>(test::text_at(15, 8, 1)[0]), 201);
}

// The string "$$" holds only empty options. ENTER then opens nothing, and the menu goes on with
// the same item and no bell.
TEST_F(MenuEngine, RefusedOptionStringKeepsTheMenuRunning) {
    describe({"Leave", "Broken"}, 1, 1, 4, "", {"", "$$"});
    chosen_i = 1;
    test::enter();
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(chosen_i, 1);
    EXPECT_EQ(test::bells(), 0);
}

// The largest option string pop_up takes (20 options of 78 characters)
// reaches the pop-up whole from a buffer that is gone before the menu runs.
TEST_F(MenuEngine, SetMenuItemKeepsItsOwnCopies) {
    {
        std::string options;
        for (int k = 0; k < MAX_POP_OPTIONS; ++k)
            options += "$" + std::string(MAX_POP_OPTION_LEN - 1, static_cast<char>('a' + k)) + "z";
        std::string text = "Many options";
        set_menu_item(0, text.c_str(), options.c_str());
        // Overwriting the buffers before they go out of scope makes a stored pointer show up as
        // '#' characters rather than pass by luck.
        text.assign(text.size(), '#');
        options.assign(options.size(), '#');
    }
    n_items = 1;
    columns = spacing = 1;
    headers = 4;
    // The first ENTER opens the pop-up, END goes to its last option and the second ENTER takes it,
    // giving 20 - 1 = 19.
    test::enter();
    test::ext(con::SC_END);
    test::enter();
    EXPECT_TRUE(run_menu());
    EXPECT_EQ(chosen_p, MAX_POP_OPTIONS - 1);
    EXPECT_STREQ(item[0], "Many options");
    // Each option adds its '$' to the 78 characters, so the full copy is 20 * 79 = 1580 long.
    EXPECT_EQ(std::strlen(pops[0]), static_cast<std::size_t>(MAX_POP_OPTIONS * (MAX_POP_OPTION_LEN + 1)));
}

// The callable sees the opening item as chosen_i and then changes it, as a sub-menu would; the old
// value must be back afterwards. Starting seen at -1 exposes a callable that was not run.
TEST_F(MenuEngine, SubMenuLeavesTheHighlightOnTheItemThatOpenedIt) {
    chosen_i = 3;
    int seen = -1;
    run_sub_menu([&seen] {
        seen = chosen_i;
        chosen_i = 0;
    });
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(chosen_i, 3);
}

// Width 6 adds three blanks to "abc". A width below the present length changes nothing and does
// not cut the string; the buffer needs room for the width and the closing zero.
TEST(PadBlanks, PadsShortStringsOnly) {
    char s[16] = "abc";
    pad_blanks(s, 6);
    EXPECT_STREQ(s, "abc   ");
    pad_blanks(s, 2);
    EXPECT_STREQ(s, "abc   ");
}

}  // namespace
