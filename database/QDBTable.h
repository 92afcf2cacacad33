// CQDBTable: the base of a record table kept in its own .qdb file.
//
// A derived class names the table and registers its member variables as data
// items; the table object then creates the table with a column per item,
// brings an older layout up to date, reads the rows of a filtered and sorted
// query one record at a time into the variables, writes new and changed
// records from them, and publishes the table as temporary views with column
// aliases.
//
// Every walk over the items follows the item map's own order (MFC's: bucket
// by bucket of 17, newest first within a bucket), not the registration
// order: the columns of a created or migrated table come in that order.
// Items are registered while no database is loaded.
//
// Editing: SetAdd, assign the variables, Update adds a record; SetEdit,
// assign, Update changes the current one. While an edit is open, Query, Move,
// SetAdd, SetEdit and CompactDB refuse.
#pragma once

#include <vector>

#include "database/QDB.h"
#include "database/QDBItem.h"
#include "platform/afx/Map.h"
#include "platform/afx/String.h"

class CQDBTable {
 public:
  CQDBTable();
  CQDBTable(const CQDBTable&) = delete;
  CQDBTable& operator=(const CQDBTable&) = delete;
  virtual ~CQDBTable();

  // Opens the file; with bCreate the file is made (or opened) and the table
  // dropped and created empty in item order.
  bool LoadDB(const CString& szPath, bool bCreate);

  // Checks (and if need be migrates) the layout once, then collects the row
  // ids of the filtered rows in sort order and loads the first record.
  bool Query();
  // Loads record nPos (1-based; below 1 counts as 1) and makes it current.
  // Past the last record: the end flag is set and the last stays current.
  bool Move(LONGLONG nPos);
  bool MoveFirst();
  bool MoveLast();
  bool MoveNext();
  bool MovePrev();
  bool IsEOF() const { return m_bEOF; }
  UINT GetCurRecordPos() const { return m_nCurPos; }
  // -1 when there is no current record.
  LONGLONG GetCurRecordRowID() const;
  LONGLONG GetQueryRecordCount() const { return m_nRecordCount; }

  // SQL condition and ordering texts, run as the caller wrote them (turned
  // into UTF-8, the encoding of the file and of the statement around them).
  void SetFilterQuery(CString szFilter) { m_szFilter = szFilter; }
  void SetSortQuery(CString szSort) { m_szSort = szSort; }
  CString GetFilterQuery() const { return m_szFilter; }
  CString GetSortQuery() const { return m_szSort; }
  CString GetQuery(bool bRowIDOnly, bool bWithFilter, bool bWithSort) const;
  bool Find(CString szCondition);
  CString GetFieldValueText(int nField);
  CString GetFieldValueText(CString szField);

  CString GetTableName() const { return m_szTable; }
  CString GetDBPath() const { return m_db.GetPath(); }
  bool IsDBLoaded() const { return m_db.IsOpen(); }
  int GetItemCount() const;
  int GetFieldCount() const { return m_nFieldCount; }
  CString GetFieldName(int nIndex);
  int GetFieldIndex(CString szField);
  QDBITEM_TYPE GetItemType(CString szName) const;
  int GetItemIndex(CString szName) const;
  void GetItemMap(QDBITEM_MAP& mapItems) const;
  bool CompactDB();
  bool ExportDB(CString szPath);
  void ClearAllDataItems();

  bool SetAdd();
  bool SetEdit();
  // Adds (SetAdd) or changes (SetEdit) a record from the variables. A failure
  // is shown in a message box and keeps the edit open.
  bool Update();
  // Adds the record with one insert of the integer and text items and one
  // update per other item; Update uses it when the table has extra columns.
  bool FullAdd();
  bool UpdateFieldDirect(LONGLONG nRowID, const CString& szField, const CString& szValue);
  // Deletes the record being edited (SetEdit): the record after it becomes
  // current, or the new last one when it was the last.
  bool Delete();
  // Deletes the rows that meet the condition (the filter when empty); needs
  // an open edit. The row ids of the last Query are kept.
  bool DeleteAll(CString szCondition);

  void SetFieldAlias(CString szName, QDBALIAS_ITEM alias);
  void RemoveFieldAlias(const CString& szName);
  // A temporary view of the items in registration order with their aliases,
  // followed by ROWID.
  bool CreateView(const CString& szView, const CString& szCondition, const CString& szOrder, bool bDropFirst);
  bool DropView(const CString& szView);
  int GetViewFieldOrignalIndex(const CString& szViewField) const;
  CQDBRecordSet GetRecordSetFromView(const CString& szView);
  LONGLONG GetRecordCountFromView(const CString& szView);

 protected:
  virtual void RegisterTable(const CString& szName);
  void RegisterDataItem(const CString& szName, QDBITEM_TYPE nType, void* pData);

  // Called with 1 after a successful Query and with 0 after a successful Update.
  void (*m_pfnNotify)(int) = nullptr;

 private:
  void Initialize();
  void RequireItems() const;
  void CreateTable(const CString& szName);
  bool CheckAllFields();
  bool MigrateTable(const CString& szExisting, const CString& szItems, const CString& szShared);
  void LoadRecord(CQDBRecordSet& rs);
  void AddRowIDCache(LONGLONG nRowID);
  void TakeAddedRow(LONGLONG nRowID);  // cached and made the current row, the last
  void EndEdit();                      // no row being added or edited
  CString TableName() const;  // the table name for the brackets

  CQDB m_db;
  int m_nEditMode = 0;  // 0 none, 1 adding, 2 editing
  CString m_szTable;
  bool m_bLayoutChecked = false;
  QDBITEM_MAP m_mapItems;
  std::vector<LONGLONG> m_arrRowIDs;  // the rows of the last Query, in result order
  bool m_bEOF = true;
  CString m_szFilter;
  CString m_szSort;
  int m_nFieldCount = 0;
  LONGLONG m_nRecordCount = 0;
  UINT m_nCurPos = 0;  // 1-based position in m_arrRowIDs; 0 none
  LONGLONG m_nEditRowID = 0;
  CMap<CString, LPCTSTR, QDBALIAS_ITEM, const QDBALIAS_ITEM&> m_mapAliases;
  CMap<CString, LPCTSTR, int, int> m_mapViewFields;
};
