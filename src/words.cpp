// WORDS: word list store, extraction, word list menus, direction editors.
#include "lexigrv.h"

// Holds the shared word list globals beside routines that return fixed values and leave those
// globals unchanged.
word_record word[MAX_WORDS];
int number_of_words;
int direction_allowed[MAX_WORDS];
const direction_info directions[N_DIRECTIONS] = {};
const direction_info *direction_by_bit(int) { return nullptr; }

void initialize_word_list() {}
void sort_words() {}
int compare_words(const char *) { return 0; }
void add_another_word(char *) {}
// The result 2 is what ends the loop in enter_keyboard_list.
int add_next_word() { return 2; }
void delete_word(int) {}
int count_words_with_direction(int) { return 0; }
int directions_ok() { return -1; }
void save_word_list() {}
void retrieve_word_list() {}
void get_words() {}
// Writes a terminator before returning 0, so puthere needs room for at least one character.
int fetch_word(char *puthere, const char *) { puthere[0] = 0; return 0; }
void word_list_menu() {}
void enter_keyboard_list() {}
void edit_word_list() {}
void edit_word(int) {}
void edit_directions(int) {}
void edit_global_directions() {}
