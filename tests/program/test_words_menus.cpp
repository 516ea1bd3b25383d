// The word list screens on the headless console: the word list menu in both
// faces, the entry screen, the word list editor and the word editor.
#include <cstring>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/word_list.h"

namespace {

using test::words_now;

// Distinct and in alphabetical order, so entry i is also at place i of the sorted list. None lies
// inside another, so the entry screen accepts all of them.
const char *const TWENTY[] = {"ANT", "BEE", "CAT", "DOG", "EEL", "FOX", "GNU", "HEN", "IBIS", "JAY",
                              "KOI", "LARK", "MOLE", "NEWT", "OWL", "PIG", "QUAIL", "RAM", "SEAL", "TOAD"};

// Puts the first `n` names straight into the session without the checks of the entry screen. `n`
// may not exceed 20, the length of the table.
void fill_list(int n) {
    initialize_word_list();
    for (int i = 0; i < n; ++i) session.words.add({TWENTY[i]});
}

// Both colours must match, since another role could share one of them with the highlight.
bool highlighted(int x, int y) { return test::fg(x, y) == colours_of(role::menu_hi).fore && test::bg(x, y) == colours_of(role::menu_hi).back; }

// ---------------------------------------------------------- word list menu
class WordListMenu : public test::Screen {};

// Taking out any word but the last sorts the list again, so words standing
// as they were typed come out sorted.
TEST_F(WordListMenu, DeletingAWordSortsTheRestUnlessItWasTheLast) {
    test::put_words({{"ZOO", 1}, {"BEE", 2}, {"ANT", 4}});
    // Index 2 is the last word, so nothing is sorted and ZOO stays ahead of BEE.
    delete_word(2);
    EXPECT_EQ(words_now(), (std::vector<std::string>{"ZOO", "BEE"}));
    // Both indexes lie outside the list of two words, one beyond its end and one negative. The
    // test goes on only if both calls return.
    delete_word(5);
    delete_word(-1);
    test::put_words({{"ZOO", 1}, {"BEE", 2}, {"ANT", 4}});
    // BEE stands in the middle, so its removal sorts ZOO and ANT.
    delete_word(1);
    EXPECT_EQ(words_now(), (std::vector<std::string>{"ANT", "ZOO"}));
    // The 4 was given to ANT, so the set of directions has to move with its word when the list is
    // sorted.
    EXPECT_EQ(session.words[0].direction_allowed, 4);
}

// The menu has two faces, chosen by whether the list holds any words. This one has five items on
// rows 7 to 15; row 17, where the sixth item of the other face stands, must be blank.
TEST_F(WordListMenu, EmptyListShowsFiveItemsWithTheCountAbove) {
    test::run_until_keys_run_out([] { word_list_menu(); });
    EXPECT_EQ(test::trimmed_row(2).substr(25), "W O R D   L I S T   M E N U");
    EXPECT_EQ(test::trimmed_row(4), "Number of words being used:  0");
    EXPECT_EQ(test::bg(1, 4), colours_of(role::analysis).back);
    EXPECT_EQ(test::bg(80, 4), colours_of(role::analysis).back);
    const char *texts[] = {"Leave this menu", "Type a whole list of words",
                           "Retrieve a previously saved list of words",
                           "Extract words from an ASCII file", "Change Screen Colours"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(test::trimmed_row(7 + 2 * i), texts[i]);
    EXPECT_EQ(test::trimmed_row(17), "");
    EXPECT_TRUE(highlighted(1, 7));
}

// Item 1 opens the entry screen, the first Enter after "cat" takes the word and the second, on an
// empty line, ends the entry. The menu comes back in its other face, with the highlight on item 1,
// which is on row 9.
TEST_F(WordListMenu, TypingOneWordBringsTheSixItemsWithTheHighlightOnItemOne) {
    test::down();
    test::enter();
    test::keys("cat");
    test::enter();
    test::enter();
    test::run_until_keys_run_out([] { word_list_menu(); });
    EXPECT_EQ(words_now(), (std::vector<std::string>{"CAT"}));
    EXPECT_EQ(test::trimmed_row(4), "Number of words being used:  1");
    const char *texts[] = {"Leave this menu",       "Edit the list of words",
                           "Global Directions Menu", "Erase the entire list",
                           "Save this list in a file", "Change Screen Colours"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(test::trimmed_row(7 + 2 * i), texts[i]);
    EXPECT_TRUE(highlighted(1, 9));
    EXPECT_FALSE(highlighted(1, 7));
}

// Item 3 is on row 7 + 2 * 3 = 13. Its pop-up opens on "do nothing", so a hasty second Enter
// leaves the list as it was.
TEST_F(WordListMenu, DoNothingKeepsTheMenuAndWipeOutEmptiesTheList) {
    test::set_words({"CAT", "DOG"});
    test::down(3);
    test::enter();
    test::enter();  // "do nothing"
    test::run_until_keys_run_out([] { word_list_menu(); });
    EXPECT_EQ(session.words.size(), 2);
    EXPECT_EQ(test::trimmed_row(13), "Erase the entire list");
    EXPECT_TRUE(highlighted(1, 13));

    // Starts afresh, so that the three Downs count from item 0 again.
    test::reset_program_state();
    test::set_words({"CAT", "DOG"});
    test::down(3);
    test::enter();
    test::down();
    test::enter();  // "wipe out the whole list"
    test::run_until_keys_run_out([] { word_list_menu(); });
    EXPECT_EQ(session.words.size(), 0);
    // The highlight keeps its position and not its meaning: after the wipe the menu shows its
    // other face, and the same item 3 is now the extraction.
    EXPECT_EQ(test::trimmed_row(13), "Extract words from an ASCII file");
    EXPECT_TRUE(highlighted(1, 13));
    EXPECT_EQ(test::trimmed_row(4), "Number of words being used:  0");
}

// The pop-up of item 1 offers "type more words" as option 2. With 20 words in the list it leads to
// the message instead of the entry screen, and the keys run out at the pause.
TEST_F(WordListMenu, TypeMoreWordsRefusesAFullList) {
    fill_list(MAX_WORDS);
    test::down();
    test::enter();
    test::down(2);
    test::enter();  // "type more words"
    test::run_until_keys_run_out([] { word_list_menu(); });
    EXPECT_EQ(test::trimmed_row(1), "The current list is FULL.");
    EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
    EXPECT_EQ(test::trimmed_row(3), "Hit the ENTER key to continue ...");
    EXPECT_EQ(session.words.size(), MAX_WORDS);
}

// Item 3 is the extraction only while the list is empty. The four words it brings change the face
// of the menu, and the highlight moves to item 1 on row 9 instead of staying on item 3.
TEST_F(WordListMenu, ExtractionIntoAnEmptyListThroughTheMenu) {
    const std::string path = std::string(LEXIGRV_FIXTURES) + "/words/cat.txt";
    test::down(3);
    test::enter();
    test::keys(path);
    test::enter();
    test::keys("3");
    test::enter();
    test::keys("0");
    test::enter();
    test::run_until_keys_run_out([] { word_list_menu(); });
    EXPECT_EQ(words_now(), (std::vector<std::string>{"CAT", "MAT", "SAT", "THE"}));
    EXPECT_TRUE(highlighted(1, 9));
}

TEST_F(WordListMenu, SaveAndRetrieveThroughTheMenus) {
    test::TempDir dir;
    test::ChangeDir here(dir.path());
    test::set_words({"LION", "TIGER"});
    // The set 3 is east (1) and south (2), which the file spells out as "east south". TIGER keeps
    // the full set and is written as "all".
    session.words[0].direction_allowed = 3;
    test::down(4);
    test::enter();  // "Save this list in a file"
    test::keys("zoo.txt");
    test::enter();
    test::enter();  // the pause after "Written to ..."
    test::run_until_keys_run_out([] { word_list_menu(); });
    // The line breaks in the search text make sure that each entry is a whole line of its own.
    EXPECT_NE(dir.read("zoo.txt").find("\nLION east south\nTIGER all\n"), std::string::npos);

    test::reset_program_state();
    // LION from the file lies inside LIONESS. The entry screen would refuse such a word as
    // similar, but a retrieval takes it, so both words of the file are counted and the list ends
    // with four, sorted.
    test::set_words({"LIONESS", "BEAR"});
    test::down();
    test::enter();
    test::down(3);
    test::enter();  // "append a file of words previously stored"
    test::down(2);
    test::enter();  // the picker: zoo.txt, after "../"
    test::run_until_keys_run_out([] { word_list_menu(); });
    EXPECT_EQ(words_now(), (std::vector<std::string>{"BEAR", "LION", "LIONESS", "TIGER"}));
    EXPECT_EQ(test::trimmed_row(1), "2 words taken from the file.");
    EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
}

// A word edited to lie inside another is saved, and retrieved with it.
TEST_F(WordListMenu, AListWithAWordInsideAnotherComesBackWhole) {
    // The whole journey is one queue of keys, so each step relies on where the step before left
    // the highlight. A change in the order of items in a menu or pop-up would send all later keys
    // astray.
    test::TempDir dir;
    test::ChangeDir here(dir.path());
    test::set_words({"CATALOG", "DOG"});
    test::down();
    test::enter();
    test::down();
    test::enter();  // "see/alter existing words"
    // The editor lists "Leave this menu", CATALOG, DOG and "Add another word". That is two to a
    // column, so Right goes from the first item straight to DOG.
    test::ext(con::SC_RIGHT);  // two items to a column: DOG heads the second
    test::enter();
    test::down();
    test::enter();  // "edit this word"
    // Ctrl-X clears the old text from the field; without it the new letters would not stand alone.
    test::key(con::K_CTRL_X);
    test::keys("cat");
    test::enter();
    // The highlight is still on the edited word, so Home is needed to reach the way out.
    test::ext(con::SC_HOME);
    test::enter();  // "Leave this menu"
    // The main menu is back on item 1, and three Downs lead to item 4.
    test::down(3);
    test::enter();  // "Save this list in a file"
    test::keys("cats.txt");
    test::enter();
    test::enter();  // the pause after "Written to ..."
    // From item 4, one Up reaches item 3, which erases the list.
    test::up();
    test::enter();
    test::down();
    test::enter();  // "wipe out the whole list"
    // The menu now has its face for an empty list and the highlight is still on item 3, so one Up
    // reaches the retrieval, item 2.
    test::up();
    test::enter();  // "Retrieve a previously saved list of words"
    test::down(2);
    test::enter();  // the picker: cats.txt, after "../"
    test::run_until_keys_run_out([] { word_list_menu(); });
    EXPECT_EQ(words_now(), (std::vector<std::string>{"CAT", "CATALOG"}));
    EXPECT_EQ(test::trimmed_row(1), "2 words taken from the file.");
}

// What a retrieval skipped is named on screen, each line as safe to show.
TEST_F(WordListMenu, RetrievalNamesTheLinesItSkipped) {
    test::TempDir dir;
    test::ChangeDir here(dir.path());
    dir.write("hand.txt", "ZEBRA east # stripes\rcr\xC3\xA8me\rx\r\x1b[2J\a\rpig up\rna\xC3\xAFve\r");
    test::down(2);
    test::enter();  // "Retrieve a previously saved list of words"
    test::down(2);
    test::enter();  // the picker: hand.txt, after "../"
    test::run_until_keys_run_out([] { word_list_menu(); });
    EXPECT_EQ(words_now(), (std::vector<std::string>{"CREME", "ZEBRA"}));
    const char *rows[] = {"2 words taken from the file.",
                          "4 lines skipped:",
                          "  1 with a word of fewer than 2 or more than 25 letters",
                          "  2 with characters other than letters in the word",
                          "  1 with directions that are not understood",
                          "  line 3: x",
                          "  line 4: \\x1b[2J\\x07",
                          "  line 5: pig up",
                          "  and 1 more line"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(test::trimmed_row(1 + i), rows[i]);
    // Row 7 quotes the line with the escape sequence. The message colour there and the silent bell
    // show that its control bytes had no effect.
    EXPECT_EQ(test::fg(3, 7), colours_of(role::message).fore);
    EXPECT_EQ(test::bells(), 0);
}

// ---------------------------------------------------------- entry screen
class EntryScreen : public test::Screen {};

// The title band reaches from row 1 to row 3 and the instructions stand on rows 4 and 5, each band
// filled to column 80. The dialogue starts below them on row 7.
TEST_F(EntryScreen, DrawsTheBandsAndAsksForTheFirstWord) {
    test::run_until_keys_run_out([] { enter_keyboard_list(); });
    EXPECT_EQ(test::text_at(25, 2, 29), "W O R D   L I S T   E N T R Y");
    EXPECT_EQ(test::bg(1, 1), colours_of(role::title).back);
    EXPECT_EQ(test::bg(80, 3), colours_of(role::title).back);
    EXPECT_EQ(test::trimmed_row(4), "Enter a list of words to appear in the word search.");
    EXPECT_EQ(test::trimmed_row(5), "Hit ENTER, instead of a word, when done.");
    EXPECT_EQ(test::bg(80, 5), colours_of(role::analysis).back);
    EXPECT_EQ(test::trimmed_row(7), "Word # 1:");
    EXPECT_EQ(test::fg(1, 7), colours_of(role::prompt).fore);
}

// A refused word does not use up its number: after CATALOG the prompt says 2 for "a", for "cat"
// and for "an", and moves to 3 only when AN is accepted. Typed letters are shown as capitals.
TEST_F(EntryScreen, RefusalsAreToldAtColumnFortyOfTheTypedLine) {
    test::set_words({"CATALOG"});
    test::keys("a");
    test::enter();
    test::keys("cat");
    test::enter();
    test::keys("an");
    test::enter();
    test::run_until_keys_run_out([] { enter_keyboard_list(); });
    EXPECT_EQ(test::text_at(1, 7, 12), "Word # 2:  A");
    // `substr` counts from 0, so 39 is column 40 of the screen.
    EXPECT_EQ(test::trimmed_row(7).substr(39), "*** Too short ***");
    EXPECT_EQ(test::fg(40, 7), colours_of(role::message).fore);
    EXPECT_EQ(test::text_at(1, 8, 14), "Word # 2:  CAT");
    EXPECT_EQ(test::trimmed_row(8).substr(39), "*** Similar to CATALOG ***");
    EXPECT_EQ(test::trimmed_row(9), "Word # 2:  AN");
    EXPECT_EQ(test::trimmed_row(10), "Word # 3:");
    // The entry has not ended yet, so the list is not sorted and AN still stands behind CATALOG.
    EXPECT_EQ(words_now(), (std::vector<std::string>{"CATALOG", "AN"}));  // as typed
}

// Nineteen words and the prompt for the twentieth make 20 lines, but rows 7 to 24 hold 18. Two
// lines have scrolled away, so word 3 is on row 7, while the title and the instructions above have
// not moved.
TEST_F(EntryScreen, TheDialogueScrollsInsideRowsSevenToTwentyFour) {
    for (int i = 0; i < MAX_WORDS - 1; ++i) {
        test::keys(TWENTY[i]);
        test::enter();
    }
    test::run_until_keys_run_out([] { enter_keyboard_list(); });
    EXPECT_EQ(test::trimmed_row(24), "Word # 20:");
    EXPECT_EQ(test::trimmed_row(23), "Word # 19:  SEAL");
    EXPECT_EQ(test::trimmed_row(7), "Word # 3:  CAT");
    EXPECT_EQ(test::trimmed_row(5), "Hit ENTER, instead of a word, when done.");
    EXPECT_EQ(test::text_at(25, 2, 29), "W O R D   L I S T   E N T R Y");
}

// The words are typed in reverse, so the expected order can only come from sorting. No empty line
// is queued: the screen has to end by itself once the list is full.
TEST_F(EntryScreen, TheTwentiethWordEndsTheScreenAndTheListIsSorted) {
    for (int i = MAX_WORDS - 1; i >= 0; --i) {
        test::keys(TWENTY[i]);
        test::enter();
    }
    EXPECT_FALSE(test::run_until_keys_run_out([] { enter_keyboard_list(); }));
    EXPECT_EQ(words_now(), std::vector<std::string>(std::begin(TWENTY), std::end(TWENTY)));
}

// A pasted list is typed a word a line, whatever its line ends; its empty
// lines do not end the list, and nothing of it reaches the menu.
TEST_F(EntryScreen, APastedListGivesAWordALineAndTheScreenStays) {
    // The three texts give the same list. The last one has empty lines before, between and after
    // the words, where an empty line typed by hand would end the entry.
    const struct {
        const char *what, *text;
    } cases[] = {
        {"line feeds", "CAT\nDOG\nEMU\n"},
        {"CR LF", "CAT\r\nDOG\r\nEMU\r\n"},
        {"empty lines and small letters", "\ncat\n\n\nDog\nEMU\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::reset_program_state();
        test::down();
        test::enter();  // "Type a whole list of words"
        test::paste(c.text);
        // True means that the keys ran out with the program still waiting. The title and the
        // prompt for word 4 show that it waits in the entry screen and has not gone back to the
        // menu.
        EXPECT_TRUE(test::run_until_keys_run_out([] { word_list_menu(); }));
        EXPECT_EQ(test::text_at(25, 2, 29), "W O R D   L I S T   E N T R Y");
        EXPECT_EQ(test::trimmed_row(7), "Word # 1:  CAT");
        EXPECT_EQ(test::trimmed_row(8), "Word # 2:  DOG");
        EXPECT_EQ(test::trimmed_row(9), "Word # 3:  EMU");
        EXPECT_EQ(test::trimmed_row(10), "Word # 4:");
        EXPECT_EQ(words_now(), (std::vector<std::string>{"CAT", "DOG", "EMU"}));
        // Leftover line ends taken as wrong keys could sound the bell, so it has to stay silent.
        EXPECT_EQ(test::bells(), 0);
    }
}

// ---------------------------------------------------------- list editor
class ListEditor : public test::Screen {};

// "Leave this menu" and 20 words make 21 items, three columns of seven on rows 5 to 11. The
// columns start at 1, 27 and 53. FOX is item 6 and ends the first column, GNU is item 7 and heads
// the second, and TOAD, item 20, takes the last place.
TEST_F(ListEditor, TwentyWordsFillThreeColumnsWithoutAddAnotherWord) {
    fill_list(MAX_WORDS);
    test::run_until_keys_run_out([] { edit_word_list(); });
    EXPECT_EQ(test::trimmed_row(2).substr(23), "W O R D   L I S T   E D I T O R");
    EXPECT_EQ(test::text_at(1, 5, 15), "Leave this menu");
    EXPECT_EQ(test::text_at(1, 11, 4), "FOX ");
    EXPECT_EQ(test::text_at(27, 5, 4), "GNU ");
    EXPECT_EQ(test::text_at(53, 5, 4), "NEWT");
    EXPECT_EQ(test::text_at(53, 11, 4), "TOAD");
    EXPECT_EQ(test::trimmed_row(12), "");
    EXPECT_EQ(test::row(4), std::string(80, ' '));  // no information window
}

// One word less leaves a place free, and "Add another word" takes it. The count is 21 again, so
// the columns are the same and SEAL moves up to row 10.
TEST_F(ListEditor, NineteenWordsEndWithAddAnotherWord) {
    fill_list(MAX_WORDS - 1);
    test::run_until_keys_run_out([] { edit_word_list(); });
    EXPECT_EQ(test::text_at(53, 11, 16), "Add another word");
    EXPECT_EQ(test::text_at(53, 10, 4), "SEAL");
}

TEST_F(ListEditor, DeletingTheOnlyWordLeavesTheEditor) {
    test::set_words({"CAT"});
    // "Leave this menu", CAT and "Add another word" are three items, one to each column, so Right
    // and not Down leads to CAT.
    test::ext(con::SC_RIGHT);  // one item to a column
    test::enter();
    test::down(2);
    test::enter();  // "delete this word"
    // With no word left there is nothing to edit, so the editor returns without a choice of "Leave
    // this menu".
    EXPECT_FALSE(test::run_until_keys_run_out([] { edit_word_list(); }));
    EXPECT_EQ(session.words.size(), 0);
}

// APE is given a set of its own, so that it can be followed through the sort. As ZEBU it goes from
// first to last place and takes the 1 along, and BAT in first place has its own full set.
TEST_F(ListEditor, RenamingMovesTheWordWithItsSetAndKeepsTheHighlight) {
    test::set_words({"APE", "BAT", "COW"});
    session.words[0].direction_allowed = 1;
    test::down();
    test::enter();
    test::down();
    test::enter();  // "edit this word"
    test::key(con::K_CTRL_X);
    test::keys("zebu");
    test::enter();
    test::run_until_keys_run_out([] { edit_word_list(); });
    EXPECT_EQ(words_now(), (std::vector<std::string>{"BAT", "COW", "ZEBU"}));
    EXPECT_EQ(session.words[2].direction_allowed, 1);
    EXPECT_EQ(session.words[0].direction_allowed, ALL_DIRECTIONS);
    EXPECT_EQ(test::text_at(1, 6, 3), "BAT");
    // Five items stand two to a column, so item 1 is on row 6. The highlight stays on that place,
    // which now holds BAT, and does not follow the renamed word.
    EXPECT_TRUE(highlighted(1, 6));
}

// The editor does not compare the new text with the other words as the entry screen does, so the
// list may hold the same word twice.
TEST_F(ListEditor, EditingToAnotherWordsTextIsAccepted) {
    test::set_words({"APE", "BAT"});
    test::ext(con::SC_RIGHT);  // two items to a column: BAT heads the second
    test::enter();
    test::down();
    test::enter();
    test::key(con::K_CTRL_X);
    test::keys("ape");
    test::enter();
    test::run_until_keys_run_out([] { edit_word_list(); });
    EXPECT_EQ(words_now(), (std::vector<std::string>{"APE", "APE"}));
}

// The argument counts from 0 and the prompt from 1, so `edit_word(1)` asks for word 2. The prompt
// and its blanks fill 11 columns, and the current text starts at column 12 in the input colour.
TEST_F(ListEditor, WordEditorAsksWithTheCurrentText) {
    test::set_words({"APE", "BAT"});
    test::run_until_keys_run_out([] { edit_word(1); });
    EXPECT_EQ(test::text_at(25, 2, 21), "W O R D   E D I T O R");
    EXPECT_EQ(test::bg(1, 2), colours_of(role::title).back);
    EXPECT_EQ(test::trimmed_row(5), "Word # 2:  BAT");
    EXPECT_EQ(test::fg(1, 5), colours_of(role::prompt).fore);
    EXPECT_EQ(test::fg(12, 5), colours_of(role::input).fore);
}

// A word needs at least two letters. The refusal is one bell, and the old text stays in the list
// because the new one is never stored.
TEST_F(ListEditor, WordEditorRefusesASingleLetter) {
    test::set_words({"APE", "BAT"});
    test::key(con::K_CTRL_X);
    test::keys("o");
    test::enter();
    test::run_until_keys_run_out([] { edit_word(0); });
    EXPECT_EQ(test::bells(), 1);
    EXPECT_EQ(words_now(), (std::vector<std::string>{"APE", "BAT"}));
}

}  // namespace
