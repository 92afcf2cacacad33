// Names and texts that the .qdb classes paste into SQL of their own.
//
// SQLite holds names as UTF-8, the program's texts are code page 949. A name
// holding "]" cannot be written between brackets and is refused with a
// CQDBException (-1, "Object name holds ']'.").
#pragma once

#include "platform/afx/String.h"

namespace qz {

// A caller's name (code page 949) as UTF-8, checked for the brackets.
CString QDBName(const CString& name);
// A name whose bytes go into the SQL as they are (already UTF-8, or text
// that is handed back to the caller), checked for the brackets. Null is "".
CString QDBCheckedName(const char* name);

// Text as an SQL string literal: in single quotes, each quote inside doubled.
CString QDBTextLiteral(const CString& text);

}  // namespace qz
