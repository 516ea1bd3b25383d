// The drawn forms loaded as a module, by the programs, the first time a
// drawn page is asked for: until then neither cairo nor fontconfig, nor
// anything they bring, is loaded, nor a font looked for.
#include <dlfcn.h>

#include <string>

#include "drawing.h"
#include "host/host.h"
#include "host/lifelong_leaks.h"

namespace pages {
namespace {

struct loaded {
    const drawing *forms = nullptr;
    std::string why;  // when there are none
};

std::string folders_looked_in() {
    std::string list;
    const std::vector<std::string> folders = host::helper_folders();
    for (std::size_t k = 0; k < folders.size(); ++k)
        list += (k == 0 ? "" : k + 1 == folders.size() ? " or " : ", ") + folders[k];
    return list;
}

// Never closed: fontconfig, once asked, keeps its tables for the life of
// the process, and every writer the module made runs its code.
loaded load() {
    const std::string path = host::find_helper(LEXIGRV_DRAWING_MODULE);
    if (path.empty()) return {nullptr, LEXIGRV_DRAWING_MODULE " is not installed (not in " + folders_looked_in() + ")."};
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return {nullptr, std::string(dlerror()) + "."};
    const auto entry = reinterpret_cast<decltype(&lexigrv_drawing)>(dlsym(module, LEXIGRV_DRAWING_ENTRY));
    if (!entry) return {nullptr, path + " is not the module of the drawn pages."};
    return {entry(), {}};
}

}  // namespace

const drawing *drawn_forms(std::string *why) {
    static const loaded forms = load();
    if (!forms.forms && why) *why = forms.why;
    return forms.forms;
}

}  // namespace pages

LEXIGRV_FONTCONFIG_LIVES_ON
