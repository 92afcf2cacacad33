// qz::OwnedStatement: the one owner of a prepared SQLite statement, shared by
// the record set and the prepared-statement classes. The statement is
// finalised when its owner goes or is given another one. Copying hands the
// statement over: the source keeps none, as those classes copy.
#pragma once

struct sqlite3_stmt;

namespace qz {

class OwnedStatement {
 public:
  OwnedStatement() = default;
  explicit OwnedStatement(sqlite3_stmt* pStmt) : m_pStmt(pStmt) {}
  OwnedStatement(const OwnedStatement& other) : m_pStmt(other.Release()) {}
  // Finalises its own statement (failures ignored), then takes over the source's.
  OwnedStatement& operator=(const OwnedStatement& other);
  ~OwnedStatement() { Finalize(); }

  sqlite3_stmt* Get() const { return m_pStmt; }
  // Hands the statement to the caller; none is kept.
  sqlite3_stmt* Release() const;
  // Finalises the statement and keeps none; SQLite's result code (SQLITE_OK
  // when there was none).
  int Finalize();

 private:
  mutable sqlite3_stmt* m_pStmt = nullptr;
};

}  // namespace qz
