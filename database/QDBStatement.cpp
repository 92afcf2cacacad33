/*
 * Binds values to a prepared statement and runs it, either as a repeatable command or as a query
 * whose record set takes the statement over. Check turns SQLite's error codes into exceptions.
 * SQLite accepts bindings only before the first step or after a reset; ExecCommand resets after
 * its run, so a loop can bind and run again directly.
 */
#include "database/QDBStatement.h"

#include <sqlite3.h>

#include "database/QDBException.h"
#include "database/QDBUnicode.h"

CQDBStatement::CQDBStatement() : m_pDB(nullptr) {}

CQDBStatement::CQDBStatement(sqlite3* pDB, sqlite3_stmt* pStmt) : m_pDB(pDB), m_stmt(pStmt) {}

void CQDBStatement::Check(int rc) {
  if (rc != SQLITE_OK) qz::ThrowQDBException(static_cast<UINT>(rc));
}

void CQDBStatement::Bind(int nParam, const CString& szValue) {
  if (m_stmt.Get() == nullptr) return;
  CString utf8;
  if (!CQDBUnicode::MBCSToUTF8(szValue, utf8)) qz::ThrowQDBException(kQDBOwnError);
  Check(sqlite3_bind_text(m_stmt.Get(), nParam, utf8.GetString(), utf8.GetLength(), SQLITE_TRANSIENT));
}

void CQDBStatement::Bind(int nParam, int nValue) {
  if (m_stmt.Get() != nullptr) Check(sqlite3_bind_int(m_stmt.Get(), nParam, nValue));
}

void CQDBStatement::Bind(int nParam, LONGLONG nValue) {
  if (m_stmt.Get() != nullptr) Check(sqlite3_bind_int64(m_stmt.Get(), nParam, nValue));
}

void CQDBStatement::Bind(int nParam, double dValue) {
  if (m_stmt.Get() != nullptr) Check(sqlite3_bind_double(m_stmt.Get(), nParam, dValue));
}

void CQDBStatement::Bind(int nParam, const void* pData, int nSize) {
  if (m_stmt.Get() != nullptr) Check(sqlite3_bind_blob(m_stmt.Get(), nParam, pData, nSize, SQLITE_TRANSIENT));
}

void CQDBStatement::BindNull(int nParam) {
  if (m_stmt.Get() != nullptr) Check(sqlite3_bind_null(m_stmt.Get(), nParam));
}

void CQDBStatement::Reset() {
  if (m_pDB != nullptr && m_stmt.Get() != nullptr) Check(sqlite3_reset(m_stmt.Get()));
}

void CQDBStatement::Finalize() { Check(m_stmt.Finalize()); }

int CQDBStatement::ExecCommand() {
  if (m_pDB == nullptr || m_stmt.Get() == nullptr) return -1;
  int rc = sqlite3_step(m_stmt.Get());
  if (rc == SQLITE_DONE) {
    int changed = sqlite3_changes(m_pDB);
    Reset();
    return changed;
  }
  // After a failed step sqlite3_reset reports the error again, so Reset itself throws it. The
  // throw below serves a step that returned a row, where the reset succeeds.
  Reset();
  qz::ThrowQDBException(static_cast<UINT>(rc));
}

CQDBRecordSet CQDBStatement::ExecQuery() {
  if (m_pDB == nullptr || m_stmt.Get() == nullptr) qz::ThrowQDBException(kQDBOwnError);
  int rc = sqlite3_step(m_stmt.Get());
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    // Release leaves this object without a statement, so that the record set alone finalises it;
    // later binds here do nothing.
    return CQDBRecordSet(m_stmt.Release(), rc == SQLITE_DONE);
  }
  Finalize();
  qz::ThrowQDBException(static_cast<UINT>(rc));  // a finalise reporting 0 still fails the query
}
