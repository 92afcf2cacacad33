/*
 * Prepares names and text for SQL: names become UTF-8 and are checked for brackets, and text
 * becomes a literal, so it's turns into 'it''s'.
 */
#include "database/QDBSqlText.h"

#include "database/QDBName.h"
#include "platform/win/CodePage.h"

namespace qz {

CString QDBUtf8Name(const CString& name) { return QDBBracketName(Cp949ToUtf8(name.Bytes()).c_str()); }

CString QDBTextLiteral(const CString& text) {
  CString quoted(text);
  quoted.Replace("'", "''");
  return "'" + quoted + "'";
}

}  // namespace qz
