// Numbers in the text of exchange files, read as the C library's atoi and
// atof read them (leading blanks, a sign, digits, a point, an exponent, then
// stop at the first other character), without their undefined or surprising
// cases: an integer past 32 bits saturates, and "INF", "NAN" or a hexadecimal
// form is no number, nor is a value that overflows a double.
#pragma once

namespace qz {

// 0 for null and for text that starts with no digit.
int TextToInt(const char* text);
// 0 for null, for text that starts with no number, and for a non-finite value.
double TextToDouble(const char* text);

}  // namespace qz
