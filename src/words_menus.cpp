// WORDS: the word list menus.
#include "lexigrv.h"

void word_list_menu() {}
void enter_keyboard_list() {}
void edit_word_list() {}
void edit_word(int) {}
