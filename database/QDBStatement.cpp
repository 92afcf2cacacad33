#include "database/QDBStatement.h"

#include <sqlite3.h>

#include "database/QDBException.h"
#include "database/QDBUnicode.h"

CQDBStatement::CQDBStatement() : m_pDB(nullptr), m_pStmt(nullptr) {}

CQDBStatement::CQDBStatement(sqlite3* pDB, sqlite3_stmt* pStmt) : m_pDB(pDB), m_pStmt(pStmt) {}

CQDBStatement::CQDBStatement(const CQDBStatement& other) : m_pDB(other.m_pDB), m_pStmt(other.m_pStmt) {
  other.m_pStmt = nullptr;
}

CQDBStatement& CQDBStatement::operator=(const CQDBStatement& other) {
  if (this == &other) return *this;
  try {
    Finalize();
  } catch (CException* e) {
    e->Delete();
  }
  m_pDB = other.m_pDB;
  m_pStmt = other.m_pStmt;
  other.m_pStmt = nullptr;
  return *this;
}

CQDBStatement::~CQDBStatement() {
  try {
    Finalize();
  } catch (CException* e) {
    e->Delete();
  }
}

void CQDBStatement::Check(int rc) {
  if (rc != SQLITE_OK) qz::ThrowQDBException(static_cast<UINT>(rc));
}

void CQDBStatement::Bind(int nParam, const CString& szValue) {
  if (m_pStmt == nullptr) return;
  CString utf8;
  if (!CQDBUnicode::MBCSToUTF8(szValue, utf8)) qz::ThrowQDBException(kQDBOwnError);
  Check(sqlite3_bind_text(m_pStmt, nParam, utf8.GetString(), utf8.GetLength(), SQLITE_TRANSIENT));
}

void CQDBStatement::Bind(int nParam, int nValue) {
  if (m_pStmt != nullptr) Check(sqlite3_bind_int(m_pStmt, nParam, nValue));
}

void CQDBStatement::Bind(int nParam, LONGLONG nValue) {
  if (m_pStmt != nullptr) Check(sqlite3_bind_int64(m_pStmt, nParam, nValue));
}

void CQDBStatement::Bind(int nParam, double dValue) {
  if (m_pStmt != nullptr) Check(sqlite3_bind_double(m_pStmt, nParam, dValue));
}

void CQDBStatement::Bind(int nParam, const void* pData, int nSize) {
  if (m_pStmt != nullptr) Check(sqlite3_bind_blob(m_pStmt, nParam, pData, nSize, SQLITE_TRANSIENT));
}

void CQDBStatement::BindNull(int nParam) {
  if (m_pStmt != nullptr) Check(sqlite3_bind_null(m_pStmt, nParam));
}

void CQDBStatement::Reset() {
  if (m_pDB != nullptr && m_pStmt != nullptr) Check(sqlite3_reset(m_pStmt));
}

void CQDBStatement::Finalize() {
  if (m_pStmt == nullptr) return;
  int rc = sqlite3_finalize(m_pStmt);
  m_pStmt = nullptr;
  Check(rc);
}

int CQDBStatement::ExecCommand() {
  if (m_pDB == nullptr || m_pStmt == nullptr) return -1;
  int rc = sqlite3_step(m_pStmt);
  if (rc == SQLITE_DONE) {
    int changed = sqlite3_changes(m_pDB);
    Reset();
    return changed;
  }
  Reset();
  qz::ThrowQDBException(static_cast<UINT>(rc));
}

CQDBRecordSet CQDBStatement::ExecQuery() {
  if (m_pDB == nullptr || m_pStmt == nullptr) qz::ThrowQDBException(kQDBOwnError);
  int rc = sqlite3_step(m_pStmt);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    sqlite3_stmt* stmt = m_pStmt;
    m_pStmt = nullptr;
    return CQDBRecordSet(stmt, rc == SQLITE_DONE);
  }
  Finalize();
  qz::ThrowQDBException(static_cast<UINT>(rc));  // a finalise reporting 0 still fails the query
}
