// CDBControl: the one-file table store. One object opens one SQLite file,
// runs a query and keeps its whole result as a grid of texts (rows by
// columns) to be read by row and column; it also creates, fills, changes and
// drops tables, lists tables and column types, copies its grid into a grid
// control and checks that a workbook opens.
//
// Values keep the bytes the file holds: nothing is converted. Names are
// written into SQL between brackets (a name holding ']' is refused); values
// go in as bound parameters, except in the printf form of InsertDBData, which
// is for the program's own fixed formats.
//
// The query machinery keeps its state in process-wide variables (the fill
// target, first_row, the last column names, the sought column and value), so
// only one query of any CDBControl may run at a time in the process, and
// ModifyData, GetFiledType and SinkWithXwGrid rely on the column names of the
// query just before them. No exception leaves the class.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/StringDB.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"
#include "platform/afx/StringFormat.h"
#include "platform/afx/WordArray.h"
#include "platform/win/WinTypes.h"

struct sqlite3;
struct sqlite3_stmt;
class CGridCtrl;

class CDBControl {
 public:
  CDBControl();
  virtual ~CDBControl();

  CDBControl(const CDBControl&) = delete;
  CDBControl& operator=(const CDBControl&) = delete;

  // The SQLite result code (0: open). A connection held is closed first. An
  // empty path would ask the user for a file; there is no dialog here, so it
  // is a cancelled one: 0 with no connection. A failure shows the path
  // followed by " 파일 열기 실패 !" and leaves no connection.
  int OpenDBFile(CString szPath);
  void CloseDBFile();
  int IsOpenDB() const { return m_pDB != nullptr ? TRUE : FALSE; }
  sqlite3* GetDBase() const { return m_pDB; }

  // The cache.
  LONG GetRowCount() const { return m_nRowCount; }
  LONG GetColumnCount() const { return m_nColumnCount; }
  CString GetStringData(int nRow, int nCol) const;  // empty outside the cache
  void SetStringData(int nRow, int nCol, CString szText);
  CStringDB* GetStringDB(int nRow, int nCol) const;
  int SetRowCount(LONG nRows);
  int SetColumnCount(LONG nCols);
  // A new empty row at nPos (negative: appended); -1 for a position at or
  // beyond the row count. With no columns the cache first gets one.
  int InsertRow(int nPos);
  int DeleteAllItems();

  // Statements; each returns the SQLite result code.
  // The column definitions are the program's own SQL texts, written as given.
  int CreateDBTable(CString szTable, CStringArray& arrFieldDefs);
  // Type codes: 0 INTEGER PRIMARY KEY, 1 INTEGER, 2 FLOAT, 3 TEXT, 4 BLOB,
  // any other none.
  int CreateDBTable(CString szTable, CStringArray& arrFieldNames, CWordArray& arrFieldTypes);
  // The values text of "insert into [table] values (...)" made with a printf
  // format the program wrote, of any length. Outside values go through the
  // bound form below.
  template <typename... Args>
  int InsertDBData(CString szTable, const char* szFormat, const Args&... args) {
    return InsertFormatted(szTable, qz::Format(szFormat, args...));
  }
  // One row of values, each bound as a text parameter.
  int InsertDBData(CString szTable, const CStringArray& arrValues);
  // The rows whose column equals the value (like: begins with it, a LIKE
  // prefix match); order 0 none, 1 ascending, else descending, by the order
  // column (empty: the search column). Fills this object's cache.
  int FindDBData(CString szTable, CString szField, CString szData, LONG nOrder, CString szOrderField, int nLike);
  // All rows into pTarget (which may be null); order 1 ascending, 2 descending.
  int GetDBDataAll(CDBControl* pTarget, CString szTable, LONG nOrder, CString szOrderField);
  int DeleteDBData(CString szTable, CString szField, CString szData);
  // Sets the columns of the last query, in order, to the values in the rows
  // whose key column equals the key value. A value count that differs from
  // that column count shows "데이타 개수가 틀림 !" and gives 0.
  int ModifyData(CString szTable, CString szKeyField, CString szKeyData, CStringArray& arrValues);
  int DeleteTable(CString szTable);
  // The result column of the first row whose column equals the value; empty
  // when there is none or the query failed.
  CString GetDataOnFindDB(CString szTable, CString szField, CString szData, CString szResultField, LONG nOrder,
                          CString szOrderField);
  int RunQueryDirect(CString szSQL, CString& szError, int bShowMessage);
  // A query into pTarget's cache; 1 without a connection or a target.
  int RunQueryDirectEx(CString szSQL, CDBControl* pTarget, int nUnused);
  // The same with the query's parameters bound, in order, as texts.
  int RunQueryDirectEx(CString szSQL, const CStringArray& arrParams, CDBControl* pTarget);

  void GetTableName(CStringArray& arrNames);  // appended, ordered by name
  LONG GetCountData(CString szTable);          // 0 when the count fails
  int GetFieldNameAndType(CString szTable, CStringArray& arrNames, CWordArray& arrTypes);
  // 1 INTEGER, 2 FLOAT, 3 TEXT or any other declared type, 4 BLOB, by the
  // column's declared type compared byte for byte; -1 when it cannot be had
  // (also for a column number beyond the last query's columns).
  LONG GetFiledType(CString szTable, LONG nCol);

  void SinkWithXwGrid(CGridCtrl* pGrid, CString szTable, LONG nRowOffset, LONG nColOffset, int bAddEmptyRow,
                      int bLoad, LONG nOrder, CString szOrderField);
  // TRUE when the workbook opens and has the sheet; a workbook that does not
  // open shows "DB용 엑셀파일 열기에 실패하였습니다.".
  int SetDBSinkWithExcel(CString szWorkbook, CString szSheet);

  static LONG first_row;
  static CStringArray m_szFieldNameArray;
  static CWordArray m_nFiledTypeArray;
  static CString m_szFindField;
  static CString m_szFindData;
  static CStringArray m_szFieldNameArrayForSearch;

 protected:
  int select_stmt(sqlite3* pDB, const char* szSQL, CDBControl* pTarget);
  int select_stmt_onedata(sqlite3* pDB, const char* szSQL, CString szField, CString& szOut);
  static int select_callback(void* pCounter, int nCol, char** ppValues, char** ppNames);
  static int select_callback_onlyone(void* pCounter, int nCol, char** ppValues, char** ppNames);

 private:
  using Params = std::vector<std::string>;
  int SelectInto(sqlite3* pDB, const char* szSQL, const Params& params, CDBControl* pTarget);
  int SelectOneData(sqlite3* pDB, const char* szSQL, const Params& params, const CString& szField, CString& szOut);
  // Runs a statement that delivers no rows with bound texts; failures show
  // SQLite's message.
  int RunBound(const std::string& sql, const Params& params);
  int InsertFormatted(const CString& szTable, const std::string& values);
  void SetRow(LONG nRow, int nCols, const char* const* ppValues);

  sqlite3* m_pDB = nullptr;
  std::vector<std::vector<std::unique_ptr<CStringDB>>> m_rows;  // row count rows of column count cells
  LONG m_nRowCount = 0;
  LONG m_nColumnCount = 0;
};
