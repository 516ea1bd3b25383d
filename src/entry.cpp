// The process entry: picks the console backend and runs the program.
#include <unistd.h>

#include "lexigrv.h"

int main(int argc, char **argv) {
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))
        con::use_terminal_backend();
    else
        con::use_headless_backend();
    return lexigrv_main(argc, argv);
}
