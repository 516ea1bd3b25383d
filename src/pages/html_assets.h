// The style sheet and the script every browser page carries inline.
#pragma once

namespace pages {

extern const char *const HTML_STYLE;
extern const char *const HTML_CROWDED_STYLE;
extern const char *const HTML_SCRIPT;

}  // namespace pages
