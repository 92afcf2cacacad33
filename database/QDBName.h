// Names that the database classes write into their own SQL between square
// brackets. SQLite ends a bracketed name at the first ']' and has no escape
// for it, so a name holding one is refused.
#pragma once

#include "platform/afx/String.h"

namespace qz {

// The name as given (bytes unchanged), ready to go between brackets; a name
// holding ']' throws a CQDBException (kQDBOwnError).
CString QDBBracketName(const char* name);

}  // namespace qz
