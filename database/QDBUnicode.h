// CQDBUnicode: text between the UTF-8 that .qdb files hold and the program's
// code page (949). The UTF-16 steps work on 16-bit units.
#pragma once

#include "platform/afx/String.h"

class CQDBUnicode {
 public:
  // A new zero-terminated UTF-8 string from the C heap (release with free);
  // each 16-bit unit is encoded on its own. Null when out of memory.
  static BYTE* UnicodeToUTF8(const WCHAR* wide);
  // A new zero-terminated wide string from the C heap (release with free).
  // Bytes are not validated; a four-byte sequence gives the one unit U+FFFD,
  // and a sequence cut by the terminator is dropped. Null when out of memory.
  static WCHAR* UTF8ToUnicode(const BYTE* utf8);
  // Code page 949 to UTF-8.
  static BOOL MBCSToUTF8(CString in, CString& out);
  // UTF-8 to the console input code page (949); a character the code page
  // lacks becomes '?'.
  static BOOL UTF8ToMBCS(CString in, CString& out);
};
