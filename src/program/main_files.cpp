// MAIN: the file picker, the line reader and the file dialogues.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/host.h"
#include "main_internal.h"

// ---------------------------------------------------------------- picker
namespace {

constexpr int PICKER_HEADERS = 4;
constexpr int PAGE_SIZE = 78;  // item 0, the page item and 78 names fill the 80 items
constexpr int PAGE_ITEM = 1;
constexpr int FIRST_NAME_ITEM_PAGED = 2;
constexpr int PAGED_COLUMNS = 5;
constexpr int PREVIOUS_LIST = 1;
constexpr int NEXT_LIST = 2;
constexpr int RESULT_CHOSEN = 0, RESULT_NONE = 1, RESULT_LEFT_SINGLE = 2, RESULT_LEFT_PAGED = 3;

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

int collect_names(const char *pattern) {
    std::vector<std::string> names = host::list_files(pattern);
    const int n = std::min(static_cast<int>(names.size()), MAX_DIR_ENTRIES);
    for (int i = 0; i < n; ++i) dir_entry[i].fname = names[static_cast<std::size_t>(i)];
    // Byte order, as strcmp gives it.
    std::sort(dir_entry, dir_entry + n,
              [](const file_entry &a, const file_entry &b) { return a.fname < b.fname; });
    return n;
}

// A menu item's text shortened with a closing "~" when it does not fit its
// column with a blank to spare.
std::string fitted_to_column(std::string s) {
    const std::size_t room = static_cast<std::size_t>(std::max(con::SCREEN_COLS / columns - 1, 2));
    if (s.size() > room) s = s.substr(0, room - 1) + "~";
    return s;
}

void describe_picker(const char *m_title) {
    std::snprintf(menu_title, sizeof menu_title, "%s", m_title);
    headers = PICKER_HEADERS;
    spacing = 1;
}

// Item 0 in the columns already chosen.
void describe_leave_item(const char *m_abort) { set_menu_item(0, fitted_to_column(m_abort).c_str()); }

void choose(char *puthere, int index) {
    std::snprintf(puthere, MAX_PATH_LEN + 1, "%s", dir_entry[index].fname.c_str());
}

// Items from first_item on show count names from dir_entry[first].
void list_names(int first_item, int first, int count) {
    for (int i = 0; i < count; ++i)
        set_menu_item(first_item + i, fitted_to_column(screen_file_name(dir_entry[first + i].fname)).c_str());
}

int pick_from_one_page(char *puthere, const char *m_abort, int number_of_files) {
    n_items = number_of_files + 1;
    columns = columns_for(n_items);
    describe_leave_item(m_abort);
    list_names(1, 0, number_of_files);
    clear_menu_screen();
    menu();
    if (chosen_i == 0) return RESULT_LEFT_SINGLE;
    choose(puthere, chosen_i - 1);
    return RESULT_CHOSEN;
}

void describe_page_item(int k, int max_k) {
    if (k == 0)
        set_menu_item(PAGE_ITEM, "Next list");
    else if (k == max_k)
        set_menu_item(PAGE_ITEM, "Previous list");
    else
        set_menu_item(PAGE_ITEM, "Change list", CHANGE_LIST_POP_UP);
}

int turn_page(int k, int max_k) {
    if (k == 0) return k + PAGE_SIZE;
    if (k == max_k) return k - PAGE_SIZE;
    if (chosen_p == PREVIOUS_LIST) return k - PAGE_SIZE;
    if (chosen_p == NEXT_LIST) return k + PAGE_SIZE;
    return k;
}

int pick_from_pages(char *puthere, const char *m_abort, int number_of_files) {
    int k = 0;
    const int max_k = PAGE_SIZE * ((number_of_files - 1) / PAGE_SIZE);
    columns = PAGED_COLUMNS;
    describe_leave_item(m_abort);
    for (;;) {
        describe_page_item(k, max_k);
        const int on_page = std::min(PAGE_SIZE, number_of_files - k);
        list_names(FIRST_NAME_ITEM_PAGED, k, on_page);
        n_items = on_page + FIRST_NAME_ITEM_PAGED;
        clear_menu_screen();
        menu();
        if (chosen_i == 0) return RESULT_LEFT_PAGED;
        if (chosen_i >= FIRST_NAME_ITEM_PAGED) {
            choose(puthere, k + chosen_i - FIRST_NAME_ITEM_PAGED);
            return RESULT_CHOSEN;
        }
        k = turn_page(k, max_k);  // chosen_i stays on the page item
    }
}

}  // namespace

int get_file_name(char *puthere, const char *pattern, const char *m_title, const char *m_abort,
                  const char *m_empty) {
    const int number_of_files = collect_names(pattern);
    if (number_of_files == 0) {
        use_colours(role::message);
        con::cprintf("%s\r\n\r\n", m_empty);
        get_c(0);
        return RESULT_NONE;
    }
    describe_picker(m_title);
    chosen_i = 0;
    if (number_of_files < MAX_ITEMS) return pick_from_one_page(puthere, m_abort, number_of_files);
    return pick_from_pages(puthere, m_abort, number_of_files);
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

bool user_agrees_to_replace(const std::string &shown) {
    use_colours(role::prompt);
    con::cprintf("The file %s exists.  Replace it (Y/N)?  ", shown.c_str());
    char answer[2];
    input(answer, "", 1, 1, LEGAL_CHARS_ONLY, "YNyn");
    return answer[0] == 'Y' || answer[0] == 'y';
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
    if (host::is_regular_file(path) && !user_agrees_to_replace(shown)) {
        show_message(("Nothing was written; " + shown + " is as it was.").c_str());
        return false;
    }
    std::string failure;
    const std::string bytes = make(path, &failure);
    if (failure.empty()) failure = host::write_file_atomic(path, bytes);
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
