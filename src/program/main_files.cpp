// MAIN: the file picker, the line reader and the file dialogues.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/host.h"
#include "main_internal.h"

// ---------------------------------------------------------------- picker
// The picker lists the folders too, so that a file stored elsewhere can be
// reached: ".." and the subfolders come first, marked by a trailing "/",
// and choosing one lists it instead.  The name handed back is the path from
// the pattern's own directory: the bare name until a folder is entered.
namespace {

constexpr int PICKER_HEADERS = 4;
constexpr int FOLDER_ROW = PICKER_HEADERS;  // the blank row above the names
constexpr int PAGE_SIZE = 78;  // item 0, the page item and 78 names fill the 80 items
constexpr int PAGED_COLUMNS = 5;
constexpr int PREVIOUS_LIST = 1;
constexpr int NEXT_LIST = 2;
constexpr int RESULT_CHOSEN = 0, RESULT_NONE = 1, RESULT_LEFT_SINGLE = 2, RESULT_LEFT_PAGED = 3;
// Not handed back: a folder was chosen, to be listed next.
constexpr int RESULT_ENTERED = -1;
// The longest name a directory holds, which the path handed back must
// still have room for.
constexpr std::size_t LONGEST_NAME = 255;

const char PARENT[] = "..";
const char ANY_FILE[] = "*";  // a pattern that names only its directory
const char FOLDER_MARK[] = "/";

// Columns for a one-page menu, so that no column runs past 15 rows (16 with
// five columns).
struct column_rule {
    int least_items;
    int columns;
};
constexpr column_rule COLUMN_RULES[] = {{60, 5}, {45, 4}, {30, 3}, {15, 2}, {0, 1}};

const char CHANGE_LIST_POP_UP[] = "$do nothing$previous list$next list";

// A control character in a name (a bell, a line feed, a backspace) would act
// on the screen instead of showing; it is shown as '?', as a character
// CP437 lacks is.  So is a glyph CP437 keeps in a control character's place,
// which converts to the same byte.
constexpr char NO_GLYPH = '?';
constexpr char CONTROL_DEL = 0x7f;

int columns_for(int items) {
    for (const column_rule &rule : COLUMN_RULES)
        if (items >= rule.least_items) return rule.columns;
    return 1;
}

struct entry {
    std::string name;
    bool folder;
};

// The folders, then the files that match, each group in byte order as
// strcmp gives it (".." stays first); at most MAX_DIR_ENTRIES in all, taken
// in the order the directory gives them.
std::vector<entry> collect_entries(const std::string &dir, const std::string &wildcard) {
    std::vector<entry> entries;
    for (std::string &name : host::list_folders(dir)) entries.push_back({std::move(name), true});
    for (std::string &name : host::list_files(dir + wildcard)) entries.push_back({std::move(name), false});
    if (entries.size() > static_cast<std::size_t>(MAX_DIR_ENTRIES)) entries.resize(MAX_DIR_ENTRIES);
    std::stable_sort(entries.begin(), entries.end(), [](const entry &a, const entry &b) {
        if (a.folder != b.folder) return a.folder;
        if (a.name == PARENT || b.name == PARENT) return a.name == PARENT && b.name != PARENT;
        return a.name < b.name;
    });
    return entries;
}

// A menu item's text shortened with a closing "~" when it does not fit its
// column with a blank to spare, the mark (a folder's "/") kept.
std::string fitted_to_column(std::string s, int columns, const std::string &mark = "") {
    const std::size_t room = static_cast<std::size_t>(std::max(con::SCREEN_COLS / columns - 1, 2)) - mark.size();
    if (s.size() > room) s = s.substr(0, room - 1) + "~";
    return s + mark;
}

// What the picker's menus share: where it started and has been, the
// entries listed, where the chosen name goes, and how the picker was left.
struct picker {
    std::string start;     // the pattern's directory part ("" or ending in "/")
    std::string wildcard;  // the pattern's last part
    std::string walked;    // the folders entered since, as a path ("", "sub/", "../")
    std::vector<entry> entries;
    char *puthere;
    const char *m_title, *m_abort;
    int result;
    std::string entered;  // the folder chosen, when the result says so
};

menu_description picker_menu(const picker &p, int columns) {
    return {p.m_title, columns, 1, PICKER_HEADERS, {{fitted_to_column(p.m_abort, columns), "", nullptr}}};
}

void choose_entry(picker &p, const entry &e, menu_turn &turn) {
    if (e.folder) {
        p.entered = e.name;
        p.result = RESULT_ENTERED;
    } else {
        std::snprintf(p.puthere, MAX_PATH_LEN + 1, "%s", (p.walked + e.name).c_str());
        p.result = RESULT_CHOSEN;
    }
    turn.leave = true;
}

// Items for count entries from the first.
void list_names(menu_description &m, picker &p, int first, int count) {
    for (int i = 0; i < count; ++i) {
        const entry &e = p.entries[static_cast<std::size_t>(first + i)];
        m.items.push_back({fitted_to_column(screen_file_name(e.name), m.columns, e.folder ? FOLDER_MARK : ""), "",
                           [&p, &e](menu_turn &turn) { choose_entry(p, e, turn); }});
    }
}

// Once a folder has been entered, the row above the names says which.
void show_picker_screen(const picker &p) {
    clear_menu_screen();
    if (p.walked.empty()) return;
    open_window_in_colours(FOLDER_ROW, FOLDER_ROW, role::analysis);
    // One column short of the row, so that the window does not scroll.
    const std::string shown = "Folder:  " + screen_file_name(p.walked);
    con::cputs(shown.substr(0, con::SCREEN_COLS - 1).c_str());
    whole_screen_in_menu_colours();
}

int pick_from_one_page(picker &p) {
    p.result = RESULT_LEFT_SINGLE;
    run_menu([&p]() -> std::optional<menu_description> {
        const int n_items = static_cast<int>(p.entries.size()) + 1;
        menu_description m = picker_menu(p, columns_for(n_items));
        list_names(m, p, 0, static_cast<int>(p.entries.size()));
        show_picker_screen(p);
        return m;
    });
    return p.result;
}

menu_item page_item(int &k, int max_k) {
    if (k == 0) return {"Next list", "", [&k](menu_turn &) { k += PAGE_SIZE; }};
    if (k == max_k) return {"Previous list", "", [&k](menu_turn &) { k -= PAGE_SIZE; }};
    return {"Change list", CHANGE_LIST_POP_UP, [&k](menu_turn &turn) {
                if (turn.option == PREVIOUS_LIST) k -= PAGE_SIZE;
                if (turn.option == NEXT_LIST) k += PAGE_SIZE;
            }};
}

// The highlight stays on the page item as the pages turn.
int pick_from_pages(picker &p) {
    p.result = RESULT_LEFT_PAGED;
    int k = 0;
    const int number_of_entries = static_cast<int>(p.entries.size());
    const int max_k = PAGE_SIZE * ((number_of_entries - 1) / PAGE_SIZE);
    run_menu([&]() -> std::optional<menu_description> {
        menu_description m = picker_menu(p, PAGED_COLUMNS);
        m.items.push_back(page_item(k, max_k));
        list_names(m, p, k, std::min(PAGE_SIZE, number_of_entries - k));
        show_picker_screen(p);
        return m;
    });
    return p.result;
}

// The way from the start to the folder entered: ".." takes back a folder
// entered before, as a shell's cd does, so that coming back is where one
// came from; else the folder is added.
std::string walk_into(const std::string &walked, const std::string &folder) {
    if (folder == PARENT && !walked.empty()) {
        const std::size_t cut = walked.rfind('/', walked.size() - 2);
        const std::size_t last = cut == std::string::npos ? 0 : cut + 1;
        if (walked.compare(last, std::string::npos, std::string(PARENT) + "/") != 0) return walked.substr(0, last);
    }
    return walked + folder + FOLDER_MARK;
}

// Enters the folder chosen, unless it cannot be read or lies too deep for
// a name in it to be handed back; then says so and stays.
void enter_folder(picker &p) {
    const std::string walked = walk_into(p.walked, p.entered);
    std::string error;
    if (p.start.size() + walked.size() + LONGEST_NAME > static_cast<std::size_t>(MAX_PATH_LEN))
        error = "it lies too deep";
    else
        host::list_folders(p.start + walked, &error);
    if (error.empty()) {
        p.walked = walked;
        return;
    }
    show_message(("The folder " + screen_file_name(p.entered) + " cannot be opened:  " + error + ".").c_str());
}

}  // namespace

int get_file_name(char *puthere, const char *pattern, const char *m_title, const char *m_abort,
                  const char *m_empty) {
    const std::string start = host::directory_part(pattern);
    const std::string tail = std::string(pattern).substr(start.size());
    picker p{start, tail.empty() ? std::string(ANY_FILE) : tail, "", {}, puthere, m_title, m_abort, RESULT_NONE, ""};
    for (;;) {
        p.entries = collect_entries(p.start + p.walked, p.wildcard);
        if (p.entries.empty()) {
            use_colours(role::message);
            con::cprintf("%s\r\n\r\n", m_empty);
            get_c(0);
            return RESULT_NONE;
        }
        const int result =
            static_cast<int>(p.entries.size()) < MAX_ITEMS ? pick_from_one_page(p) : pick_from_pages(p);
        if (result != RESULT_ENTERED) return result;
        enter_folder(p);
    }
}

std::string screen_file_name(const std::string &host_name) {
    std::string s = host::utf8_to_cp437(host_name);
    for (char &c : s)
        if (static_cast<unsigned char>(c) < ' ' || c == CONTROL_DEL) c = NO_GLYPH;
    return s;
}

// ------------------------------------------------------------ line reader
char *fgetstr(char *buf, int n, FILE *p) {
    if (n < 2 || !std::fgets(buf, n, p)) {
        if (n > 0) buf[0] = 0;
        return nullptr;
    }
    // strcspn stops at a NUL read from the file as well, so a line that
    // holds one is simply shorter.
    buf[std::strcspn(buf, "\r\n")] = 0;
    return buf;
}

// ------------------------------------------------------------- dialogues
namespace {

constexpr char BLANK = ' ';

void trim_blanks(std::string &s) {
    const std::size_t first = s.find_first_not_of(BLANK);
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s = s.substr(first, s.find_last_not_of(BLANK) - first + 1);
}

bool user_says_yes(const std::string &question) {
    use_colours(role::prompt);
    con::cputs(question.c_str());
    char answer[2];
    input(answer, "", 1, 1, LEGAL_CHARS_ONLY, "YNyn");
    return answer[0] == 'Y' || answer[0] == 'y';
}

// A file the user may not write is theirs to protect: replacing it (which
// the folder allows) takes a second yes, as careful editors ask.
bool user_agrees_to_replace(const std::string &path, const std::string &shown) {
    if (!user_says_yes("The file " + shown + " exists.  Replace it (Y/N)?  ")) return false;
    const host::write_target target = host::look_at_target(path);
    if (!target.read_only || !target.problem.empty()) return true;  // the write says why it cannot be
    con::cputs("\r\n");
    return user_says_yes("The file " + shown + " is read-only.  Replace it all the same (Y/N)?  ");
}

}  // namespace

bool ask_file_name(const char *prompt, char *buf) {
    use_colours(role::prompt);
    con::cputs(prompt);
    char typed[MAX_PATH_LEN + 1];
    input(typed, "", 0, MAX_PATH_LEN, FREE_TEXT, file_name_chars);
    std::string name = typed;
    trim_blanks(name);
    name = host::cp437_to_utf8(name);
    buf[0] = 0;
    if (name.empty()) return false;
    if (name.size() > static_cast<std::size_t>(MAX_PATH_LEN)) {
        show_message("That file name is too long.");
        return false;
    }
    std::strcpy(buf, name.c_str());
    return true;
}

bool save_user_file(const char *prompt, const std::string &bytes) {
    return save_user_file(prompt, [&bytes](const std::string &, std::string *) { return bytes; });
}

bool save_user_file(const char *prompt, const file_maker &make) {
    char typed[MAX_PATH_LEN + 1];
    if (!ask_file_name(prompt, typed)) return false;
    const std::string path = host::resolve_path(typed);
    const std::string shown = host::utf8_to_cp437(path);
    if (host::is_regular_file(path) && !user_agrees_to_replace(path, shown)) {
        show_message(("Nothing was written; " + shown + " is as it was.").c_str());
        return false;
    }
    std::string failure;
    const std::string bytes = make(path, &failure);
    if (failure.empty()) failure = host::write_file_atomic(path, bytes, true);
    if (failure.empty()) {
        show_message(("Written to " + shown + ".").c_str());
        return true;
    }
    show_message(host::utf8_to_cp437(failure).c_str());
    return false;
}

void show_message(const char *text) {
    use_colours(role::message);
    con::cputs(text);
    con::cputs("\r\n");
    get_c(0);
}
