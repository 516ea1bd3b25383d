// PUZZLE: the placement searches and place_word.
#include "lexigrv.h"

void best_fit(int) {}
void worst_fit(int) {}
void one_intersection_fit(int) {}
void user_break() {}
void place_word(int) {}
