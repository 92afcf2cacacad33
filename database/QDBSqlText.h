// Pieces of SQL text that the record table and the text builder write
// themselves: caller names between brackets and text literals.
#pragma once

#include "platform/afx/String.h"

namespace qz {

// A caller's name (code page 949) as SQLite holds names (UTF-8), checked for
// the brackets by QDBBracketName.
CString QDBUtf8Name(const CString& name);

// Text as an SQL string literal: in single quotes, each quote inside doubled.
CString QDBTextLiteral(const CString& text);

}  // namespace qz
