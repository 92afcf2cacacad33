// The clear-text forms of ISO 10303-21 values that need more than a
// printf: reals that read back exactly, and strings with their control
// directives.
#pragma once

#include <string>

namespace step {

// The shortest text that reads back to the same double, with a decimal point
// ("6000.", "0.1", "-0."), in exponent form where that is shorter
// ("1.E-6", "1.E300"). Empty for infinities and NaN, which have no form.
std::string FormatReal(double value);

// A string in apostrophes: printable ASCII as it stands (apostrophes and
// backslashes doubled), every other character of the code page 949 text as
// \X2\ UTF-16 hex \X0\.
std::string EncodeString(const std::string& cp949);

// The text of a string as the file holds it between its apostrophes (''
// still doubled) to code page 949: the directives \X\, \X2\, \X4\, \S\ and
// \P?\ decoded (a character the code page lacks becomes '?'); a backslash
// that starts no directive stands for itself, and line breaks inside the
// string are not part of it. Bytes outside ASCII are taken as UTF-8 when the
// string is valid UTF-8, else as code page 949.
std::string DecodeString(const char* raw, size_t length);

}  // namespace step
