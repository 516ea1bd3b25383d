// MENU: start-up and screen set-up, menu engine, pop-ups, colour menu, help.
#include "lexigrv.h"

int menu_fore, menu_back, menu_Fore, menu_Back;
int pop_fore, pop_back, pop_Fore, pop_Back;
int title_fore, title_back, analysis_fore, analysis_back;
int input_fore, input_back, prompt_fore, prompt_back;
int message_fore, message_back, cross_fore, cross_back;
int new_word_fore, new_word_back, old_word_fore, old_word_back;
// The empty braces value-initialise every entry, so each role starts with zero and null members.
const colour_role colour_roles[N_COLOUR_ROLES] = {};
char mono_flag, colour_flag, list_flag, libcolr_flag;
int initial_drive;
// The extra byte holds the terminator of a path of full length.
char initial_directory[MAX_PATH_LEN + 1];
con::text_info initial_info;
char menu_title[81];
// The entries are bare pointers that start null; the array itself owns no text.
char *item[MAX_ITEMS];
char *pops[MAX_ITEMS];
int n_items, columns, spacing, headers, column_width;
int chosen_i, chosen_p;

void set_default_colours(bool) {}
void process_argument(char *) {}
void syntax() {}
void move_to_correct_directory() {}
void configure_text() {}
void read_libcolr() {}
void credits() {}
void restore_text() {}
void menu() {}
void itemxy(int) {}
void new_item(int) {}
void move_to_item(int) {}
void pad_blanks(char *, int) {}
// The result is -1 whatever the arguments, and the text passed in is left as it was.
int pop_up(int, int, char *) { return -1; }
void colour_menu() {}
void point_to_new_item(int, int) {}
void update_colours() {}
void change_foreground() {}
void change_background() {}
std::string colour_file_text() { return {}; }
void apply_colour_file_text(const std::string &) {}
void help(const char *, const char *) {}
// Null comes back for every name, so a caller must test the result before it reads or closes it.
FILE *find_and_open(const char *) { return nullptr; }
