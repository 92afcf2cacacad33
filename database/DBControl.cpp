/*
 * Wraps a SQLite connection and a cache of text cells, and builds the SQL for tables and fields
 * named at run time. SqlText brackets names or marks the text as refused, and callers test that
 * once before running it. Multi-row queries go through SelectInto, whose rows reach the target's
 * cache by way of select_callback; single values go through SelectOneData. The row counter, fill
 * target, field names and found value are shared by all objects without a lock, so a query on one
 * object overwrites what another left, and two must not run at once. ModifyData and GetFiledType
 * rely on the field names an earlier call stored.
 */
#include "database/DBControl.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

#include "database/QDBException.h"
#include "database/QDBName.h"
#include "platform/afx/WinApp.h"
#include "platform/grid/GridCtrl.h"
#include "platform/win/OsPath.h"
#include "platform/xl/XLControl.h"

// The 1-based number of the row about to be delivered. Both select routines set it to 1 before
// stepping, and the callbacks take 1 as the sign of a new result.
LONG CDBControl::first_row = 1;
// Refilled by select_callback on the first row only, so a result without rows leaves the earlier
// names in place.
CStringArray CDBControl::m_szFieldNameArray;
CWordArray CDBControl::m_nFiledTypeArray;
CString CDBControl::m_szFindField;
CString CDBControl::m_szFindData;
CStringArray CDBControl::m_szFieldNameArrayForSearch;

namespace {

// The object whose cache the running query fills.
CDBControl* g_fillTarget = nullptr;

// A result that a schema change made stale is run again from the start this
// many times at most; a schema that keeps changing then gives its code.
constexpr int kSchemaRetries = 8;

// SQL text with bracketed names. A name the brackets cannot hold is refused
// by the .qdb classes' check; the text then must not run.
class SqlText {
 public:
  SqlText& operator<<(const char* text) {
    m_text += text;
    return *this;
  }
  SqlText& operator<<(const CString& text) { return *this << text.GetString(); }
  // For a table named t this appends [t]. The check runs before the opening bracket is added, so a
  // refused name leaves nothing in the text and the chain of calls can go on to its end.
  SqlText& Name(const CString& name) {
    try {
      CString checked = qz::QDBBracketName(name);
      m_text += '[';
      m_text += checked.Bytes();
      m_text += ']';
    } catch (CQDBException* e) {
      char buf[256];
      // The first refusal is kept, as later ones may only follow from it. The fallback text
      // matters because Refused() tests for a non-empty message.
      if (m_refusal.empty() && e->GetErrorMessage(buf, sizeof buf)) m_refusal = buf;
      if (m_refusal.empty()) m_refusal = "refused name";
      e->Delete();
    }
    return *this;
  }
  bool Refused() const { return !m_refusal.empty(); }
  const std::string& Refusal() const { return m_refusal; }
  const std::string& Text() const { return m_text; }
  const char* CStr() const { return m_text.c_str(); }

 private:
  std::string m_text;
  std::string m_refusal;
};

void ShowError(const char* text) { AfxMessageBox(text, MB_ICONERROR); }

// True for a refused text, whose refusal is then shown as an error.
bool ShowRefusal(const SqlText& sql) {
  if (!sql.Refused()) return false;
  ShowError(sql.Refusal().c_str());
  return true;
}

// SQLite's message of the last failure; without a connection, that of the code.
const char* MessageOf(sqlite3* db, int rc) { return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

// Runs a query through sqlite3_get_table and hands the result (the column
// names, then the rows) to read; a failure is shown as an error. The code.
template <class F>
int GetTableShown(sqlite3* db, const char* sql, F&& read) {
  // The array holds the cols column names first, so the value of row r (from 1) and column c is at
  // r * cols + c. Both the message and the table belong to SQLite and are freed on success and
  // failure alike; null is accepted by either free call.
  char** result = nullptr;
  int rows = 0;
  int cols = 0;
  char* message = nullptr;
  int rc = sqlite3_get_table(db, sql, &result, &rows, &cols, &message);
  if (rc != SQLITE_OK) {
    ShowError(message != nullptr ? message : MessageOf(db, rc));
  } else {
    read(result, rows, cols);
  }
  sqlite3_free(message);
  sqlite3_free_table(result);
  return rc;
}

// SQLite numbers parameters from 1, hence i + 1. SQLITE_TRANSIENT makes it copy the bytes, so the
// statement does not depend on how long params lives.
int Bind(sqlite3_stmt* stmt, const std::vector<std::string>& params) {
  for (size_t i = 0; i < params.size(); ++i) {
    int rc = sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(), static_cast<int>(params[i].size()),
                               SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

// The LIKE pattern of a prefix search for text (with ESCAPE '\'): the
// wildcards and the escape character it holds stand for themselves. The
// bytes are taken one by one: none of the three is a trail byte of a valid
// double-byte character, in code page 949 or in UTF-8.
std::string LikePrefix(const std::string& text) {
  // The text 50%_a becomes 50\%\_a% and so finds values that begin with exactly 50%_a. An empty
  // text gives % alone, which matches every value that is not NULL.
  std::string pattern;
  pattern.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

// One result row as the exec-callback arrays: texts (null for NULL) and names.
struct RowArrays {
  // These pointers belong to the statement and hold only until its next step or its finalise, so
  // Read is needed for each row and the callbacks must copy what they keep.
  std::vector<const char*> values;
  std::vector<const char*> names;
  void Read(sqlite3_stmt* stmt) {
    int n = sqlite3_column_count(stmt);
    values.resize(static_cast<size_t>(n));
    names.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      values[static_cast<size_t>(i)] = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      names[static_cast<size_t>(i)] = sqlite3_column_name(stmt, i);
    }
  }
  // The casts only meet the char** signature of an exec callback; the two callbacks here do not
  // write through them.
  char** Values() { return const_cast<char**>(values.data()); }
  char** Names() { return const_cast<char**>(names.data()); }
  int Count() const { return static_cast<int>(values.size()); }
};

CString Joined(const CStringArray& parts, const char* separator) {
  CString out;
  for (int i = 0; i < parts.GetSize(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

// " order by [column] asc" for order 1, " desc" for order 2, nothing else.
void AppendOrder(SqlText& sql, LONG nOrder, const CString& column) {
  if (nOrder != 1 && nOrder != 2) return;
  sql << " order by ";
  sql.Name(column) << (nOrder == 1 ? " asc" : " desc");
}

}  // namespace

CDBControl::CDBControl() = default;

CDBControl::~CDBControl() {
  CloseDBFile();
  DeleteAllItems();
  // Without this the next row delivered could be written into a destroyed object.
  if (g_fillTarget == this) g_fillTarget = nullptr;
}

// Closes the current connection before looking at the path, so a cancelled dialog also leaves the
// object without one. Its result 0 equals SQLITE_OK, so 0 alone does not prove that a file is
// open.
int CDBControl::OpenDBFile(CString szPath) {
  CloseDBFile();
  if (szPath.IsEmpty()) return 0;  // the file dialog, cancelled
  std::string os = qz::ToOsPath(szPath);
  int rc = SQLITE_CANTOPEN;  // a path that names no file (a drive without a root)
  // sqlite3_open is not called with an empty name, because SQLite would then open a temporary
  // database and report success.
  if (!os.empty()) rc = sqlite3_open(os.c_str(), &m_pDB);
  if (rc != SQLITE_OK) {
    sqlite3_close(m_pDB);  // a failed open may still leave a handle
    m_pDB = nullptr;
    ShowError(szPath + " 파일 열기 실패 !");
  }
  return rc;
}

// sqlite3_close refuses while statements are pending, so every routine here that prepares one must
// finalise it on each way out.
void CDBControl::CloseDBFile() {
  if (m_pDB != nullptr) sqlite3_close(m_pDB);
  m_pDB = nullptr;
}

// The cell stays owned by the cache. The pointer survives the insertion of other rows, since cells
// are held by unique_ptr, but not the removal of its own row or column.
CStringDB* CDBControl::GetStringDB(int nRow, int nCol) const {
  if (nRow < 0 || nRow >= m_nRowCount || nCol < 0 || nCol >= m_nColumnCount) return nullptr;
  const auto& row = m_rows[static_cast<size_t>(nRow)];
  if (static_cast<size_t>(nCol) >= row.size()) return nullptr;
  return row[static_cast<size_t>(nCol)].get();
}

CString CDBControl::GetStringData(int nRow, int nCol) const {
  CStringDB* cell = GetStringDB(nRow, nCol);
  return cell != nullptr ? cell->m_szData : CString();
}

void CDBControl::SetStringData(int nRow, int nCol, CString szText) {
  if (CStringDB* cell = GetStringDB(nRow, nCol)) cell->m_szData = szText;
}

// New rows get m_nColumnCount empty cells, so the column count should be set first, as
// select_callback does. Shrinking frees the cells of the dropped rows.
int CDBControl::SetRowCount(LONG nRows) {
  if (nRows < 0) nRows = 0;
  if (nRows == m_nRowCount) return 1;
  if (nRows < m_nRowCount) {
    m_rows.resize(static_cast<size_t>(nRows));
  } else {
    while (static_cast<LONG>(m_rows.size()) < nRows) {
      std::vector<std::unique_ptr<CStringDB>> row;
      for (LONG c = 0; c < m_nColumnCount; ++c) row.push_back(std::make_unique<CStringDB>());
      m_rows.push_back(std::move(row));
    }
  }
  m_nRowCount = nRows;
  return 1;
}

// Brings each existing row to the new width, which keeps the rule that every row has
// m_nColumnCount cells. Texts in columns that remain are untouched.
int CDBControl::SetColumnCount(LONG nCols) {
  if (nCols < 0) nCols = 0;
  if (nCols == m_nColumnCount) return 1;
  for (auto& row : m_rows) {
    if (static_cast<LONG>(row.size()) > nCols) row.resize(static_cast<size_t>(nCols));
    while (static_cast<LONG>(row.size()) < nCols) row.push_back(std::make_unique<CStringDB>());
  }
  m_nColumnCount = nCols;
  return 1;
}

// A negative position appends. With 3 rows, -1 gives index 3, 1 pushes the old rows 1 and 2 down,
// and 3 is refused with -1; for the same reason position 0 is refused in an empty cache.
int CDBControl::InsertRow(int nPos) {
  if (nPos >= m_nRowCount) return -1;
  // A row without cells could hold no text, so a cache that has no columns yet gets one.
  if (m_nColumnCount == 0) SetColumnCount(1);
  std::vector<std::unique_ptr<CStringDB>> row;
  for (LONG c = 0; c < m_nColumnCount; ++c) row.push_back(std::make_unique<CStringDB>());
  int index = nPos < 0 ? static_cast<int>(m_nRowCount) : nPos;
  m_rows.insert(m_rows.begin() + index, std::move(row));
  ++m_nRowCount;
  return index;
}

int CDBControl::DeleteAllItems() {
  m_rows.clear();
  m_nRowCount = 0;
  m_nColumnCount = 0;
  return 1;
}

void CDBControl::SetRow(LONG nRow, int nCols, const char* const* ppValues) {
  // NULL is stored as an empty text, so the cache cannot tell the two apart. Values beyond the
  // cached columns are dropped by SetStringData.
  for (int c = 0; c < nCols; ++c) SetStringData(nRow, c, ppValues[c] != nullptr ? ppValues[c] : "");
}

// Takes one row in the form of a sqlite3_exec callback, where returning 0 means go on. With a null
// target only the field names and the counters are updated.
int CDBControl::select_callback(void* pCounter, int nCol, char** ppValues, char** ppNames) {
  if (pCounter != nullptr) ++*static_cast<int*>(pCounter);
  if (first_row == 1) {
    if (g_fillTarget != nullptr) {
      // Clearing also sets the column count to 0, so it must be set again before SetRowCount
      // builds the first row.
      g_fillTarget->DeleteAllItems();
      g_fillTarget->SetColumnCount(nCol);
    }
    m_szFieldNameArray.RemoveAll();
    for (int c = 0; c < nCol; ++c) m_szFieldNameArray.Add(ppNames[c] != nullptr ? ppNames[c] : "");
  }
  if (g_fillTarget != nullptr) {
    // The cache grows by one row per call: at first_row 1 it gets 1 row and fills index 0, at 2 it
    // gets 2 rows and fills index 1.
    g_fillTarget->SetRowCount(first_row);
    g_fillTarget->SetRow(first_row - 1, nCol, ppValues);
  }
  ++first_row;
  return 0;
}

// Takes the value from the first row only; later rows are just counted. The field name must match
// the result's column name in case too, and a NULL is taken as an empty text.
int CDBControl::select_callback_onlyone(void* pCounter, int nCol, char** ppValues, char** ppNames) {
  if (pCounter != nullptr) ++*static_cast<int*>(pCounter);
  if (first_row == 1) {
    m_szFieldNameArrayForSearch.RemoveAll();
    for (int c = 0; c < nCol && m_szFindData.IsEmpty(); ++c) {
      if (ppNames[c] != nullptr && std::strcmp(ppNames[c], m_szFindField) == 0) {
        m_szFindData = ppValues[c] != nullptr ? ppValues[c] : "";
        break;
      }
    }
  }
  ++first_row;
  return 0;
}

int CDBControl::select_stmt(sqlite3* pDB, const char* szSQL, CDBControl* pTarget) {
  return SelectInto(pDB, szSQL, Params(), pTarget);
}

// Empties the rows of this object at once, while the target, if it is another one, is cleared by
// select_callback when its first row arrives. Errors come back as codes and are not shown.
int CDBControl::SelectInto(sqlite3* pDB, const char* szSQL, const Params& params, CDBControl* pTarget) {
  SetRowCount(0);
  g_fillTarget = pTarget;
  first_row = 1;
  for (int attempt = 1;; ++attempt) {
    sqlite3_stmt* stmt = nullptr;
    // The text is compiled afresh in each attempt, because a statement from the legacy
    // sqlite3_prepare does not recompile itself when the schema changes.
    int rc = sqlite3_prepare(pDB, szSQL, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    if (stmt == nullptr) return SQLITE_OK;  // no statement in the text
    rc = Bind(stmt, params);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return rc;
    }
    int rows = 0;
    RowArrays row;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      row.Read(stmt);
      select_callback(&rows, row.Count(), row.Values(), row.Names());
    }
    // Both results are needed: after a normal end the step gives SQLITE_DONE and the finalise
    // SQLITE_OK, which is what the caller gets. After any other end the step's code is returned.
    const int stepped = rc;
    rc = sqlite3_finalize(stmt);
    // A schema change shows in the finalise result (after a failed step, with
    // the legacy interface): run again, a few times. The legacy step finds
    // the change at its first step, before any row, so there is no partial
    // result to take back.
    if (rc != SQLITE_SCHEMA || attempt >= kSchemaRetries) return stepped != SQLITE_DONE ? stepped : rc;
  }
}

int CDBControl::select_stmt_onedata(sqlite3* pDB, const char* szSQL, CString szField, CString& szOut) {
  return SelectOneData(pDB, szSQL, Params(), szField, szOut);
}

int CDBControl::SelectOneData(sqlite3* pDB, const char* szSQL, const Params& params, const CString& szField,
                              CString& szOut) {
  // Looking up one value also drops the rows cached in this object.
  SetRowCount(0);
  m_szFindField = szField;
  m_szFindData.Empty();
  first_row = 1;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(pDB, szSQL, -1, &stmt, nullptr);
  if (rc == SQLITE_OK && stmt != nullptr) {
    rc = Bind(stmt, params);
    int rows = 0;
    RowArrays row;
    // Inside the loop SQLITE_ROW is turned back into SQLITE_OK so that the condition allows
    // another step. SQLITE_DONE ends the loop and is mapped to SQLITE_OK below it.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      row.Read(stmt);
      select_callback_onlyone(&rows, row.Count(), row.Values(), row.Names());
      rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
  }
  if (rc != SQLITE_OK) {
    CString text;
    text.Format("Error in select statement %s [%s].\n", szSQL, MessageOf(pDB, rc));
    ShowError(text);
    return rc;
  }
  // Reached only on success, so szOut keeps its old value after an error. A query that finds no
  // row succeeds and gives an empty text.
  szOut = m_szFindData;
  return SQLITE_OK;
}

// Runs a statement for its effect: rows it may deliver are stepped over and dropped. A failure is
// shown here, so callers only pass the code on.
int CDBControl::RunBound(const std::string& sql, const Params& params) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(m_pDB, sql.c_str(), -1, &stmt, nullptr);
  if (rc == SQLITE_OK && stmt != nullptr) {
    rc = Bind(stmt, params);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) rc = SQLITE_OK;
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
  }
  if (rc != SQLITE_OK) ShowError(MessageOf(m_pDB, rc));
  return rc;
}

int CDBControl::CreateDBTable(CString szTable, CStringArray& arrFieldDefs) {
  SqlText sql;
  sql << "CREATE TABLE ";
  sql.Name(szTable) << "(" << Joined(arrFieldDefs, ", ") << ")";
  if (sql.Refused()) return SQLITE_ERROR;
  sqlite3_exec(m_pDB, sql.CStr(), nullptr, nullptr, nullptr);  // its failure is not reported
  // The result is that of reading the table back, without a target to fill.
  return GetDBDataAll(nullptr, szTable, 0, "");
}

int CDBControl::CreateDBTable(CString szTable, CStringArray& arrFieldNames, CWordArray& arrFieldTypes) {
  // The index is the type code, and codes 1 to 4 agree with what GetFiledType returns. Names id
  // and memo with types 0 and 3 give "[id] INTEGER PRIMARY KEY, [memo] TEXT". A missing code or
  // one above 4 leaves the column without a declared type.
  static const char* const kTypes[] = {" INTEGER PRIMARY KEY", " INTEGER", " FLOAT", " TEXT", " BLOB"};
  SqlText sql;
  sql << "CREATE TABLE ";
  sql.Name(szTable) << "(";
  for (int i = 0; i < arrFieldNames.GetSize(); ++i) {
    if (i > 0) sql << ", ";
    sql.Name(arrFieldNames[i]);
    if (i < arrFieldTypes.GetSize() && arrFieldTypes[i] < sizeof kTypes / sizeof kTypes[0]) sql << kTypes[arrFieldTypes[i]];
  }
  sql << ")";
  if (ShowRefusal(sql)) return SQLITE_ERROR;
  CString error;
  int rc = RunQueryDirect(sql.CStr(), error, 1);
  // The error has already been shown by RunQueryDirect, so the table is not read back after it.
  if (rc != SQLITE_OK) return rc;
  return GetDBDataAll(nullptr, szTable, 0, "");
}

// The values become part of the SQL as they stand, so the caller must pass finished literals with
// their quoting done. InsertDBData binds its values and needs none.
int CDBControl::InsertFormatted(const CString& szTable, const std::string& values) {
  SqlText sql;
  sql << "insert into ";
  sql.Name(szTable) << " values (" << values.c_str() << ")";
  if (ShowRefusal(sql)) return SQLITE_ERROR;
  CString error;
  return RunQueryDirect(sql.CStr(), error, 1);
}

int CDBControl::InsertDBData(CString szTable, const CStringArray& arrValues) {
  SqlText sql;
  sql << "insert into ";
  sql.Name(szTable) << " values (";
  Params params;
  for (int i = 0; i < arrValues.GetSize(); ++i) {
    // Three values give "values (?, ?, ?)". No columns are named, so the number of values has to
    // match the table or SQLite rejects the statement.
    sql << (i > 0 ? ", ?" : "?");
    params.push_back(arrValues[i].Bytes());
  }
  sql << ")";
  if (ShowRefusal(sql)) return SQLITE_ERROR;
  return RunBound(sql.Text(), params);
}

// Loads the matching rows into this object. A refused name gives SQLITE_ERROR without a message.
int CDBControl::FindDBData(CString szTable, CString szField, CString szData, LONG nOrder, CString szOrderField,
                           int nLike) {
  if (szOrderField.IsEmpty()) szOrderField = szField;
  SqlText sql;
  sql << "select * from ";
  sql.Name(szTable) << " where ";
  sql.Name(szField) << (nLike != 0 ? " like ? escape '\\'" : " = ?");
  // Here 1 sorts ascending and any other non-zero order descending, whereas AppendOrder ignores
  // orders other than 1 and 2.
  if (nOrder != 0) {
    sql << " order by ";
    sql.Name(szOrderField) << (nOrder == 1 ? " ASC" : " DESC");
  }
  if (sql.Refused()) return SQLITE_ERROR;
  Params params{nLike != 0 ? LikePrefix(szData.Bytes()) : szData.Bytes()};
  return SelectInto(m_pDB, sql.CStr(), params, this);
}

int CDBControl::GetDBDataAll(CDBControl* pTarget, CString szTable, LONG nOrder, CString szOrderField) {
  SqlText sql;
  sql << "select * from ";
  sql.Name(szTable);
  AppendOrder(sql, nOrder, szOrderField);
  if (sql.Refused()) return SQLITE_ERROR;
  return select_stmt(m_pDB, sql.CStr(), pTarget);
}

// Every row whose field equals the value goes, and finding none still counts as success. The value
// is bound as text; for a numeric column SQLite converts it before comparing.
int CDBControl::DeleteDBData(CString szTable, CString szField, CString szData) {
  SqlText sql;
  sql << "delete from ";
  sql.Name(szTable) << " where ";
  sql.Name(szField) << " = ?";
  if (ShowRefusal(sql)) return SQLITE_ERROR;
  return RunBound(sql.Text(), {szData.Bytes()});
}

// The values are matched by position to m_szFieldNameArray, so the last call that stored field
// names must have been for this table and in the order of arrValues.
int CDBControl::ModifyData(CString szTable, CString szKeyField, CString szKeyData, CStringArray& arrValues) {
  if (arrValues.GetSize() != m_szFieldNameArray.GetSize()) {
    ShowError("데이타 개수가 틀림 !");
    return 0;
  }
  SqlText sql;
  sql << "update ";
  sql.Name(szTable) << " set ";
  Params params;
  for (int i = 0; i < arrValues.GetSize(); ++i) {
    if (i > 0) sql << ", ";
    sql.Name(m_szFieldNameArray[i]) << " = ?";
    params.push_back(arrValues[i].Bytes());
  }
  sql << " where ";
  sql.Name(szKeyField) << " = ?";
  // The key is added last because its placeholder comes last: two fields give "set [a] = ?, [b] =
  // ? where [k] = ?" and three parameters.
  params.push_back(szKeyData.Bytes());
  if (ShowRefusal(sql)) return SQLITE_ERROR;
  return RunBound(sql.Text(), params);
}

int CDBControl::DeleteTable(CString szTable) {
  SqlText sql;
  sql << "DROP TABLE ";
  sql.Name(szTable);
  if (ShowRefusal(sql)) return SQLITE_ERROR;
  CString error;
  return RunQueryDirect(sql.CStr(), error, 1);
}

// nOrder and szOrderField decide which match comes first, and only that one supplies the value. An
// empty result can mean no match, a NULL, an empty value or an error already shown.
CString CDBControl::GetDataOnFindDB(CString szTable, CString szField, CString szData, CString szResultField,
                                    LONG nOrder, CString szOrderField) {
  SqlText sql;
  sql << "select * from ";
  sql.Name(szTable) << " where ";
  sql.Name(szField) << " = ?";
  AppendOrder(sql, nOrder, szOrderField);
  if (ShowRefusal(sql)) return CString();
  CString found;
  if (SelectOneData(m_pDB, sql.CStr(), {szData.Bytes()}, szResultField, found) != SQLITE_OK) return CString();
  return m_szFindData;
}

// sqlite3_exec runs all statements in the text up to the first that fails. szError is written only
// on failure, so a caller that reuses the string must clear it.
int CDBControl::RunQueryDirect(CString szSQL, CString& szError, int bShowMessage) {
  char* message = nullptr;
  int rc = sqlite3_exec(m_pDB, szSQL, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    // Copied into a CString because the message is freed below.
    CString text = message != nullptr ? message : MessageOf(m_pDB, rc);
    if (bShowMessage) ShowError(text);
    szError = text;
  }
  sqlite3_free(message);
  return rc;
}

int CDBControl::RunQueryDirectEx(CString szSQL, CDBControl* pTarget, int /*nUnused*/) {
  // Without a connection or a target nothing runs and no message appears; the 1 has the same value
  // as SQLITE_ERROR.
  if (m_pDB == nullptr || pTarget == nullptr) return 1;
  return select_stmt(m_pDB, szSQL, pTarget);
}

int CDBControl::RunQueryDirectEx(CString szSQL, const CStringArray& arrParams, CDBControl* pTarget) {
  if (m_pDB == nullptr || pTarget == nullptr) return 1;
  Params params;
  // The texts fill the placeholders of szSQL in order, the first entry going to the first one.
  for (int i = 0; i < arrParams.GetSize(); ++i) params.push_back(arrParams[i].Bytes());
  return SelectInto(m_pDB, szSQL, params, pTarget);
}

void CDBControl::GetTableName(CStringArray& arrNames) {
  GetTableShown(m_pDB,
                "SELECT name FROM (SELECT * FROM sqlite_master UNION ALL SELECT * FROM sqlite_temp_master) "
                "WHERE type='table' ORDER BY name",
                [&](char** result, int rows, int cols) {
                  // Starts at 1 because row 0 holds the column name. The names are appended, so a
                  // list that already has entries keeps them.
                  for (int r = 1; r <= rows; ++r) arrNames.Add(result[r * cols] != nullptr ? result[r * cols] : "");
                });
}

LONG CDBControl::GetCountData(CString szTable) {
  SqlText sql;
  sql << "SELECT COUNT(*) FROM ";
  sql.Name(szTable);
  if (ShowRefusal(sql)) return 0;
  LONG count = 0;
  GetTableShown(m_pDB, sql.CStr(), [&](char** result, int rows, int cols) {
    // The header takes index 0 and the single column makes cols 1, so the count is at result[1]. A
    // failed query leaves 0, the same as an empty table.
    if (rows >= 1 && cols >= 1 && result[cols] != nullptr)
      count = static_cast<LONG>(std::strtol(result[cols], nullptr, 10));
  });
  return count;
}

// Both arrays are appended to, so the caller empties them first, as SinkWithXwGrid does.
int CDBControl::GetFieldNameAndType(CString szTable, CStringArray& arrNames, CWordArray& arrTypes) {
  // One row is enough for the names (a table without rows has none to give).
  SqlText sql;
  sql << "SELECT * FROM ";
  sql.Name(szTable) << " LIMIT 1";
  if (ShowRefusal(sql)) return SQLITE_ERROR;
  int cols = 0;
  int rc = GetTableShown(m_pDB, sql.CStr(), [&](char** result, int, int columns) {
    cols = columns;
    for (int c = 0; c < cols; ++c) arrNames.Add(result[c] != nullptr ? result[c] : "");
  });
  if (rc == SQLITE_OK) {
    // GetFiledType looks the column up in m_szFieldNameArray and not in arrNames, so the types fit
    // only if that array describes this table; SinkWithXwGrid passes that very array. A result of
    // -1 is stored as 65535.
    for (int c = 0; c < cols; ++c) arrTypes.Add(static_cast<WORD>(GetFiledType(szTable, c)));
  }
  return rc;
}

// The statement is prepared but never stepped, so no row is read. The result is -1 for a column
// out of range, a refused name or SQL that does not compile.
LONG CDBControl::GetFiledType(CString szTable, LONG nCol) {
  if (nCol < 0 || nCol >= m_szFieldNameArray.GetSize()) return -1;
  SqlText sql;
  sql << "SELECT (SELECT ";
  sql.Name(m_szFieldNameArray[nCol]) << ") FROM ";
  sql.Name(szTable);
  if (sql.Refused()) return -1;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare(m_pDB, sql.CStr(), -1, &stmt, nullptr) != SQLITE_OK || stmt == nullptr) {
    sqlite3_finalize(stmt);
    return -1;
  }
  const char* declared = sqlite3_column_decltype(stmt, 0);
  // Text is the default, also for a column without a declared type. The comparison is exact, so
  // "integer" or "VARCHAR(10)" give 3 as well. A primary key made with code 0 comes back as 1,
  // because the constraint is not part of its declared type.
  LONG type = 3;
  if (declared != nullptr) {
    if (std::strcmp(declared, "INTEGER") == 0) type = 1;
    else if (std::strcmp(declared, "FLOAT") == 0) type = 2;
    else if (std::strcmp(declared, "BLOB") == 0) type = 4;
  }
  // declared points into memory of the statement, so the comparisons must be done before this.
  sqlite3_finalize(stmt);
  return type;
}

// Prepares the cache first and then copies it to the grid; without a grid only the cache is
// prepared. A negative row offset asks for a row of field names at the top, and negative offsets
// shift nothing.
void CDBControl::SinkWithXwGrid(CGridCtrl* pGrid, CString szTable, LONG nRowOffset, LONG nColOffset,
                                int bAddEmptyRow, int bLoad, LONG nOrder, CString szOrderField) {
  DeleteAllItems();
  m_szFieldNameArray.RemoveAll();
  m_nFiledTypeArray.RemoveAll();
  GetFieldNameAndType(szTable, m_szFieldNameArray, m_nFiledTypeArray);
  if (bLoad) GetDBDataAll(this, szTable, nOrder, szOrderField);
  const bool header = nRowOffset < 0;
  if (header) {
    SetColumnCount(m_szFieldNameArray.GetSize());
    // InsertRow refuses position 0 in an empty cache, so there the row for the names is made by
    // SetRowCount. The columns are set before it so that the row has its cells.
    if (m_nRowCount > 0) {
      InsertRow(0);
    } else {
      SetRowCount(1);
    }
    for (int c = 0; c < m_szFieldNameArray.GetSize(); ++c) SetStringData(0, c, m_szFieldNameArray[c]);
  }
  if (pGrid == nullptr) return;
  const LONG rowShift = nRowOffset > 0 ? nRowOffset : 0;
  const LONG colShift = nColOffset > 0 ? nColOffset : 0;
  // With 5 records, a row offset of -1 and an empty row wanted, the cache has 6 rows with the
  // names and the grid gets 7. With offset 2 and no empty row the grid also gets 7, and the first
  // record lands in row 2.
  pGrid->SetRowCount(m_nRowCount + rowShift + (bAddEmptyRow ? 1 : 0), 0);
  pGrid->SetColumnCount(m_nColumnCount + colShift, 0);
  for (LONG r = 0; r < m_nRowCount; ++r) {
    for (LONG c = 0; c < m_nColumnCount; ++c) {
      // The cell is used without a null test because both indices are below the counts and every
      // cached row has m_nColumnCount cells.
      const CString& text = GetStringDB(r, c)->m_szData;
      const int gridRow = r + rowShift;
      const int gridCol = c + colShift;
      // Cells that already show the text are not written again.
      if (pGrid->GetItemText(gridRow, gridCol) != text) pGrid->SetTextMatrix(gridRow, gridCol, text, 1, 0);
    }
  }
  if (header) pGrid->SetFixedRowCount(1);
  if (bAddEmptyRow) {
    // The extra row is blanked cell by cell because the grid may still hold text there from an
    // earlier, longer filling.
    const int last = pGrid->GetRowCount() - 1;
    for (int c = 0; c < pGrid->GetColumnCount(); ++c) pGrid->SetTextMatrix(last, c, "", 1, 0);
  }
}

int CDBControl::SetDBSinkWithExcel(CString szWorkbook, CString szSheet) {
  CXLControl xl(0);
  if (!xl.OpenXL(szWorkbook, "")) {
    AfxMessageBox("DB용 엑셀파일 열기에 실패하였습니다.", MB_OK);
    xl.QuitXL();
    return FALSE;
  }
  // The outcome is taken before QuitXL, which runs on both ways out.
  int result = xl.SetActiveSheet(szSheet) ? TRUE : FALSE;
  xl.QuitXL();
  return result;
}
