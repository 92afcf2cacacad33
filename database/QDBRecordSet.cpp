/*
 * Reads the rows of a running SQLite statement one at a time. The constructor takes a statement
 * that has already been stepped once, with a flag saying whether that step reached the end, and
 * MoveNext goes on from there. Access by column passes through CheckField, which tests for a
 * missing statement first and then for the index range. Access by name goes through GetFieldIndex,
 * whose -1 for an unknown name ends in the same index error.
 */
#include "database/QDBRecordSet.h"

#include <sqlite3.h>

#include "database/QDBException.h"
#include "database/QDBUnicode.h"

namespace {

const char kNoStatement[] = "Statement object is NULL.";
const char kBadIndex[] = "Out of range. (Field Index)";

CString FromUtf8(const unsigned char* text) {
  // Covers SQL NULL, which SQLite hands out as a null text pointer.
  if (text == nullptr || *text == 0) return CString();
  CString out;
  CQDBUnicode::UTF8ToMBCS(CString(text), out);
  return out;
}

}  // namespace

CQDBRecordSet::CQDBRecordSet() : m_bEOF(true) {}

CQDBRecordSet::CQDBRecordSet(sqlite3_stmt* pStmt, bool bEOF) : m_stmt(pStmt), m_bEOF(bEOF) {
  if (pStmt == nullptr) qz::ThrowQDBException(kQDBOwnError, kNoStatement);
}

void CQDBRecordSet::Finalize() {
  int rc = m_stmt.Finalize();
  if (rc != SQLITE_OK) qz::ThrowQDBException(static_cast<UINT>(rc));
}

void CQDBRecordSet::MoveNext() {
  CheckStatement();
  if (m_bEOF) return;
  int rc = sqlite3_step(m_stmt.Get());
  if (rc == SQLITE_DONE) {
    m_bEOF = true;
  } else if (rc == SQLITE_ROW) {
    m_bEOF = false;
  } else {
    // sqlite3_finalize repeats the code of the failed step, so Finalize throws it; the flag must
    // be set before that.
    m_bEOF = true;
    Finalize();
  }
}

void CQDBRecordSet::CheckStatement() const {
  if (m_stmt.Get() == nullptr) qz::ThrowQDBException(kQDBOwnError, kNoStatement);
}

void CQDBRecordSet::CheckField(int nField) const {
  CheckStatement();
  if (nField < 0 || nField >= sqlite3_column_count(m_stmt.Get())) qz::ThrowQDBException(kQDBOwnError, kBadIndex);
}

int CQDBRecordSet::GetFieldCount() const {
  CheckStatement();
  return sqlite3_column_count(m_stmt.Get());
}

CString CQDBRecordSet::GetFieldName(int nField) const {
  CheckField(nField);
  return FromUtf8(reinterpret_cast<const unsigned char*>(sqlite3_column_name(m_stmt.Get(), nField)));
}

int CQDBRecordSet::GetFieldIndex(const CString& szField) const {
  CheckStatement();
  if (szField.IsEmpty()) return -1;
  int count = sqlite3_column_count(m_stmt.Get());
  for (int i = 0; i < count; ++i)
    if (GetFieldName(i).CompareNoCase(szField) == 0) return i;
  return -1;
}

int CQDBRecordSet::GetFieldType(int nField) const {
  CheckField(nField);
  // To be asked before a value is read as another type, because SQLite leaves the type code
  // undefined after a conversion.
  return sqlite3_column_type(m_stmt.Get(), nField);
}

bool CQDBRecordSet::IsFieldNull(int nField) const { return GetFieldType(nField) == SQLITE_NULL; }

bool CQDBRecordSet::IsFieldNull(const CString& szField) const { return IsFieldNull(GetFieldIndex(szField)); }

CString CQDBRecordSet::GetValueText(int nField) const {
  CheckField(nField);
  return FromUtf8(sqlite3_column_text(m_stmt.Get(), nField));
}

CString CQDBRecordSet::GetValueText(const CString& szField) const { return GetValueText(GetFieldIndex(szField)); }

int CQDBRecordSet::GetValueInt(int nField) const {
  CheckField(nField);
  // A larger value loses its upper 32 bits: 4294967297 reads as 1. GetValueInt64 returns it whole.
  return sqlite3_column_int(m_stmt.Get(), nField);
}

LONGLONG CQDBRecordSet::GetValueInt64(int nField) const {
  CheckField(nField);
  return sqlite3_column_int64(m_stmt.Get(), nField);
}

double CQDBRecordSet::GetValueDouble(int nField) const {
  CheckField(nField);
  return sqlite3_column_double(m_stmt.Get(), nField);
}

const void* CQDBRecordSet::GetValueBlob(int nField, int& nSize) const {
  CheckField(nField);
  const void* data = sqlite3_column_blob(m_stmt.Get(), nField);  // before the size, as SQLite asks
  nSize = sqlite3_column_bytes(m_stmt.Get(), nField);
  return data;
}
