/*
 * Hands a prepared SQLite statement between owners by clearing the source's pointer, so two owners
 * never finalise the same one.
 */
#include "database/OwnedStatement.h"

#include <sqlite3.h>

namespace qz {

OwnedStatement& OwnedStatement::operator=(const OwnedStatement& other) {
  // Without this test, self-assignment would finalise the statement being kept.
  if (this != &other) {
    Finalize();
    m_pStmt = other.Release();
  }
  return *this;
}

sqlite3_stmt* OwnedStatement::Release() const {
  sqlite3_stmt* stmt = m_pStmt;
  m_pStmt = nullptr;
  return stmt;
}

int OwnedStatement::Finalize() {
  if (m_pStmt == nullptr) return SQLITE_OK;
  return sqlite3_finalize(Release());
}

}  // namespace qz
