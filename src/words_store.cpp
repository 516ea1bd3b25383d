// WORDS: the word list store and stored word lists.
#include "lexigrv.h"

// Defines the word list globals, with routines that return fixed values and change none of them.
word_record word[MAX_WORDS];
int number_of_words;
int direction_allowed[MAX_WORDS];
const direction_info directions[N_DIRECTIONS] = {};
const direction_info *direction_by_bit(int) { return nullptr; }

void initialize_word_list() {}
void sort_words() {}
int compare_words(const char *) { return 0; }
void add_another_word(char *) {}
// Returning 2 makes enter_keyboard_list stop after one call.
int add_next_word() { return 2; }
void delete_word(int) {}
int count_words_with_direction(int) { return 0; }
int directions_ok() { return -1; }
void save_word_list() {}
void retrieve_word_list() {}
