// fontconfig, which cairo and poppler ask for fonts, keeps what it read of
// the font configuration for the life of the process and never frees it.
// A program that draws or reads a page tells the leak checker of a
// sanitizer build so, once, with LEXIGRV_FONTCONFIG_LIVES_ON at file scope
// in one of its files; the note of the suppressions used is not printed,
// as it would go to a standard error where each line is meant for the user.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEXIGRV_LEAK_CHECKED 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(LEXIGRV_LEAK_CHECKED)
#define LEXIGRV_FONTCONFIG_LIVES_ON                                                                       \
    extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; } \
    extern "C" const char *__lsan_default_options() { return "print_suppressions=0"; }
#else
#define LEXIGRV_FONTCONFIG_LIVES_ON
#endif
