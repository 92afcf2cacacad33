/*
 * Converts between UTF-16 and code page 949 in two steps, through UTF-8.
 */
#include "platform/dwg/OdString.h"

#include "platform/win/CodePage.h"

namespace qz {

OdString OdStringFromAnsi(const std::string& text) { return Utf8ToUtf16(Cp949ToUtf8(text)); }

std::string OdStringToAnsi(const OdString& text) { return Utf8ToCp949(Utf16ToUtf8(text)); }

}  // namespace qz
