/*
 * Opens, uses and closes one ODBC connection per object, and registers data sources through the
 * installer library. The four-argument Connect stores its strings and hands over to the protected
 * Connect, which builds the environment handle, the connection handle and then the session;
 * Disconnect takes them down in reverse. The two handles are the state the methods share, and the
 * transaction calls test m_hDbc before they touch the driver. The registration functions are
 * static, need no connection and only build an attribute list for ConfigDataSource.
 */
#include "database/DBConn.h"

#include <dlfcn.h>
#include <string.h>

#include <cstring>

#include <mutex>

#include "database/DBRs.h"
#include "platform/afx/WinApp.h"

namespace {

// The ODBC installer library of the platform and the one call taken from it.
const char* const kInstallerLibrary = "libodbcinst.so.2";
using ConfigDataSourceFn = int (*)(void* hwndParent, WORD fRequest, LPCSTR lpszDriver, LPCSTR lpszAttributes);

// Loads SQLConfigDataSource the first time it is needed; a missing library or
// function is said in a message box (each time it is asked for) and gives null.
ConfigDataSourceFn LoadConfigDataSource() {
  // The lock covers both the test and the loading, so two threads cannot load at once. A failed
  // attempt leaves loaded null, which makes the next call try again.
  static std::mutex mutex;
  static ConfigDataSourceFn loaded = nullptr;
  std::lock_guard<std::mutex> lock(mutex);
  if (loaded != nullptr) return loaded;
  void* library = dlopen(kInstallerLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    CString text;
    text.Format("%s 을(를) 읽을 수 없습니다.\n%s", kInstallerLibrary, dlerror());
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return nullptr;
  }
  void* symbol = dlsym(library, "SQLConfigDataSource");
  if (symbol == nullptr) {
    CString text;
    text.Format("%s 에 SQLConfigDataSource 가 없습니다.", kInstallerLibrary);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    dlclose(library);
    return nullptr;
  }
  std::memcpy(&loaded, &symbol, sizeof loaded);  // dlsym's object pointer is the function; the library stays loaded
  return loaded;
}

// The installer expects a list closed by two zero bytes, and c_str() supplies the second: "DSN=a"
// plus its own zero is 6 bytes in the string, and the seventh is the terminator.
BOOL ConfigDataSource(WORD request, LPCSTR driver, const std::string& attributes) {
  ConfigDataSourceFn config = LoadConfigDataSource();
  if (config == nullptr) return FALSE;
  return config(nullptr, request, driver, attributes.c_str()) ? TRUE : FALSE;
}

// Appends "key=value" and its terminating zero byte to an attribute list.
void AddAttribute(std::string& list, const char* key, LPCSTR value) {
  list += key;
  list += '=';
  list += value;
  list += '\0';
}

// explicit_bzero is used because a plain memset before a release may be optimised away. Afterwards
// the optional is empty, which means "not given" and differs from an empty text.
void Wipe(std::optional<std::string>& s) {
  if (s) {
    explicit_bzero(s->data(), s->size());
    s.reset();
  }
}

}  // namespace

namespace qz {

// Falls back from statement to connection to environment, taking the first handle that is not
// null. With no handle at all both texts stay empty and only the labels come back.
CString OdbcErrorString(SQLHENV hEnv, SQLHDBC hDbc, SQLHSTMT hStmt) {
  SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = "";
  SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = "";
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  SQLSMALLINT type = SQL_HANDLE_STMT;
  SQLHANDLE handle = hStmt;
  if (handle == SQL_NULL_HANDLE) {
    type = SQL_HANDLE_DBC;
    handle = hDbc;
  }
  if (handle == SQL_NULL_HANDLE) {
    type = SQL_HANDLE_ENV;
    handle = hEnv;
  }
  if (handle != SQL_NULL_HANDLE) {
    // SQL_SUCCESS_WITH_INFO means the message was cut to the buffer, so it is still used. Any
    // other result, such as SQL_NO_DATA when there is no record, blanks both texts.
    SQLRETURN rc = SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) {
      state[0] = '\0';
      message[0] = '\0';
    }
  }
  CString text;
  text.Format("state : %s\nmessage : %s", reinterpret_cast<const char*>(state),
              reinterpret_cast<const char*>(message));
  return text;
}

}  // namespace qz

CDBConn::~CDBConn() { Cleanup(); }

BOOL CDBConn::Connect(LPCSTR lpszDSN, LPCSTR lpszUser, LPCSTR lpszPassword, int nLoginTimeout) {
  // Strings of an earlier connect go first, so after a failure here Reconnect finds none and gives
  // FALSE.
  FreeStrings();
  if (lpszDSN != nullptr) m_strDSN = lpszDSN;
  if (lpszUser != nullptr) m_strUser = lpszUser;
  if (lpszPassword != nullptr) m_strPassword = lpszPassword;
  if (m_strDSN && m_strUser && m_strPassword) {
    m_nLoginTimeout = nLoginTimeout;
    if (Connect()) return TRUE;
  }
  FreeStrings();
  return FALSE;
}

BOOL CDBConn::Connect() {
  Disconnect();  // a second connect must not leak the handles of the first
  if (!m_strDSN || !m_strUser || !m_strPassword) return FALSE;
  // The && chain stops at the first failure, and each step needs the one before. The ODBC version
  // must be set before a connection handle is allocated, and the login timeout before SQLConnect.
  bool ok = qz::OdbcOk(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_hEnv)) &&
            qz::OdbcOk(SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) &&
            qz::OdbcOk(SQLAllocHandle(SQL_HANDLE_DBC, m_hEnv, &m_hDbc)) &&
            qz::OdbcOk(SQLSetConnectAttr(m_hDbc, SQL_ATTR_LOGIN_TIMEOUT,
                                         reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_nLoginTimeout)), 0));
  if (ok) {
    auto text = [](std::string& s) { return reinterpret_cast<SQLCHAR*>(s.data()); };
    ok = qz::OdbcOk(SQLConnect(m_hDbc, text(*m_strDSN), SQL_NTS, text(*m_strUser), SQL_NTS, text(*m_strPassword),
                               SQL_NTS));
    // The message must be fetched before the handles are freed below, because the diagnostic
    // records belong to them.
    if (!ok) ErrorMessageBox();
  }
  if (ok) return TRUE;
  // The connection handle goes before its environment, which ODBC will not free while it still has
  // connections. Nulling both keeps a later Disconnect from freeing them twice.
  if (m_hDbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
  if (m_hEnv != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
  m_hDbc = SQL_NULL_HDBC;
  m_hEnv = SQL_NULL_HENV;
  return FALSE;
}

// A failure here keeps the stored strings, unlike the public Connect, so Reconnect can be tried
// again.
BOOL CDBConn::Reconnect() {
  Disconnect();
  return Connect();
}

void CDBConn::Disconnect() {
  if (m_hDbc != SQL_NULL_HDBC) {
    // ODBC refuses to free a connection handle that is still connected, so the session ends first.
    SQLDisconnect(m_hDbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
  }
  if (m_hEnv != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
  m_hDbc = SQL_NULL_HDBC;
  m_hEnv = SQL_NULL_HENV;
}

void CDBConn::Cleanup() {
  Disconnect();
  FreeStrings();
}

void CDBConn::FreeStrings() {
  Wipe(m_strDSN);
  Wipe(m_strUser);
  Wipe(m_strPassword);
}

BOOL CDBConn::Execute(LPCSTR lpszSQL) {
  CDBRs rs(this);
  return rs.Execute(lpszSQL);
}

// ODBC has no begin call: with autocommit off, the next statement opens the transaction.
BOOL CDBConn::BeginTrans() {
  if (m_hDbc == SQL_NULL_HDBC) return FALSE;
  return qz::OdbcOk(SQLSetConnectAttr(m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))
             ? TRUE
             : FALSE;
}

BOOL CDBConn::CommitTrans() {
  if (m_hDbc == SQL_NULL_HDBC) return FALSE;
  // The result is kept before autocommit is restored, so the caller learns the outcome of the
  // commit and not of the attribute call.
  SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hDbc, SQL_COMMIT);
  SQLSetConnectAttr(m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  return qz::OdbcOk(rc) ? TRUE : FALSE;
}

BOOL CDBConn::Rollback() {
  if (m_hDbc == SQL_NULL_HDBC) return FALSE;
  // The rollback must come before autocommit is switched on, since switching it on commits an open
  // transaction.
  SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hDbc, SQL_ROLLBACK);
  SQLSetConnectAttr(m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  return qz::OdbcOk(rc) ? TRUE : FALSE;
}

BOOL CDBConn::GetErrorString(CString& strError) {
  strError = qz::OdbcErrorString(m_hEnv, m_hDbc, SQL_NULL_HSTMT);
  return TRUE;
}

void CDBConn::ErrorMessageBox() {
  CString text;
  GetErrorString(text);
  AfxMessageBox(text, MB_OK);
}

void CDBConn::TraceError() {
  CString text;
  GetErrorString(text);  // a place to hook debug tracing; nothing is shown
}

BOOL CDBConn::RegisterDSN(LPCSTR lpszDSN, LPCSTR lpszDriver, LPCSTR lpszServer, LPCSTR lpszDatabase, LPCSTR lpszUser,
                          LPCSTR /*lpszPassword*/) {
  if (lpszDSN == nullptr || lpszDriver == nullptr || lpszServer == nullptr) return FALSE;
  std::string list;
  // For DSN a, server s and a null database and user the list is "DSN=a", zero, "Server=s", zero.
  AddAttribute(list, "DSN", lpszDSN);
  AddAttribute(list, "Server", lpszServer);
  if (lpszDatabase != nullptr) AddAttribute(list, "Database", lpszDatabase);
  if (lpszUser != nullptr) AddAttribute(list, "UID", lpszUser);
  return ConfigDataSource(ODBC_ADD_SYS_DSN, lpszDriver, list);  // c_str adds the closing zero
}

BOOL CDBConn::RegisterDSNMySQL(LPCSTR lpszDSN, LPCSTR lpszServer, LPCSTR lpszDatabase, LPCSTR lpszUser,
                               LPCSTR lpszPassword) {
  if (lpszDSN == nullptr || lpszServer == nullptr || lpszDatabase == nullptr || lpszUser == nullptr ||
      lpszPassword == nullptr) {
    return FALSE;
  }
  std::string list;
  AddAttribute(list, "DSN", lpszDSN);
  AddAttribute(list, "Server", lpszServer);
  AddAttribute(list, "Database", lpszDatabase);
  AddAttribute(list, "UID", lpszUser);
  return ConfigDataSource(ODBC_ADD_SYS_DSN, "MySQL Driver", list);
}

BOOL CDBConn::RegisterAccessDSN(LPCSTR lpszDSN, LPCSTR lpszDBPath, BOOL bCreate) {
  if (lpszDSN == nullptr || lpszDBPath == nullptr) return FALSE;
  CString path = lpszDBPath;
  // For C:\data\a.mdb the folder becomes C:\data; a bare file name has no folder and is refused.
  int slash = path.ReverseFind('\\');
  if (slash < 0) return FALSE;
  CString folder = path.Left(slash);
  const char* const driver = "Microsoft Access Driver (*.mdb)";
  CString text;
  text.Format("DSN=%s;DESCRIPTION=%s;FileType=Access;DataDirectory=%s;DBQ=%s;MaxScanRows=20", lpszDSN, lpszDSN,
              folder, path);
  std::string list = text.Bytes();
  list += '\0';
  if (!ConfigDataSource(ODBC_ADD_DSN, driver, list)) return FALSE;
  // text still holds the attributes of the first request, so the second repeats them with
  // CREATE_DB added. If it fails, the entry made by the first stays.
  if (bCreate) {
    text.AppendFormat(";CREATE_DB=%s", path);
    list = text.Bytes();
    list += '\0';
    if (!ConfigDataSource(ODBC_ADD_DSN, driver, list)) return FALSE;
  }
  return TRUE;
}
