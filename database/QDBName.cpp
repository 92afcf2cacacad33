/*
 * Checks a name before it goes between square brackets; null counts as empty.
 */
#include "database/QDBName.h"

#include "database/QDBException.h"

namespace qz {

CString QDBBracketName(const char* name) {
  CString text(name != nullptr ? name : "");
  if (text.Find(']') >= 0) ThrowQDBException(kQDBOwnError, "Object name holds ']'.");
  return text;
}

}  // namespace qz
