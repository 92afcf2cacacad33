/*
 * Keeps an object's registered member variables in step with the rows of one SQLite table. The
 * table and items are registered while the database is closed, LoadDB opens it, and Query checks
 * the columns, collects the row ids that match the filter and loads the first row. Navigation uses
 * positions from 1 into that list and reads a row afresh by its id. Edits of a record go through a
 * mode: SetAdd or SetEdit opens it, Update or Delete carries it out, and moving is refused
 * meanwhile. Names and conditions are converted to UTF-8 before they join SQL text.
 */
#include "database/QDBTable.h"

#include <sqlite3.h>

#include <algorithm>

#include "database/QDBException.h"
#include "database/QDBSqlText.h"
#include "database/QDBUnicode.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"

namespace {

const char kNoItems[] = "DATA ITEM is not registered. (0 items)";
const char kTextConversion[] = "Data item (Text) conversion error! (ANSI to UTF8)";

// The items in the map's own order.
std::vector<QDBITEM> ItemsOf(const QDBITEM_MAP& map) {
  // The result is a copy, so a caller may write to the map while it goes through the items, as
  // CheckAllFields does.
  std::vector<QDBITEM> items;
  items.reserve(static_cast<size_t>(map.GetCount()));
  for (auto [key, item] : qz::Entries(map)) items.push_back(item);
  return items;
}

// A caller's condition or ordering text (code page 949) as it joins the
// UTF-8 statement text around it.
CString Utf8Text(const CString& text) { return CString(qz::Cp949ToUtf8(text.Bytes()).c_str()); }

// Relies on the integer types standing together in the enum, from 1 to 6.
bool IsIntegerItem(QDBITEM_TYPE nType) { return nType >= QDBITEM_BOOL && nType <= QDBITEM_INT64; }

void RunOrThrow(CQDB& db, const CString& sql) {
  // Turns a non-zero code into an exception, so that a sequence of statements stops at its first
  // failure.
  int rc = db.ExecCommand(sql);
  if (rc != 0) qz::ThrowQDBException(static_cast<UINT>(rc));
}

// Commit failures go to the user; the caller answers false.
void Report(CException* e) {
  // Database exceptions are shown to the user; other exceptions are only deleted.
  if (auto* qdb = dynamic_cast<CQDBException*>(e)) qdb->ReportError(MB_ICONEXCLAMATION, 0);
  e->Delete();
}

}  // namespace

CQDBTable::CQDBTable() { Initialize(); }

CQDBTable::~CQDBTable() = default;

// Returns to the closed state with an empty result. The registered table name and items stay,
// which lets LoadDB call this before each opening.
void CQDBTable::Initialize() {
  m_db.CloseDB();
  m_nEditMode = 0;
  m_bLayoutChecked = false;
  m_arrRowIDs.clear();
  m_bEOF = true;
  m_szFilter.Empty();
  m_szSort.Empty();
  m_mapAliases.RemoveAll();
  m_nRecordCount = 0;
  m_nEditRowID = 0;
  m_nFieldCount = 0;
  m_nCurPos = 0;
}

void CQDBTable::RequireItems() const {
  if (m_mapItems.IsEmpty()) qz::ThrowQDBException(kQDBOwnError, kNoItems);
}

CString CQDBTable::TableName() const { return qz::QDBUtf8Name(m_szTable); }

void CQDBTable::RegisterTable(const CString& szName) {
  // Ignored while a database is open, because the statements for that database are built from the
  // registered name.
  if (m_db.IsOpen() || szName.IsEmpty()) return;
  m_szTable = szName;
}

void CQDBTable::RegisterDataItem(const CString& szName, QDBITEM_TYPE nType, void* pData) {
  if (m_db.IsOpen() || szName.IsEmpty() || pData == nullptr) return;
  QDBITEM item;
  item.szName = szName;
  item.szName.MakeUpper();
  item.nFieldIndex = -1;
  item.nType = nType;
  item.nIndex = m_mapItems.GetCount();
  item.pData = pData;
  // The key is the upper-case name, so "Name" and "NAME" are one item and the later registration
  // replaces the earlier.
  m_mapItems.SetAt(item.szName, item);
}

bool CQDBTable::LoadDB(const CString& szPath, bool bCreate) {
  if (szPath.IsEmpty()) return false;
  Initialize();
  // A file opened without bCreate is not compared with the items yet; the first Query does that.
  if (!bCreate) return m_db.OpenDB(szPath, false);
  if (!m_db.CreateDB(szPath)) return false;
  m_db.ExecCommand(" PRAGMA auto_vacuum=1; ");
  if (!m_db.OpenDB(szPath, false)) return false;
  // Throws when no item is registered or SQLite refuses, so LoadDB can also end in an exception.
  CreateTable(m_szTable);
  return true;
}

void CQDBTable::CreateTable(const CString& szName) {
  RequireItems();
  CString table = qz::QDBUtf8Name(szName);
  CString sql;
  // A table of the same name goes together with its rows.
  sql.Format(" DROP TABLE IF EXISTS [%s]; ", table);
  RunOrThrow(m_db, sql);
  sql.Format(" CREATE TABLE [%s] (", table);
  bool first = true;
  for (const QDBITEM& item : ItemsOf(m_mapItems)) {
    // An item of an unknown type adds no column but still takes the first place.
    if (LPCTSTR type = qz::QDBItemColumnType(item.nType))
      sql.AppendFormat("%c %s %s", first ? ' ' : ',', qz::QDBUtf8Name(item.szName), type);
    first = false;
  }
  sql += ");";
  RunOrThrow(m_db, sql);
}

bool CQDBTable::CheckAllFields() {
  if (!m_db.IsOpen()) return false;
  RequireItems();
  {
    // The column count belongs to the statement, so a query without rows gives it too. The set is
    // finalised at once, since an unfinished read would block the DROP TABLE in MigrateTable.
    CQDBRecordSet rs = m_db.ExecQuery(GetQuery(false, true, true));
    m_nFieldCount = rs.GetFieldCount();
    rs.Finalize();
  }
  CMap<CString, LPCTSTR, int, int> existing;
  CString existingList;
  for (int i = 0; i < m_nFieldCount; ++i) {
    CString name = m_db.GetFieldName(m_szTable, i);
    // Item names are upper case as well, so columns and items match whatever the case in the file.
    name.MakeUpper();
    existing.SetAt(name, i);
    if (i > 0) existingList += ",";
    existingList += "[" + qz::QDBUtf8Name(name) + "]";  // a foreign file may hold any name
  }
  CString itemList, sharedList;
  bool complete = true;
  for (const QDBITEM& item : ItemsOf(m_mapItems)) {
    if (!itemList.IsEmpty()) itemList += ",";
    itemList += "[" + qz::QDBUtf8Name(item.szName) + "]";
    int column = -1;
    if (existing.Lookup(item.szName, column)) {
      // Written to the map itself, because the loop variable belongs to a copy.
      m_mapItems[item.szName].nFieldIndex = column;
      if (!sharedList.IsEmpty()) sharedList += ",";
      sharedList += "[" + qz::QDBUtf8Name(item.szName) + "]";
    } else {
      // The loop goes on after the first missing column, because MigrateTable needs complete
      // lists.
      complete = false;
    }
  }
  if (complete) {
    m_bLayoutChecked = true;  // columns that no item names do not matter
    return true;
  }
  // With columns A and B in the file and items B and C, the copy takes [A],[B], the new table gets
  // [B],[C], and [B] is brought back. Column A and its data are gone afterwards, and C is NULL in
  // the old rows.
  return MigrateTable(existingList, itemList, sharedList);
}

// Copies the table aside, makes it again with the item columns and brings
// back the shared columns, all in one transaction.
bool CQDBTable::MigrateTable(const CString& szExisting, const CString& szItems, const CString& szShared) {
  CString table = TableName();
  // The copy needs a name of its own: SQLite looks among temporary tables first, so an equal name
  // would hide the real table.
  CString temp = qz::QDBUtf8Name("__TEMPTABLE__" + m_szTable);
  try {
    CString sql;
    // The order matters: the original may be dropped only after its rows are in the copy, and the
    // copy only after the shared columns are back. A failure on the way jumps to the rollback
    // below.
    RunOrThrow(m_db, " BEGIN TRANSACTION; ");
    sql.Format(" DROP TABLE IF EXISTS [%s]; ", temp);
    RunOrThrow(m_db, sql);
    sql.Format(" CREATE TEMP TABLE [%s](%s); ", temp, szExisting);
    RunOrThrow(m_db, sql);
    sql.Format(" INSERT INTO [%s] SELECT %s FROM [%s]; ", temp, szExisting, table);
    RunOrThrow(m_db, sql);
    sql.Format(" DROP TABLE [%s]; ", table);
    RunOrThrow(m_db, sql);
    sql.Format(" CREATE TABLE [%s](%s); ", table, szItems);
    RunOrThrow(m_db, sql);
    sql.Format(" INSERT INTO [%s](%s) SELECT %s FROM [%s]; ", table, szShared, szShared, temp);
    RunOrThrow(m_db, sql);
    sql.Format(" DROP TABLE [%s]; ", temp);
    RunOrThrow(m_db, sql);
    m_db.ExecCommand(" COMMIT TRANSACTION; ");

    // The new table has its columns in item order, so positions noted before the migration no
    // longer hold and are read again by name.
    sql.Format(" SELECT * FROM [%s] LIMIT 1; ", table);
    CQDBRecordSet rs = m_db.ExecQuery(sql);
    m_nFieldCount = rs.GetFieldCount();
    CMap<CString, LPCTSTR, int, int> columns;
    for (int i = 0; i < m_nFieldCount; ++i) {
      CString name = rs.GetFieldName(i);
      name.MakeUpper();
      columns.SetAt(name, i);
    }
    rs.Finalize();
    for (const QDBITEM& item : ItemsOf(m_mapItems)) {
      int column = -1;
      if (columns.Lookup(item.szName, column)) m_mapItems[item.szName].nFieldIndex = column;
    }
    // The layout stays unconfirmed: the next Query checks it again.
    return true;
  } catch (CException* e) {
    e->Delete();
  }
  try {
    m_db.ExecCommand(" ROLLBACK TRANSACTION; ");
  } catch (CException* e) {
    e->Delete();  // no transaction was open
  }
  return false;
}

CString CQDBTable::GetQuery(bool bRowIDOnly, bool bWithFilter, bool bWithSort) const {
  if (!m_db.IsOpen()) return CString();
  CString sql;
  sql.Format(bRowIDOnly ? " SELECT ROWID AS ROWID FROM [%s] " : " SELECT * FROM [%s] ", TableName());
  // Filter and sort are SQL expressions without their keyword: the filter A > 5 becomes " WHERE A
  // > 5".
  if (bWithFilter && !m_szFilter.IsEmpty()) sql += " WHERE " + Utf8Text(m_szFilter);
  if (bWithSort && !m_szSort.IsEmpty()) sql += " ORDER BY " + Utf8Text(m_szSort);
  return sql;
}

bool CQDBTable::Query() {
  // Refused during an edit, since a new row id list would pull the record being edited from under
  // it.
  if (!m_db.IsOpen() || m_nEditMode != 0) return false;
  if (!m_bLayoutChecked && !CheckAllFields()) return false;
  CString sql;
  sql.Format(" SELECT COUNT(rowid) FROM [%s] ", TableName());
  if (!m_szFilter.IsEmpty()) sql += " WHERE " + Utf8Text(m_szFilter);
  m_nRecordCount = m_db.ExecScalar(sql);
  m_arrRowIDs.clear();
  if (m_nRecordCount <= 0) {
    // No record: nothing of the last query stays navigable.
    m_nRecordCount = 0;
    m_nCurPos = 0;
    m_bEOF = true;
    return false;
  }
  // Only ids are gathered, in sort order; Move reads the whole row later. ExecQuery has already
  // stepped to the first row, so the loop reads before it steps.
  for (CQDBRecordSet rs = m_db.ExecQuery(GetQuery(true, true, true)); !rs.IsEOF(); rs.MoveNext())
    m_arrRowIDs.push_back(rs.GetValueInt64(0));
  // The positions run over the rows actually collected.
  m_nRecordCount = static_cast<LONGLONG>(m_arrRowIDs.size());
  m_nCurPos = 1;
  MoveFirst();
  // Called last, when the list and the position describe the new result.
  if (m_pfnNotify != nullptr) m_pfnNotify(1);
  return true;
}

LONGLONG CQDBTable::GetCurRecordRowID() const {
  // Position 1 is element 0 of the list. Position 0 means that there is no current record, and the
  // test also keeps the subtraction below from wrapping round.
  if (m_nCurPos == 0 || m_nCurPos > m_nRecordCount) return -1;
  return m_arrRowIDs[m_nCurPos - 1];
}

bool CQDBTable::Move(LONGLONG nPos) {
  // Loading another row would overwrite the variables, so moving is refused while an add or edit
  // is open.
  if (!m_db.IsOpen() || m_arrRowIDs.empty() || m_nEditRowID != 0 || m_nEditMode != 0) return false;
  // MovePrev from position 1 asks for 0 and so reloads the first record.
  if (nPos < 1) nPos = 1;
  if (m_nRecordCount <= 0) return false;
  // With 3 records, MoveNext from position 3 asks for 4: the end flag is set, the position stays 3
  // and the variables keep the third record.
  if (nPos > m_nRecordCount) {
    m_bEOF = true;
    m_nCurPos = static_cast<UINT>(m_nRecordCount);
    return false;
  }
  m_bEOF = false;
  CString sql;
  sql.Format(" SELECT * FROM [%s]  WHERE ROWID = %I64d ", TableName(), m_arrRowIDs[nPos - 1]);
  CQDBRecordSet rs = m_db.ExecQuery(sql);
  if (!rs.IsEOF()) LoadRecord(rs);
  rs.Finalize();
  m_nCurPos = static_cast<UINT>(nPos);
  return true;
}

bool CQDBTable::MoveFirst() { return Move(1); }

bool CQDBTable::MoveLast() { return Move(m_nRecordCount); }

bool CQDBTable::MoveNext() {
  if (m_bEOF) return false;
  // The result of Move is not passed on: the step past the last record still answers true and sets
  // the end flag, and the call after that answers false. Loops should test the flag after each
  // step.
  Move(static_cast<LONGLONG>(m_nCurPos) + 1);
  return true;
}

bool CQDBTable::MovePrev() {
  if (m_nCurPos == 0) return false;
  Move(static_cast<LONGLONG>(m_nCurPos) - 1);
  return true;
}

void CQDBTable::LoadRecord(CQDBRecordSet& rs) {
  if (!m_db.IsOpen()) return;
  RequireItems();
  // Needed because QDBLoadItem leaves a blob alone when its column is empty; the bytes of the last
  // record would remain.
  ClearAllDataItems();
  try {
    // Each item reads the column number that CheckAllFields or MigrateTable noted; a number still
    // at -1 makes the record set throw.
    for (const QDBITEM& item : ItemsOf(m_mapItems)) qz::QDBLoadItem(rs, item);
    EndEdit();
  } catch (CException* e) {
    Report(e);  // the items read so far keep their new values
  } catch (...) {
  }
}

void CQDBTable::ClearAllDataItems() {
  if (!m_db.IsOpen()) return;
  RequireItems();
  try {
    for (const QDBITEM& item : ItemsOf(m_mapItems)) qz::QDBClearItem(item);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
}

bool CQDBTable::Find(CString szCondition) {
  if (szCondition.IsEmpty()) return false;
  CString sql;
  // Searches the whole table, whatever the filter, and leaves the current record where it is.
  sql.Format(" SELECT COUNT(ROWID) FROM [%s] WHERE %s ", TableName(), Utf8Text(szCondition));
  return m_db.ExecScalar(sql) > 0;
}

CString CQDBTable::GetFieldValueText(int nField) {
  if (!m_db.IsOpen()) return CString();
  CString sql;
  // Read from the database rather than from the variables, so changes not yet saved by Update do
  // not show.
  sql.Format(" SELECT * FROM [%s] WHERE ROWID=%I64d; ", TableName(), GetCurRecordRowID());
  CQDBRecordSet rs = m_db.ExecQuery(sql);
  if (rs.IsEOF() || rs.GetFieldCount() < 1) return CString();
  return rs.GetValueText(nField);
}

CString CQDBTable::GetFieldValueText(CString szField) {
  if (!m_db.IsOpen()) return CString();
  return GetFieldValueText(m_db.GetFieldIndex(m_szTable, szField));
}

int CQDBTable::GetItemCount() const {
  RequireItems();
  return m_mapItems.GetCount();
}

CString CQDBTable::GetFieldName(int nIndex) { return m_db.GetFieldName(m_szTable, nIndex); }

int CQDBTable::GetFieldIndex(CString szField) { return m_db.GetFieldIndex(m_szTable, szField); }

QDBITEM_TYPE CQDBTable::GetItemType(CString szName) const {
  if (m_db.IsOpen())
    for (const QDBITEM& item : ItemsOf(m_mapItems))
      if (item.szName.CompareNoCase(szName) == 0) return item.nType;
  // 0 is no valid item type; it answers both for an unknown name and for a closed database.
  return static_cast<QDBITEM_TYPE>(0);
}

int CQDBTable::GetItemIndex(CString szName) const {
  if (m_db.IsOpen())
    for (const QDBITEM& item : ItemsOf(m_mapItems))
      if (item.szName.CompareNoCase(szName) == 0) return item.nIndex;
  return -1;
}

void CQDBTable::GetItemMap(QDBITEM_MAP& mapItems) const {
  mapItems.RemoveAll();
  if (!m_db.IsOpen()) return;
  for (const QDBITEM& item : ItemsOf(m_mapItems)) mapItems.SetAt(item.szName, item);
}

bool CQDBTable::CompactDB() {
  if (!m_db.IsOpen() || m_nEditRowID != 0 || m_nEditMode != 0) return false;
  return m_db.CompactDB();
}

bool CQDBTable::ExportDB(CString szPath) {
  if (!m_db.IsOpen() || szPath.IsEmpty()) return false;
  return m_db.ExportDB(szPath);
}

// ---- Editing ----

void CQDBTable::AddRowIDCache(LONGLONG nRowID) {
  // The new id goes to the end whatever the sort order; the next Query puts it in its place.
  m_arrRowIDs.push_back(nRowID);
  m_nRecordCount = static_cast<LONGLONG>(m_arrRowIDs.size());
}

void CQDBTable::TakeAddedRow(LONGLONG nRowID) {
  AddRowIDCache(nRowID);
  // The added row becomes the current one. The variables already hold its values, so nothing is
  // loaded.
  m_nCurPos = static_cast<UINT>(m_nRecordCount);
  m_bEOF = false;
}

// Both fields go back together, because Move, SetAdd, SetEdit and CompactDB refuse to work while
// either is set.
void CQDBTable::EndEdit() {
  m_nEditRowID = 0;
  m_nEditMode = 0;
}

bool CQDBTable::SetAdd() {
  if (!m_db.IsOpen() || m_nEditRowID != 0 || m_nEditMode != 0) return false;
  ClearAllDataItems();
  // Mode 1 is an add. No row id is noted, since the row exists only after Update.
  m_nEditMode = 1;
  return true;
}

bool CQDBTable::SetEdit() {
  if (!m_db.IsOpen() || m_nEditRowID != 0 || m_arrRowIDs.empty() || m_nRecordCount <= 0 || m_nEditMode != 0)
    return false;
  // Mode 2 is an edit. The row id is kept with it, so that Update knows its target and Delete can
  // compare it with the current record.
  m_nEditMode = 2;
  m_nEditRowID = GetCurRecordRowID();
  return true;
}

bool CQDBTable::Update() {
  RequireItems();
  // An add has no row id yet, so the id is tested for an edit alone.
  if (!m_db.IsOpen() || m_nEditMode == 0 || (m_nEditRowID <= 0 && m_nEditMode != 1)) return false;
  if (m_nFieldCount > m_mapItems.GetCount()) return FullAdd();
  try {
    std::vector<QDBITEM> items = ItemsOf(m_mapItems);
    CString sql;
    if (m_nEditMode == 1) {
      // The columns are named: a table whose columns come in another order
      // passes the layout check too.
      CString names, marks;
      for (const QDBITEM& item : items) {
        names += (names.IsEmpty() ? "" : ",") + ("[" + qz::QDBUtf8Name(item.szName) + "]");
        marks += marks.IsEmpty() ? "?" : ",?";
      }
      sql.Format(" INSERT INTO [%s](%s) VALUES(%s) ", TableName(), names, marks);
    } else if (m_nEditMode == 2) {
      sql.Format(" UPDATE [%s] SET ", TableName());
      bool first = true;
      for (const QDBITEM& item : items) {
        sql.AppendFormat("%c[%s]=?", first ? ' ' : ',', qz::QDBUtf8Name(item.szName));
        first = false;
      }
      sql.AppendFormat(" WHERE ROWID = %I64d; ", m_nEditRowID);
    } else {
      qz::ThrowQDBException(kQDBOwnError, "Internal error.");
    }
    CQDBStatement stmt = m_db.CompilePreparedQuery(sql);
    // The markers were written in the order of this same vector, so item 0 goes to parameter 1.
    // The result can be ignored, because an item without a value has bound NULL.
    for (size_t i = 0; i < items.size(); ++i) qz::QDBBindItem(stmt, static_cast<int>(i) + 1, items[i]);
    stmt.ExecCommand();
    if (m_pfnNotify != nullptr) m_pfnNotify(0);
    if (m_nEditMode == 1) TakeAddedRow(m_db.GetLastInsertedRecordIndex());
    EndEdit();
    return true;
  } catch (CException* e) {
    // EndEdit was not reached, so the edit stays open with the variables as they are, and the
    // caller can correct them and call Update again.
    Report(e);
  } catch (...) {
  }
  return false;
}

// Adds a row in two steps: one INSERT with the integer and text items, then one UPDATE by row id
// for each float, double, object and blob. Table columns that no item names get their default.
bool CQDBTable::FullAdd() {
  RequireItems();
  if (!m_db.IsOpen() || m_nEditMode != 1 || m_nFieldCount < m_mapItems.GetCount()) return false;
  try {
    std::vector<QDBITEM> items = ItemsOf(m_mapItems);
    std::vector<const QDBITEM*> inserted;
    CString names, marks;
    for (const QDBITEM& item : items) {
      if (!IsIntegerItem(item.nType) && item.nType != QDBITEM_STRING) continue;
      if (item.nType == QDBITEM_STRING) {
        CString utf8;
        // Tried before anything is written, so that a text which cannot be converted stops the add
        // before a row exists. The bind converts it again for the statement.
        if (!CQDBUnicode::MBCSToUTF8(*static_cast<CString*>(item.pData), utf8))
          qz::ThrowQDBException(kQDBOwnError, kTextConversion);
      }
      names += (names.IsEmpty() ? "" : ",") + ("[" + qz::QDBUtf8Name(item.szName) + "]");
      marks += marks.IsEmpty() ? "?" : ",?";
      // The pointers stay valid because the items vector is not changed after this.
      inserted.push_back(&item);
    }
    CString sql;
    // With only float, double, object or blob items the column list is empty, which INSERT does
    // not accept in brackets; DEFAULT VALUES makes the row that the updates then fill.
    if (inserted.empty())
      sql.Format(" INSERT INTO [%s] DEFAULT VALUES; ", TableName());
    else
      sql.Format(" INSERT INTO [%s](%s) VALUES(%s); ", TableName(), names, marks);
    {
      CQDBStatement stmt = m_db.CompilePreparedQuery(sql);
      for (size_t i = 0; i < inserted.size(); ++i) qz::QDBBindItem(stmt, static_cast<int>(i) + 1, *inserted[i]);
      stmt.ExecCommand();
    }
    LONGLONG rowID = m_db.GetLastInsertedRecordIndex();
    if (rowID == 0) return false;
    m_nEditRowID = rowID;
    for (const QDBITEM& item : items) {
      // Passes over what the INSERT has stored already, and items of an unknown type, which have
      // no column.
      if (IsIntegerItem(item.nType) || item.nType == QDBITEM_STRING || qz::QDBItemColumnType(item.nType) == nullptr)
        continue;
      sql.Format(" UPDATE [%s] SET [%s]=? WHERE ROWID=%I64d; ", TableName(), qz::QDBUtf8Name(item.szName), rowID);
      CQDBStatement stmt = m_db.CompilePreparedQuery(sql);
      // An object that writes nothing and an empty blob leave the column NULL.
      if (qz::QDBBindItem(stmt, 1, item)) stmt.ExecCommand();
    }
    TakeAddedRow(rowID);
    EndEdit();
    return true;
  } catch (CException* e) {
    Report(e);
  } catch (...) {
  }
  return false;
}

bool CQDBTable::UpdateFieldDirect(LONGLONG nRowID, const CString& szField, const CString& szValue) {
  if (!m_db.IsOpen()) return false;
  CString sql;
  // Writes to the row past the edit mode, the variables and the row id list; a loaded record shows
  // the new value only after it is read again.
  sql.Format(" UPDATE [%s] SET [%s]=? WHERE ROWID=?; ", TableName(), qz::QDBUtf8Name(szField));
  CQDBStatement stmt = m_db.CompilePreparedQuery(sql);
  CString utf8;
  stmt.Bind(1, CQDBUnicode::MBCSToUTF8(szValue, utf8) ? szValue : CString());
  stmt.Bind(2, nRowID);
  try {
    stmt.ExecCommand();
  } catch (CQDBException* e) {
    // As CQDB::ExecCommand: an SQL error is thrown, any other failure answers false.
    if (e->GetLastErrorCode() == SQLITE_ERROR) throw;
    e->Delete();
    return false;
  }
  return true;
}

bool CQDBTable::Delete() {
  if (!m_db.IsOpen() || m_nEditMode != 2 || m_nCurPos == 0 || m_nCurPos > m_nRecordCount) return false;
  const LONGLONG rowID = GetCurRecordRowID();
  // The id noted by SetEdit must still be the one at the current position, so that the list entry
  // erased below belongs to the deleted row.
  if (m_nEditRowID != rowID) return false;
  CString sql;
  sql.Format(" DELETE FROM [%s] WHERE ROWID=%I64d; ", TableName(), rowID);
  if (m_db.ExecCommand(sql) != 0) return false;
  // The list changes only after the database has carried out the delete, so a failure leaves both
  // as they were.
  m_arrRowIDs.erase(m_arrRowIDs.begin() + (m_nCurPos - 1));
  m_nRecordCount = static_cast<LONGLONG>(m_arrRowIDs.size());
  // Has to come before Move, which does nothing while an edit is open.
  EndEdit();
  if (m_nRecordCount == 0) {
    m_nCurPos = 0;
    m_bEOF = true;
  } else {
    // The following record slides into the freed position: deleting position 2 of 3 loads the
    // former third record at 2, while deleting position 3 falls back to 2.
    Move(std::min<LONGLONG>(m_nCurPos, m_nRecordCount));
  }
  return true;
}

bool CQDBTable::DeleteAll(CString szCondition) {
  // No condition means the current filter, and with no filter either the statement covers the
  // whole table.
  if (szCondition.IsEmpty()) szCondition = m_szFilter;
  if (!m_db.IsOpen() || m_nEditMode != 2) return false;
  CString sql;
  sql.Format(" DELETE FROM [%s] ", TableName());
  if (!szCondition.IsEmpty()) sql += " WHERE " + Utf8Text(szCondition);
  return m_db.ExecCommand(sql) == 0;
}

// ---- Views ----

void CQDBTable::SetFieldAlias(CString szName, QDBALIAS_ITEM alias) {
  szName.MakeUpper();
  alias.szAlias.MakeUpper();
  QDBITEM item;
  // Only registered items take an alias; one equal to the item's own name is ignored, as the
  // column shows under that name anyway.
  if (szName.IsEmpty() || !m_mapItems.Lookup(szName, item) || alias.szAlias.CompareNoCase(item.szName) == 0) return;
  m_mapAliases.SetAt(szName, alias);
}

void CQDBTable::RemoveFieldAlias(const CString& szName) { m_mapAliases.RemoveKey(szName); }

bool CQDBTable::CreateView(const CString& szView, const CString& szCondition, const CString& szOrder,
                           bool bDropFirst) {
  if (szView.IsEmpty() || m_mapItems.IsEmpty()) return false;
  // DropView also empties the view field map, so it has to run before the loop fills it.
  if (bDropFirst && !DropView(szView)) return false;
  std::vector<QDBITEM> items = ItemsOf(m_mapItems);
  // The map's own order says nothing about registration; sorting by nIndex puts the view's columns
  // in the order in which the items were registered.
  std::stable_sort(items.begin(), items.end(),
                   [](const QDBITEM& a, const QDBITEM& b) { return a.nIndex < b.nIndex; });
  CString list;
  for (const QDBITEM& item : items) {
    const int column = GetFieldIndex(item.szName);
    const char* separator = list.IsEmpty() ? "" : ",";
    QDBALIAS_ITEM alias;
    if (!m_mapAliases.Lookup(item.szName, alias)) {
      list.AppendFormat("%s[%s]", separator, qz::QDBUtf8Name(item.szName));
      // The table's column number is stored under the name that the view shows, for
      // GetViewFieldOrignalIndex.
      m_mapViewFields.SetAt(item.szName, column);
    } else if (alias.bFlag && (alias.szAlias.IsEmpty() || alias.szAlias.CompareNoCase("ROWID") == 0)) {
      m_mapViewFields.SetAt(item.szName, column);  // hidden from the view
    } else {
      // Written as a quoted literal, the alias may hold a ']', which QDBUtf8Name would refuse.
      // Item PRICE with alias COST gives [PRICE] AS 'COST'.
      CString literal = qz::QDBTextLiteral(CString(qz::Cp949ToUtf8(alias.szAlias.Bytes()).c_str()));
      list.AppendFormat("%s[%s] AS %s", separator, qz::QDBUtf8Name(item.szName), literal);
      m_mapViewFields.SetAt(alias.szAlias, column);
    }
  }
  // A view has no row ids of its own, so the table's id is carried along as the last column.
  if (!list.IsEmpty()) list += ",ROWID";
  CString sql;
  // An existing view of that name is kept and the call still succeeds, so a changed definition
  // needs bDropFirst. As a temporary view it disappears with the connection.
  sql.Format(" CREATE TEMP VIEW IF NOT EXISTS [%s] AS SELECT %s FROM [%s] ", qz::QDBUtf8Name(szView), list,
             TableName());
  if (!szCondition.IsEmpty()) sql.AppendFormat(" WHERE %s ", Utf8Text(szCondition));
  if (!szOrder.IsEmpty()) sql.AppendFormat(" ORDER BY %s ", Utf8Text(szOrder));
  return m_db.ExecCommand(sql) == 0;
}

bool CQDBTable::DropView(const CString& szView) {
  m_mapViewFields.RemoveAll();
  CString sql;
  sql.Format(" DROP VIEW IF EXISTS [%s]; ", qz::QDBUtf8Name(szView));
  return m_db.ExecCommand(sql) == 0;
}

// Item names and aliases are stored in upper case and looked up exactly, so the argument must be
// upper case too. A hidden item is found under its own name.
int CQDBTable::GetViewFieldOrignalIndex(const CString& szViewField) const {
  int column = -1;
  return m_mapViewFields.Lookup(szViewField, column) ? column : -1;
}

CQDBRecordSet CQDBTable::GetRecordSetFromView(const CString& szView) {
  CString sql;
  sql.Format(" SELECT * FROM [%s]; ", qz::QDBUtf8Name(szView));
  return m_db.ExecQuery(sql);
}

LONGLONG CQDBTable::GetRecordCountFromView(const CString& szView) {
  CString sql;
  sql.Format(" SELECT COUNT(*) FROM [%s]; ", qz::QDBUtf8Name(szView));
  return m_db.ExecScalar(sql);
}
