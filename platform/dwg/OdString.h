// The DWG kit's text: wide strings of UTF-16 units, as WCHAR holds them.
#pragma once

#include <string>

using OdString = std::u16string;

namespace qz {

// Between the kit's wide text and the system's ANSI text (code page 949); a
// character the code page lacks becomes '?'.
OdString OdStringFromAnsi(const std::string& text);
std::string OdStringToAnsi(const OdString& text);

}  // namespace qz
