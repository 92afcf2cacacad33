// CQDBStatement: a prepared statement with parameters, run once or many
// times as a command, or handed to a record set by ExecQuery. Copying hands
// the statement over: the source keeps none; assigning first finalises the
// statement's own (failures ignored), and so does going away.
#pragma once

#include "database/OwnedStatement.h"
#include "database/QDBRecordSet.h"
#include "platform/afx/String.h"

struct sqlite3;

class CQDBStatement {
 public:
  CQDBStatement();
  CQDBStatement(sqlite3* pDB, sqlite3_stmt* pStmt);

  // Parameters count from 1; SQLite keeps its own copy of texts and blobs.
  // Without a statement they do nothing; SQLite's failures are thrown (25
  // for an index out of range).
  void Bind(int nParam, const CString& szValue);  // converted to UTF-8
  void Bind(int nParam, int nValue);
  void Bind(int nParam, LONGLONG nValue);
  void Bind(int nParam, double dValue);
  void Bind(int nParam, const void* pData, int nSize);
  void BindNull(int nParam);
  // Makes the statement ready to run again; the bindings stay.
  void Reset();

  // Runs the statement to its end; the rows it changed (-1 without a
  // statement). It can be bound and run again afterwards.
  int ExecCommand();
  // Runs the statement as a query; the record set takes the statement over.
  CQDBRecordSet ExecQuery();

 private:
  void Finalize();
  static void Check(int rc);

  sqlite3* m_pDB;
  qz::OwnedStatement m_stmt;
};
