// CDBRs: a statement on a CDBConn executed directly, whose rows are fetched
// one at a time and read column by column (columns count from 1) into typed
// variables. Each Execute or WriteBinary allocates a fresh statement and
// frees the previous one. A record set must not outlive its connection.
#pragma once

#include "database/DBConn.h"
#include "database/OdbcApi.h"
#include "platform/afx/LongBinary.h"
#include "platform/afx/String.h"
#include "platform/afx/Time.h"
#include "platform/win/SystemTime.h"
#include "platform/win/WinTypes.h"

class CDBRs {
 public:
  explicit CDBRs(CDBConn* pConn = nullptr) : m_pConn(pConn) {}
  virtual ~CDBRs();

  CDBRs(const CDBRs&) = delete;
  CDBRs& operator=(const CDBRs&) = delete;

  void SetConnection(CDBConn* pConn) { m_pConn = pConn; }
  void Close();
  BOOL IsOpen() const { return m_hStmt != SQL_NULL_HSTMT ? TRUE : FALSE; }

  BOOL Execute(LPCSTR lpszSQL);
  // TRUE when a row was fetched; the end of the rows gives FALSE.
  BOOL Fetch();

  // One SQLGetData on the current row each. A NULL column leaves the numbers
  // as they were and gives an empty text.
  BOOL GetValue(int nCol, int& nValue);
  BOOL GetValue(int nCol, char& cValue);      // the int's low byte
  BOOL GetValue(int nCol, double& dValue);
  BOOL GetValue(int nCol, float& fValue);     // the double narrowed
  // The fields of a timestamp of a year above 0; a CTime stays as it was
  // for any other, a SYSTEMTIME is zeroed.
  BOOL GetValue(int nCol, CTime& tValue);
  BOOL GetValue(int nCol, SYSTEMTIME& stValue);
  // The text cut to nSize - 1 bytes.
  BOOL GetValue(int nCol, char* pszBuffer, int nSize);
  BOOL GetValue(int nCol, CString& strValue, int nMaxLength);
  // The column's bytes in a new fixed global block, which replaces (and
  // frees) the one held; an empty or NULL column leaves it as it was.
  BOOL GetValue(int nCol, CLongBinary& lbValue);

  // Runs lpszSQL with its one parameter marker bound to size bytes of data,
  // sent at execution time (for long binary columns).
  BOOL WriteBinary(LPCSTR lpszSQL, const void* pData, LONG nSize);

  // As CDBConn's, with this statement's diagnostics first.
  BOOL GetErrorString(CString& strError);
  void ErrorMessageBox();
  void TraceError();

 protected:
  // A fresh statement handle on the connection (the previous one is freed).
  BOOL Open();

 private:
  CDBConn* m_pConn = nullptr;
  SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
};
