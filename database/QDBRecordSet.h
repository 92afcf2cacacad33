// CQDBRecordSet: the forward-only result of a query. It owns one prepared
// statement, positioned on a row or at the end, and finalises it when it
// goes away. Copying hands the statement over: the source keeps none.
#pragma once

#include "database/OwnedStatement.h"
#include "platform/afx/String.h"

class CQDBRecordSet {
 public:
  CQDBRecordSet();
  // Takes the statement; throws "Statement object is NULL." for none.
  CQDBRecordSet(sqlite3_stmt* pStmt, bool bEOF);
  // Copying and assigning hand the statement over; assigning first
  // finalises the set's own statement (failures ignored), and so does going
  // away.

  // Throws the SQLite code when the finalise reports one.
  void Finalize();
  bool IsEOF() const { return m_bEOF; }
  // Steps to the next row; a failed step finalises and throws its code. At
  // the end it stays at the end (a finished statement would start over).
  void MoveNext();

  int GetFieldCount() const;
  CString GetFieldName(int nField) const;
  // First column whose name equals szField ignoring case; -1 for none.
  int GetFieldIndex(const CString& szField) const;
  // SQLite's type code of the current value: 1 integer, 2 float, 3 text, 4 blob, 5 null.
  int GetFieldType(int nField) const;
  bool IsFieldNull(int nField) const;
  bool IsFieldNull(const CString& szField) const;

  // SQL NULL reads as "", 0, 0.0 and a null pointer of size 0.
  CString GetValueText(int nField) const;
  CString GetValueText(const CString& szField) const;
  int GetValueInt(int nField) const;
  LONGLONG GetValueInt64(int nField) const;
  double GetValueDouble(int nField) const;
  // The bytes belong to the statement: valid until the next step or finalise.
  const void* GetValueBlob(int nField, int& nSize) const;

 private:
  void CheckStatement() const;
  void CheckField(int nField) const;

  qz::OwnedStatement m_stmt;
  bool m_bEOF;
};
