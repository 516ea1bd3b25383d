// WORDS: the direction editors.
#include "lexigrv.h"

void edit_directions(int) {}
void edit_global_directions() {}
