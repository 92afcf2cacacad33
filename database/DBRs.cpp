/*
 * Runs SQL through ODBC on one statement handle and copies column values into caller variables.
 * Execute and WriteBinary both go through Open, which replaces the handle, so rows not yet fetched
 * from an earlier query are lost. After Execute, Fetch must succeed before the GetValue overloads
 * have a row to read. Numbers and timestamps pass through GetFixed, which separates a failed call
 * from a NULL column, while texts and binaries call SQLGetData themselves. Failures come back as
 * FALSE, and the driver's message stays available through GetErrorString until the handle is
 * freed.
 */
#include "database/DBRs.h"

#include <cstring>
#include <vector>

#include "platform/afx/WinApp.h"
#include "platform/win/GlobalMemory.h"

namespace {

BOOL Result(SQLRETURN rc) { return qz::OdbcOk(rc) ? TRUE : FALSE; }

// Lengths that read as unsigned 32 bits are above this stand for NULL, for a
// total the driver cannot tell, or for more than a block may hold.
constexpr SQLLEN kLargestBinary = 0x8FFFFFFE;

// Reads a column into a value of a fixed-size C type; got says whether the
// column held one (the value is then read aside, as some drivers write 0
// into the target for a NULL).
template <class Value>
SQLRETURN GetFixed(SQLHSTMT hStmt, int nCol, SQLSMALLINT nCType, Value& value, bool& got) {
  SQLLEN indicator = 0;
  SQLRETURN rc = SQLGetData(hStmt, static_cast<SQLUSMALLINT>(nCol), nCType, &value, sizeof value, &indicator);
  // The indicator means something only after a successful call, so the return code is tested
  // first.
  got = qz::OdbcOk(rc) && rc != SQL_NO_DATA && indicator != SQL_NULL_DATA;
  return rc;
}

}  // namespace

CDBRs::~CDBRs() { Close(); }

BOOL CDBRs::Open() {
  Close();
  if (m_pConn == nullptr || m_pConn->GetDbcHandle() == SQL_NULL_HDBC) return FALSE;
  if (!qz::OdbcOk(SQLAllocHandle(SQL_HANDLE_STMT, m_pConn->GetDbcHandle(), &m_hStmt))) {
    // Reset so that IsOpen and the getters' null checks see no statement after a failed
    // allocation.
    m_hStmt = SQL_NULL_HSTMT;
    return FALSE;
  }
  return TRUE;
}

void CDBRs::Close() {
  if (m_hStmt != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
  m_hStmt = SQL_NULL_HSTMT;
}

BOOL CDBRs::Execute(LPCSTR lpszSQL) {
  if (lpszSQL == nullptr || !Open()) return FALSE;
  return Result(SQLExecDirect(m_hStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(lpszSQL)),
                              static_cast<SQLINTEGER>(std::strlen(lpszSQL))));
}

BOOL CDBRs::Fetch() {
  if (m_hStmt == SQL_NULL_HSTMT) return FALSE;
  SQLRETURN rc = SQLFetch(m_hStmt);
  // Compares the two success codes directly, so SQL_NO_DATA at the end of the rows ends a caller's
  // fetch loop.
  return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO ? TRUE : FALSE;
}

BOOL CDBRs::GetValue(int nCol, int& nValue) {
  if (m_hStmt == SQL_NULL_HSTMT) return FALSE;
  SQLINTEGER value = 0;
  bool got = false;
  SQLRETURN rc = GetFixed(m_hStmt, nCol, SQL_C_LONG, value, got);
  if (got) nValue = value;
  return Result(rc);
}

BOOL CDBRs::GetValue(int nCol, char& cValue) {
  // Starting from the current value lets a NULL column, which leaves n alone, write the same byte
  // back. A column value of 321 (0x141) is stored as 0x41.
  int n = static_cast<unsigned char>(cValue);
  if (!GetValue(nCol, n)) return FALSE;
  cValue = static_cast<char>(n & 0xFF);
  return TRUE;
}

BOOL CDBRs::GetValue(int nCol, double& dValue) {
  if (m_hStmt == SQL_NULL_HSTMT) return FALSE;
  SQLDOUBLE value = 0;
  bool got = false;
  SQLRETURN rc = GetFixed(m_hStmt, nCol, SQL_C_DOUBLE, value, got);
  if (got) dValue = value;
  return Result(rc);
}

BOOL CDBRs::GetValue(int nCol, float& fValue) {
  double d = fValue;
  if (!GetValue(nCol, d)) return FALSE;
  fValue = static_cast<float>(d);
  return TRUE;
}

BOOL CDBRs::GetValue(int nCol, SYSTEMTIME& stValue) {
  if (m_hStmt == SQL_NULL_HSTMT) return FALSE;
  TIMESTAMP_STRUCT ts;
  std::memset(&ts, 0, sizeof ts);
  // Cleared before the read, so a failed call or a NULL also leaves zeros; the fields not copied
  // below stay 0.
  std::memset(&stValue, 0, sizeof stValue);
  bool got = false;
  SQLRETURN rc = GetFixed(m_hStmt, nCol, SQL_C_TIMESTAMP, ts, got);
  if (got && ts.year > 0) {
    stValue.wYear = static_cast<WORD>(ts.year);
    stValue.wMonth = ts.month;
    stValue.wDay = ts.day;
    stValue.wHour = ts.hour;
    stValue.wMinute = ts.minute;
    stValue.wSecond = ts.second;
  }
  return Result(rc);
}

BOOL CDBRs::GetValue(int nCol, CTime& tValue) {
  if (m_hStmt == SQL_NULL_HSTMT) return FALSE;
  TIMESTAMP_STRUCT ts;
  std::memset(&ts, 0, sizeof ts);
  bool got = false;
  SQLRETURN rc = GetFixed(m_hStmt, nCol, SQL_C_TIMESTAMP, ts, got);
  if (got && ts.year > 0) {
    // The -1 leaves it to the runtime to decide whether daylight saving applies.
    tValue = CTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second, -1);
  }
  return Result(rc);
}

BOOL CDBRs::GetValue(int nCol, char* pszBuffer, int nSize) {
  if (m_hStmt == SQL_NULL_HSTMT || pszBuffer == nullptr || nSize <= 0) return FALSE;
  pszBuffer[0] = '\0';
  SQLLEN indicator = 0;
  SQLRETURN rc = SQLGetData(m_hStmt, static_cast<SQLUSMALLINT>(nCol), SQL_C_CHAR, pszBuffer, nSize, &indicator);
  if (indicator == SQL_NULL_DATA) pszBuffer[0] = '\0';
  return Result(rc);
}

BOOL CDBRs::GetValue(int nCol, CString& strValue, int nMaxLength) {
  if (m_hStmt == SQL_NULL_HSTMT || nMaxLength <= 0) return FALSE;
  // The terminator takes one of the bytes: with nMaxLength 5, "abcdefg" arrives as "abcd".
  // strValue is overwritten even when the read fails.
  std::vector<char> buffer(static_cast<size_t>(nMaxLength), '\0');
  BOOL ok = GetValue(nCol, buffer.data(), nMaxLength);
  buffer.back() = '\0';
  strValue = buffer.data();
  return ok;
}

BOOL CDBRs::GetValue(int nCol, CLongBinary& lbValue) {
  if (m_hStmt == SQL_NULL_HSTMT) return FALSE;
  const auto col = static_cast<SQLUSMALLINT>(nCol);
  SQLLEN length = 0;
  unsigned char probe = 0;
  // A zero-length read asks for the column's size without consuming its bytes, so the second
  // SQLGetData still starts at the beginning.
  SQLRETURN rc = SQLGetData(m_hStmt, col, SQL_C_BINARY, &probe, 0, &length);
  if (!qz::OdbcOk(rc)) return FALSE;
  // SQL_NULL_DATA and SQL_NO_TOTAL are negative, so the first test catches both.
  if (length <= 0 || length > kLargestBinary) return TRUE;
  HGLOBAL hData = GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(length));
  if (hData == nullptr) return FALSE;
  void* bytes = GlobalLock(hData);
  SQLLEN got = 0;
  rc = SQLGetData(m_hStmt, col, SQL_C_BINARY, bytes, length, &got);
  GlobalUnlock(hData);
  if (!qz::OdbcOk(rc)) {
    // The block is not yet attached to lbValue, so it must be freed here.
    GlobalFree(hData);
    return FALSE;
  }
  lbValue.Attach(hData, static_cast<DWORD>(length));
  return TRUE;
}

BOOL CDBRs::WriteBinary(LPCSTR lpszSQL, const void* pData, LONG nSize) {
  if (lpszSQL == nullptr || nSize < 0 || (pData == nullptr && nSize > 0) || !Open()) return FALSE;
  // The macro encodes the size as a negative number: 10 bytes give -110. The driver reads this
  // variable during execution, so it must still be in scope then.
  SQLLEN indicator = SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(nSize));
  // The pointer value 1 is only a token that SQLParamData hands back; it is not dereferenced.
  SQLRETURN rc = SQLBindParameter(m_hStmt, 1, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                  static_cast<SQLULEN>(nSize), 0, reinterpret_cast<SQLPOINTER>(1), 0, &indicator);
  if (!qz::OdbcOk(rc)) return FALSE;
  rc = SQLExecDirect(m_hStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(lpszSQL)), SQL_NTS);
  // SQL_NEED_DATA is the expected answer here, as the parameter's bytes have not been sent yet.
  if (!qz::OdbcOk(rc) && rc != SQL_NEED_DATA) return FALSE;
  SQLPOINTER token = nullptr;
  // The first SQLParamData call selects the parameter to fill; the one after SQLPutData ends the
  // data and completes the execution, so its result decides the return value.
  if (SQLParamData(m_hStmt, &token) != SQL_NEED_DATA) return FALSE;
  if (!qz::OdbcOk(SQLPutData(m_hStmt, const_cast<void*>(pData), nSize))) return FALSE;
  return Result(SQLParamData(m_hStmt, &token));
}

BOOL CDBRs::GetErrorString(CString& strError) {
  // Without a connection, null handles are passed on.
  SQLHENV hEnv = m_pConn != nullptr ? m_pConn->GetEnvHandle() : SQL_NULL_HENV;
  SQLHDBC hDbc = m_pConn != nullptr ? m_pConn->GetDbcHandle() : SQL_NULL_HDBC;
  strError = qz::OdbcErrorString(hEnv, hDbc, m_hStmt);
  return TRUE;
}

void CDBRs::ErrorMessageBox() {
  CString text;
  GetErrorString(text);
  AfxMessageBox(text, MB_OK);
}

void CDBRs::TraceError() {
  CString text;
  GetErrorString(text);  // a place to hook debug tracing; nothing is shown
}
