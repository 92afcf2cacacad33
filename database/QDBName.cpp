#include "database/QDBName.h"

#include "database/QDBException.h"
#include "platform/win/CodePage.h"

namespace qz {

CString QDBCheckedName(const char* name) {
  CString checked(name != nullptr ? name : "");
  if (checked.Find(']') >= 0) ThrowQDBException(kQDBOwnError, "Object name holds ']'.");
  return checked;
}

CString QDBName(const CString& name) { return QDBCheckedName(Cp949ToUtf8(name.Bytes()).c_str()); }

CString QDBTextLiteral(const CString& text) {
  CString quoted(text);
  quoted.Replace("'", "''");
  return "'" + quoted + "'";
}

}  // namespace qz
