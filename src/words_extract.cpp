// WORDS: extracting words from a text file.
#include "lexigrv.h"

void get_words() {}
int fetch_word(char *puthere, const char *) { puthere[0] = 0; return 0; }
