// The letters of code page 437 and their two cases.  The screens, the line
// editor and the word lists all raise and lower letters by these rules.
#pragma once

namespace codepage {

// Code page 437 has capitals only for c cedilla, e acute and n tilde; the
// other accented small letters go up to the plain capital, so their accent
// is lost on the way up and does not come back on the way down.
int isUpper(char c);
int isLower(char c);
char toUpper(char c);
char toLower(char c);
// The plain capital under an accented one (É to E), for sorting words as a
// reader does; any other character as it is.
char plainCapital(char c);

}  // namespace codepage
