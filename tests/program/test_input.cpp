// The line editor, the pause prompt and the character classes, run on the
// headless console.
#include <cstring>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

// ------------------------------------------------------- character classes
struct class_case {
    // Bytes are unsigned here because a plain char above 127 may be negative and would not equal a
    // number such as 130.
    unsigned char c;
    int upper, lower;
    unsigned char to_upper, to_lower;
};

// The neighbours of the ASCII ranges, '@' and '[' as well as '`' and '{', catch a range that is
// one too wide. An accented small letter goes to its accented capital where the table has one, as
// 130 to 144, and otherwise to the plain letter, as 131 to 'A'. The second way cannot be undone,
// since 'A' goes back to 'a'. The last rows are bytes that count as neither case and must come
// back unchanged.
const class_case CLASS_CASES[] = {
    {'A', 1, 0, 'A', 'a'},   {'Z', 1, 0, 'Z', 'z'},   {'a', 0, 1, 'A', 'a'},
    {'z', 0, 1, 'Z', 'z'},   {'@', 0, 0, '@', '@'},   {'[', 0, 0, '[', '['},
    {'`', 0, 0, '`', '`'},   {'{', 0, 0, '{', '{'},   {'0', 0, 0, '0', '0'},
    {'9', 0, 0, '9', '9'},   {' ', 0, 0, ' ', ' '},   {'.', 0, 0, '.', '.'},
    {130, 0, 1, 144, 130},  // é
    {144, 1, 0, 144, 130},  // É
    {131, 0, 1, 'A', 131},  // â
    {133, 0, 1, 'A', 133},  // à
    {135, 0, 1, 128, 135},  // ç
    {128, 1, 0, 128, 135},  // Ç
    {136, 0, 1, 'E', 136},  // ê
    {138, 0, 1, 'E', 138},  // è
    {140, 0, 1, 'I', 140},  // î
    {147, 0, 1, 'O', 147},  // ô
    {150, 0, 1, 'U', 150},  // û
    {151, 0, 1, 'U', 151},  // ù
    {164, 0, 1, 165, 164},  // ñ
    {165, 1, 0, 165, 164},  // Ñ
    {137, 0, 0, 137, 137},  // ë
    {129, 0, 0, 129, 129},  // ü
    {134, 0, 0, 134, 134},  // å
    {142, 0, 0, 142, 142},  // Ä
    {196, 0, 0, 196, 196},  // box drawing
    {255, 0, 0, 255, 255},
};

TEST(CharacterClasses, TestsAndConversions) {
    for (const auto &k : CLASS_CASES) {
        char c = static_cast<char>(k.c);
        SCOPED_TRACE(int(k.c));
        EXPECT_EQ(isUpper(c), k.upper);
        EXPECT_EQ(isLower(c), k.lower);
        EXPECT_EQ(static_cast<unsigned char>(toUpper(c)), k.to_upper);
        EXPECT_EQ(static_cast<unsigned char>(toLower(c)), k.to_lower);
    }
}

// Goes through all 256 byte values, so a letter added to or lost from the classes fails even if
// the table above lacks it. Adding up the results works because the tests return exactly 1 for a
// letter. The accented capitals are 128, 144 and 165.
TEST(CharacterClasses, OnlyTheListedBytesAreLetters) {
    int uppers = 0, lowers = 0, changed = 0;
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        uppers += isUpper(c);
        lowers += isLower(c);
        EXPECT_FALSE(isUpper(c) && isLower(c)) << b;
        // Counts bytes that are no letters yet are altered by a conversion.
        if (!isUpper(c) && !isLower(c) && (toUpper(c) != c || toLower(c) != c)) ++changed;
    }
    EXPECT_EQ(uppers, 26 + 3);
    EXPECT_EQ(lowers, 26 + 11);
    EXPECT_EQ(changed, 0);
}

// The terminating NUL is no member of the set, unlike with strchr, which would find it. A null set
// counts as empty.
TEST(CharacterClasses, IsIn) {
    EXPECT_EQ(is_in('b', "abc"), 1);
    EXPECT_EQ(is_in('d', "abc"), 0);
    EXPECT_EQ(is_in('\0', "abc"), 0);
    EXPECT_EQ(is_in('\0', ""), 0);
    EXPECT_EQ(is_in('a', ""), 0);
    EXPECT_EQ(is_in('a', nullptr), 0);
    // 0x82 is 130: a byte above 127 must match itself whatever the sign of char.
    EXPECT_EQ(is_in(static_cast<char>(130), "x\x82"), 1);
}

// Blanks, carriage returns and newlines go from the end until another character stops the removal.
// A tab is such a character: "A\t \n" loses the newline and the blank and keeps the tab. Leading
// blanks stay.
TEST(CharacterClasses, StripBlanks) {
    struct {
        const char *in, *out;
    } cases[] = {
        {"WORD \r\n", "WORD"}, {"WORD\t", "WORD\t"}, {" \r\n \n", ""}, {"", ""},
        {"  A B  ", "  A B"},  {"A\t \n", "A\t"},
    };
    for (const auto &k : cases) {
        char b[32];
        // strip_blanks changes the text in place, so it needs a writable copy of the literal.
        std::strcpy(b, k.in);
        strip_blanks(b);
        EXPECT_STREQ(b, k.out) << '"' << k.in << '"';
    }
}

// Both functions work in place and return their argument, so the second call starts from the
// capitals the first one left. Bytes 0x82 and 0x90 stay as they are, whereas toUpper would turn
// the first into the second.
TEST(CharacterClasses, StrUprAndStrLwrChangeOnlyAscii) {
    char b[] = "abZ9\x82\x90-q";
    EXPECT_STREQ(strupr(b), "ABZ9\x82\x90-Q");
    EXPECT_STREQ(strlwr(b), "abz9\x82\x90-q");
}

// The file name set is the input set with "_~" added at its end; the order counts, as the strings
// are compared whole.
TEST(CharacterClasses, PunctuationSets) {
    EXPECT_EQ(std::strlen(input_chars), 28u);
    EXPECT_EQ(std::string(file_name_chars), std::string(input_chars) + "_~");
    for (char c : std::string("`^_|~")) EXPECT_FALSE(is_in(c, input_chars)) << c;
}

// ------------------------------------------------------- the filter
struct filter_case {
    // The parameters of is_legal_char and its result: the character to store, perhaps converted,
    // or 0 when it is refused. index is the position in the field, which matters for the minus
    // sign.
    int c;
    unsigned code;
    const char *legal;
    int index;
    int expected;
};

// With 0x0001 alone a capital comes out small, with 0x0002 alone a small letter comes out capital,
// and with both the case is kept. 0x0004 takes '5' but not '0', which needs 0x0008. A character in
// legal passes with code 0, but not under 0x0040 or 0x0080. Control codes stand for accented
// letters and depend on the case bits: 23 gives 130 under 0x0001 and is refused under 0x0002,
// while 17 gives 144 under 0x0002 and is refused under 0x0001.
const filter_case FILTER_CASES[] = {
    {'x', 0x0001, "", 0, 'x'},        {'X', 0x0001, "", 0, 'x'},
    {'x', 0x0002, "", 0, 'X'},        {'X', 0x0003, "", 0, 'X'},
    {'x', 0x0003, "", 0, 'x'},        {130, 0x0002, "", 0, 144},
    {144, 0x0001, "", 0, 130},        {133, 0x0002, "", 0, 'A'},
    {'5', 0x0004, "", 0, '5'},        {'0', 0x0004, "", 0, 0},
    {'0', 0x0008, "", 0, '0'},        {'5', 0x0008, "", 0, 0},
    {' ', 0x0010, "", 0, ' '},        {' ', 0x000F, "", 0, 0},
    {'-', 0x0200, "", 0, '-'},        {'-', 0x0200, "", 1, 0},
    {'.', 0x0080, "", 0, '.'},        {'.', 0x2000, "", 0, 0},
    {'.', 0x000F, "", 0, 0},          {';', 0, ";", 0, ';'},
    {';', 0x0040, ";", 0, 0},         {';', 0x0080, ";", 0, 0},
    {'a', 0, nullptr, 0, 0},          {1, 0x0001, "", 0, 131},
    {23, 0x0001, "", 0, 130},         {25, 0x0001, "", 0, 151},
    {23, 0x0002, "", 0, 0},           {17, 0x0002, "", 0, 144},
    {17, 0x0001, "", 0, 0},           {2, 0x0002, "", 0, 165},
    {22, 0x0002, "", 0, 128},         {4, 0x0003, "", 0, 0},
    {137, 0x0003, "", 0, 0},
};

TEST(CharacterFilter, Table) {
    for (const auto &k : FILTER_CASES) {
        SCOPED_TRACE(testing::Message() << "c=" << k.c << " code=" << std::hex << k.code);
        char got = is_legal_char(static_cast<char>(k.c), k.code, k.legal, k.index);
        // The cast keeps results such as 144 from turning negative and missing the expected int.
        EXPECT_EQ(static_cast<unsigned char>(got), k.expected);
    }
}

// ------------------------------------------------------- the line editor
constexpr int EXT = 0x100;  // a script code at or above this is an extended key
// Adding EXT keeps a scan code apart from a character of the same value; queue takes it off again.
constexpr int DEL = EXT + con::SC_DEL, INS = EXT + con::SC_INS, LEFT = EXT + con::SC_LEFT,
              RIGHT = EXT + con::SC_RIGHT, HOME = EXT + con::SC_HOME, END = EXT + con::SC_END,
              STAB = EXT + con::SC_SHIFT_TAB, F1 = EXT + con::SC_F1;
constexpr int BS = con::K_BACKSPACE, TAB = con::K_TAB, ENT = con::K_ENTER, ESC = con::K_ESC,
              CTRL_X = con::K_CTRL_X, CTRL_Z = con::K_CTRL_Z, CTRL_K = con::K_CTRL_K;

// Text that comes as a paste, not typed.
struct pasted {
    const char *text;
};

// One step of a key script: typed text, a single key, or a paste.
struct step {
    // The constructors are not explicit, so a braced script can mix strings, key codes and pastes.
    // A paste needs its own type, since a plain string means typed text.
    step(const char *t) : text(t) {}
    step(int k) : code(k) {}
    step(pasted p) : text(p.text), paste(true) {}
    std::string text;
    int code = -1;
    bool paste = false;
};

// The paste flag is tested first because a paste also has code -1 and would otherwise be typed.
// Nothing is read here: the script waits in the queue until the code under test asks for keys, so
// it must be queued before that call.
void queue(const std::vector<step> &script) {
    for (const auto &s : script) {
        if (s.paste)
            test::paste(s.text);
        else if (s.code < 0)
            test::keys(s.text);
        else if (s.code >= EXT)
            test::ext(s.code - EXT);
        else
            test::key(s.code);
    }
}

constexpr int FIELD_X = 10, FIELD_Y = 5;
// The colours in which the field's text is expected on the screen.
constexpr int INPUT_FORE = 14, INPUT_BACK = 1;

// Screen column and row of field position pos, the text wrapping at 80.
int cell_x(int x0, int pos) { return (x0 - 1 + pos) % con::SCREEN_COLS + 1; }
// For a field at column 60, position 20 is column 80 of the same row, and position 21 gives (59 +
// 21) / 80 = 1, the next row, at column 80 % 80 + 1 = 1.
int cell_y(int x0, int y0, int pos) { return y0 + (x0 - 1 + pos) / con::SCREEN_COLS; }

// Places every cell separately, so a field that wraps reads as one string.
std::string field_cells(int x0, int y0, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += test::text_at(cell_x(x0, i), cell_y(x0, y0, i), 1);
    return s;
}

// One call of input with its key script, and the state it must leave. The cursor starts after the
// initial text, so {LEFT, LEFT, "X"} on "ABC" replaces the B.
struct edit_case {
    const char *name;
    const char *initial;
    // Enter on a text shorter than smallest rings and editing goes on. An initial text longer than
    // largest is cut, and characters typed into a full field are dropped without a bell.
    int smallest, largest;
    unsigned code;
    const char *legal;
    std::vector<step> script;
    // Also checked when the user is still editing, so the caller's buffer must follow the edits
    // and not be filled at Enter alone.
    const char *expected;
    int bells;
    bool accepted;  // false: the script ends with the user still editing
    int cursor;     // expected index when still editing; -1 not checked
};

// Enter may repair a text instead of accepting it: it then rings, shows the result and waits for
// another Enter. "5--" needs three, the first giving "5-", the second "5" and the third accepting
// it. "1.2.3" becomes "1.23" and is accepted on the next. Trimming blanks is silent and accepts at
// once. Esc restores the initial text and ends the edit if that text is long enough; otherwise
// editing goes on from it. With CC_PASTE_LINES a pasted line end acts as Enter, except on an empty
// line, so "\r\ncat\nDOG" enters CAT.
const edit_case EDIT_CASES[] = {
    {"overwrite inside", "ABC", 0, 10, 0x000F, "", {LEFT, LEFT, "X"}, "AXC", 0, false, 2},
    {"then insert", "ABC", 0, 10, 0x000F, "", {LEFT, LEFT, "X", INS, LEFT, "Y"}, "AYXC", 0, false, 2},
    {"full field drops at end", "ABC", 0, 3, 0x000F, "", {"D", ENT}, "ABC", 0, true, -1},
    {"full field overwrites", "ABC", 0, 3, 0x000F, "", {LEFT, LEFT, "Z", ENT}, "AZC", 0, true, -1},
    {"full field insert drops", "ABC", 0, 3, 0x000F, "", {INS, LEFT, "Q", ENT}, "ABC", 0, true, -1},
    {"left and backspace at 0 ring", "AB", 0, 10, 0x000F, "", {HOME, LEFT, BS}, "AB", 2, false, 0},
    {"right at end rings", "AB", 0, 10, 0x000F, "", {RIGHT}, "AB", 1, false, 2},
    {"right moves", "AB", 0, 10, 0x000F, "", {HOME, RIGHT, "X"}, "AX", 0, false, 2},
    {"del on empty is quiet", "", 0, 10, 0x000F, "", {DEL, DEL}, "", 0, false, 0},
    {"del at end removes last", "ABC", 0, 10, 0x000F, "", {DEL}, "AB", 0, false, 2},
    {"del inside", "ABCD", 0, 10, 0x000F, "", {LEFT, LEFT, LEFT, DEL}, "ACD", 0, false, 1},
    {"backspace inside", "ABCD", 0, 10, 0x000F, "", {LEFT, BS}, "ABD", 0, false, 2},
    {"tab and end go to the end", "ABCD", 0, 10, 0x000F, "", {HOME, TAB, "X", HOME, END, "Y"},
     "ABCDXY", 0, false, 6},
    {"shift-tab goes home", "ABC", 0, 10, 0x000F, "", {STAB, "X"}, "XBC", 0, false, 1},
    {"ctrl-x empties", "ABC", 0, 10, 0x000F, "", {LEFT, CTRL_X}, "", 0, false, 0},
    {"ctrl-z undoes", "ABC", 0, 10, 0x000F, "", {CTRL_X, "Q", CTRL_Z}, "ABC", 0, false, 3},
    {"ctrl-k undoes", "ABC", 0, 10, 0x000F, "", {HOME, "QQ", CTRL_K}, "ABC", 0, false, 3},
    {"esc puts back", "LION", 0, 25, 0x0002, "", {BS, "X", HOME, "Q", ESC}, "LION", 0, true, -1},
    {"esc refused is quiet", "", 1, 25, 0x0002, "", {"AB", ESC}, "", 0, false, 0},
    {"editing goes on after esc", "", 1, 25, 0x0002, "", {"AB", ESC, "C", ENT}, "C", 0, true, -1},
    {"upper only", "", 0, 25, 0x0002, "", {"dog", 17, 23, ENT}, "DOG\x90", 1, true, -1},
    {"both cases", "", 0, 25, 0x000F, "", {"Dog", 23, ENT}, "Dog\x82", 0, true, -1},
    {"lower only", "", 0, 25, 0x0001, "", {"DoG", 15, 17, ENT}, "dog\x93", 1, true, -1},
    {"extended scan never stored", "", 0, 10, 0, ";", {F1, ";", ENT}, ";", 1, true, -1},
    {"digits only", "", 1, 2, 0x000C, "", {"a", " ", ENT, "12", "3", ENT}, "12", 3, true, -1},
    {"legal chars only", "", 1, 1, 0, "0123", {"4", "x", "2", "3", ENT}, "2", 2, true, -1},
    {"integer zero refused", "", 0, 5, 0x0040, "", {"0", ENT}, "", 1, false, 0},
    {"integer 000 refused", "", 0, 5, 0x0040, "", {"000", ENT, "7", ENT}, "7", 1, true, -1},
    {"integer zero allowed", "", 0, 5, 0x0140, "", {"0", ENT}, "0", 0, true, -1},
    {"integer has no letters", "", 0, 5, 0x004F, ";", {"a;1", ENT}, "1", 2, true, -1},
    {"minus only at 0", "", 0, 5, 0x0240, "", {"-5-", ENT}, "-5", 1, true, -1},
    {"no minus without its bit", "", 0, 5, 0x0040, "", {"-5", ENT}, "5", 1, true, -1},
    {"lone minus emptied", "", 0, 5, 0x0240, "", {"-", ENT}, "", 1, false, 0},
    {"minus run thinned", "5--", 0, 5, 0x0240, "", {ENT}, "5-", 1, false, -1},
    {"minus run gone", "5--", 0, 5, 0x0240, "", {ENT, ENT, ENT}, "5", 2, true, -1},
    {"real extra stops", "", 0, 8, 0x0080, "", {"1.2.3", ENT}, "1.23", 1, false, -1},
    {"real accepted after", "", 0, 8, 0x0080, "", {"1.2.3", ENT, ENT}, "1.23", 1, true, -1},
    {"real zero refused", "", 0, 8, 0x0080, "", {"0.0", ENT}, "", 1, false, 0},
    {"real is not integer", "", 0, 8, 0x00C0, "", {"0.5", ENT}, "0.5", 0, true, -1},
    {"trim blanks", "  AB C  ", 0, 20, 0x0013, "", {ENT}, "AB C", 0, true, -1},
    {"capital first", "lion", 0, 20, 0x0401, "", {ENT}, "Lion", 1, false, 0},
    {"capital first accepted", "lion", 0, 20, 0x0401, "", {ENT, ENT}, "Lion", 1, true, -1},
    {"capital first no capital", "1a", 0, 20, 0x040F, "", {ENT, ENT}, "1a", 2, false, 0},
    {"capital first adds upper", "", 0, 20, 0x0401, "", {"Ab", ENT}, "Ab", 0, true, -1},
    {"two blanks after stop", "X.   Y  Z", 0, 20, 0x1000, "", {ENT}, "X.  Y Z", 0, true, -1},
    {"one blank", "X.   Y  Z", 0, 20, 0x0800, "", {ENT}, "X. Y Z", 0, true, -1},
    {"too short", "", 2, 25, 0x0002, "", {"A", ENT, "B", ENT}, "AB", 1, true, -1},
    {"unknown key rings", "", 0, 25, 0x0002, "", {"1", EXT + con::SC_UP, ENT}, "", 2, true, -1},
    {"initial cut to largest", "ABCDEF", 0, 4, 0x0002, "", {ENT}, "ABCD", 0, true, -1},
    // A paste is text: what the field takes goes in, quietly, and nothing
    // in it edits, ends or rings.
    {"paste without its line ends", "", 0, 25, 0x000F, "", {pasted{"ab\ncd\r\n"}}, "abcd", 0, false, 4},
    {"pasted control keys are no keys", "AB", 0, 10, 0x000F, "", {pasted{"\x1b\b\x18\x1a\x17x\t"}}, "ABx", 0, false, 3},
    {"pasted characters refused quietly", "", 0, 25, 0x0002, "", {pasted{"dog 1!"}}, "DOG", 0, false, 3},
    {"pasted tab as a blank", "", 0, 25, 0x0013, "", {pasted{"A\tB"}}, "A B", 0, false, 3},
    {"paste into a full field", "", 0, 3, 0x000F, "", {pasted{"ABCDEF"}}, "ABC", 0, false, 3},
    {"typed enter after a paste", "", 0, 25, 0x000F, "", {pasted{"ab\n"}, ENT}, "ab", 0, true, -1},
    {"a line an entry", "", 0, 25, 0x0002 | CC_PASTE_LINES, "", {pasted{"\r\ncat\nDOG"}}, "CAT", 0, true, -1},
    {"a line an entry, empty lines", "", 0, 25, 0x0002 | CC_PASTE_LINES, "", {pasted{"\n\r\n"}}, "", 0, false, 0},
};

class LineEditor : public test::Screen {
protected:
    void SetUp() override {
        test::Screen::SetUp();
        colours_of(role::input).fore = INPUT_FORE;
        colours_of(role::input).back = INPUT_BACK;
    }
};

TEST_F(LineEditor, Table) {
    for (const auto &k : EDIT_CASES) {
        SCOPED_TRACE(k.name);
        test::reset_program_state();
        // Set again after the reset, so that the colour checks below do not depend on the colours
        // it leaves.
        colours_of(role::input).fore = INPUT_FORE;
        colours_of(role::input).back = INPUT_BACK;
        con::gotoxy(FIELD_X, FIELD_Y);
        queue(k.script);
        // Old contents show up in the comparison if input fails to replace them with the initial
        // text.
        char buffer[64] = "garbage";
        // True means input asked for a key after the script's last one, so it was still editing;
        // false means it returned.
        bool ran_out = test::run_until_keys_run_out(
            [&] { input(buffer, k.initial, k.smallest, k.largest, k.code, k.legal); });
        EXPECT_EQ(!ran_out, k.accepted);
        EXPECT_STREQ(buffer, k.expected);
        EXPECT_EQ(test::bells(), k.bells);
        int len = static_cast<int>(std::strlen(k.expected));
        // Cells once used by deleted characters must be blank again.
        EXPECT_EQ(field_cells(FIELD_X, FIELD_Y, 20), (k.expected + std::string(20, ' ')).substr(0, 20));
        for (int i = 0; i < len; ++i) {
            EXPECT_EQ(test::fg(FIELD_X + i, FIELD_Y), INPUT_FORE);
            EXPECT_EQ(test::bg(FIELD_X + i, FIELD_Y), INPUT_BACK);
        }
        // Skipped for accepted cases, as the cursor has then left the field for the next line.
        if (k.cursor >= 0) {
            EXPECT_EQ(con::wherex(), FIELD_X + k.cursor);
            EXPECT_EQ(con::wherey(), FIELD_Y);
        }
    }
}

// Leaving the field moves to column 1 of the next row, even from the middle of the text, unless
// 0x0020 is set.
TEST_F(LineEditor, LineBreakAfterTheFieldUnlessAskedNot) {
    char buffer[16];
    con::gotoxy(FIELD_X, FIELD_Y);
    test::keys("AB");
    test::ext(con::SC_HOME);
    test::enter();
    input(buffer, "", 0, 10, 0x0002, "");
    EXPECT_EQ(con::wherex(), 1);
    EXPECT_EQ(con::wherey(), FIELD_Y + 1);
    con::text_info info;
    con::gettextinfo(&info);
    // The attribute holds the background in its upper four bits, here 1 << 4 | 14 = 30; the input
    // colours stay in force after the call.
    EXPECT_EQ(info.attribute, INPUT_BACK << 4 | INPUT_FORE);

    con::gotoxy(FIELD_X, FIELD_Y);
    test::keys("CD");
    test::ext(con::SC_LEFT);
    test::enter();
    // 0x0022 is the capitals bit with 0x0020 added. After "CD" and one step left the cursor is at
    // position 1, and there it stays.
    input(buffer, "", 0, 10, 0x0022, "");
    EXPECT_EQ(con::wherex(), FIELD_X + 1);
    EXPECT_EQ(con::wherey(), FIELD_Y);
}

// The initial text and the buffer are the same memory, so input must keep a copy before it stores
// the X. Without one, Ctrl-Z would find "LIONX" to restore.
TEST_F(LineEditor, CallerMayEditItsInitialTextInPlace) {
    char text[16] = "LION";
    test::keys("X");
    test::key(con::K_CTRL_Z);
    test::enter();
    input(text, text, 0, 10, 0x0002, "");
    EXPECT_STREQ(text, "LION");
}

// With smallest 5 and largest 3 no text can be long enough, so Enter has to accept the full field
// or the user could not leave.
TEST_F(LineEditor, ImpossibleSmallestStillLetsTheUserOut) {
    char buffer[16];
    test::keys("ABC");
    test::enter();
    EXPECT_FALSE(test::run_until_keys_run_out([&] { input(buffer, "", 5, 3, 0x0002, ""); }));
    EXPECT_STREQ(buffer, "ABC");
}

// A field of 128 starting at column 60: its text wraps onto the next row.
constexpr int WRAP_X = 60, WRAP_Y = 8, WRAP_LARGEST = 128;
const char WRAP_TEXT[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";  // 21 on the first row, 9 on the next

// These scripts hold neither Enter nor Esc, so each one ends with the user still editing. cursor
// is a position in the field, which cell_x and cell_y turn into a place on the screen.
struct wrap_case {
    const char *name;
    std::vector<step> script;
    std::string expected;
    int cursor;
};

// Ten steps back from position 30 reach 20, the last column of the first row, so the cursor
// crosses from column 1 of the next row to column 80. Inserting at the start pushes a character
// down over that boundary, and deleting there pulls one up.
const wrap_case WRAP_CASES[] = {
    {"typed text wraps", {}, WRAP_TEXT, 30},
    {"home crosses back", {HOME}, WRAP_TEXT, 0},
    {"left over the boundary", {LEFT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT}, WRAP_TEXT, 20},
    {"backspace over the boundary", {BS, BS, BS, BS, BS, BS, BS, BS, BS, BS}, "ABCDEFGHIJKLMNOPQRST", 20},
    {"backspace ten then home and end", {BS, BS, BS, BS, BS, BS, BS, BS, BS, BS, HOME, END}, "ABCDEFGHIJKLMNOPQRST", 20},
    {"insert pushes over the boundary", {HOME, INS, "q"}, std::string("q") + WRAP_TEXT, 1},
    {"delete pulls back", {HOME, DEL}, WRAP_TEXT + 1, 0},
    {"ctrl-x empties both rows", {CTRL_X}, "", 0},
};

TEST_F(LineEditor, FieldOverTwoRows) {
    for (const auto &k : WRAP_CASES) {
        SCOPED_TRACE(k.name);
        test::reset_program_state();
        con::gotoxy(WRAP_X, WRAP_Y);
        // The text is typed and not given as the initial text, so it has to wrap while it is being
        // entered.
        test::keys(WRAP_TEXT);
        queue(k.script);
        // One more than the largest length, for the terminating NUL.
        char buffer[WRAP_LARGEST + 1];
        EXPECT_TRUE(test::run_until_keys_run_out(
            [&] { input(buffer, "", 0, WRAP_LARGEST, 0x000F, ""); }));
        EXPECT_EQ(std::string(buffer), k.expected);
        EXPECT_EQ(test::bells(), 0);
        // Longer than the longest text, 31 characters, so cells on the second row that a deletion
        // emptied are checked for blanks as well.
        const int span = 40;
        EXPECT_EQ(field_cells(WRAP_X, WRAP_Y, span), (k.expected + std::string(span, ' ')).substr(0, span));
        EXPECT_EQ(con::wherex(), cell_x(WRAP_X, k.cursor));
        EXPECT_EQ(con::wherey(), cell_y(WRAP_X, WRAP_Y, k.cursor));
    }
}

// From column 1 the cursor goes to the last column of the row above; in the top left corner it
// stays put.
TEST_F(LineEditor, PutBsAtTheEdges) {
    struct {
        int x, y, to_x, to_y;
    } cases[] = {{5, 3, 4, 3}, {1, 3, con::SCREEN_COLS, 2}, {1, 1, 1, 1}};
    for (const auto &k : cases) {
        con::gotoxy(k.x, k.y);
        put_bs();
        EXPECT_EQ(con::wherex(), k.to_x);
        EXPECT_EQ(con::wherey(), k.to_y);
    }
    // Moving back must not write anything on the row.
    EXPECT_EQ(test::trimmed_row(3), "");
}

// ------------------------------------------------------- the pause prompt
struct pause_case {
    // esc_flag 1 lets Esc end the pause with result 1 and names that key in the prompt. With 0,
    // Esc rings like other wrong keys and the pause goes on. Enter gives 0 either way.
    int esc_flag;
    std::vector<step> script;
    int result;
    int bells;
};

// The keys x and F1 together ring three times, not twice, so a change in how extended keys are
// read shows here.
const pause_case PAUSE_CASES[] = {
    {0, {ENT}, 0, 0},           {1, {ESC}, 1, 0},         {0, {ESC, ENT}, 0, 1},
    {1, {"x", F1, ENT}, 0, 3},  {1, {ENT}, 0, 0},
};

TEST_F(LineEditor, PausePrompt) {
    for (const auto &k : PAUSE_CASES) {
        test::reset_program_state();
        // Prompt and menu get different colours, so the checks can tell where one ends and the
        // other begins.
        colours_of(role::prompt).fore = 11;
        colours_of(role::prompt).back = 4;
        colours_of(role::menu).fore = 7;
        colours_of(role::menu).back = 0;
        con::gotoxy(1, 10);
        queue(k.script);
        EXPECT_EQ(get_c(k.esc_flag), k.result);
        EXPECT_EQ(test::bells(), k.bells);
        const std::string prompt = k.esc_flag ? "Hit the ENTER key to continue or the ESCape key ... "
                                              : "Hit the ENTER key to continue ... ";
        const int n = static_cast<int>(prompt.size());
        // The cursor was on row 10, so the prompt must start a new line first. Without Esc it is
        // 34 characters long, its last blank included, and the cursor waits in column 35.
        EXPECT_EQ(test::text_at(1, 11, n + 1), prompt + " ");
        EXPECT_EQ(test::fg(1, 11), 11);
        EXPECT_EQ(test::bg(n, 11), 4);
        // The cell after the prompt is already in the menu colours, so get_c has to change back
        // from the prompt colours before it returns.
        EXPECT_EQ(test::fg(n + 1, 11), 7);
        EXPECT_EQ(test::bg(n + 1, 11), 0);
        EXPECT_EQ(con::wherex(), n + 1);
        EXPECT_EQ(con::wherey(), 11);
    }
}

}  // namespace
