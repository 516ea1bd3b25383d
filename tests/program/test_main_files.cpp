// The file picker, the line reader and the file dialogues.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "support/harness.h"

namespace {

constexpr int MENU_HIGHLIGHT = 11, MESSAGE_FORE = 12;

std::string name_for(int i) {
    std::string digits = std::to_string(i);
    return "F" + std::string(3 - std::min<std::size_t>(digits.size(), 3), '0') + digits + ".TXT";
}

class Picker : public test::Screen {
protected:
    test::TempDir dir;
    char chosen[MAX_PATH_LEN + 1] = "unchanged";
    int result = -1;

    void make_files(int n) {
        for (int i = 0; i < n; ++i) dir.write(name_for(i), "");
    }
    // Runs the picker on dir; true when it was still waiting for keys.
    bool pick(const std::string &pattern = "*", const char *leave = "Leave") {
        test::ChangeDir cd(dir.path());
        return test::run_until_keys_run_out(
            [&] { result = get_file_name(chosen, pattern.c_str(), "F I L E S", leave, "No files here."); });
    }
    static bool screen_shows(const std::string &text) {
        return con::headless::dump().find(text) != std::string::npos;
    }
};

}  // namespace

// With folders listed there is nearly always something to choose; only a
// directory that cannot be listed leaves nothing.
TEST_F(Picker, NothingToListGivesTheMessageAndResultOne) {
    test::enter();
    EXPECT_FALSE(pick("missing/*.none"));
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(chosen, "unchanged");
    EXPECT_EQ(test::trimmed_row(1), "No files here.");
    EXPECT_EQ(test::fg(1, 1), MESSAGE_FORE);
    EXPECT_EQ(test::trimmed_row(4), "Hit the ENTER key to continue ...");
}

// The entries are "../" and the files.
TEST_F(Picker, OnePageColumnsFollowTheNumberOfItems) {
    struct {
        int entries, columns;
    } cases[] = {{13, 1}, {14, 2}, {28, 2}, {29, 3}, {43, 3}, {44, 4}, {58, 4}, {59, 5}, {79, 5}};
    for (const auto &c : cases) {
        test::reset_program_state();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        make_files(c.entries - 1);
        EXPECT_TRUE(pick());
        const int per_column = c.entries / c.columns + 1;  // (n_items - 1) / columns + 1
        EXPECT_LE(per_column, c.columns == 5 ? 16 : 15);
        EXPECT_EQ(test::text_at(1, 5, 5), "Leave");
        EXPECT_EQ(test::fg(1, 5), MENU_HIGHLIGHT);
        EXPECT_EQ(test::text_at(1, 6, 3), "../");
        // The last name, at its place by the layout rule.
        const int last = c.entries;
        const int x = (last / per_column) * (80 / c.columns) + 1, y = last % per_column + 5;
        EXPECT_EQ(test::text_at(x, y, 8), name_for(c.entries - 2)) << c.entries;
    }
}

// Folders come first, whatever the pattern, then the files that match.
TEST_F(Picker, NamesSortInByteOrderAndTheChoiceIsCopied) {
    for (const char *f : {"b.txt", "AA.TXT", "A.TXT", "10.TXT", "Z.TXT", "z.doc"}) dir.write(f, "");
    for (const char *d : {"DIR.TXT", "0dir", ".hidden"}) std::filesystem::create_directory(dir.file(d));
    test::down(6);
    test::enter();
    EXPECT_FALSE(pick("*.txt"));
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(chosen, "AA.TXT");

    test::reset_program_state();
    EXPECT_TRUE(pick("*.txt"));
    const char *order[] = {"Leave", "../", "0dir/", "DIR.TXT/", "10.TXT", "A.TXT", "AA.TXT", "Z.TXT", "b.txt", ""};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(test::trimmed_row(5 + i), order[i]);

    test::reset_program_state();
    test::enter();
    std::strcpy(chosen, "unchanged");
    EXPECT_FALSE(pick());
    EXPECT_EQ(result, 2);
    EXPECT_STREQ(chosen, "unchanged");
}

TEST_F(Picker, PatternDirectoryIsNotPartOfTheChosenName) {
    std::filesystem::create_directory(dir.file("Stored"));
    dir.write("Stored/LIST.TXT", "");
    dir.write("Stored/other.doc", "");
    test::down(2);
    test::enter();
    EXPECT_FALSE(pick(dir.path() + "/stored/*.txt"));
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(chosen, "LIST.TXT");
}

TEST_F(Picker, LongNamesAreShownShortenedAndChosenWhole) {
    const std::string long_name = std::string(50, 'n') + ".txt";
    make_files(12);
    dir.write(long_name, "");  // 14 entries with "../": two columns of 40
    test::ext(con::SC_END);
    test::enter();
    EXPECT_FALSE(pick());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(chosen, long_name);

    test::reset_program_state();
    EXPECT_TRUE(pick());
    EXPECT_EQ(test::text_at(41, 5 + 14 - 8, 40), std::string(38, 'n') + "~ ");
}

// Item 0 is cut to its column as a name is, so that it never runs into
// the names of the next column.
TEST_F(Picker, ItemZeroStaysWithinItsColumn) {
    const std::string leave = "Do not bring in any instructions";  // 32 characters
    struct {
        int files, width;
        int top_of_column_2;  // the entry heading column 2, -1 for one column
    } cases[] = {{13, 80, -1}, {14, 40, 7}, {29, 26, 9}, {44, 20, 11}, {59, 16, 11}, {200, 16, 14}};
    for (const auto &c : cases) {
        test::reset_program_state();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        make_files(c.files - 1);  // and "../"
        EXPECT_TRUE(pick("*", leave.c_str()));
        const std::string shown =
            static_cast<int>(leave.size()) < c.width ? leave : leave.substr(0, c.width - 2) + "~";
        EXPECT_EQ(test::text_at(1, 5, c.width), shown + std::string(c.width - shown.size(), ' ')) << c.files;
        EXPECT_EQ(test::fg(1, 5), MENU_HIGHLIGHT);
        if (c.top_of_column_2 < 0) continue;
        EXPECT_EQ(test::text_at(c.width + 1, 5, 8), name_for(c.top_of_column_2 - 1)) << c.files;
    }
}

// Names holding control characters are shown with '?' in their place, and
// chosen as they are.
TEST_F(Picker, ControlCharactersInNamesAreShownAsQuestionMarks) {
    struct {
        std::string name, shown;
    } cases[] = {
        // In byte order, as the picker lists them.
        {"back\bspace.txt", "back?space.txt"}, {"bell\a.txt", "bell?.txt"},
        {"cr\rhere.txt", "cr?here.txt"},       {"del\x7f.txt", "del?.txt"},
        {"dot\xE2\x80\xA2.txt", "dot?.txt"},   // a bullet, CP437's glyph of the bell's place
        {"new\nline.txt", "new?line.txt"},     {"tab\there.txt", "tab?here.txt"},
    };
    for (const auto &c : cases) dir.write(c.name, "");
    EXPECT_TRUE(pick());
    EXPECT_EQ(test::bells(), 0);
    EXPECT_EQ(test::trimmed_row(5), "Leave");
    EXPECT_EQ(test::trimmed_row(6), "../");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(test::trimmed_row(7 + static_cast<int>(i)), cases[i].shown);
    EXPECT_EQ(test::trimmed_row(7 + static_cast<int>(std::size(cases))), "");

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        test::reset_program_state();
        test::down(static_cast<int>(i) + 2);
        test::enter();
        EXPECT_FALSE(pick());
        EXPECT_EQ(result, 0);
        EXPECT_EQ(chosen, cases[i].name);
    }
}

// 79 files and "../".
// A folder chosen is listed in its turn, and the row above the names says
// which; the name handed back is the way to the file from where the
// picker started, so that it opens as it stands.  ".." goes back the way
// it came.
TEST_F(Picker, FoldersAreEnteredAndTheWayToTheFileIsHandedBack) {
    for (const char *d : {"start", "start/Sub", "start/Sub/Deeper"}) std::filesystem::create_directory(dir.file(d));
    dir.write("up.txt", "");
    dir.write("start/here.txt", "");
    dir.write("start/Sub/inner.txt", "");
    const std::string start = dir.file("start");
    const auto pick_in_start = [&] {
        test::ChangeDir cd(start);
        return test::run_until_keys_run_out(
            [&] { result = get_file_name(chosen, "*", "F I L E S", "Leave", "No files here."); });
    };
    const struct {
        const char *what;
        std::vector<int> downs;  // one choice in each listing
        const char *chosen;
    } cases[] = {
        {"a file here", {3}, "here.txt"},
        {"a file in a folder", {2, 3}, "Sub/inner.txt"},
        {"two folders down and back up", {2, 2, 1, 3}, "Sub/inner.txt"},
        {"down and back", {2, 1, 3}, "here.txt"},
        {"the folder above", {1, 3}, "../up.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::reset_program_state();
        for (int n : c.downs) {
            test::down(n);
            test::enter();
        }
        EXPECT_FALSE(pick_in_start());
        EXPECT_EQ(result, 0);
        EXPECT_STREQ(chosen, c.chosen);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(start) / chosen));
    }

    test::reset_program_state();
    test::down(2);
    test::enter();  // "Sub/"
    EXPECT_TRUE(pick_in_start());
    const char *listed[] = {"Leave", "../", "Deeper/", "inner.txt", ""};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(test::trimmed_row(5 + i), listed[i]);
    EXPECT_EQ(test::trimmed_row(4), "Folder:  Sub/");
    EXPECT_EQ(test::fg(1, 4), colours_of(role::analysis).fore);
    EXPECT_EQ(test::bg(80, 4), colours_of(role::analysis).back);
    EXPECT_EQ(test::fg(1, 5), MENU_HIGHLIGHT);

    test::reset_program_state();
    EXPECT_TRUE(pick_in_start());
    EXPECT_EQ(test::trimmed_row(4), "");
}

TEST_F(Picker, AFolderNameTooLongForItsColumnKeepsItsMark) {
    const std::string long_name = std::string(50, 'd');
    std::filesystem::create_directory(dir.file(long_name));
    make_files(12);  // with "../": 15 items, two columns of 40
    EXPECT_TRUE(pick());
    EXPECT_EQ(test::text_at(1, 7, 40), std::string(37, 'd') + "~/ ");
}

TEST(PickerFolders, AFolderThatCannotBeOpenedIsToldAndTheListingStays) {
    test::reset_program_state();
    test::TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
    std::filesystem::create_directory(dir.file("locked"));
    chmod(dir.file("locked").c_str(), 0);
    dir.write("list.txt", "");
    test::ChangeDir in(dir.path());
    test::down(2);
    test::enter();  // "locked/"
    test::enter();  // the message
    const std::string screen = test::screen_without_root([] {
        char chosen[MAX_PATH_LEN + 1];
        get_file_name(chosen, "*", "F I L E S", "Leave", "No files here.");
    });
    EXPECT_EQ(screen.find("The folder locked cannot be opened:  Permission denied."), std::string::npos)
        << "told after the folder was left:\n" << screen;
    EXPECT_EQ(screen.find("Folder:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("locked/"), std::string::npos) << screen;
    EXPECT_NE(screen.find("list.txt"), std::string::npos) << screen;

    test::reset_program_state();
    test::down(2);
    test::enter();
    const std::string told = test::screen_without_root([] {
        char chosen[MAX_PATH_LEN + 1];
        get_file_name(chosen, "*", "F I L E S", "Leave", "No files here.");
    });
    EXPECT_EQ(told.find("The folder locked cannot be opened:  Permission denied."), 0u) << told;
}

TEST_F(Picker, EightyEntriesGiveTwoPages) {
    make_files(79);
    EXPECT_TRUE(pick());
    EXPECT_EQ(test::text_at(1, 6, 9), "Next list");
    EXPECT_EQ(test::text_at(1, 7, 3), "../");
    // 80 items in five columns of 16: the 78th entry is the last item.
    EXPECT_EQ(test::text_at(65, 20, 8), name_for(76));
    EXPECT_EQ(test::trimmed_row(21), "");

    test::reset_program_state();
    test::down();
    test::enter();  // "Next list"
    EXPECT_TRUE(pick());
    // Four items in five columns: one to a column.
    EXPECT_EQ(test::text_at(17, 5, 13), "Previous list");
    EXPECT_EQ(test::fg(17, 5), MENU_HIGHLIGHT);
    EXPECT_EQ(test::text_at(33, 5, 8), name_for(77));
    EXPECT_EQ(test::text_at(49, 5, 8), name_for(78));
}

// 199 files and "../".
TEST_F(Picker, TwoHundredEntriesGiveThreePagesAndEveryResult) {
    make_files(199);
    test::down();
    test::enter();  // to page 2
    EXPECT_TRUE(pick());
    EXPECT_EQ(test::text_at(1, 6, 11), "Change list");
    EXPECT_EQ(test::text_at(1, 7, 8), name_for(77));

    test::reset_program_state();
    test::down();
    test::enter();  // page 2
    test::enter();  // "Change list" pop-up
    test::down(2);
    test::enter();  // "next list": page 3
    EXPECT_TRUE(pick());
    EXPECT_EQ(test::text_at(1, 6, 13), "Previous list");
    // The last 44 entries and two items, ten to a column.
    EXPECT_EQ(test::text_at(65, 10, 8), name_for(198));

    test::reset_program_state();
    test::down();
    test::enter();
    test::enter();
    test::down();
    test::enter();  // "previous list": page 1 again
    test::down(2);
    test::enter();  // its first name, after "../"
    EXPECT_FALSE(pick());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(chosen, name_for(0));

    test::reset_program_state();
    test::down();
    test::enter();  // page 2
    test::enter();
    test::enter();  // "do nothing"
    test::down(2);
    test::enter();  // the second entry of page 2
    EXPECT_FALSE(pick());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(chosen, name_for(78));

    test::reset_program_state();
    test::down();
    test::enter();
    test::up();
    test::enter();  // item 0 of a page
    EXPECT_FALSE(pick());
    EXPECT_EQ(result, 3);
}

// 600 entries are taken, "../" and the files the directory gives first: the
// last page holds the 54 beyond the seven full ones.
TEST_F(Picker, AtMostSixHundredNames) {
    make_files(MAX_DIR_ENTRIES + 5);
    test::down();
    test::enter();  // page 2
    for (int page = 3; page <= 8; ++page) {
        test::enter();  // "Change list"
        test::down(2);
        test::enter();  // "next list"
    }
    EXPECT_TRUE(pick());
    EXPECT_EQ(test::text_at(1, 6, 13), "Previous list");
    // 54 names and two items, twelve to a column.
    EXPECT_EQ(test::text_at(65, 12, 1), "F");
    EXPECT_EQ(test::text_at(65, 13, 8), std::string(8, ' '));
}

// A stored list or set of instructions that is listed but cannot be read
// says why, naming the file, in the message colours.
TEST(ReadingStoredFiles, AFileThatCannotBeReadSaysWhy) {
    const struct {
        const char *what;
        void (*screen)();
    } cases[] = {
        {"a word list", retrieve_word_list},
        {"instructions", retrieve_instructions_file},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::reset_program_state();
        test::TempDir dir;
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::others_read |
                                                     std::filesystem::perms::others_exec);
        dir.write("locked.txt", "CAT\n");
        chmod(dir.file("locked.txt").c_str(), 0);
        test::ChangeDir in(dir.path());
        test::down(2);
        test::enter();  // the one file, after "../"
        const std::string screen = test::screen_without_root(c.screen);
        EXPECT_EQ(screen.substr(0, screen.find('\n')).find("locked.txt cannot be read:  Permission denied."), 0u)
            << screen;
    }
}

// ------------------------------------------------------------ line reader
TEST(Fgetstr, LinesAreCutAtCarriageReturnOrLineFeed) {
    struct {
        std::string contents;
        int n;
        std::vector<std::string> lines;
    } cases[] = {
        {"abc\r\ndef\nghi", 512, {"abc", "def", "ghi"}},
        {"one\rtwo\n", 512, {"one"}},
        {std::string("\0xyz\n", 5) + "after\n", 512, {"", "after"}},
        {"abcdefgh\n", 5, {"abcd", "efgh", ""}},
        {"", 512, {}},
    };
    for (const auto &c : cases) {
        FILE *f = std::tmpfile();
        std::fwrite(c.contents.data(), 1, c.contents.size(), f);
        std::rewind(f);
        char buf[513];
        std::vector<std::string> got;
        while (fgetstr(buf, c.n, f)) got.emplace_back(buf);
        EXPECT_EQ(buf[0], 0);
        EXPECT_EQ(got, c.lines) << c.contents;
        std::fclose(f);
    }
}

// ------------------------------------------------------------- dialogues
class SaveFile : public test::Screen {
protected:
    test::TempDir dir;
    bool written = false;

    bool save(const std::string &bytes) {
        test::ChangeDir cd(dir.path());
        return test::run_until_keys_run_out([&] { written = save_user_file("File name:  ", bytes); });
    }
    static bool screen_shows(const std::string &text) {
        return con::headless::dump().find(text) != std::string::npos;
    }
};

TEST_F(SaveFile, NewFileIsWrittenAndReported) {
    test::keys("out.txt\r");
    test::enter();
    EXPECT_FALSE(save("data\n"));
    EXPECT_TRUE(written);
    EXPECT_EQ(dir.read("out.txt"), "data\n");
    EXPECT_EQ(test::trimmed_row(1), "File name:  out.txt");
    EXPECT_EQ(test::trimmed_row(2), "Written to out.txt.");
    EXPECT_EQ(test::fg(1, 2), MESSAGE_FORE);
}

TEST_F(SaveFile, ExistingFileIsReplacedOnlyOnYes) {
    struct {
        const char *answer;
        bool written;
        const char *contents;
    } cases[] = {{"N", false, "old"}, {"n", false, "old"}, {"Y", true, "new"}, {"y", true, "new"}};
    for (const auto &c : cases) {
        test::reset_program_state();
        dir.write("Notes.TXT", "old");
        test::keys("notes.txt\r");  // found whatever the case
        test::keys(std::string(c.answer) + "\r");
        test::enter();
        EXPECT_FALSE(save("new"));
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(dir.read("Notes.TXT"), c.contents) << c.answer;
        EXPECT_TRUE(screen_shows("The file Notes.TXT exists.  Replace it (Y/N)?  " + std::string(c.answer)));
        EXPECT_FALSE(std::filesystem::exists(dir.file("notes.txt")));
    }
}

// A file the user may not write takes a second yes before it is replaced,
// and keeps its mode when it is; a link is written through to its file,
// and one that leads nowhere is refused.
TEST_F(SaveFile, AReadOnlyFileTakesASecondYesAndLinksAreFollowed) {
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    for (const char *second : {"N", "Y"}) {
        test::reset_program_state();
        dir.write("kept.txt", "old");
        chmod(dir.file("kept.txt").c_str(), 0444);
        test::keys("kept.txt\rY\r" + std::string(second) + "\r");
        test::enter();
        const std::string screen = test::screen_without_root([&] {
            test::ChangeDir cd(dir.path());
            save_user_file("File name:  ", std::string("new"));
        });
        EXPECT_NE(screen.find("The file kept.txt is read-only.  Replace it all the same (Y/N)?  " + std::string(second)),
                  std::string::npos)
            << screen;
        EXPECT_EQ(dir.read("kept.txt"), *second == 'Y' ? "new" : "old");
        struct stat st {};
        ASSERT_EQ(stat(dir.file("kept.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0444u);
    }

    dir.write("target.txt", "old");
    std::filesystem::create_symlink("target.txt", dir.file("link.txt"));
    std::filesystem::create_symlink("nowhere.txt", dir.file("dangling.txt"));
    test::reset_program_state();
    test::keys("link.txt\rY\r");
    test::enter();
    save("new");
    EXPECT_EQ(dir.read("target.txt"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.txt")));
    test::reset_program_state();
    test::keys("dangling.txt\r");
    test::enter();
    save("new");
    EXPECT_TRUE(screen_shows("it is a link to nowhere.txt, which does not exist")) << con::headless::dump();
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere.txt")));
}

TEST_F(SaveFile, FailuresAreToldAndNothingIsLeft) {
    std::filesystem::create_directory(dir.file("adir"));
    struct {
        std::string typed, says;
    } cases[] = {
        {"missing/x.txt", "does not exist"},
        {"adir", "is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto &c : cases) {
        test::reset_program_state();
        test::keys(c.typed + "\r");
        test::enter();
        EXPECT_FALSE(save("bytes"));
        EXPECT_FALSE(written);
        EXPECT_TRUE(screen_shows(c.says)) << con::headless::dump();
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(SaveFile, EmptyNameOrEscapeWritesNothing) {
    for (int k : {int{con::K_ENTER}, int{con::K_ESC}}) {
        test::reset_program_state();
        test::keys("   ");
        test::key(k);
        EXPECT_FALSE(save("bytes"));
        EXPECT_FALSE(written);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(SaveFile, HomeAndAccentedNames) {
    {
        test::EnvVar home("HOME", dir.path());
        test::keys("~/caf");
        test::key(23);  // Ctrl+W: é
        test::keys("_1.txt\r");
        test::enter();
        EXPECT_FALSE(save("x"));
    }
    EXPECT_TRUE(written);
    EXPECT_EQ(dir.read("caf\xC3\xA9_1.txt"), "x");
    EXPECT_TRUE(screen_shows("caf\x82_1.txt."));
}
