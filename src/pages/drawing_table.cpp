// The drawn forms' entries, as the seam between them and the rest of the
// pages names them.
#include "drawing.h"
#include "print_parts.h"

namespace pages {

const drawing DRAWN_FORMS = {print::open_pdf,   print::open_svg,  print::open_png,     print::svg_sheets,
                             print::png_sheets, print::open_book, print::type_of_book};

}  // namespace pages
