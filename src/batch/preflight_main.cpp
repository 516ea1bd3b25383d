// lexigrv-preflight: the checks of lexigrv-make --preflight, in a program
// of their own so that poppler, which reads the book back, and the many
// libraries it brings are loaded only for a preflight, not at every start
// of lexigrv-make.  lexigrv-make runs it; it is not meant to be run alone.
//
//   lexigrv-preflight FILE TRIM [bleed] [large-print]
//
// Exit status: 0 every check passed, 1 one failed, 2 the book cannot be read.
#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "batch.h"
#include "host/lifelong_leaks.h"
#include "preflight.h"

int main(int argc, char **argv) {
    using namespace batch;
    if (argc < 3) {
        complain("lexigrv-preflight FILE TRIM [bleed] [large-print]: run by lexigrv-make --preflight");
        return EXIT_USAGE;
    }
    try {
        std::string why;
        const std::optional<pages::trim_size> trim = pages::trim_named(argv[2], &why);
        if (!trim) fail(EXIT_USAGE, "--trim: " + why);
        preflight_expectation want{*trim, false, false};
        for (int k = 3; k < argc; ++k) {
            const std::string flag = argv[k];
            want.bleed = want.bleed || flag == "bleed";
            want.large_print = want.large_print || flag == "large-print";
        }
        return preflight(argv[1], want) ? EXIT_OK : EXIT_BUILD_FAILED;
    } catch (const failure &f) {
        complain(f.message);
        return f.status;
    } catch (const std::bad_alloc &) {
        complain("out of memory");
        return EXIT_USAGE;
    }
}

LEXIGRV_FONTCONFIG_LIVES_ON
