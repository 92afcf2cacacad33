// CQDB: one connection to a .qdb database file (SQLite 3) or to ":memory:".
//
// Paths come in the system form and code page 949 and reach SQLite as OS
// paths in UTF-8. SQL text given to the runners goes to SQLite unchanged;
// the names that the schema operations paste into their own SQL are written
// in brackets as UTF-8, and a name holding "]" is refused with an exception.
// Failures are thrown as CQDBException pointers.
#pragma once

#include "database/QDBException.h"
#include "database/QDBRecordSet.h"
#include "database/QDBStatement.h"
#include "platform/afx/MapStringToString.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"

struct sqlite3;
struct sqlite3_stmt;

class CQDB {
 public:
  CQDB();
  CQDB(const CQDB&) = delete;
  CQDB& operator=(const CQDB&) = delete;
  virtual ~CQDB();

  // Opens an existing file (clearing its read-only attribute first), or
  // ":memory:" in any letter case; with bCreate a missing file is made. A
  // file whose attribute cannot be cleared (another user's, or on a
  // read-only medium) is opened read-only: reads work, and a write fails
  // with code 8.
  bool OpenDB(const CString& szPath, bool bCreate);
  // Opens an existing file for reading only, its attributes untouched: for
  // a file named by a document, which must not be changed by opening it.
  bool OpenDBReadOnly(const CString& szPath);
  // Creates (or opens) the file; false while this object is open.
  bool CreateDB(const CString& szPath);
  // Throws the SQLite code when the close fails (5 while statements or
  // record sets of the connection are alive); the object then stays open.
  void CloseDB();
  bool IsOpen() const { return m_bOpen; }
  CString GetPath() const { return m_szPath; }

  // The busy timeout in units of 10 seconds, applied now and at every open;
  // ignored while closed.
  void SetTimeout(UINT nTimeout);
  // Makes the running statement of this connection stop with code 9; may be
  // called from another thread.
  void Interrupt();
  LONGLONG GetLastInsertedRecordIndex() const;

  // 0 done, 1 nothing compiled (or closed), else the SQLite code; an SQL
  // error while stepping is thrown as 1.
  int ExecCommand(const CString& szSQL);
  // Column 0 of the first row; -1 without a row or a column.
  LONGLONG ExecScalar(const CString& szSQL);
  // The result on its first row; a text without a statement throws code 0.
  CQDBRecordSet ExecQuery(const CString& szSQL);
  CQDBStatement CompilePreparedQuery(const CString& szSQL);

  bool IsExistTable(const CString& szTable);
  int GetTableCount();
  void GetTableNames(CStringArray& arrNames);
  bool IsExistField(const CString& szTable, const CString& szField);
  int GetFieldCount(const CString& szTable);
  CString GetFieldName(const CString& szTable, int nIndex);
  int GetFieldIndex(const CString& szTable, const CString& szField);
  CString GetFieldMetaData(const CString& szTable, const CString& szField);
  // Columns and types cut from the stored CREATE text at every comma
  // (parentheses are not respected).
  bool GetFieldNameAndTypes(const CString& szTable, CMapStringToString& mapFields);
  bool AddField(const CString& szTable, const CString& szFieldDef);
  bool DropField(const CString& szTable, const CString& szField);
  LONGLONG GetRecordCount(const CString& szTable);

  // Copies the tables and views of another file into this database. Only
  // view rows that are exactly one CREATE VIEW statement are run; any other
  // is skipped and the result is false. SQLite's own tables are left out.
  bool ImportDB(const CString& szPath);
  // Writes the tables and views of this database into a new file.
  bool ExportDB(const CString& szPath);
  bool CompactDB();

 private:
  sqlite3_stmt* Compile(const CString& szSQL);
  void CheckHandle() const;
  bool OpenFile(const CString& szPath, int nFlags);
  int Attach(const CString& szPath, const char* szSchema);
  bool RunImportedView(const char* szSQL);

  sqlite3* m_pDB;
  bool m_bOpen;
  CString m_szPath;
  UINT m_nTimeout;
};
