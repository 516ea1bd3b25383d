// MAIN: entry, main menu, title and instructions menus, file picker.
#include "lexigrv.h"

char puzzle_title[MAX_TITLE_LEN + 1];
instruction_line instruc[MAX_INSTRUCT];
int n_instruct;
file_entry dir_entry[MAX_DIR_ENTRIES];

// Leaves by exception, so control never comes back to the caller and the stack unwinds,
// destructors included, up to whichever handler takes ProgramExit and its status.
void end_program(int status) { throw ProgramExit{status}; }

int lexigrv_main(int, char **) { return 0; }
void main_menu() {}
void title_menu() {}
void instructions_menu() {}
void save_instructions_file() {}
void retrieve_instructions_file() {}
int get_file_name(char *, const char *, const char *, const char *, const char *) { return 1; }
// Writes the terminator even though it returns null, so buf needs room for one byte.
char *fgetstr(char *buf, int, FILE *) { buf[0] = 0; return nullptr; }
bool ask_file_name(const char *, char *buf) { buf[0] = 0; return false; }
bool save_user_file(const char *, const std::string &) { return false; }
void show_message(const char *) {}
