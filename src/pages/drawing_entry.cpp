// The one name the module of the drawn forms exports (its version script
// keeps every other one inside it).
#include "drawing.h"

extern "C" __attribute__((visibility("default"))) const pages::drawing *lexigrv_drawing() {
    return &pages::DRAWN_FORMS;
}
