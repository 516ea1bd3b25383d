// PUZZLE: the page to play in a browser.
#include <strings.h>

#include <cstring>

#include "lexigrv.h"
#include "page_design.h"

// Supplies the page text and recognises HTML file names by suffix, ignoring case.
std::string html_document(const std::vector<const engine::puzzle *> &, const std::vector<page_options> &) {
    return "<!DOCTYPE html>\n<title>Lexigrv</title>\n";
}

bool is_html_name(const std::string &name) {
    for (const char *suffix : {".html", ".htm"}) {
        const std::size_t n = std::strlen(suffix);
        // The size test comes first: a shorter name would put the pointer before the string.
        if (name.size() >= n && strcasecmp(name.c_str() + name.size() - n, suffix) == 0) return true;
    }
    return false;
}
