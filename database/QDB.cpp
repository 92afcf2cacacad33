/*
 * Holds one SQLite connection and runs SQL, schema queries and whole-file copies over it. OpenFile
 * sets the handle and the open flag, CloseDB clears both, and the runners in between get their
 * statements from Compile, which throws SQLite's code on failure. Names pasted into SQL are
 * converted and bracketed first. Import and export attach the other file under a fixed schema
 * name, walk a master table row by row and detach at the end, also after an exception. Live
 * statements keep a connection from closing, so record sets have to end before CloseDB.
 */
#include "database/QDB.h"

#include <sqlite3.h>

#include <climits>
#include <string>
#include <vector>

#include "database/QDBName.h"
#include "database/QDBSqlText.h"
#include "database/QDBUnicode.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileSystem.h"
#include "platform/win/OsPath.h"

namespace {

const char kNoHandle[] = "DB Handle not found.";
const char kMaster[] = "sqlite_master";
const char kImportSchema[] = "__IMPORT_DATABASE__";
const char kExportSchema[] = "__EXPORT_DATABASE__";

bool IsMemoryPath(const CString& path) { return path.CompareNoCase(":memory:") == 0; }

// The OS form of a path; -1 when it names no file (a drive without a root).
std::string OsPathOf(const CString& path) {
  // SQLite knows the in-memory name in lower case alone, so ":MEMORY:" is turned into the exact
  // spelling.
  if (IsMemoryPath(path)) return ":memory:";
  std::string os = qz::ToOsPath(path);
  if (os.empty()) qz::ThrowQDBException(kQDBOwnError);
  return os;
}


CString Utf8ToText(const char* utf8) {
  CString out;
  // A null or empty text skips the conversion and gives an empty string.
  if (utf8 != nullptr && *utf8 != 0) CQDBUnicode::UTF8ToMBCS(CString(utf8), out);
  return out;
}

// SQLite's own tables ("sqlite_sequence", "sqlite_stat1") and automatic
// indexes cannot be dropped or created by name.
bool IsInternalName(const char* name) { return sqlite3_strnicmp(name, "sqlite_", 7) == 0; }

// SQLite gives null for a NULL column, such as the sql of an automatic index; the empty text
// spares the callers a null check.
const char* TextOr(const unsigned char* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

// Admits what creating one view in the main schema takes and nothing else.
struct ViewAuthorizer {
  // The read actions are admitted too, so a plain SELECT would pass; this flag tells it from a
  // CREATE VIEW.
  bool sawCreateView = false;

  // SQLite calls this while it compiles, for the actions the statement needs; one SQLITE_DENY
  // makes the compile fail with SQLITE_AUTH (23).
  static int Callback(void* self, int action, const char* arg1, const char* /*arg2*/, const char* dbName,
                      const char* /*trigger*/) {
    auto* state = static_cast<ViewAuthorizer*>(self);
    bool inMain = dbName != nullptr && sqlite3_stricmp(dbName, "main") == 0;
    bool onMaster = arg1 != nullptr && sqlite3_stricmp(arg1, kMaster) == 0;
    switch (action) {
      case SQLITE_CREATE_VIEW:
        if (!inMain) return SQLITE_DENY;
        state->sawCreateView = true;
        return SQLITE_OK;
      // Creating a view writes its row into sqlite_master, so writes to that table in main must
      // pass; writes to other tables are denied.
      case SQLITE_INSERT:
      case SQLITE_UPDATE:
        return inMain && onMaster ? SQLITE_OK : SQLITE_DENY;
      case SQLITE_READ:
      case SQLITE_SELECT:
      case SQLITE_FUNCTION:
      case SQLITE_RECURSIVE:
        return SQLITE_OK;
      default:
        return SQLITE_DENY;
    }
  }
};

// Null counts as blank. A second semicolon or a trailing SQL comment does not.
bool IsBlank(const char* text) {
  for (; text != nullptr && *text != 0; ++text)
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
  return true;
}

// The rows (type, name, sql) of a schema's master table as SQLite holds them.
class MasterRows {
 public:
  // Takes over the statement, which the destructor finalizes; copying is deleted because two
  // owners would finalize it twice.
  explicit MasterRows(sqlite3_stmt* stmt) : m_stmt(stmt) {}
  MasterRows(const MasterRows&) = delete;
  MasterRows& operator=(const MasterRows&) = delete;
  ~MasterRows() { sqlite3_finalize(m_stmt); }

  bool Next() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // sqlite3_reset returns the code of the failed step; the statement itself is left to the
    // destructor.
    qz::ThrowQDBException(static_cast<UINT>(sqlite3_reset(m_stmt)));
  }
  // The texts belong to SQLite and last until the next call of Next at most, so callers must copy
  // what they keep.
  const char* Type() const { return TextOr(sqlite3_column_text(m_stmt, 0)); }
  const char* Name() const { return TextOr(sqlite3_column_text(m_stmt, 1)); }
  const char* Sql() const { return TextOr(sqlite3_column_text(m_stmt, 2)); }
  bool IsType(const char* type) const { return sqlite3_stricmp(Type(), type) == 0; }

 private:
  sqlite3_stmt* m_stmt;
};

// Detaches a schema also when an exception leaves the copy half done.
class Attachment {
 public:
  // Expects the schema to be attached already. The name pointer is kept, so its text must outlive
  // this object.
  Attachment(CQDB& db, const char* schema) : m_db(db), m_schema(schema) {}
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;
  ~Attachment() {
    if (m_schema == nullptr) return;
    try {
      Detach();
    } catch (CException* e) {
      e->Delete();
    }
  }
  int Detach() {
    CString sql;
    sql.Format(" DETACH [%s]; ", m_schema);
    // Cleared before the command runs, so that a DETACH that throws is not tried again by the
    // destructor.
    m_schema = nullptr;
    return m_db.ExecCommand(sql);
  }

 private:
  CQDB& m_db;
  const char* m_schema;
};

}  // namespace

CQDB::CQDB() : m_pDB(nullptr), m_bOpen(false), m_nTimeout(30) {}

CQDB::~CQDB() {
  try {
    CloseDB();
  } catch (CException* e) {
    e->Delete();
    // Statements are still alive: the connection goes when the last one does.
    sqlite3_close_v2(m_pDB);
  }
}

void CQDB::CheckHandle() const {
  if (m_pDB == nullptr) qz::ThrowQDBException(kQDBOwnError, kNoHandle);
}

// Writes straight into m_pDB, so callers must have closed the former connection; its handle would
// be lost otherwise.
bool CQDB::OpenFile(const CString& szPath, int nFlags) {
  std::string os = OsPathOf(szPath);
  int rc = sqlite3_open_v2(os.c_str(), &m_pDB, nFlags, nullptr);
  if (rc != SQLITE_OK || m_pDB == nullptr) {
    sqlite3_close(m_pDB);  // a failed open may still leave a handle
    m_pDB = nullptr;
    return false;
  }
  // Must be set before SetTimeout, which does nothing while the flag is false.
  m_bOpen = true;
  m_szPath = szPath;
  SetTimeout(m_nTimeout);
  return true;
}

bool CQDB::OpenDB(const CString& szPath, bool bCreate) {
  if (szPath.IsEmpty()) return false;
  // From here on the former database is gone: a later failure returns false and leaves the object
  // closed.
  CloseDB();
  // Becomes true when the file carries the read-only attribute and clearing it fails; a cleared
  // file is opened for writing.
  bool readOnly = false;
  if (!IsMemoryPath(szPath)) {
    DWORD attributes = GetFileAttributes(szPath);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      // An installation the user cannot write still reads its catalogues.
      readOnly = (attributes & FILE_ATTRIBUTE_READONLY) &&
                 !SetFileAttributes(szPath, attributes & ~FILE_ATTRIBUTE_READONLY);
    } else if (!bCreate) {
      return false;
    } else {
      if (!CreateDB(szPath)) return false;
      // CreateDB leaves the new file open; closing it lets the common OpenFile below start from an
      // empty handle.
      CloseDB();
    }
  }
  return OpenFile(szPath, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
}

bool CQDB::OpenDBReadOnly(const CString& szPath) {
  if (szPath.IsEmpty()) return false;
  CloseDB();
  if (!IsMemoryPath(szPath)) {
    const DWORD attributes = GetFileAttributes(szPath);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  }
  return OpenFile(szPath, SQLITE_OPEN_READONLY);
}

bool CQDB::CreateDB(const CString& szPath) {
  // Unlike OpenDB, this does not close a former connection but refuses.
  if (m_bOpen || m_pDB != nullptr) return false;
  return OpenFile(szPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void CQDB::CloseDB() {
  if (m_pDB == nullptr) return;
  // The members are cleared after SQLite has agreed, so a refused close leaves handle, flag and
  // path as they were.
  int rc = sqlite3_close(m_pDB);
  if (rc != SQLITE_OK) qz::ThrowQDBException(static_cast<UINT>(rc));
  m_bOpen = false;
  m_szPath.Empty();
  m_pDB = nullptr;
}

void CQDB::SetTimeout(UINT nTimeout) {
  if (!m_bOpen) return;
  CheckHandle();
  m_nTimeout = nTimeout;
  // Multiplied in 64 bits because the product can exceed a UINT. The initial 30 gives 300000 ms,
  // which is 5 minutes; from 214749 upwards the result is held at INT_MAX.
  unsigned long long ms = static_cast<unsigned long long>(nTimeout) * 10000u;
  sqlite3_busy_timeout(m_pDB, ms > INT_MAX ? INT_MAX : static_cast<int>(ms));
}

void CQDB::Interrupt() {
  if (m_pDB != nullptr) sqlite3_interrupt(m_pDB);
}

LONGLONG CQDB::GetLastInsertedRecordIndex() const {
  return m_pDB != nullptr ? sqlite3_last_insert_rowid(m_pDB) : 0;
}

// Gives null while closed and for a text that holds just blanks or comments. The caller owns the
// statement and has to finalize it or pass it on.
sqlite3_stmt* CQDB::Compile(const CString& szSQL) {
  if (!m_bOpen) return nullptr;
  CheckHandle();
  sqlite3_stmt* stmt = nullptr;
  // No tail is asked for, so the first statement alone is compiled: of "A; B" only A runs, and B
  // is dropped without notice.
  int rc = sqlite3_prepare_v2(m_pDB, szSQL.GetString(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    qz::ThrowQDBException(static_cast<UINT>(rc));
  }
  return stmt;
}

// Statements are compiled with sqlite3_prepare_v2, whose step prepares a
// statement again by itself when another connection changed the schema: a
// retry of our own around it would never run.

int CQDB::ExecCommand(const CString& szSQL) {
  sqlite3_stmt* stmt = Compile(szSQL);
  if (stmt == nullptr) return 1;
  // One step takes a command to its end. A text that yields rows stops at the first one and still
  // returns 0.
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ERROR) {
    sqlite3_finalize(stmt);
    qz::ThrowQDBException(SQLITE_ERROR);
  }
  // Codes other than 1, such as 5 for a busy file or 19 for a broken constraint, are returned and
  // not thrown, so callers have to look at the result.
  return sqlite3_finalize(stmt);
}

CQDBRecordSet CQDB::ExecQuery(const CString& szSQL) {
  if (!m_bOpen) qz::ThrowQDBException(kQDBOwnError);
  sqlite3_stmt* stmt = Compile(szSQL);
  if (stmt == nullptr) qz::ThrowQDBException(SQLITE_OK);
  int rc = sqlite3_step(stmt);
  // The step has already been made, so the record set starts on the first row; the flag tells it
  // that there is none. The statement goes with it and is not finalized here.
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) return CQDBRecordSet(stmt, rc == SQLITE_DONE);
  // Finalizing frees the statement and returns the code of the failed step in one call.
  qz::ThrowQDBException(static_cast<UINT>(sqlite3_finalize(stmt)));
}

LONGLONG CQDB::ExecScalar(const CString& szSQL) {
  CQDBRecordSet rs = ExecQuery(szSQL);
  // A missing row or column is thrown, so a returned 0 is a real value.
  if (rs.IsEOF() || rs.GetFieldCount() < 1) qz::ThrowQDBException(kQDBOwnError);
  LONGLONG value = rs.GetValueInt64(0);
  rs.Finalize();
  return value;
}

CQDBStatement CQDB::CompilePreparedQuery(const CString& szSQL) {
  if (!m_bOpen) qz::ThrowQDBException(kQDBOwnError);
  CheckHandle();
  return CQDBStatement(m_pDB, Compile(szSQL));
}

bool CQDB::IsExistTable(const CString& szTable) {
  if (!m_bOpen || szTable.IsEmpty()) return false;
  // The name is bound, so it needs no brackets. Views do not match, and the comparison respects
  // case: for a table "Items" the name "items" gives false. The field methods below ask here first
  // and share these limits.
  CQDBStatement stmt = CompilePreparedQuery(" SELECT COUNT(*) FROM [sqlite_master] WHERE type='table' AND name=?; ");
  stmt.Bind(1, szTable);
  CQDBRecordSet rs = stmt.ExecQuery();
  return !rs.IsEOF() && rs.GetValueInt64(0) > 0;
}

int CQDB::GetTableCount() {
  if (!m_bOpen) return 0;
  CString sql;
  // SQLite's own tables, such as sqlite_sequence, have the type 'table' too and are counted.
  sql.Format(" SELECT COUNT(rowid) FROM [%s] WHERE type='table'; ", kMaster);
  return static_cast<int>(ExecScalar(sql));
}

void CQDB::GetTableNames(CStringArray& arrNames) {
  if (!m_bOpen) return;
  // On a closed database the caller's array keeps its former contents, as the return comes first.
  arrNames.RemoveAll();
  CString sql;
  sql.Format(" SELECT name FROM [%s] WHERE type='table'; ", kMaster);
  for (CQDBRecordSet rs = ExecQuery(sql); !rs.IsEOF(); rs.MoveNext()) arrNames.Add(rs.GetValueText(0));
}

bool CQDB::IsExistField(const CString& szTable, const CString& szField) {
  if (!IsExistTable(szTable) || szField.IsEmpty()) return false;
  CString sql;
  sql.Format(" SELECT [%s] FROM [%s] LIMIT 1; ", qz::QDBUtf8Name(szField).GetString(), qz::QDBUtf8Name(szTable).GetString());
  try {
    CQDBRecordSet rs = ExecQuery(sql);
    return !rs.IsEOF() && rs.GetFieldCount() >= 1;
  } catch (CQDBException* e) {
    // An unknown column makes Compile throw; here that becomes a plain false.
    e->Delete();
    return false;
  }
}

int CQDB::GetFieldCount(const CString& szTable) {
  if (!IsExistTable(szTable)) return 0;
  CString sql;
  sql.Format(" SELECT * FROM [%s] LIMIT 1; ", qz::QDBUtf8Name(szTable).GetString());
  return ExecQuery(sql).GetFieldCount();
}

CString CQDB::GetFieldName(const CString& szTable, int nIndex) {
  if (!IsExistTable(szTable)) return CString();
  CString sql;
  sql.Format(" SELECT * FROM [%s] LIMIT 1; ", qz::QDBUtf8Name(szTable).GetString());
  // Column names are known once the statement is compiled, so no row is read and an empty table
  // gives its names too.
  sqlite3_stmt* stmt = Compile(sql);
  CString name;
  if (stmt != nullptr && nIndex >= 0 && nIndex < sqlite3_column_count(stmt))
    name = Utf8ToText(sqlite3_column_name(stmt, nIndex));
  // The name has been copied by now; SQLite's pointer to it dies with the statement. Finalizing
  // null does nothing.
  sqlite3_finalize(stmt);
  return name;
}

int CQDB::GetFieldIndex(const CString& szTable, const CString& szField) {
  if (!IsExistTable(szTable)) return -1;
  CString sql;
  sql.Format(" SELECT * FROM [%s] LIMIT 1; ", qz::QDBUtf8Name(szTable).GetString());
  CQDBRecordSet rs = ExecQuery(sql);
  if (szField.IsEmpty()) return -1;
  return rs.GetFieldIndex(szField);
}

CString CQDB::GetFieldMetaData(const CString& szTable, const CString& szField) {
  if (!IsExistField(szTable, szField)) return CString();
  CheckHandle();
  const char* type = nullptr;
  const char* collation = nullptr;
  int notNull = 0, primaryKey = 0, autoIncrement = 0;
  // This call takes names as values, so they go in UTF-8 but without brackets.
  std::string table = qz::Cp949ToUtf8(szTable.Bytes());
  std::string field = qz::Cp949ToUtf8(szField.Bytes());
  if (sqlite3_table_column_metadata(m_pDB, "main", table.c_str(), field.c_str(), &type, &collation, &notNull,
                                    &primaryKey, &autoIncrement) != SQLITE_OK)
    return CString();
  CString text;
  text.Format("%s %s %s %s %s %s", szField.GetString(), type != nullptr ? type : "",
              primaryKey ? " PRIMARY KEY " : "", notNull ? " NOT NULL " : "", autoIncrement ? " AUTOINCREMENT " : "",
              "");
  return text;
}

bool CQDB::GetFieldNameAndTypes(const CString& szTable, CMapStringToString& mapFields) {
  if (!IsExistTable(szTable)) return false;
  mapFields.RemoveAll();
  CString create;
  {
    CQDBStatement stmt = CompilePreparedQuery(" SELECT sql FROM [sqlite_master] WHERE type='table' AND name=?; ");
    stmt.Bind(1, szTable);
    CQDBRecordSet rs = stmt.ExecQuery();
    if (!rs.IsEOF()) create = rs.GetValueText(0);
  }
  if (create.IsEmpty()) return false;
  // The text between the first "(" and the last ")" is cut at commas, and each piece at its first
  // space. "CREATE TABLE t (id INTEGER, name)" gives the body "id INTEGER, name" and the entries
  // id = "INTEGER" and name = "TEXT", the value used when no type is written. Without parentheses
  // the map stays empty and the result is still true.
  int open = create.Find('(');
  int close = create.ReverseFind(')');
  CString body = (open >= 0 && close > open) ? create.Mid(open + 1, close - open - 1) : CString();
  body.Trim();
  int start = 0;
  while (start <= body.GetLength()) {
    int comma = body.Find(',', start);
    int end = comma >= 0 ? comma : body.GetLength();
    CString piece = body.Mid(start, end - start);
    piece.Trim();
    if (!piece.IsEmpty()) {
      int blank = piece.Find(' ');
      if (blank < 0) {
        mapFields.SetAt(piece, "TEXT");
      } else {
        CString type = piece.Mid(blank + 1);
        type.Trim();
        mapFields.SetAt(piece.Left(blank), type);
      }
    }
    if (comma < 0) break;
    start = comma + 1;
  }
  return true;
}

bool CQDB::AddField(const CString& szTable, const CString& szFieldDef) {
  if (!IsExistTable(szTable) || szFieldDef.IsEmpty()) return false;
  CString table = qz::QDBUtf8Name(szTable);
  CString sql;
  sql.Format(" SELECT * FROM [%s] LIMIT 1; ", table.GetString());
  {
    CQDBRecordSet rs = ExecQuery(sql);
    for (int i = 0; i < rs.GetFieldCount(); ++i)
      if (rs.GetFieldName(i).CompareNoCase(szFieldDef) == 0) return false;
    rs.Finalize();
  }
  // The definition names a column: it goes to SQLite in UTF-8 as the names do.
  std::string definition = qz::Cp949ToUtf8(szFieldDef.Bytes());
  sql.Format(" ALTER TABLE [%s] ADD COLUMN %s; ", table.GetString(), definition.c_str());
  return ExecCommand(sql) != 1;
}

bool CQDB::DropField(const CString& /*szTable*/, const CString& /*szField*/) { return false; }

LONGLONG CQDB::GetRecordCount(const CString& szTable) {
  if (!IsExistTable(szTable)) return 0;
  CString sql;
  sql.Format(" SELECT COUNT(rowid) FROM [%s]; ", qz::QDBUtf8Name(szTable).GetString());
  return ExecScalar(sql);
}

int CQDB::Attach(const CString& szPath, const char* szSchema) {
  std::string os = OsPathOf(szPath);
  CString sql;
  // The path is bound, so quotes in it need no care. The schema name is pasted in and comes from
  // the constants at the top.
  sql.Format(" ATTACH DATABASE ? AS [%s]; ", szSchema);
  sqlite3_stmt* stmt = Compile(sql);
  if (stmt == nullptr) return SQLITE_MISUSE;
  sqlite3_bind_text(stmt, 1, os.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(stmt);
  return sqlite3_finalize(stmt);
}

bool CQDB::RunImportedView(const char* szSQL) {
  ViewAuthorizer authorizer;
  // SQLite keeps this pointer to a local object, so the authorizer must be removed before the
  // method ends. Nothing in between throws, and errors are raised after the removal.
  sqlite3_set_authorizer(m_pDB, &ViewAuthorizer::Callback, &authorizer);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(m_pDB, szSQL, -1, &stmt, &tail);
  // "CREATE VIEW v AS SELECT 1; DROP TABLE t" compiles its first statement and leaves " DROP TABLE
  // t" as the tail, so it is refused before anything has run.
  bool single = rc == SQLITE_OK && stmt != nullptr && IsBlank(tail) && authorizer.sawCreateView;
  if (single) {
    // The authorizer is still set here because a step may compile the statement again.
    rc = sqlite3_step(stmt);
    rc = sqlite3_finalize(stmt);
  } else {
    sqlite3_finalize(stmt);
  }
  sqlite3_set_authorizer(m_pDB, nullptr, nullptr);
  if (!single) {
    // A refused text is skipped; a view that cannot be made fails as the copy does.
    if (rc == SQLITE_OK || rc == SQLITE_AUTH) return false;
    qz::ThrowQDBException(static_cast<UINT>(rc));
  }
  if (rc != SQLITE_OK) qz::ThrowQDBException(static_cast<UINT>(rc));
  return true;
}

bool CQDB::ImportDB(const CString& szPath) {
  if (!m_bOpen || m_pDB == nullptr || szPath.IsEmpty()) return false;
  // ATTACH would create a missing file.
  if (!IsMemoryPath(szPath) && GetFileAttributes(szPath) == INVALID_FILE_ATTRIBUTES) return false;
  if (Attach(szPath, kImportSchema) != SQLITE_OK) return false;
  Attachment attachment(*this, kImportSchema);
  // A refused view clears this flag but does not stop the copy of the remaining rows.
  bool whole = true;
  {
    CString sql;
    sql.Format(" SELECT type, name, sql FROM [%s].[%s]; ", kImportSchema, kMaster);
    // The enclosing block finalizes this statement before Detach, since SQLite refuses to detach a
    // schema that is being read.
    MasterRows rows(Compile(sql));
    while (rows.Next()) {
      if (IsInternalName(rows.Name())) continue;
      if (rows.IsType("view")) {
        if (!RunImportedView(rows.Sql())) whole = false;
      } else if (rows.IsType("table")) {
        CString name = qz::QDBBracketName(rows.Name());  // as SQLite holds it (UTF-8)
        CString copy;
        // CREATE TABLE AS brings over columns and rows but no keys, constraints or defaults. A
        // table that exists already makes this throw, and since no transaction is opened here, the
        // tables copied before are not undone.
        copy.Format(" CREATE TABLE [%s] AS SELECT * FROM [%s].[%s]; ", name.GetString(), kImportSchema,
                    name.GetString());
        ExecCommand(copy);
      }
    }
  }
  return attachment.Detach() == SQLITE_OK && whole;
}

bool CQDB::ExportDB(const CString& szPath) {
  if (!m_bOpen || m_pDB == nullptr || szPath.IsEmpty()) return false;
  // An existing target is deleted first, so its old contents are lost even if a later step fails.
  if (GetFileAttributes(szPath) != INVALID_FILE_ATTRIBUTES && !DeleteFile(szPath)) return false;
  CQDB target;
  if (!target.CreateDB(szPath)) return false;
  // The new file is made by a connection of its own, which is closed before this one attaches the
  // file.
  target.CloseDB();
  if (Attach(szPath, kExportSchema) != SQLITE_OK) return false;
  Attachment attachment(*this, kExportSchema);
  // Views are made in the new file once its tables are there: their stored
  // text names the tables without a schema.
  std::vector<std::string> views;
  {
    CString sql;
    sql.Format(" SELECT type, name, sql FROM [%s]; ", kMaster);
    MasterRows rows(Compile(sql));
    while (rows.Next()) {
      // The type is pasted behind DROP as a keyword, so just these four words may get through.
      bool known = rows.IsType("table") || rows.IsType("view") || rows.IsType("index") || rows.IsType("trigger");
      if (!known || IsInternalName(rows.Name())) continue;
      CString name = qz::QDBBracketName(rows.Name());  // as SQLite holds it (UTF-8)
      CString drop;
      drop.Format(" DROP %s IF EXISTS [%s].[%s]; ", rows.Type(), kExportSchema, name.GetString());
      // For an index or a trigger this is the only step; tables and views are carried on below.
      ExecCommand(drop);
      if (rows.IsType("view")) {
        // The text is copied because SQLite's buffer does not survive the next row.
        views.emplace_back(rows.Sql());
      } else if (rows.IsType("table")) {
        CString copy;
        copy.Format(" CREATE TABLE IF NOT EXISTS [%s].[%s] AS SELECT * FROM [%s]; ", kExportSchema,
                    name.GetString(), name.GetString());
        ExecCommand(copy);
      }
    }
  }
  if (attachment.Detach() != SQLITE_OK) return false;
  if (views.empty()) return true;
  if (!target.OpenDB(szPath, false)) return false;
  // In this second connection the new file is the main schema, so the bare table names in a view
  // refer to the exported tables.
  for (const std::string& view : views) target.ExecCommand(CString(view.c_str()));
  target.CloseDB();
  return true;
}

bool CQDB::CompactDB() {
  if (!m_bOpen) return false;
  CheckHandle();
  // Inside an open transaction VACUUM fails with code 1, which is thrown; other codes, such as 5,
  // give false.
  return ExecCommand(" VACUUM; ") == SQLITE_OK;
}
