// CDBConn: a connection to an ODBC data source (ODBC 3 through the platform's
// driver manager) with its login timeout and transactions, and the
// registration of data sources through the ODBC installer.
//
// Calls report success as TRUE or FALSE and never throw; only a failed
// connect shows the driver's state and message by itself. The password is
// kept only in memory, for Reconnect, and is wiped by Cleanup; no data-source
// entry ever receives one.
#pragma once

#include <optional>
#include <string>

#include "database/OdbcApi.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CDBConn {
 public:
  CDBConn() = default;
  virtual ~CDBConn();

  CDBConn(const CDBConn&) = delete;
  CDBConn& operator=(const CDBConn&) = delete;

  // All three strings must be given (empty texts are fine); they are kept
  // for Reconnect when the connect succeeds and dropped when it fails.
  BOOL Connect(LPCSTR lpszDSN, LPCSTR lpszUser, LPCSTR lpszPassword, int nLoginTimeout);
  // Disconnects and connects again with the strings of the last successful
  // Connect; FALSE without a data source when there are none.
  BOOL Reconnect();
  void Disconnect();
  void Cleanup();  // disconnects and wipes the strings
  BOOL IsConnected() const { return m_hDbc != SQL_NULL_HDBC ? TRUE : FALSE; }

  // Runs a statement that delivers no rows.
  BOOL Execute(LPCSTR lpszSQL);

  BOOL BeginTrans();   // autocommit off
  BOOL CommitTrans();  // commit, autocommit on again whatever the outcome
  BOOL Rollback();     // roll back, autocommit on again whatever the outcome

  // "state : %s\nmessage : %s" of the last diagnostic of the connection (else
  // the environment).
  BOOL GetErrorString(CString& strError);
  void ErrorMessageBox();
  void TraceError();

  SQLHENV GetEnvHandle() const { return m_hEnv; }
  SQLHDBC GetDbcHandle() const { return m_hDbc; }

  // A system data source of a driver: "DSN=", "Server=" and, when given,
  // "Database=" and "UID=". The password is accepted and not written: data
  // source entries are plain text files; it is given at connect time.
  static BOOL RegisterDSN(LPCSTR lpszDSN, LPCSTR lpszDriver, LPCSTR lpszServer, LPCSTR lpszDatabase,
                          LPCSTR lpszUser, LPCSTR lpszPassword);
  // The same for "MySQL Driver"; every argument must be given.
  static BOOL RegisterDSNMySQL(LPCSTR lpszDSN, LPCSTR lpszServer, LPCSTR lpszDatabase, LPCSTR lpszUser,
                               LPCSTR lpszPassword);
  // A user data source of "Microsoft Access Driver (*.mdb)" for the file at
  // lpszDBPath (a system path: its folder is the part before the last '\'),
  // asked a second time to create the file when bCreate is set.
  static BOOL RegisterAccessDSN(LPCSTR lpszDSN, LPCSTR lpszDBPath, BOOL bCreate);

 protected:
  // Allocates the handles, sets ODBC 3 and the login timeout and connects
  // with the stored strings.
  BOOL Connect();

 private:
  void FreeStrings();

  SQLHENV m_hEnv = SQL_NULL_HENV;
  SQLHDBC m_hDbc = SQL_NULL_HDBC;
  std::optional<std::string> m_strDSN;
  std::optional<std::string> m_strUser;
  std::optional<std::string> m_strPassword;
  int m_nLoginTimeout = 0;
};

namespace qz {
// The text of an ODBC failure: the first diagnostic record of the most
// specific handle given, as "state : %s\nmessage : %s" (message at most 512
// bytes).
CString OdbcErrorString(SQLHENV hEnv, SQLHDBC hDbc, SQLHSTMT hStmt);
// True for SQL_SUCCESS, SQL_SUCCESS_WITH_INFO and SQL_NO_DATA.
inline bool OdbcOk(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO || rc == SQL_NO_DATA; }
}  // namespace qz
