// The menu engine on the headless console: layout, title band, highlight,
// every key with its bell or silence, and pop-ups opened from items.
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

// The menu the test runs, the run that shows it, and what it returned.
menu_description current;
std::optional<menu_run> runner;
menu_choice chosen{-1, -1};

void describe(std::vector<std::string> texts, int cols, int spc, int hdr, const char *title = "",
              std::vector<std::string> options = {}) {
    options.resize(texts.size());
    current = {title, cols, spc, hdr, {}};
    for (std::size_t i = 0; i < texts.size(); ++i) current.items.push_back({texts[i], options[i], nullptr});
}

std::vector<std::string> numbered(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("Item " + std::to_string(i));
    return v;
}

// Shows the menu; true when it returned (rather than running out of keys).
bool show_menu(int highlight = 0) {
    runner.emplace(current, highlight);
    return !test::run_until_keys_run_out([] { chosen = runner->run(); });
}

int highlighted() { return runner->highlighted(); }

struct place {
    int x, y;
};
place place_of(int i) {
    runner->itemxy(i);
    return {con::wherex(), con::wherey()};
}

class MenuEngine : public test::Screen {};

TEST_F(MenuEngine, LaysOutTwentyOneItemsInThreeColumns) {
    describe(numbered(21), 3, 1, 4);
    EXPECT_FALSE(show_menu());
    EXPECT_EQ(runner->column_width(), 26);
    for (int i = 0; i < 21; ++i) {
        int x = (i / 7) * 26 + 1, y = i % 7 + 5;
        SCOPED_TRACE(i);
        EXPECT_EQ(test::text_at(x, y, static_cast<int>(current.items[i].text.size())), current.items[i].text);
        EXPECT_EQ(place_of(i).x, x);
        EXPECT_EQ(place_of(i).y, y);
    }
}

TEST_F(MenuEngine, HighlightCoversExactlyTheItemText) {
    describe({"Leave this menu", "Word List Menu", "Make a puzzle"}, 1, 2, 6);
    EXPECT_FALSE(show_menu(1));
    // Item 1 on row 10, 14 characters long.
    EXPECT_EQ(test::fg(1, 10), colours_of(role::menu_hi).fore);
    EXPECT_EQ(test::bg(1, 10), colours_of(role::menu_hi).back);
    EXPECT_EQ(test::fg(14, 10), colours_of(role::menu_hi).fore);
    EXPECT_EQ(test::bg(15, 10), colours_of(role::menu).back);
    EXPECT_EQ(test::fg(1, 8), colours_of(role::menu).fore);
    EXPECT_EQ(test::fg(1, 12), colours_of(role::menu).fore);
    EXPECT_EQ(con::wherex(), 1);
    EXPECT_EQ(con::wherey(), 10);
}

TEST_F(MenuEngine, TitleBandIsCentredInTitleColours) {
    const char *title = "M A I N   M E N U";  // 17 characters: column (80 - 17) / 2 = 31
    describe(numbered(2), 1, 2, 6, title);
    EXPECT_FALSE(show_menu());
    EXPECT_EQ(test::text_at(31, 2, 17), title);
    EXPECT_EQ(test::text_at(30, 2, 1), " ");
    for (int y = 1; y <= 3; ++y) {
        EXPECT_EQ(test::fg(1, y), colours_of(role::title).fore);
        EXPECT_EQ(test::bg(80, y), colours_of(role::title).back);
    }
    EXPECT_EQ(test::bg(1, 4), 0);
}

TEST_F(MenuEngine, EmptyTitleLeavesTheTopRowsAsDrawn) {
    con::gotoxy(1, 2);
    con::cputs("caller's own row");
    describe(numbered(2), 1, 2, 6);
    EXPECT_FALSE(show_menu());
    EXPECT_EQ(test::text_at(1, 2, 16), "caller's own row");
    EXPECT_EQ(test::bg(1, 2), colours_of(role::menu).back);
}

TEST_F(MenuEngine, OutOfRangeChosenItemHighlightsItemZero) {
    describe(numbered(6), 1, 1, 4);
    EXPECT_FALSE(show_menu(7));
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(test::fg(1, 5), colours_of(role::menu_hi).fore);
}

// Keys as a script: E(n) an extended key, C(c) a character typed.
struct key_step {
    bool extended;
    int code;
};
key_step E(int scan) { return {true, scan}; }
key_step C(int c) { return {false, c}; }

struct key_case {
    const char *what;
    int n, cols, start;
    std::vector<key_step> keys;
    int expected;
    int bells;
};

void PrintTo(const key_case &c, std::ostream *os) { *os << c.what; }

class MenuKeys : public test::Screen, public ::testing::WithParamInterface<key_case> {};

TEST_P(MenuKeys, MovesTheHighlightOrRings) {
    const key_case &c = GetParam();
    describe(numbered(c.n), c.cols, 1, 4);
    for (const key_step &k : c.keys) k.extended ? test::ext(k.code) : test::key(k.code);
    EXPECT_FALSE(show_menu(c.start));
    EXPECT_EQ(highlighted(), c.expected);
    EXPECT_EQ(test::bells(), c.bells);
    place p = place_of(c.expected);
    EXPECT_EQ(test::fg(p.x, p.y), colours_of(role::menu_hi).fore);
    if (c.expected != c.start) {
        place old = place_of(c.start);
        EXPECT_EQ(test::fg(old.x, old.y), colours_of(role::menu).fore);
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
        for (const char *p = param_info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(MenuEngine, EnterOnAnItemWithoutPopUpReturnsAndClears) {
    describe(numbered(3), 1, 1, 4, "T I T L E");
    test::enter();
    EXPECT_TRUE(show_menu(2));
    EXPECT_EQ(chosen.item, 2);
    EXPECT_EQ(chosen.option, 0);
    for (int y : {2, 5, 7}) EXPECT_EQ(test::trimmed_row(y), "");
    EXPECT_EQ(test::bg(1, 2), colours_of(role::menu).back);
    EXPECT_EQ(test::bells(), 0);
}

TEST_F(MenuEngine, PopUpFirstOptionKeepsTheMenuOnTheSameItem) {
    describe({"Leave this menu", "Change list"}, 1, 2, 6, "", {"", "$do nothing$previous list$next list"});
    EXPECT_FALSE(show_menu(1));
    const std::string before = con::headless::dump();
    test::enter();  // opens the pop-up
    test::enter();  // "do nothing"
    EXPECT_FALSE(show_menu(1));
    EXPECT_EQ(con::headless::dump(), before);
    EXPECT_EQ(highlighted(), 1);
    EXPECT_EQ(test::fg(1, 10), colours_of(role::menu_hi).fore);
    EXPECT_EQ(con::wherex(), 1);
    EXPECT_EQ(con::wherey(), 10);
    EXPECT_EQ(test::bells(), 0);
}

TEST_F(MenuEngine, PopUpOptionReturnsWithItsNumber) {
    describe({"Leave this menu", "Change list"}, 1, 2, 6, "", {"", "$do nothing$previous list$next list"});
    test::enter();
    test::down(2);
    test::enter();
    EXPECT_TRUE(show_menu(1));
    EXPECT_EQ(chosen.item, 1);
    EXPECT_EQ(chosen.option, 2);
}

TEST_F(MenuEngine, PopUpHangsFromTheMiddleOfTheItemColumn) {
    // Item 1 of 2 columns: column width 40, so the box is centred on column
    // 1 + 20 = 21 and row 10: options 10 characters wide start at 21 - 5 = 16
    // on rows 9 and 10.
    describe({"Leave", "Change", "x"}, 2, 2, 6, "", {"", "$do nothing$next list"});
    test::enter();
    EXPECT_FALSE(show_menu(1));
    EXPECT_EQ(test::text_at(16, 9, 10), "do nothing");
    EXPECT_EQ(test::text_at(16, 10, 10), "next list ");
    EXPECT_EQ(static_cast<unsigned char>(test::text_at(15, 8, 1)[0]), 201);
}

TEST_F(MenuEngine, RefusedOptionStringKeepsTheMenuRunning) {
    describe({"Leave", "Broken"}, 1, 1, 4, "", {"", "$$"});
    test::enter();
    EXPECT_FALSE(show_menu(1));
    EXPECT_EQ(highlighted(), 1);
    EXPECT_EQ(test::bells(), 0);
}

// The largest option string pop_up takes (20 options of 78 characters)
// reaches the pop-up whole.
TEST_F(MenuEngine, TheLargestOptionStringReachesThePopUpWhole) {
    std::string options;
    for (int k = 0; k < MAX_POP_OPTIONS; ++k)
        options += "$" + std::string(MAX_POP_OPTION_LEN - 1, static_cast<char>('a' + k)) + "z";
    describe({"Many options"}, 1, 1, 4, "", {options});
    test::enter();
    test::ext(con::SC_END);
    test::enter();
    EXPECT_TRUE(show_menu());
    EXPECT_EQ(chosen.option, MAX_POP_OPTIONS - 1);
}

// ------------------------------------------------------------ run_menu
// A screen of menus: each pass draws the menu as things stand; an item's
// action runs and the menu comes back with the highlight on the item, or
// where the action puts it; an item without an action leaves, and so does
// an action that says so.
class RunMenu : public test::Screen {};

TEST_F(RunMenu, ActionsRunAndTheMenuComesBackUntilAnItemLeaves) {
    std::vector<std::string> log;
    int passes = 0;
    const auto pass = [&]() -> std::optional<menu_description> {
        ++passes;
        clear_menu_screen();
        return menu_description{"", 1, 1, 4,
                                {{"Leave", "", nullptr},
                                 {"Open", "", [&](menu_turn &) { log.push_back("open"); }},
                                 {"Move", "", [&](menu_turn &turn) { turn.highlight = 3; }},
                                 {"Pick", "$stay$one$two", [&](menu_turn &turn) {
                                      log.push_back("pick " + std::to_string(turn.option));
                                      turn.leave = turn.option == 2;
                                  }}}};
    };
    // "Open" twice (the highlight stays on it), "Move" (the highlight goes
    // to "Pick"), "Pick" with option one, then option two, which leaves.
    test::down();
    test::enter();
    test::enter();
    test::down();
    test::enter();
    test::enter();
    test::down();
    test::enter();
    test::enter();
    test::down(2);
    test::enter();
    EXPECT_FALSE(test::run_until_keys_run_out([&] { ::run_menu(pass); }));
    EXPECT_EQ(log, (std::vector<std::string>{"open", "open", "pick 1", "pick 2"}));
    EXPECT_EQ(passes, 5);
    EXPECT_EQ(con::headless::keys_left(), 0);

    // An item without an action leaves; a pass with no menu leaves at once.
    test::enter();
    EXPECT_FALSE(test::run_until_keys_run_out([&] { ::run_menu(pass); }));
    EXPECT_FALSE(test::run_until_keys_run_out([] { run_menu([] { return std::optional<menu_description>(); }); }));
}

// A screen opened from an item may run menus of its own; the menu that
// opened it comes back with its own highlight.
TEST_F(RunMenu, ASubScreenLeavesTheHighlightOnTheItemThatOpenedIt) {
    const menu_description inner{"", 1, 1, 4, {{"Back", "", nullptr}, {"Other", "", nullptr}}};
    const auto pass = [&]() -> std::optional<menu_description> {
        clear_menu_screen();
        return menu_description{"", 1, 1, 4,
                                {{"Leave", "", nullptr}, {"One", "", nullptr}, {"Two", "", nullptr},
                                 opening("Three", [&] { ::run_menu([&] { return std::optional(inner); }); })}};
    };
    test::down(3);
    test::enter();  // "Three"
    test::enter();  // "Back" of the inner menu
    EXPECT_TRUE(test::run_until_keys_run_out([&] { ::run_menu(pass); }));
    EXPECT_EQ(test::fg(1, 8), colours_of(role::menu_hi).fore);
    EXPECT_EQ(test::trimmed_row(8), "Three");
}

// ---------------------------------------------------------- pastes
// The screens whose keys are commands take none from a paste: run with a
// paste before the keys typed, each must end as it does without it, and
// quietly.  The paste holds what would act there: ENTER both ways, ESC, the
// capital P that moves a menu down, and the colour menu's f and b.
const char COMMAND_PASTE[] = "Pfb\r\n\x1bq x";

struct command_screen {
    const char *name;
    void (*typed)();
    int (*run)();
};

const command_screen COMMAND_SCREENS[] = {
    {"a menu", [] { test::down(); test::enter(); },
     [] {
         describe(numbered(3), 1, 1, 4, "T I T L E");
         return menu(current, 0).item;
     }},
    {"a pop-up", [] { test::down(); test::enter(); },
     [] {
         std::string op = "$stay$one$two";
         return pop_up(40, 12, op.data());
     }},
    {"the colour menu", [] { test::enter(); },
     [] {
         colour_menu();
         return 0;
     }},
    {"the ENTER or ESC pause", [] { test::esc(); }, [] { return get_c(1); }},
    {"the any-key pause", [] { test::key('k'); test::enter(); },
     [] {
         wait_for_any_key();
         return con::headless::keys_left();
     }},
};

struct ending {
    bool returned;
    int result;
    std::string screen;
    int bells;
    colour_set colours;
};

ending run_command_screen(const command_screen &c, bool after_a_paste) {
    test::reset_program_state();
    if (after_a_paste) test::paste(COMMAND_PASTE);
    c.typed();
    ending e{};
    e.returned = !test::run_until_keys_run_out([&] { e.result = c.run(); });
    e.screen = con::headless::dump();
    e.bells = test::bells();
    e.colours = session.colours;
    return e;
}

TEST(Pastes, ScreensOfCommandKeysIgnoreAPasteQuietly) {
    test::TempDir dir, empty;
    test::ChangeDir in{dir.path()};
    test::EnvVar path{"PATH", empty.path().c_str()};
    for (const command_screen &c : COMMAND_SCREENS) {
        SCOPED_TRACE(c.name);
        const ending typed = run_command_screen(c, false);
        const ending pasted = run_command_screen(c, true);
        ASSERT_TRUE(typed.returned);
        EXPECT_TRUE(pasted.returned);
        EXPECT_EQ(pasted.result, typed.result);
        EXPECT_EQ(pasted.screen, typed.screen);
        EXPECT_EQ(pasted.bells, typed.bells);
        EXPECT_EQ(pasted.colours, typed.colours);
    }
}

TEST(PadBlanks, PadsShortStringsOnly) {
    char s[16] = "abc";
    pad_blanks(s, 6);
    EXPECT_STREQ(s, "abc   ");
    pad_blanks(s, 2);
    EXPECT_STREQ(s, "abc   ");
}

}  // namespace
