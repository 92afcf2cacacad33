// CQDBStatement: a prepared statement with parameters, run once or many
// times as a command, or handed to a record set by ExecQuery. Copying hands
// the statement over: the source keeps none.
#pragma once

#include "database/QDBRecordSet.h"
#include "platform/afx/String.h"

struct sqlite3;
struct sqlite3_stmt;

class CQDBStatement {
 public:
  CQDBStatement();
  CQDBStatement(sqlite3* pDB, sqlite3_stmt* pStmt);
  CQDBStatement(const CQDBStatement& other);
  // Finalises its own statement (failures ignored), then takes over the source's.
  CQDBStatement& operator=(const CQDBStatement& other);
  ~CQDBStatement();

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

  mutable sqlite3* m_pDB;
  mutable sqlite3_stmt* m_pStmt;
};
