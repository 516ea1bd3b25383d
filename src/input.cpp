// INPUT: line editor, pause prompt, character classes.
#include "lexigrv.h"

char input_chars[30];
const char file_name_chars[] = "\\,. /;'[]-=<>?:\"!@#$%&*()+{}_~";

void input(char *buffer, const char *initial, int, int, unsigned int, const char *) {
    // The "%s" keeps a percent sign in initial from being read as a format. Longer text is cut to
    // MAX_PATH_LEN - 1 characters and a terminating zero, so buffer needs MAX_PATH_LEN bytes and
    // must not overlap initial.
    std::snprintf(buffer, MAX_PATH_LEN, "%s", initial);
}
char is_legal_char(char, unsigned int, const char *, int) { return 0; }
void accept_character(char, int *, int *, char *, char, int) {}
void delete_character(int *, int *, char *) {}
void put_bs() {}
int get_c(int) { return 0; }
int is_in(char, const char *) { return 0; }
int isUpper(char) { return 0; }
int isLower(char) { return 0; }
char toUpper(char c) { return c; }
char toLower(char c) { return c; }
void strip_blanks(char *) {}
char *strupr(char *s) { return s; }
char *strlwr(char *s) { return s; }
