// The process entry: the program runs on the terminal, and says so at
// start-up when there is none it can use.
#include "program/lexigrv.h"

int main(int argc, char **argv) {
    con::use_terminal_backend();
    return lexigrv_main(argc, argv);
}
